/*
 * Reads a scale string by cutting out the frame between the configured characters and looking for
 * the stability mark in it. An unstable frame only updates the display and rearms the weighing,
 * while a stable one also enters the window of two readings that leads to the decision.
 */
#include "devices/LeiturasBalanca.h"
#include "devices/ReaderRules.h"
#include "devices/ScaleText.h"
#include "devices/TextoBalanca.h"

namespace {

void oscilando(const QString &linha, ScaleReaderContext &ctx)
{
    const TParametrizacaoPeriferico &p = ctx.parametros;
    const QString w = SomenteDigitos(copyAt(linha, p.PosicoesInicioPeso, p.TamanhoString));
    // The indicator goes off before the number is checked, so even an unreadable unstable frame
    // withdraws the confirmation.
    ReaderRules::indicatorOff(ctx);
    const std::optional<double> peso = readDecimal(w);
    if (!peso)
        return;
    // Digits 01250 with a divisor of 100 give 12.5.
    const double r = *peso / ReaderRules::divisor(ctx);
    ReaderRules::show(ctx, r);
    ctx.display.processEvents();
    ReaderRules::rearm(ctx, r);
}

void estavel(const QString &linha, ScaleReaderContext &ctx)
{
    const TParametrizacaoPeriferico &p = ctx.parametros;
    WeighingState &s = ctx.state;
    const QString t = copyAt(linha, p.PosicoesInicioPeso, p.TamanhoString);
    const QString d = SomenteDigitos(t);
    const std::optional<double> peso = readDecimal(d);
    if (!peso)
        return;
    const double r = *peso / ReaderRules::divisor(ctx);
    // An empty scale, or a weight under the limit while validation is on, makes the earlier
    // readings worthless for the next box.
    if (r == 0 || (ctx.display.limitePeso() > r && s.validaPesoMinimoMaximo))
        ReaderRules::resetWindow(ctx);
    // A field shorter than configured was cut off, and its digits would show a wrong weight.
    if (d.isEmpty() || t.size() != p.TamanhoString)
        return;
    ReaderRules::show(ctx, r);
    // Zero is shown but never enters the window.
    if (r <= 0)
        return;
    ReaderRules::windowOfTwo(ctx, r);
    ctx.display.processEvents();
    ReaderRules::toledoDecision(ctx, r);
}

} // namespace

void LeituraDigitron(const QString &texto, ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    if (!s.pesagemAtiva || ReaderRules::noProduct(ctx))
        return;
    const TParametrizacaoPeriferico &p = ctx.parametros;
    const qsizetype a = positionOf(QString(charOfCode(p.CaracterInicio)), texto);
    const qsizetype b = positionOf(QString(charOfCode(p.CaracterFim)), texto);
    // A missing end character gives b = 0, so b > a fails and the line stays empty.
    s.Linha = b > a ? copyAt(texto, a, b - 1) : QString();
    const QString linha = s.Linha;
    s.Linha.clear();
    // A string without its end character carries no frame.
    if (linha.isEmpty())
        return;

    const QChar status = charAt(linha, p.PosicoesInicioEstab);
    if (status.isNull() || QString(status) != p.CaracterEstab)
        oscilando(linha, ctx);
    if (positionOf(p.CaracterEstab, linha) > 0)
        estavel(linha, ctx);
}
