/*
 * Cuts digits and delimited frames out of scale text and tests whether a text is a number.
 */
#include "devices/TextoBalanca.h"

#include "devices/ScaleText.h"

QString SomenteDigitos(const QString &texto)
{
    QString digits;
    digits.reserve(texto.size());
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QString RetornaValor(const QString &cIni, const QString &cFim, const QString &sS)
{
    QString s = sS;
    QString result;
    while (true) {
        const qsizetype b = positionOf(cIni, s);
        const qsizetype a = positionOf(cFim, s);
        if (b > 0 && a > 0 && a > b) {
            // Positions count from 1: in "<12><34>" b is 1 and a is 4, so two characters from
            // position 2 give "12"; the next pass replaces it with "34".
            result = copyAt(s, b + cIni.size(), a - b - cIni.size());
            s.remove(0, a);
        } else if (a > 0) {
            s.remove(0, a);
        } else {
            break;
        }
    }
    return result;
}

bool TestaReal(const QString &texto)
{
    return readDecimal(texto).has_value();
}
