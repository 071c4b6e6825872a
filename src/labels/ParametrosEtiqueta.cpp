#include "labels/ParametrosEtiqueta.h"

#include "frame/Errors.h"

#include <QLocale>

namespace {

using T = TipoDadoParametro;

bool inicioNome(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool parteNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

QVariant nulo(TipoDadoParametro tipo)
{
    switch (tipo) {
    case T::Texto:
        return QVariant(QMetaType::fromType<QString>());
    case T::Inteiro:
        return QVariant(QMetaType::fromType<int>());
    case T::Flutuante:
        return QVariant(QMetaType::fromType<double>());
    case T::Data:
        return QVariant(QMetaType::fromType<QDate>());
    case T::DataHora:
        return QVariant(QMetaType::fromType<QDateTime>());
    }
    return {};
}

QVariant valorDoRegistro(
    const QString &nome, TipoLayout tipo, const TEtiqueta &e, const ValoresParametrosBanco &banco)
{
    const auto empresaDaLinha = [&]() -> QVariant {
        if (e.idLinhaProducao == 0)
            return e.codigoEmpresa;
        // Register layouts fall back on the record's company when the line gives none.
        if (tipo == TipoLayout::Registro
            && (banco.empresaDaLinha.isNull() || banco.empresaDaLinha.toString().isEmpty()))
            return e.codigoEmpresa;
        return banco.empresaDaLinha;
    };
    if (nome == u"ID_LOTE_ENTRADA")
        return e.idLoteEntrada;
    if (nome == u"NUMERO_CAIXA")
        return e.numeroCaixa;
    if (nome == u"ID_IDIOMA")
        return e.idIdioma;
    if (nome == u"MAQUINA")
        return banco.maquina;
    if (nome == u"DATA_IMPRESSA")
        return e.dataImpressa;
    if (nome == u"DATA_PRODUCAO" || nome == u"DATA")
        return e.dataProducao;
    if (nome == u"PESO" || nome == u"PESO_LIQUIDO")
        return e.pesoLiquido;
    if (nome == u"NUMERO_LOTE")
        return e.numeroLote;
    if (nome == u"DATA_VALIDADE")
        return e.dataValidade;
    if (nome == u"QUANTIDADE")
        return e.qtdPC;
    if (nome == u"CODIGO_PRODUTO")
        return e.codigoProduto;
    if (nome == u"TARA_CAIXA")
        return e.taraCaixa;
    if (nome == u"TARA_EMBALAGEM")
        return e.taraEmbalagem;
    if (nome == u"PESO_BRUTO")
        return e.pesoBruto;
    if (nome == u"SEQUENCIAL_PRODUTO")
        return e.sequencialProduto;
    if (nome == u"CODIGO_EMPRESA" || nome == u"EMPRESA")
        return empresaDaLinha();
    if (nome == u"CLIENTE")
        return e.codigoCliente;
    if (nome == u"CODIGO_FABRICA")
        return e.codigoFabricaCodBar;
    if (nome == u"PRODUTO_SIMILAR")
        return e.codigoProdutoSimilar;
    if (nome == u"SEQUENCIAL_PRODUTO_SIMILAR")
        return e.sequencialProdutoSimilar;
    if (nome == u"ID_CARCACA_PESAGEM")
        return e.idCarcacaPesagem;
    if (nome == u"CRACHA")
        return e.cracha;
    if (nome == u"DATA_ABATE")
        return e.dataAbate;
    if (nome == u"EMPRESA_CONECTADA")
        return banco.empresaConectada;
    if (nome == u"ID_PALLET")
        return e.idPallet;
    if (nome == u"ID_GANCHEIRA")
        return e.idGancheira;
    if (nome == u"BANDA")
        return e.banda;
    if (nome == u"RASTREABILIDADE")
        return e.rastreabilidade;
    if (nome == u"ID_TABELA_PCP")
        return e.idTabelaPcp;
    if (nome == u"ID_ITEM_TABELA_PCP")
        return e.idItemTabelaPcp;
    return {};
}

} // namespace

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &value)
{
    m_items.append(value);
    return int(m_items.size()) - 1;
}

const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &paramName) const
{
    const QLocale locale;
    const QString procurado = locale.toUpper(paramName);
    for (const TParametrosEtiqueta &item : m_items) {
        if (locale.toUpper(item.nome) == procurado)
            return &item;
    }
    return nullptr;
}

