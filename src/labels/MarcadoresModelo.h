#pragma once

#include "frame/FormatSettings.h"

#include <QList>
#include <QString>
#include <QVariant>

// Filling a template layout: "<<NAME>>" becomes the value of the data column NAME and
// "<<UNICODE NAME>>" its value decoded from hexadecimal UTF-16. A marker is acted on only when
// it occurs at least once written exactly as the column is named; then every occurrence, in
// any letter case, is replaced. Markers naming no column stay as they are.

struct ColunaValor
{
    QString nome;
    QVariant valor;
};

QString preencheModelo(
    const QString &modelo, const QList<ColunaValor> &colunas, const FormatSettings &formato);
