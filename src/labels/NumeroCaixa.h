#pragma once

#include "frame/Errors.h"

#include <QChar>
#include <QString>

// Box numbers and the other numbers the job writes as text.

// A number through a numeric picture: "0" a digit shown even when zero, "#" a digit shown only
// when significant, "." the decimal point, "," grouping of thousands, text in quotes and any
// other character copied. Halves round away from zero.
QString formataPicture(double valor, const QString &picture, QChar separadorDecimal = u'.',
    QChar separadorMilhar = u',');

// The digits the integer part of a picture holds: its "0" and "#" before the point.
int digitosPicture(const QString &picture);

// A sequence value with more digits than the numbering picture holds: its number would grow, and
// the plant's reading layouts, which cut the box number out of the bar code by position, could
// no longer read it. The message is the operator's.
class NumeroCaixaExcedido : public ModuleError
{
public:
    using ModuleError::ModuleError;
};

// The job's box number for a sequence value: the value through the company's picture (or the
// default picture when it has none), followed by the factory code as a 3-digit number when the
// company prints it. Empty text when the factory code is not a number; NumeroCaixaExcedido when
// the value does not fit the picture.
QString montaNumeroCaixa(double sequencia, const QString &formato, bool imprimeEmpresa,
    const QString &codigoFabrica, const QString &picturePadrao = QStringLiteral("00000000"));

// The reading of an automatic production: pre-label reading, "%", pieces (at least two digits),
// "%", net weight in grams in its shortest form, "g".
QString montaStringPlc(
    const QString &leitura, double pecas, double pesoLiquidoKg, QChar separadorDecimal = u'.');