const QList<DefinicaoParametro> &definicoesParametros()
{
    static const QList<DefinicaoParametro> lista = {
        { "ID_LOTE_ENTRADA", T::Flutuante, T::Flutuante, true, true },
        { "NUMERO_CAIXA", T::Texto, T::Texto, true, true },
        { "ID_IDIOMA", T::Flutuante, T::Flutuante, true, true },
        { "MAQUINA", T::Texto, T::Texto, true, true },
        { "DATA_IMPRESSA", T::DataHora, T::DataHora, true, true },
        { "DATA_PRODUCAO", T::DataHora, T::DataHora, true, true },
        { "DATA", T::DataHora, T::DataHora, false, true },
        { "PESO", T::Flutuante, T::Flutuante, true, true },
        { "NUMERO_LOTE", T::Flutuante, T::Flutuante, true, true },
        { "DATA_VALIDADE", T::Data, T::DataHora, true, true },
        { "QUANTIDADE", T::Flutuante, T::Flutuante, true, true },
        { "CODIGO_PRODUTO", T::Texto, T::Texto, true, true },
        { "TARA_CAIXA", T::Flutuante, T::Flutuante, true, true },
        { "TARA_EMBALAGEM", T::Flutuante, T::Flutuante, true, true },
        { "PESO_BRUTO", T::Flutuante, T::Flutuante, true, true },
        { "PESO_LIQUIDO", T::Flutuante, T::Flutuante, true, true },
        { "SEQUENCIAL_PRODUTO", T::Flutuante, T::Flutuante, true, true },
        { "CODIGO_EMPRESA", T::Flutuante, T::Flutuante, true, true },
        { "EMPRESA", T::Flutuante, T::Flutuante, true, true },
        { "CLIENTE", T::Flutuante, T::Flutuante, true, true },
        { "CODIGO_FABRICA", T::Texto, T::Texto, true, true },
        { "PRODUTO_SIMILAR", T::Texto, T::Texto, true, true },
        { "SEQUENCIAL_PRODUTO_SIMILAR", T::Flutuante, T::Flutuante, true, true },
        { "ID_CARCACA_PESAGEM", T::Flutuante, T::Flutuante, true, true },
        { "CRACHA", T::Texto, T::Texto, true, true },
        { "DATA_ABATE", T::DataHora, T::DataHora, true, true },
        { "EMPRESA_CONECTADA", T::Flutuante, T::Flutuante, true, true },
        { "ID_PALLET", T::Flutuante, T::Flutuante, true, true },
        { "ID_GANCHEIRA", T::Flutuante, T::Flutuante, true, true },
        { "BANDA", T::Inteiro, T::Inteiro, true, true },
        { "RASTREABILIDADE", T::Texto, T::Texto, false, true },
        { "ID_TABELA_PCP", T::Flutuante, T::Flutuante, false, true },
        { "ID_ITEM_TABELA_PCP", T::Flutuante, T::Flutuante, false, true },
    };
    return lista;
}

QStringList ParametrosSQL(const QString &sql, Qt::CaseSensitivity caixa)
{
    QStringList nomes;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            for (++i; i < n; ++i) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
            }
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == u'$' && (i == 0 || !parteNome(sql.at(i - 1)))) {
            // A dollar-quoted text: $tag$ ... $tag$
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            if (j < n && sql.at(j) == u'$') {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype fim = sql.indexOf(tag, j + 1);
                i = fim < 0 ? n : fim + tag.size();
            } else {
                i = j;
            }
        } else if (c == u':') {
            if (i + 1 < n && sql.at(i + 1) == u':') {
                i += 2; // a cast
                continue;
            }
            qsizetype j = i + 1;
            if (j < n && inicioNome(sql.at(j))) {
                while (j < n && parteNome(sql.at(j)))
                    ++j;
                const QString nome = sql.mid(i + 1, j - i - 1);
                if (!nomes.contains(nome, caixa))
                    nomes << nome;
            }
            i = j;
        } else {
            ++i;
        }
    }
    return nomes;
}

std::optional<TParametrosEtiqueta> parametroEtiqueta(const QString &nome, TipoLayout tipo,
    const TEtiqueta &etiqueta, const ValoresParametrosBanco &banco)
{
    const QString chave = nome.toUpper();
    for (const DefinicaoParametro &d : definicoesParametros()) {
        if (d.nome != chave)
            continue;
        if (tipo == TipoLayout::Registro ? !d.registro : !d.modelo)
            return std::nullopt;
        const TipoDadoParametro tipoDados
            = tipo == TipoLayout::Registro ? d.tipoRegistro : d.tipoModelo;
        return TParametrosEtiqueta { d.nome, valorDoRegistro(chave, tipo, etiqueta, banco),
            tipoDados };
    }
    return std::nullopt;
}

TParametrosEtiquetaList declaraParametrosModelo(
    const QString &sql, const TEtiqueta &etiqueta, const ValoresParametrosBanco &banco)
{
    const QStringList usados = ParametrosSQL(sql);
    TParametrosEtiquetaList lista;
    for (const DefinicaoParametro &d : definicoesParametros()) {
        if (d.modelo && usados.contains(d.nome, Qt::CaseInsensitive))
            lista.Add(*parametroEtiqueta(d.nome, TipoLayout::Modelo, etiqueta, banco));
    }
    return lista;
}

QVariant valorParaBind(const TParametrosEtiqueta &p)
{
    const QVariant &v = p.valor;
    if (v.isNull()
        || (v.typeId() == QMetaType::QString && v.toString().isEmpty() && p.tipoDados != T::Texto))
        return nulo(p.tipoDados);
    bool ok = true;
    QVariant convertido;
    switch (p.tipoDados) {
    case T::Texto:
        convertido = v.toString();
        break;
    case T::Inteiro:
        convertido = v.toInt(&ok);
        break;
    case T::Flutuante:
        convertido = v.toDouble(&ok);
        break;
    case T::Data:
    case T::DataHora: {
        const QDateTime dt
            = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        ok = dt.isValid();
        convertido = p.tipoDados == T::Data ? QVariant(dt.date()) : QVariant(dt);
        break;
    }
    }
    if (!ok)
        throw ModuleError(
            QStringLiteral("Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                .arg(p.nome, v.toString())
                .arg(int(p.tipoDados)));
    return convertido;
}
