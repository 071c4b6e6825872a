#pragma once

#include "labels/EtiquetasPendentes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Etiquetas Pendentes": the boxes registered at this terminal whose label was never confirmed
// as delivered (the station, the server or the printer went down in the middle of their job).
// The operator prints each again under its own number, or cancels the box with a reason when
// its label did not come out. The station shows it at start-up and after a reconnect, only when
// there is something to settle.
class TF_EtiquetasPendentes : public QDialog
{
    Q_OBJECT

public:
    TF_EtiquetasPendentes(
        const QString &nomeTerminal, const QString &portaImpressora, QWidget *parent = nullptr);

    // Reads the list again; false when nothing is pending.
    bool carrega();
    const QList<EtiquetaPendente> &pendentes() const { return m_pendentes; }

    // The selected box's label, printed again; waits for its job.
    void btnReimprimirClick();
    // The selected box, cancelled with the reason typed, after the operator confirms.
    void btnCancelarClick();

private:
    const EtiquetaPendente *selecionada() const;
    void mostraLista();

    QString m_nomeTerminal;
    QString m_portaImpressora;
    QList<EtiquetaPendente> m_pendentes;

    QTableWidget *grdPendentes = nullptr;
    QLineEdit *edtMotivo = nullptr;
    QPushButton *btnReimprimir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnFechar = nullptr;
};
