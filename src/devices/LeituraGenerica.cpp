/*
 * Passes one received text to the context's decoder object, hands the resulting weight and
 * stability flag to the shared reader rules, and turns errors into messages on the display.
 */
#include "devices/LeiturasBalanca.h"
#include "devices/ReaderRules.h"
#include "frame/Errors.h"

#include <exception>

namespace {

void ler(const QString &texto, ScaleReaderContext &ctx)
{
    if (ctx.parametros.TempoEspera > 0)
        ctx.display.wait(ctx.parametros.TempoEspera);
    // The text has to be processed first, because the next line reads the weight and the stable
    // flag back from the same object.
    ctx.objBalanca.processarString(texto);
    ReaderRules::decodedWeight(ctx, ctx.objBalanca.Peso(), ctx.objBalanca.PesoEstavel());
}

} // namespace

void LeituraGenerica(const QString &texto, ScaleReaderContext &ctx)
{
    if (!ctx.state.pesagemAtiva)
        return;
    const QString prefixo = QString::fromUtf8("Erro na Rotina de Pesagem Genérica. Erro:");
    try {
        // The configured wait runs inside the try too, so an error raised there is reported like a
        // decoding error.
        ler(texto, ctx);
    } catch (const SilentAbort &) {
        // The operator has already been told why the weighing stopped.
    } catch (const ModuleError &e) {
        ctx.display.showError(prefixo + e.message());
    } catch (const std::exception &e) {
        ctx.display.showError(prefixo + QString::fromLocal8Bit(e.what()));
    }
}
