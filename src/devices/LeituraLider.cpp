/*
 * Decodes frames made of a weight followed by one status character, shows each readable weight,
 * and confirms only after four equal readings. The frame marks and the oscillation character come
 * from the settings when there are any, otherwise from built-in defaults. Each reading is shown
 * and passed to the rearm rule before the window sees it, and the window's slots and counter live
 * in the shared weighing state between calls.
 */
#include "devices/LeiturasBalanca.h"
#include "devices/ReaderRules.h"
#include "devices/ScaleText.h"
#include "devices/TextoBalanca.h"

namespace {

constexpr int kLiderIntegerDigits = 3;

// The four-reading window: a weight counts once four readings in a row agree.
void janela(ScaleReaderContext &ctx, double r)
{
    WeighingState &s = ctx.state;
    if (s.ligou == 1) {
        // A box left on the scale when the switch came on does not count.
        if (ctx.display.limitePeso() >= r)
            s.ligou = 0;
        else
            r = 0;
    }
    // The limit is tested after the switch-on rule, so a reading forced to 0 there also empties
    // the window when the limit is positive and the check is on.
    if (ctx.display.limitePeso() > r && s.validaPesoMinimoMaximo) {
        ReaderRules::indicatorOff(ctx);
        s.contador1 = 0;
        s.esvaziaJanela();
    } else {
        // The slots are filled in rotation: the counter goes 1, 2, 3, then the fourth reading sets
        // it back to 0 and the fifth overwrites nPeso1.
        ++s.contador1;
        switch (s.contador1) {
        case 1:
            s.nPeso1 = r;
            break;
        case 2:
            s.nPeso2 = r;
            break;
        case 3:
            s.nPeso3 = r;
            break;
        default:
            s.npeso4 = r;
            s.contador1 = 0;
            break;
        }
    }
    if (s.Nova_Pesagem && s.nPeso1 > 0 && s.nPeso1 == s.nPeso2 && s.nPeso2 == s.nPeso3
        && s.nPeso3 == s.npeso4)
        ReaderRules::indicatorOnAndTrigger(ctx);
    else
        ReaderRules::indicatorOff(ctx);
}

} // namespace

void LeituraLider(const QString &texto, ScaleReaderContext &ctx)
{
    WeighingState &s = ctx.state;
    if (!s.pesagemAtiva)
        return;
    s.Linha = texto;
    QString f;
    QString oscilacao;
    if (s.parametrizado) {
        f = RetornaValor(QString(charOfCode(ctx.parametros.CaracterInicio)),
            QString(charOfCode(ctx.parametros.CaracterFim)), s.Linha);
        oscilacao = ctx.parametros.CaracterOsc;
    } else {
        f = RetornaValor(QStringLiteral("\x02"), QStringLiteral("\x03"), s.Linha);
        oscilacao = QStringLiteral("I");
    }
    s.Linha.clear();
    const QString status = f.right(1);
    // For "012.5I" the weight is "012.5" and the status "I". An empty or one-character frame
    // leaves no weight and ends the call below.
    const QString w = f.left(f.size() - 1);
    if (w.isEmpty())
        return;
    const std::optional<double> peso = readDecimal(w);
    if (!peso)
        return;
    const double r = *peso;
    ReaderRules::show(ctx, r, kLiderIntegerDigits);
    ctx.display.processEvents();
    ReaderRules::rearm(ctx, r);

    if (ctx.display.productDetailsOpen() && status != oscilacao)
        janela(ctx, r);
    else
        ReaderRules::indicatorOff(ctx);
}
