#pragma once

#include "labels/EtiquetaFeedback.h"

#include <QObject>
#include <QTimer>

class TF_ImpressaoEtiquetas;

// What a box's label job asks of the station window, in the main thread: the summary, the
// traceability panel and the pallet reread, the "label issued" flash, the internal labels the
// box took. A child of the window, so that a job that outlives it finds nothing to call.
class RetornoEtiquetaEstacao : public QObject, public EtiquetaFeedback
{
    Q_OBJECT

public:
    explicit RetornoEtiquetaEstacao(TF_ImpressaoEtiquetas &estacao);

    void reabreRastreabilidade() override;
    void reabreResumo() override;
    void reabreBuscaPallet() override;
    void confirmacaoPesagem() override;
    std::optional<QList<double>> etiquetasInternas() override;
    void reabreEtiquetasInternas() override;

private:
    TF_ImpressaoEtiquetas &m_estacao;
    // Hides the confirmation panel 800 ms after it was shown.
    QTimer m_fimConfirmacao;
};
