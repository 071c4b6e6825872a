#pragma once

#include "frame/FormatSettings.h"

#include <QString>
#include <QVariant>

// Values shown as the workstation shows them: numbers in their shortest decimal form with the
// current decimal separator, dates in the short date format (with the time when it is not
// midnight), no value as the empty text.

QString textoNumeroCurto(double valor, QChar separadorDecimal);
QString textoDoValor(const QVariant &valor, const FormatSettings &formato);
