/*
 * Cuts the text between the two configured marks, accepts it only at the exact frame length and
 * with the stability mark present, and decodes the weight field. A usable weight is shown first,
 * and only a positive one goes on to the shared window and then to the decision rule.
 */
#include "devices/LeiturasBalanca.h"
#include "devices/ReaderRules.h"
#include "devices/ScaleText.h"

namespace {

constexpr qsizetype kFrameLength = 25;
constexpr qsizetype kWeightPosition = 19;
constexpr qsizetype kWeightLength = 7;

} // namespace

void LeituraLibraTek(const QString &texto, ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    if (!s.pesagemAtiva || ReaderRules::noProduct(ctx))
        return;
    const qsizetype a = positionOf(QString(charOfCode(ctx.parametros.CaracterInicio)), texto);
    const qsizetype b = positionOf(QString(charOfCode(ctx.parametros.CaracterFim)), texto);
    // With the start mark at 1 and the end mark at 27, this asks for 25 characters from position
    // 2, exactly kFrameLength.
    s.Linha = b > a ? copyAt(texto, a + 1, b - 2) : QString();
    const QString linha = s.Linha;
    s.Linha.clear();

    if (linha.size() != kFrameLength || positionOf(ctx.parametros.CaracterEstab, linha) <= 0)
        return;
    const QString w = copyAt(linha, kWeightPosition, kWeightLength);
    const std::optional<double> peso = readDecimal(w);
    if (!peso)
        return;
    // Without settings this model's weight is not trusted.
    const double r = s.parametrizado ? *peso : 0;
    // A weight under the limit resets the window but is still shown below, and if positive it
    // still enters the window.
    if (r == 0 || (ctx.display.limitePeso() > r && s.validaPesoMinimoMaximo))
        ReaderRules::resetWindow(ctx);
    if (w.size() != kWeightLength)
        return;
    ReaderRules::show(ctx, r);
    if (r <= 0) {
        ReaderRules::indicatorOff(ctx);
        return;
    }
    ReaderRules::windowOfTwo(ctx, r);
    ctx.display.processEvents();
    ReaderRules::toledoDecision(ctx, r);
}
