/*
 * Takes the text between the configured marks and offers it to two handlers in turn, one for the
 * oscillation mark and one for the stability mark. Each does nothing if its mark is absent. Both
 * scale the digits by the shared divisor and show the result, but only the stable path feeds the
 * window and reaches the decision to confirm.
 */
#include "devices/LeiturasBalanca.h"
#include "devices/ReaderRules.h"
#include "devices/ScaleText.h"

namespace {

constexpr qsizetype kWeightLength = 6;

void oscilando(const QString &linha, ScaleReaderContext &ctx)
{
    const qsizetype o = positionOf(ctx.parametros.CaracterOsc, linha);
    if (o <= 0)
        return;
    ReaderRules::indicatorOff(ctx);
    // The weight begins two positions after the mark, so the character right behind the mark is
    // skipped.
    const std::optional<double> w = readDecimal(copyAt(linha, o + 2, kWeightLength));
    if (!w)
        return;
    const double r = *w / ReaderRules::divisor(ctx);
    ReaderRules::show(ctx, r);
    ctx.display.processEvents();
    ReaderRules::rearm(ctx, r);
}

void estavel(const QString &linha, ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    const qsizetype e = positionOf(ctx.parametros.CaracterEstab, linha);
    if (linha.isEmpty() || e <= 0)
        return;
    const QString t = copyAt(linha, e + 2, kWeightLength);
    const std::optional<double> w = readDecimal(t);
    if (!w)
        return;
    const double r = *w / ReaderRules::divisor(ctx);
    // This runs before the length test, so a short field that reads as 0 or falls under the limit
    // still resets the window although it is never shown.
    if (r == 0 || (ctx.display.limitePeso() > r && s.validaPesoMinimoMaximo))
        ReaderRules::resetWindow(ctx);
    if (t.size() != kWeightLength)
        return;
    ReaderRules::show(ctx, r);
    // A zero or negative reading never lights the indicator, whatever the window holds.
    if (r <= 0) {
        ReaderRules::indicatorOff(ctx);
        return;
    }
    ReaderRules::windowOfTwo(ctx, r);
    ReaderRules::toledoDecision(ctx, r);
}

} // namespace

void LeituraToledo(const QString &texto, ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    if (!s.pesagemAtiva || ReaderRules::noProduct(ctx))
        return;
    const qsizetype a = positionOf(QString(charOfCode(ctx.parametros.CaracterInicio)), texto);
    const qsizetype b = positionOf(QString(charOfCode(ctx.parametros.CaracterFim)), texto);
    // With the marks at 1 and 12, this takes 9 characters from position 3. If the end mark does
    // not come after the start mark the line is empty and the stable path returns at once.
    s.Linha = b > a ? copyAt(texto, a + 2, b - a - 2) : QString();
    const QString linha = s.Linha;
    // Cleared before the confirm action can run, so nothing is left behind if it throws.
    s.Linha.clear();
    oscilando(linha, ctx);
    estavel(linha, ctx);
}
