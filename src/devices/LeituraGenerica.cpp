#include "devices/LeiturasBalanca.h"
#include "devices/ReaderRules.h"
#include "frame/Errors.h"

#include <exception>

namespace {

void ler(const QString &texto, ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    if (ctx.parametros.TempoEspera > 0)
        ctx.display.wait(ctx.parametros.TempoEspera);
    ctx.objBalanca.processarString(texto);
    const double r = ctx.objBalanca.Peso();

    if (ctx.objBalanca.PesoEstavel()) {
        ReaderRules::show(ctx, r);
        if (r <= 0)
            return;
        ctx.display.processEvents();
        if (s.Nova_Pesagem && (r - s.p_tara > 0 || !s.validaPesoMinimoMaximo))
            ReaderRules::indicatorOnAndTrigger(ctx);
        else
            ReaderRules::indicatorOff(ctx);
        return;
    }

    ReaderRules::indicatorOff(ctx);
    ReaderRules::show(ctx, r);
    ctx.display.processEvents();
    if (!s.Nova_Pesagem
        && (r == 0 || !ctx.display.productDetailsOpen() || ctx.display.limitePeso() >= r))
        s.Nova_Pesagem = true;
}

} // namespace

void LeituraGenerica(const QString &texto, ScaleReaderContext &ctx)
{
    if (!ctx.state.pesagemAtiva)
        return;
    const QString prefixo = QString::fromUtf8("Erro na Rotina de Pesagem Genérica. Erro:");
    try {
        ler(texto, ctx);
    } catch (const SilentAbort &) {
        // The operator has already been told why the weighing stopped.
    } catch (const ModuleError &e) {
        ctx.display.showError(prefixo + e.message());
    } catch (const std::exception &e) {
        ctx.display.showError(prefixo + QString::fromLocal8Bit(e.what()));
    }
}
