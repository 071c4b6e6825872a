#pragma once

#include "labels/ParametrosEtiqueta.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/TEtiqueta.h"

#include <QString>
#include <QStringList>

#include <optional>

// Composing a label from its layout, without sending or writing anything: the job prints what
// comes out, the diagnostic command shows it. The layout's own SQL runs in a read-only
// transaction, so a write it attempts fails the composition. Errors are ModuleError with the
// operator's text.

struct CabecalhoLayout
{
    double id = 0;
    QString descricao;
    QString sql;
    int ativo = 0;
    int novoLayout = 0;
};

std::optional<CabecalhoLayout> leCabecalhoLayout(SessaoEtiqueta &sessao, double idLayout);

// The database values of the parameters the SQL uses (nothing is asked for the others).
ValoresParametrosBanco valoresParametrosBanco(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, TipoLayout tipo, const QStringList &usados);

struct LayoutRegistroComposto
{
    bool unicode = false; // sent directly, in one piece
    QStringList linhas; // print-file lines (not unicode)
    QString textoDireto; // the label text (unicode)
    bool semLinhas = false; // the data SQL returned no row
    QString mensagemSemLinhas;
};

LayoutRegistroComposto comporLayoutRegistro(
    SessaoEtiqueta &sessao, const CabecalhoLayout &cabecalho, const TEtiqueta &etiqueta);

// The station's printer resolution: "1" (203 dpi), "2" (300 dpi) or "3" (600 dpi); "1" when the
// station has no row or no value.
QString resolucaoEstacao(SessaoEtiqueta &sessao);

// What the operator is told when a layout's data SQL returned no row for the box: its label
// cannot be printed, with the values it was asked with.
QString mensagemSemLinhas(
    double idLayout, const QList<TParametrosEtiqueta> &parametros, const FormatSettings &formato);

// One label text per row of the template layout's data SQL (none when it returned no row).
QStringList comporLayoutZPL(SessaoEtiqueta &sessao, const TParametrosEtiquetaList &parametros,
    const QString &sqlAlternativa, const QString &resolucao, double idLayout);

// The layout id as the messages show it.
QString textoId(double id);

// What the operator is told when a register layout is inactive: it is never printed.
QString mensagemLayoutInativo(double id);
