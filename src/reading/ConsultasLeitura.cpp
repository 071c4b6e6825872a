#include "reading/ConsultasLeitura.h"

#include "frame/Database.h"

#include <QRegularExpression>

namespace {

const char kLayoutCodigoBarras[] = R"(
SELECT i.coluna_relacionada, i.posicao, i.qtd_digitos
  FROM nivor_pcp.parametro_codigo_barras p
  JOIN nivor_pcp.item_parametro_codigo_barras i
    ON i.id_parametro_codigo_barras = p.id_parametro_codigo_barras
 WHERE p.campo_chave = CAST(:campo_chave AS integer)
 ORDER BY p.id_parametro_codigo_barras, i.id_item_parametro_codigo_barras)";

const char kImprimeEmpresa[] = R"(
SELECT imprime_empresa FROM nivor_pcp.parametro_numero_etiqueta
 WHERE codigo_empresa = CAST(:codigo_empresa AS numeric))";

// The details both searches show (%1 below); `l` is the box, `p` its product, %1 the product
// code's picture.
const char kDetalhesCaixa[] = R"(
       l.id_lote_entrada, l.numero_caixa, l.id_tabela_pcp,
       to_char(p.codigo_produto, '%1') AS codigo_produto,
       p.codigo_produto AS cod_produto, p.descricao, pl.numero_lote,
       to_char(l.data_producao, 'DD/MM/YYYY') AS data_producao,
       to_char(l.data_etiqueta, 'DD/MM/YYYY HH24:MI:SS') AS data_etiqueta,
       l.quantidade, l.peso + coalesce(l.tara_total, 0) AS peso_bruto, l.tara_total,
       l.peso AS peso_liquido,
       coalesce((SELECT max(pd.pesagem_gerada_processo_autom) FROM nivor_pec.pesagem_desossa pd
                  WHERE pd.id_lote_entrada = l.id_lote_entrada), 0) AS pesagem_gerada_processo_autom,
       CASE WHEN l.segunda_via = 1 THEN '2ª VIA' ELSE '' END AS segunda_via,
       CAST(extract(epoch FROM localtimestamp(0) - l.data_etiqueta) AS bigint)
         AS limite_segundos_etiqueta,
       l.cancelado, l.usuario_criacao)";

// A box's company (%2 below) is its order's, else its line's, else its own.
const char kEmpresaDaCaixa[] = R"(coalesce((SELECT t.codigo_empresa FROM nivor_pcp.tabela_pcp t
                 WHERE t.id_tabela_pcp = l.id_tabela_pcp),
                (SELECT lp.codigo_empresa FROM nivor_pcp.linha_producao lp
                 WHERE lp.id_linha_producao = l.id_linha_producao),
                l.codigo_empresa, CAST(:codigo_empresa AS numeric)))";

const char kEtiqueta[] = R"(
SELECT %1, i.id_idioma, b.mensagem_erro, b.id_pre_etiqueta
  FROM (SELECT c.id_lote_entrada, NULL AS mensagem_erro, CAST(NULL AS numeric) AS id_pre_etiqueta
          FROM nivor_pcp.lote_entrada c
         WHERE CAST(:pre_etiqueta AS integer) = 0 AND c.numero_caixa = CAST(:numero_caixa AS varchar)
        UNION ALL
        SELECT * FROM (
        SELECT pa.id_lote_entrada, pa.mensagem_erro, pa.id_pre_etiqueta
          FROM nivor_pcp.producao_automatica pa
         WHERE CAST(:pre_etiqueta AS integer) = 1
           AND CAST(:numero_caixa AS varchar) ~ '^[0-9]{1,30}$'
           AND pa.id_pre_etiqueta = CAST(CASE WHEN CAST(:numero_caixa AS varchar) ~ '^[0-9]{1,30}$'
                                              THEN :numero_caixa END AS numeric)
         ORDER BY pa.id_producao_automatica DESC LIMIT 1) u) b
  LEFT JOIN nivor_pcp.lote_entrada l ON l.id_lote_entrada = b.id_lote_entrada
  LEFT JOIN nivor_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN nivor_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote
  LEFT JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = l.id_item_tabela_pcp
 WHERE l.id_lote_entrada IS NULL
    OR (coalesce(l.expedido, 0) = 0 AND l.id_item_pedido_lote IS NULL
        AND %2 = CAST(:codigo_empresa AS numeric))
 ORDER BY l.id_lote_entrada DESC NULLS LAST
 LIMIT 1)";

