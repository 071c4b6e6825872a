#include "station/ConsultasLote.h"

#include "frame/Database.h"
#include "lookup/SearchCondition.h"

#include <QSqlQuery>

namespace {

const char kDataProgramacao[] = R"(
SELECT t.data_programacao FROM nivor_pcp.tabela_pcp t
 WHERE t.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric))";

const char kFuncionario[] = R"(
SELECT permite_reimpressao_etiquetas, permite_alterar_lote_imp_eqta, solicita_senha_altera_lote
  FROM nivor_rh.funcionario
 WHERE username = current_user)";

const char kPermiteAlterarLote[] = R"(
SELECT 1 FROM nivor_rh.funcionario
 WHERE upper(username) = upper(:username)
   AND permite_alterar_lote_imp_eqta = 1)";

const char kLoteDoUsuario[] = R"(
SELECT t.id_parametro_lote, t.descricao, t.valida_qtde_peca, t.numero_lote, t.valida_peso
  FROM nivor_pcp.parametro_lote t
  JOIN nivor_pcp.parametro_lote_usuario u ON u.id_parametro_lote = t.id_parametro_lote
 WHERE t.codigo_empresa = CAST(:codigo_empresa AS numeric)
   AND t.numero_lote = CAST(:numero_lote AS numeric)
   AND t.origem = :origem
   AND t.operacao = :operacao
   AND u.usuario = trim(current_user))";

const char kValidaLote[] = R"(
SELECT p.id_parametro_lote
  FROM nivor_pcp.parametro_lote p, nivor_pcp.parametro_lote_usuario u
 WHERE p.id_parametro_lote = u.id_parametro_lote
   AND u.usuario = :usuario
   AND p.id_parametro_lote = CAST(:id_parametro_lote AS numeric))";

// The server refuses a lot the user may not use, with the station's words.
const char kGravaLoteDoItem[] = R"(
SELECT nivor_pcp.pkg_tabela_pcp_grava_lote_item(CAST(:id_parametro_lote AS numeric),
         CAST(:id_tabela_pcp AS numeric), CAST(:sequencial_produto AS numeric)))";

const char kPesquisaLotes[] = R"(
SELECT t.numero_lote "Número do Lote", t.descricao "Descrição"
  FROM nivor_pcp.parametro_lote t
  JOIN nivor_pcp.parametro_lote_usuario u ON u.id_parametro_lote = t.id_parametro_lote
 WHERE t.codigo_empresa = CAST(:codigo_empresa AS numeric)
   AND t.origem = CAST(:origem AS text)
   AND t.operacao = CAST(:operacao AS text)
   AND u.usuario = trim(current_user))";

// A sequence of 0 stands for every lot of the order; the operator's lot is never 0 (the
// caller refuses it before).
const char kLoteAbateDaOrdem[] = R"(
SELECT lo.numero_lote, opl.id_lote_abate
  FROM nivor_pcp.ordem_producao op, nivor_pec.lote_abate lo, nivor_pcp.ordem_producao_lote opl
 WHERE opl.id_ordem_producao = op.id_ordem_producao
   AND lo.id_lote_abate = opl.id_lote_abate
   AND op.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)
   AND lo.sequencia = CASE CAST(:sequencia AS numeric) WHEN 0 THEN lo.sequencia
                                                       ELSE CAST(:sequencia AS numeric) END
 GROUP BY lo.numero_lote, opl.id_lote_abate
 ORDER BY lo.numero_lote DESC)";

const char kUltimosLotes[] = R"(
SELECT lo.numero_lote, l.id_lote_abate, lo.sequencia, l.quantidade_peca
  FROM nivor_pcp.lote_entrada_lote_abate l
  JOIN nivor_pec.lote_abate lo ON lo.id_lote_abate = l.id_lote_abate
 WHERE l.id_lote_entrada = (SELECT max(le.id_lote_entrada) FROM nivor_pcp.lote_entrada le
                             WHERE le.sequencial_produto = CAST(:sequencial_produto AS numeric)
                               AND le.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric))
 ORDER BY l.id_lote_entrada_lote_abate)";

const char kResumoLote[] = R"(
SELECT lo.numero_lote, l.quantidade_peca, l.id_lote_entrada_lote_abate, l.id_lote_entrada,
       l.id_lote_abate, lo.sequencia
  FROM nivor_pcp.lote_entrada_lote_abate l, nivor_pec.lote_abate lo
 WHERE lo.id_lote_abate = l.id_lote_abate
   AND l.id_lote_entrada = CAST(:id_lote_entrada AS numeric)
 ORDER BY l.id_lote_entrada_lote_abate DESC)";

