#pragma once

#include "labels/SessaoEtiqueta.h"
#include "labels/TEtiqueta.h"

#include <QByteArray>
#include <QStringList>

// A registered box's label composed again in a layout, without sending anything: what the
// diagnostic command shows and sends and what the label preview draws.
struct EtiquetaComposta
{
    QStringList textos; // template labels, or a directly sent register layout
    QStringList linhasArquivo; // a register layout's print file

    // What the printer receives, label after label: the texts in UTF-8, the print file's lines
    // joined in the 8-bit code page, each followed by CR LF.
    QByteArray paraImpressora() const;
};

// ModuleError with the job's own message when the layout does not exist, is an inactive
// register layout, its data has no row or its SQL tries to change data (it runs read-only).
EtiquetaComposta comporEtiquetaCaixa(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, double idLayout);
