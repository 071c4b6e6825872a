#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A register layout becomes one statement that formats every field in the database: one
// expression per field, all fields of register R named X{R}, X{R}_1, X{R}_2, ... (Unicode
// fields X{R}UNICODE, X{R}UNICODE_1, ...), wrapped around the layout's own data SQL. The rows
// that come back are then joined into label lines by concatenation only.
//
// Layout text reaches the statement only as quoted text: a field's CONTEUDO becomes an
// identifier naming a column of the data SQL (or a literal for constants) and FORMATO a
// literal, so a layout cannot change the statement beyond naming a column.

struct CampoLayout
{
    int ordemRegistro = 0;
    QString tipo; // "V" variable, "U" Unicode variable, anything else a constant
    QVariant formato; // null or text
    QVariant tamanho; // null or a whole number
    QString conteudo;
    int eliminaEspacoVazio = 0;
    int fixo = 0;
};

enum class TipoColunaDados { Numero, DataHora, Texto, Outro };

struct ColunaDados
{
    QString nome; // as this server's result names it: what the composite statement selects
    QString nomeLayout; // what a field names it by (see nomeColunaLayout)
    TipoColunaDados tipo = TipoColunaDados::Outro;
};

struct SqlLayoutRegistro
{
    QString sql;
    bool unicode = false; // a "U" field was composed: the label is sent directly
};

// The column a variable field names: the one whose layout name is exactly CONTEUDO, case
// included. ModuleError when there is none.
const ColunaDados &colunaDoCampo(const QString &conteudo, const QList<ColunaDados> &colunas);

// One field's expression (with its leading blank), or an empty text when the field's column is
// of a kind that is not formatted. nomeColuna is the output name to use.
QString expressaoCampo(
    const CampoLayout &campo, const QList<ColunaDados> &colunas, const QString &nomeColuna);

// The composite statement for the fields (in register and field order) around the data SQL.
SqlLayoutRegistro montaSqlLayoutRegistro(
    const QList<CampoLayout> &campos, const QList<ColunaDados> &colunas, const QString &sqlDados);

// The group of an output column: its name up to the first "_".
QString grupoColuna(const QString &nome);

// Leading and trailing characters up to the blank removed, control characters included.
QString aparaTexto(const QString &texto);

// The print-file lines of the rows: one line per register and row, trimmed at both ends.
QStringList linhasLayoutRegistro(const QStringList &nomesColunas, const QList<QStringList> &linhas);

// The directly sent text: every value of every row concatenated, Unicode columns decoded.
QString textoDiretoLayoutRegistro(
    const QStringList &nomesColunas, const QList<QStringList> &linhas);