const char kDestinoExigeLoteAbate[] = R"(
SELECT da.lote_abate_testeira
  FROM nivor_pec.destino_abate da
 WHERE da.id_destino_abate = COALESCE(
         (SELECT ov.id_destino_abate FROM nivor_ven.ordem_venda ov
           WHERE ov.id_ordem_venda = CAST(:id_ordem_venda AS numeric)),
         (SELECT min(d.id_destino_abate) FROM nivor_pec.destino_abate d
           WHERE d.mercado_interno = 1 AND d.tipo_destino = 'D')))";

QString texto(const char *sql)
{
    return QString::fromUtf8(sql);
}

QList<LoteAbateDaCaixa> lotesDaCaixa(QSqlQuery &&q)
{
    QList<LoteAbateDaCaixa> lotes;
    while (q.next())
        lotes.append({ q.value(QStringLiteral("numero_lote")).toString(),
            q.value(QStringLiteral("id_lote_abate")),
            q.value(QStringLiteral("sequencia")).toString(),
            q.value(QStringLiteral("quantidade_peca")).toString() });
    return lotes;
}

} // namespace

QString usuarioComoPadrao(const QString &usuario)
{
    return escapeLikePattern(usuario);
}

QSqlRecord consultaBuscaLote(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    return Db::firstRow(db, sql, binds);
}

QVariant consultaDataProgramacao(const QSqlDatabase &db, const QVariant &idTabelaPcp)
{
    return Db::scalar(
        db, texto(kDataProgramacao), { { QStringLiteral("id_tabela_pcp"), idTabelaPcp } });
}

std::optional<QSqlRecord> consultaFuncionarioLote(const QSqlDatabase &db)
{
    const QSqlRecord funcionario = Db::firstRow(db, texto(kFuncionario));
    if (funcionario.isEmpty())
        return std::nullopt;
    return funcionario;
}

bool consultaPermiteAlterarLote(const QSqlDatabase &db, const QString &usuario)
{
    return !Db::scalar(db, texto(kPermiteAlterarLote), { { QStringLiteral("username"), usuario } })
                .isNull();
}

QSqlRecord consultaLoteDoUsuario(const QSqlDatabase &db, const QVariant &codigoEmpresa,
    const QString &numeroLote, const QString &origem, const QString &operacao)
{
    return Db::firstRow(db, texto(kLoteDoUsuario),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa },
            { QStringLiteral("numero_lote"), numeroLote }, { QStringLiteral("origem"), origem },
            { QStringLiteral("operacao"), operacao } });
}

bool consultaValidaLote(const QSqlDatabase &db, const QString &usuario, const QVariant &idLote)
{
    return !Db::scalar(db, texto(kValidaLote),
        { { QStringLiteral("usuario"), usuario }, { QStringLiteral("id_parametro_lote"), idLote } })
                .isNull();
}

int gravaLoteDoItem(const QSqlDatabase &db, const QVariant &idLote, const QVariant &idTabelaPcp,
    const QVariant &sequencialProduto)
{
    return Db::scalar(db, texto(kGravaLoteDoItem),
        { { QStringLiteral("id_parametro_lote"), idLote },
            { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
            { QStringLiteral("sequencial_produto"), sequencialProduto } })
        .toInt();
}

QString textoPesquisaLotes()
{
    return texto(kPesquisaLotes);
}

QVariantMap pesquisaLotesBinds(
    const QVariant &codigoEmpresa, const QString &origem, const QString &operacao)
{
    return { { QStringLiteral("codigo_empresa"), codigoEmpresa },
        { QStringLiteral("origem"), origem }, { QStringLiteral("operacao"), operacao } };
}

QSqlRecord consultaLoteAbateDaOrdem(
    const QSqlDatabase &db, const QVariant &idTabelaPcp, const QString &sequencia)
{
    return Db::firstRow(db, texto(kLoteAbateDaOrdem),
        { { QStringLiteral("id_tabela_pcp"), idTabelaPcp },
            { QStringLiteral("sequencia"), sequencia } });
}

QList<LoteAbateDaCaixa> consultaUltimosLotes(
    const QSqlDatabase &db, const QVariant &sequencialProduto, const QVariant &idTabelaPcp)
{
    return lotesDaCaixa(Db::run(db, texto(kUltimosLotes),
        { { QStringLiteral("sequencial_produto"), sequencialProduto },
            { QStringLiteral("id_tabela_pcp"), idTabelaPcp } }));
}

QList<LoteAbateDaCaixa> consultaResumoLote(const QSqlDatabase &db, const QVariant &idLoteEntrada)
{
    return lotesDaCaixa(
        Db::run(db, texto(kResumoLote), { { QStringLiteral("id_lote_entrada"), idLoteEntrada } }));
}

bool consultaDestinoExigeLoteAbate(const QSqlDatabase &db, const QVariant &idOrdemVenda)
{
    return Db::scalar(db, texto(kDestinoExigeLoteAbate),
               { { QStringLiteral("id_ordem_venda"), idOrdemVenda } })
               .toInt()
        == 1;
}
