/*
 * Shows gross weights, sets the weight to record and decides when a weighing concludes.
 * Nova_Pesagem is the latch the rules share: indicatorOnAndTrigger drops it under automatic
 * weighing, and rearm, resetWindow or a moving reading in decodedWeight raises it again. A caller
 * without a stability flag runs windowOfTwo and then toledoDecision; decodedWeight needs no window
 * because it is told whether the weight is stable.
 */
#include "devices/ReaderRules.h"

#include "devices/ScaleText.h"

#include <cmath>

namespace ReaderRules {

void show(ScaleReaderContext &ctx, double r, int minIntegerDigits)
{
    WeighingState &s = ctx.state;
    // Plastic packaging swaps one tare for another in the gross only: r 10.5, p_tara 0.5 and
    // taraAgregada 0.2 show 10.2 gross and 10.0 net.
    const double bruto = s.vUtilizaEmbalagemPlastica == 1 ? r - s.p_tara + s.taraAgregada : r;
    const double liquido = r - s.p_tara;
    ctx.display.setGrossText(formatWeight(bruto, minIntegerDigits));
    ctx.display.setNetText(formatWeight(liquido, minIntegerDigits));
    s.Peso_Gravar = liquido;
}

void indicatorOnAndTrigger(ScaleReaderContext &ctx)
{
    ctx.display.setConfirmIndicator(true);
    if (ctx.display.automaticWeighing()) {
        // Disarmed before the call, so a reading handled while it runs finds no weighing armed and
        // cannot conclude a second one.
        ctx.state.Nova_Pesagem = false;
        ctx.display.disparaPesagemAutomatica();
    }
}

void indicatorOff(ScaleReaderContext &ctx)
{
    ctx.display.setConfirmIndicator(false);
}

void rearm(ScaleReaderContext &ctx, double r)
{
    WeighingState &s = ctx.state;
    // With limit 5 and validation on, 4.9 re-arms and 5 does not; without validation only zero
    // does.
    if (!s.Nova_Pesagem && (r == 0 || (ctx.display.limitePeso() > r && s.validaPesoMinimoMaximo)))
        s.Nova_Pesagem = true;
}

void resetWindow(ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    s.Nova_Pesagem = true;
    s.contador2 = 0;
    s.esvaziaJanela();
}

bool noProduct(ScaleReaderContext &ctx)
{
    const QString produto = ctx.display.productDescription();
    if (!produto.isEmpty() && produto != QLatin1String("-"))
        return false;
    ctx.state.nPeso1 = 0;
    ctx.state.nPeso2 = 0;
    ctx.state.nPeso3 = 0;
    return true;
}

double divisor(const ScaleReaderContext &ctx)
{
    return ctx.state.parametrizado ? std::pow(10.0, ctx.parametros.NumeroDecimais) : 100.0;
}

void windowOfTwo(ScaleReaderContext &ctx, double r)
{
    WeighingState &s = ctx.state;
    ++s.contador2;
    // The slots alternate, so a third reading overwrites nPeso1 and the pair holds the latest two.
    if (s.contador2 == 1) {
        s.nPeso1 = r;
    } else {
        s.nPeso2 = r;
        s.contador2 = 0;
    }
}

void toledoDecision(ScaleReaderContext &ctx, double r)
{
    const WeighingState &s = ctx.state;
    const bool lightNet = r - s.p_tara <= 1 && s.validaPesoMinimoMaximo;
    // The test above zero keeps the zeros left by noProduct from passing as two readings that
    // agree.
    if (s.Nova_Pesagem && !lightNet && s.nPeso1 > 0 && s.nPeso1 == s.nPeso2)
        indicatorOnAndTrigger(ctx);
    else
        indicatorOff(ctx);
}

void decodedWeight(ScaleReaderContext &ctx, double r, bool stable)
{
    WeighingState &s = ctx.state;
    if (stable) {
        show(ctx, r);
        // A stable zero or negative weight leaves the indicator and Nova_Pesagem as they were.
        if (r <= 0)
            return;
        ctx.display.processEvents();
        if (s.Nova_Pesagem && (r - s.p_tara > 0 || !s.validaPesoMinimoMaximo))
            indicatorOnAndTrigger(ctx);
        else
            indicatorOff(ctx);
        return;
    }
    indicatorOff(ctx);
    show(ctx, r);
    ctx.display.processEvents();
    // Unlike rearm, this ignores validaPesoMinimoMaximo and accepts a weight equal to the limit.
    if (!s.Nova_Pesagem
        && (r == 0 || !ctx.display.productDetailsOpen() || ctx.display.limitePeso() >= r))
        s.Nova_Pesagem = true;
}

} // namespace ReaderRules
