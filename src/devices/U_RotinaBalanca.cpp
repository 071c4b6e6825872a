/*
 * Turns scale text into a weight and a stable verdict. geraStringLeitura joins network chunks and
 * cuts frames of a fixed length out of them, while processarString decodes one string into FPeso
 * and FPesoEstavel. The Anterior fields hold the last accepted result: the next weight is compared
 * with it, and an unusable string falls back to it.
 */
#include "devices/U_RotinaBalanca.h"

#include "devices/ScaleText.h"
#include "devices/TextoBalanca.h"

#include <cmath>
#include <exception>
#include <limits>

namespace {

constexpr qsizetype kDefaultFrameLength = 25;
constexpr qsizetype kReassemblyLimit = 200;

} // namespace

void TBalanca::restore()
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

// Positions of the weight field count in the text without its line breaks; the stability
// character is taken from the text as received.
double TBalanca::weightField(const QString &texto) const
{
    QString semQuebras = texto;
    semQuebras.remove(u'\r').remove(u'\n');
    QString f = copyAt(semQuebras, PosicaoInicioPeso, TamanhoPeso);

    // The first comma and the first dot are dropped, so the scale of the number comes from
    // CasasDecimaisPeso alone: "012,50" with 2 places becomes 01250, then 1250 / 100 = 12.5.
    if (const qsizetype comma = f.indexOf(u','); comma >= 0)
        f.remove(comma, 1);
    if (const qsizetype dot = f.indexOf(u'.'); dot >= 0)
        f.remove(dot, 1);

    // Only digits, blanks and at most one more "." are a weight.
    QString semPonto = f;
    if (const qsizetype dot = semPonto.indexOf(u'.'); dot >= 0)
        semPonto.remove(dot, 1);
    semPonto.remove(u' ');
    // A minus sign or a letter survives in semPonto but not among the digits, so such a field
    // repeats the previous weight.
    if (SomenteDigitos(f) != semPonto)
        return FPesoAnterior;

    const std::optional<double> value = readDecimal(f);
    if (!value)
        return FPesoAnterior;
    const double peso = *value / std::pow(10.0, CasasDecimaisPeso);
    return std::isfinite(peso) ? peso : FPesoAnterior;
}

bool TBalanca::stableByCharacter(const QString &texto) const
{
    const QChar c = charAt(texto, PosicaoCaracterEstabilizacao);
    return !c.isNull() && CaracterPesoEstavel == QString(c);
}

void TBalanca::processarString(const QString &texto)
{
    FStringProcessada = false;
    // A string of the wrong length leaves the repeat counter untouched.
    if (TamanhoBuffer > 0 && texto.size() != TamanhoBuffer) {
        restore();
        return;
    }
    try {
        FPeso = weightField(texto);

        // A new weight sets the counter to 0 and each equal one adds 1, so with
        // QuantidadeVerificacoesPeso at 2 the third equal reading is the first stable one. The cap
        // keeps the counter from overflowing.
        if (FPeso == FPesoAnterior) {
            if (QuantidadeVezesPesoVerificado < std::numeric_limits<int>::max())
                ++QuantidadeVezesPesoVerificado;
        } else {
            QuantidadeVezesPesoVerificado = 0;
        }

        if (UtilizaEstabilizacaoBalanca == 1)
            FPesoEstavel = stableByCharacter(texto);
        else if (UtilizaEstabilizacaoBalanca == 0)
            FPesoEstavel = QuantidadeVezesPesoVerificado >= QuantidadeVerificacoesPeso;
        else
            FPesoEstavel = false;

        // Counting to zero would make every reading stable.
        if (QuantidadeVerificacoesPeso == 0 && UtilizaEstabilizacaoBalanca == 0)
            FPesoEstavel = false;
        if (UtilizaProtocoloPrt1)
            FPesoEstavel = true;

        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = true;
    } catch (const std::exception &) {
        restore();
        FStringProcessada = false;
    }
}

QString TBalanca::geraStringLeitura(const QString &chunk)
{
    try {
        const qsizetype n = TamanhoBuffer > 0 ? TamanhoBuffer : kDefaultFrameLength;
        FStringSerial += chunk;
        if (FStringSerial.size() < n)
            return {};

        QString frame;
        const QChar inicio = charOfCode(CaracterInicioString);
        if (const qsizetype i = FStringSerial.indexOf(inicio); i >= 0) {
            const QString f = FStringSerial.mid(i + 1, n);
            if (f.size() == n) {
                frame = f;
                FStringSerial.remove(0, i + 1 + n);
            } else {
                // Only the text before the start character goes, and the rest waits. With n = 5
                // and start "#", "xx#12" leaves "#12"; a further "345" then completes the frame
                // "12345".
                FStringSerial.remove(0, i);
            }
        }
        if (FStringSerial.size() > kReassemblyLimit)
            FStringSerial = FStringSerial.right(kReassemblyLimit);
        return frame;
    } catch (const std::exception &) {
        FStringSerial.clear();
        return {};
    }
}
