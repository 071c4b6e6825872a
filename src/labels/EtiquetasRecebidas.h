#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The labels in the bytes a printer received, and the numbers each one carries.
//
// A label is one format, ^XA to ^XZ, holding at least one field (^FD or ^FV data up to the next
// command); what lies outside formats (graphics downloads, status requests) and formats
// without fields (settings) are no labels. A label's numbers are the runs of digits of its
// fields, each run whole, bounded by non-digits or by the field's ends: a box number is found
// where a field shows it alone ("000012345001") or among words ("CAIXA 000012345001"), never as
// a part of a longer run, so one number is never taken for another that contains it and a bar
// code that embeds the box number among other digits does not name it. The invocation codes of
// a Code 128 field (">;", ">5", ...) are not data and are dropped first. ^PQ gives the copies a
// label prints (1 without it).
struct EtiquetaRecebida
{
    QString origem; // where it came from: "<origin>, etiqueta N"
    int copias = 1;
    QStringList numeros; // in the order they appear, each once
    bool isento = false; // a field reads ISENTO: a label with no box number (a pallet's)
};

QList<EtiquetaRecebida> etiquetasRecebidas(const QByteArray &bytes, const QString &origem);
