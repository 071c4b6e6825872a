#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The statements of the production lot and of the box's slaughter lots. Each returns what it
// read; an empty record when there is no row.

// The production-lot searches as written; the station keeps them at creation and runs the lot
// search with one of them. The user name is matched as a LIKE pattern, so it is bound with its
// wildcards escaped (usuarioComoPadrao): a name holding "_" or "%" matches no one else's lots.

// Lots the user may use for an operation (:codigo_empresa, :origem, :operacao, :username).
inline constexpr const char *kSqlBuscaLote
    = "SELECT t.numero_lote \"Número do Lote\", t.descricao \"Descrição\", t.operacao "
      "\"Operação\",\n"
      "       t.id_parametro_lote\n"
      "  FROM nivor_pcp.parametro_lote t\n"
      "  JOIN nivor_pcp.parametro_lote_usuario u ON u.id_parametro_lote = t.id_parametro_lote\n"
      " WHERE t.codigo_empresa = CAST(:codigo_empresa AS numeric)\n"
      "   AND t.origem = :origem\n"
      "   AND t.operacao = :operacao\n"
      "   AND u.usuario LIKE :username ESCAPE '\\'\n"
      " ORDER BY t.numero_lote";

// The order item's own lot, when the user may use it (:codigo_empresa, :origem,
// :id_item_tabela_pcp, :id_tabela_pcp, :username).
inline constexpr const char *kSqlBuscaLoteOP
    = "SELECT t.numero_lote \"Número do Lote\", t.descricao \"Descrição\", t.operacao "
      "\"Operação\",\n"
      "       t.id_parametro_lote\n"
      "  FROM nivor_ven.produto p\n"
      "  JOIN nivor_pcp.item_tabela_pcp i ON i.sequencial_produto = p.sequencial_produto\n"
      "  JOIN nivor_pcp.parametro_lote t ON t.id_parametro_lote = i.id_parametro_lote\n"
      "  JOIN nivor_pcp.parametro_lote_usuario u ON u.id_parametro_lote = t.id_parametro_lote\n"
      " WHERE t.codigo_empresa = CAST(:codigo_empresa AS numeric)\n"
      "   AND t.origem = :origem\n"
      "   AND i.id_item_tabela_pcp = CAST(:id_item_tabela_pcp AS numeric)\n"
      "   AND i.id_tabela_pcp = CAST(:id_tabela_pcp AS numeric)\n"
      "   AND u.usuario LIKE :username ESCAPE '\\'";

// The user name as the LIKE pattern of the lot searches: matches that name alone.
QString usuarioComoPadrao(const QString &usuario);

// The first lot a lot search finds (Q_BuscaLote), with its binds.
QSqlRecord consultaBuscaLote(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds);

// The order's programming date; null for a generic order (or no order).
QVariant consultaDataProgramacao(const QSqlDatabase &db, const QVariant &idTabelaPcp);

// The session user's right to change lots (Q_Funcionario); nothing without a staff record.
std::optional<QSqlRecord> consultaFuncionarioLote(const QSqlDatabase &db);

// Whether a user (any letter case) may change lots.
bool consultaPermiteAlterarLote(const QSqlDatabase &db, const QString &usuario);

// A lot of the company by number for an origin and operation that the session user may use
// (the lot dialog's Q_ParametroLote).
QSqlRecord consultaLoteDoUsuario(const QSqlDatabase &db, const QVariant &codigoEmpresa,
    const QString &numeroLote, const QString &origem, const QString &operacao);

// Whether the user may use the lot (Q_ValidaLote).
bool consultaValidaLote(const QSqlDatabase &db, const QString &usuario, const QVariant &idLote);

// Makes a lot the order item's own; the number of items changed.
int gravaLoteDoItem(const QSqlDatabase &db, const QVariant &idLote, const QVariant &idTabelaPcp,
    const QVariant &sequencialProduto);

// The lot search of the lot dialog: number and description of the lots of the company, origin
// and operation that the session user may use. Its values are bound (pesquisaLotesBinds).
QString textoPesquisaLotes();
QVariantMap pesquisaLotesBinds(
    const QVariant &codigoEmpresa, const QString &origem, const QString &operacao);

// A slaughter lot among the order's raw material (Q_LoteAbateOrdemProducao) by the sequence the
// operator types: its number and id; an empty record when the order does not hold it.
QSqlRecord consultaLoteAbateDaOrdem(
    const QSqlDatabase &db, const QVariant &idTabelaPcp, const QString &sequencia);

// One slaughter lot of a box: number, id, sequence and the pieces taken from it.
struct LoteAbateDaCaixa
{
    QString numeroLote;
    QVariant idLoteAbate;
    QString sequencia;
    QString quantidadePeca;
};

// The lots of the last box of a product in an order (Q_UltimoLoteInformado).
QList<LoteAbateDaCaixa> consultaUltimosLotes(
    const QSqlDatabase &db, const QVariant &sequencialProduto, const QVariant &idTabelaPcp);

// The lots of a registered box, newest first (Q_ResumoLote).
QList<LoteAbateDaCaixa> consultaResumoLote(const QSqlDatabase &db, const QVariant &idLoteEntrada);

// Whether the sales order's slaughter destination (the domestic market's when it has none)
// prints the slaughter lot.
bool consultaDestinoExigeLoteAbate(const QSqlDatabase &db, const QVariant &idOrdemVenda);