const char kUltimaCaixaDoProduto[] = R"(
SELECT %1, le.id_idioma
  FROM nivor_pcp.lote_entrada l
  JOIN nivor_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
  LEFT JOIN nivor_ven.layout_exp le ON le.id_layout_exp = m.id_layout_exp
  LEFT JOIN nivor_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote
 WHERE p.codigo_produto = CAST(:codigo_produto AS numeric)
   AND l.producao = 1 AND coalesce(l.expedido, 0) = 0
   AND %2 = CAST(:codigo_empresa AS numeric)
 ORDER BY l.numero_caixa DESC
 LIMIT 1)";

const char kSituacaoDaOrdem[] = R"(
SELECT situacao FROM nivor_pcp.tabela_pcp WHERE id_tabela_pcp = CAST(:id_tabela_pcp AS numeric))";

const char kDescricaoDoProduto[] = R"(
SELECT descricao FROM nivor_ven.produto
 WHERE codigo_produto = CAST(:codigo_produto AS numeric)
   AND coalesce(codigo_empresa, CAST(:codigo_empresa AS numeric)) = CAST(:codigo_empresa AS numeric)
 ORDER BY sequencial_produto LIMIT 1)";

const char kMotivoEstorno[] = R"(
SELECT descricao FROM nivor_pcp.motivo_estorno_producao
 WHERE id_motivo_estorno = CAST(:id AS numeric))";

const char kMotivoSegundaVia[] = R"(
SELECT descricao FROM nivor_pcp.motivo_segunda_via
 WHERE id_motivo_segunda_via = CAST(:id AS numeric))";

const char kPesquisaMotivosEstorno[] = R"(
SELECT id_motivo_estorno "Código", descricao "Descrição"
  FROM nivor_pcp.motivo_estorno_producao)";

const char kPesquisaMotivosSegundaVia[] = R"(
SELECT id_motivo_segunda_via "Código", descricao "Descrição"
  FROM nivor_pcp.motivo_segunda_via)";

const char kPesquisaProdutos[] = R"(
SELECT codigo_produto "Código", descricao "Descrição"
  FROM nivor_ven.produto
 WHERE coalesce(codigo_empresa, CAST(:codigo_empresa AS numeric)) = CAST(:codigo_empresa AS numeric))";

const char kEtiquetaInterna[] = R"(
SELECT ei.id_etiqueta_interna, ei.codigo_barra, ei.id_lote_entrada, le.numero_caixa
  FROM nivor_pcp.etiqueta_interna ei
  LEFT JOIN nivor_pcp.lote_entrada le ON le.id_lote_entrada = ei.id_lote_entrada
 WHERE ei.codigo_barra = CAST(:codigo_barra AS varchar))";

const char kPreEtiquetaAlfanumerica[] = R"(
SELECT P.CODIGO_PRODUTO, E.ID_PRE_ETIQUETA
  FROM NIVOR_PCP.PRE_ETIQUETA E, NIVOR_VEN.PRODUTO P
 WHERE P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO
   AND E.ID_ALFA = CAST(:id_alfa AS varchar))";

const char kPreEtiqueta[] = R"(
SELECT E.ID_PRE_ETIQUETA, E.ID_LINHA_PRODUCAO, E.PECAS, E.AMOSTRA, E.DATA_COLETA_AMOSTRA,
       E.ID_TABELA_PCP, P.CODIGO_PRODUTO, P.UTILIZA_PRE_PESAGEM
  FROM NIVOR_PCP.PRE_ETIQUETA E
  JOIN NIVOR_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO
 WHERE E.ID_PRE_ETIQUETA = CAST(:id_pre_etiqueta AS numeric)
   AND P.CODIGO_PRODUTO = CAST(:codigo_produto AS numeric))";

const char kPreEtiquetaComCaixa[] = R"(
SELECT nivor_pcp.pre_etiqueta_tem_caixa(CAST(:id_pre_etiqueta AS numeric)))";

// A statement over a box's details, in the product code's picture, within the company.
QString comDetalhes(const char *sql, const char *pictureCodigo)
{
    return QString::fromUtf8(sql).arg(
        QString::fromUtf8(kDetalhesCaixa).arg(QLatin1String(pictureCodigo)),
        QString::fromUtf8(kEmpresaDaCaixa));
}

// A code the server can read as a number: digits only, not too long.
bool numeroValido(const QVariant &valor)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,30}$"));
    return digitos.match(valor.toString().trimmed()).hasMatch();
}

} // namespace

