/*
 * Formats numbers, dates and other variants as display text, using the separators and date format
 * passed in.
 */
#include "labels/TextoValor.h"

#include <QDateTime>

QString textoNumeroCurto(double valor, QChar separadorDecimal)
{
    // Fifteen significant digits: what the plant's 80-bit floating numbers showed, so 12.345 kg
    // times 1000 reads 12345 and not 12344.999999999998.
    QString texto = QString::number(valor, 'g', 15);
    // Very small or large values come out with an exponent and are written again in fixed form:
    // 0.00001 gives "1e-05", then "0.000010000000000", trimmed to "0.00001". Zeros are cut only
    // after a decimal point, so 1e15 keeps its own.
    if (texto.contains(u'e')) {
        texto = QString::number(valor, 'f', 15);
        if (texto.contains(u'.')) {
            while (texto.endsWith(u'0'))
                texto.chop(1);
            if (texto.endsWith(u'.'))
                texto.chop(1);
        }
    }
    // A tiny negative such as -1e-20 is trimmed down to "-0" above.
    if (texto == QLatin1String("-0"))
        texto = QStringLiteral("0");
    texto.replace(u'.', separadorDecimal);
    return texto;
}

QString textoDoValor(const QVariant &valor, const FormatSettings &formato)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return textoNumeroCurto(valor.toDouble(), formato.decimalSeparator);
    case QMetaType::QDate:
        return valor.toDate().toString(formato.shortDateFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        const QString data = dt.date().toString(formato.shortDateFormat);
        return dt.time() == QTime(0, 0)
            ? data
            : data + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return valor.toString();
    }
}
