#pragma once

#include "labels/EtiquetasPendentes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Etiquetas Pendentes": the boxes registered at this terminal whose label was never confirmed
// as delivered (the station, the server or the printer went down in the middle of their job, or
// the printer could not print), each with what its job knew. The operator prints each again
// under its own number, marked and recorded as a copy, or cancels the box with a reason when its
// label did not come out; a box whose label may have come out is cancelled only once the
// operator confirms that no label of it exists. The list is read again every few seconds, so a
// box whose delivery the printer confirms late leaves it by itself. The station shows it at
// start-up and after a reconnect, only when there is something to settle.
class TF_EtiquetasPendentes : public QDialog
{
    Q_OBJECT

public:
    TF_EtiquetasPendentes(
        const QString &nomeTerminal, const QString &portaImpressora, QWidget *parent = nullptr);

    // Reads the list again, keeping the box chosen; false when nothing is pending.
    bool carrega();
    const QList<EtiquetaPendente> &pendentes() const { return m_pendentes; }

    // The selected box's label, printed again; waits for its job.
    void btnReimprimirClick();
    // The selected box, cancelled with the reason typed, after the operator confirms.
    void btnCancelarClick();

    // How often the open window reads the list again.
    static constexpr int kReleituraMs = 2000;

private:
    const EtiquetaPendente *selecionada() const;
    void mostraLista(const QVariant &escolhida);
    // The list read again while the window is open; it closes once nothing is left.
    void releLista();

    QString m_nomeTerminal;
    QString m_portaImpressora;
    QList<EtiquetaPendente> m_pendentes;

    QTableWidget *grdPendentes = nullptr;
    QLineEdit *edtMotivo = nullptr;
    QPushButton *btnReimprimir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnFechar = nullptr;
};