std::optional<LayoutCodigoBarras> consultaLayoutCodigoBarras(const QSqlDatabase &db, int tamanho)
{
    QSqlQuery q = Db::run(
        db, QString::fromUtf8(kLayoutCodigoBarras), { { QStringLiteral("campo_chave"), tamanho } });
    if (!q.next())
        return std::nullopt;
    LayoutCodigoBarras layout;
    do {
        const QString coluna = q.value(0).toString().trimmed().toUpper();
        if (!layout.contains(coluna))
            layout.insert(coluna, { q.value(1).toInt(), q.value(2).toInt() });
    } while (q.next());
    return layout;
}

bool boxNumerosComEmpresa(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return Db::scalar(db, QString::fromUtf8(kImprimeEmpresa),
               { { QStringLiteral("codigo_empresa"), codigoEmpresa } })
               .toInt()
        == 1;
}

QSqlRecord consultaEtiqueta(
    const QSqlDatabase &db, const QString &numero, bool preEtiqueta, const QVariant &codigoEmpresa)
{
    return Db::firstRow(db, comDetalhes(kEtiqueta, "FM00000"),
        { { QStringLiteral("numero_caixa"), numero },
            { QStringLiteral("pre_etiqueta"), preEtiqueta ? 1 : 0 },
            { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QSqlRecord consultaUltimaCaixaDoProduto(
    const QSqlDatabase &db, const QVariant &codigoProduto, const QVariant &codigoEmpresa)
{
    if (!numeroValido(codigoProduto))
        return {};
    return Db::firstRow(db, comDetalhes(kUltimaCaixaDoProduto, "FM0000"),
        { { QStringLiteral("codigo_produto"), codigoProduto.toString().trimmed() },
            { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QVariant situacaoDaOrdem(const QSqlDatabase &db, const QVariant &idTabelaPcp)
{
    return Db::scalar(db, QString::fromUtf8(kSituacaoDaOrdem),
        { { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

QVariant descricaoDoProduto(
    const QSqlDatabase &db, const QVariant &codigoProduto, const QVariant &codigoEmpresa)
{
    if (!numeroValido(codigoProduto))
        return {};
    return Db::scalar(db, QString::fromUtf8(kDescricaoDoProduto),
        { { QStringLiteral("codigo_produto"), codigoProduto.toString().trimmed() },
            { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QVariant descricaoDoMotivo(const QSqlDatabase &db, TipoMotivo tipo, const QVariant &id)
{
    if (!numeroValido(id))
        return {};
    return Db::scalar(db,
        QString::fromUtf8(tipo == TipoMotivo::Estorno ? kMotivoEstorno : kMotivoSegundaVia),
        { { QStringLiteral("id"), id.toString().trimmed() } });
}

QString textoPesquisaMotivos(TipoMotivo tipo)
{
    return QString::fromUtf8(
        tipo == TipoMotivo::Estorno ? kPesquisaMotivosEstorno : kPesquisaMotivosSegundaVia);
}

QString textoPesquisaProdutosDaEmpresa()
{
    return QString::fromUtf8(kPesquisaProdutos);
}

QSqlRecord consultaEtiquetaInterna(const QSqlDatabase &db, const QString &codigoBarra)
{
    return Db::firstRow(db, QString::fromUtf8(kEtiquetaInterna),
        { { QStringLiteral("codigo_barra"), codigoBarra } });
}

QSqlRecord consultaPreEtiquetaAlfanumerica(const QSqlDatabase &db, const QString &idAlfa)
{
    return Db::firstRow(
        db, QString::fromUtf8(kPreEtiquetaAlfanumerica), { { QStringLiteral("id_alfa"), idAlfa } });
}

QSqlRecord consultaPreEtiqueta(const QSqlDatabase &db, double idPreEtiqueta, double codigoProduto)
{
    return Db::firstRow(db, QString::fromUtf8(kPreEtiqueta),
        { { QStringLiteral("id_pre_etiqueta"), idPreEtiqueta },
            { QStringLiteral("codigo_produto"), codigoProduto } });
}

bool preEtiquetaComCaixa(const QSqlDatabase &db, const QVariant &idPreEtiqueta)
{
    return Db::scalar(db, QString::fromUtf8(kPreEtiquetaComCaixa),
        { { QStringLiteral("id_pre_etiqueta"), idPreEtiqueta } })
        .toBool();
}
