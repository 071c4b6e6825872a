#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a label job asks of the station, always in the main thread and only for the objects
// its record names (TEtiqueta's flags). The station window implements it; headless callers
// (the command line, the benchmark, tests) implement what they want to watch. Errors thrown
// here are handled by the job as the station's own would be: ignored, or reported for the
// pallet display.
class EtiquetaFeedback
{
public:
    virtual ~EtiquetaFeedback() = default;

    // BarraStatus: panels cleared, simple-text mode, showing the text.
    virtual void barraStatusInicia(const QString &texto) { (void)texto; }
    virtual void barraStatusTexto(const QString &texto) { (void)texto; }
    // BarraProgressao
    virtual void barraProgressaoInicia(int maximo) { (void)maximo; }
    virtual void barraProgressaoAvanca() { }
    // The four displays, reopened after each copy.
    virtual void reabreRastreabilidade() { }
    virtual void reabreResumo() { }
    virtual void reabreBuscaPallet() { }
    // Reopened keeping the current product when it is still there.
    virtual void reabreSaldoProducao() { }
    // pnlConfirmaPesagem: shown (and repainted), and hidden again by the station's own timer
    // after 800 ms; the job does not wait for it.
    virtual void confirmacaoPesagem() { }
    // A box the job registered was left pending (its label not confirmed): the station lists it
    // for the operator to settle. Told whatever the record names; the job does not wait for it.
    virtual void caixaPendente() { }
};
