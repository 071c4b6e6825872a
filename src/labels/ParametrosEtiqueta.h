#pragma once

#include "labels/TEtiqueta.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The named parameters a layout's data SQL may use, their types and where their values come
// from, and the typed parameter list of a template layout.

// Type codes as the layouts' messages name them.
enum class TipoDadoParametro { Texto = 1, Inteiro = 3, Data = 9, DataHora = 11, Flutuante = 6 };

struct TParametrosEtiqueta
{
    QString nome;
    QVariant valor;
    TipoDadoParametro tipoDados = TipoDadoParametro::Texto;
};

// Owns its records, in the order they were added.
class TParametrosEtiquetaList
{
public:
    int Add(const TParametrosEtiqueta &value);
    const TParametrosEtiqueta &Get(int index) const { return m_items.at(index); }
    // The first record whose name equals paramName ignoring case; none when no record does.
    const TParametrosEtiqueta *GetParam(const QString &paramName) const;
    int Count() const { return int(m_items.size()); }

private:
    QList<TParametrosEtiqueta> m_items;
};

enum class TipoLayout { Registro, Modelo };

// Values of the parameters that come from the database rather than from the record.
struct ValoresParametrosBanco
{
    QVariant maquina; // the station's ID_PARAMETRO_BALANCA, as text
    QVariant empresaDaLinha; // CODIGO_EMPRESA of the job's line (null when none)
    QVariant empresaConectada; // the session's company
};

struct DefinicaoParametro
{
    QString nome;
    TipoDadoParametro tipoRegistro;
    TipoDadoParametro tipoModelo;
    bool registro;
    bool modelo;
};

// The vocabulary, in its declaration order.
const QList<DefinicaoParametro> &definicoesParametros();

// The named parameters (":NAME") of an SQL text, each once, in order of first appearance;
// with Qt::CaseSensitive every spelling once. Text in quotes, comments and casts ("::type")
// holds none.
QStringList ParametrosSQL(const QString &sql, Qt::CaseSensitivity caixa = Qt::CaseInsensitive);

// The value of a parameter of the vocabulary for the given record; nullopt when the name is
// not one the layout kind may use.
std::optional<TParametrosEtiqueta> parametroEtiqueta(const QString &nome, TipoLayout tipo,
    const TEtiqueta &etiqueta, const ValoresParametrosBanco &banco);

// The list a template layout gets: every vocabulary name its SQL uses, in the vocabulary's order.
TParametrosEtiquetaList declaraParametrosModelo(
    const QString &sql, const TEtiqueta &etiqueta, const ValoresParametrosBanco &banco);

// The value converted to the parameter's type, ready to bind (a typed null for no value).
// ModuleError "Atenção Problemas no parâmetro ..." when it does not convert.
QVariant valorParaBind(const TParametrosEtiqueta &parametro);
