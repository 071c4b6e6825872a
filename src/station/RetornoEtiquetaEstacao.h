#pragma once

#include "labels/EtiquetaFeedback.h"

#include <QObject>
#include <QTimer>

class TF_ImpressaoEtiquetas;

// What a box's label job asks of the station window, in the main thread: the summary, the
// traceability panel, the pallet and the products grid reread, the label-quantity window's
// progress, the "label issued" flash, the internal labels the box took, the pending list when a
// box was left pending. A child of the window, so that a job that outlives it finds nothing to
// call.
class RetornoEtiquetaEstacao : public QObject, public EtiquetaFeedback
{
    Q_OBJECT

public:
    explicit RetornoEtiquetaEstacao(TF_ImpressaoEtiquetas &estacao);

    // The label-quantity window's gauge and status bar.
    void barraStatusInicia(const QString &texto) override;
    void barraStatusTexto(const QString &texto) override;
    void barraProgressaoInicia(int maximo) override;
    void barraProgressaoAvanca() override;
    void reabreRastreabilidade() override;
    void reabreResumo() override;
    void reabreBuscaPallet() override;
    void reabreSaldoProducao() override;
    void confirmacaoPesagem() override;
    void caixaPendente() override;

private:
    TF_ImpressaoEtiquetas &m_estacao;
    // Hides the confirmation panel 800 ms after it was shown.
    QTimer m_fimConfirmacao;
    // The products grid is read again once the job's call has returned: the job does not wait
    // for the grid's statement, and the copies of a run that come together refresh it once.
    QTimer m_refrescaGrade;
};
