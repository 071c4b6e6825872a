/*
 * Holds the SQL for the station's devices and runs it with named bound values. Single-value
 * lookups return the value itself, while the lists return the executed query for the caller to
 * step through. Both lists number groups of items from 0, not single items.
 */
#include "devices/ConsultasDispositivos.h"

#include "frame/Database.h"

namespace {

// MIN without GROUP BY returns one row even when nothing matches, and that row then holds null.
const char kEmpresaDaEstacao[] = R"(
SELECT MIN(P.CODIGO_EMPRESA) FROM NIVOR_PCP.PARAMETRO_BALANCA P WHERE P.ESTACAO = :NOME_ESTACAO)";

// TMP numbers the groups, and each item finds its group by the device text: its port, or else the
// address with the TCP port added if there is one. With no network data, items on COM1, COM1 and
// COM3 get INDICE 0, 0 and 1. IS NOT DISTINCT FROM also matches two nulls, so an item with neither
// port nor address stays in the list. A null PADRAO sorts after all other values.
const char kItensBalanca[] = R"(
SELECT PB.DESCRICAO_BALANCA, B.ID_BALANCA, PB.ID_PARAMETRO_BALANCA_ITEM, PB.PORTA,
       PB.ID_PARAMETRO_BALANCA, TMP.INDICE, PB.PADRAO, P.CODIGO_EMPRESA, B.NOME_MODELO_BALANCA
  FROM NIVOR_PCP.PARAMETRO_BALANCA_ITEM PB
  JOIN NIVOR_PCP.BALANCA B ON PB.ID_BALANCA = B.ID_BALANCA
  JOIN NIVOR_PCP.PARAMETRO_BALANCA P ON PB.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  JOIN (SELECT ROW_NUMBER() OVER (ORDER BY I.PORTA, I.IP_PORTA, I.IP) - 1 INDICE,
               COALESCE(I.PORTA, I.IP || COALESCE(':' || I.IP_PORTA, '')) DISPOSITIVO
          FROM NIVOR_PCP.PARAMETRO_BALANCA_ITEM I
          JOIN NIVOR_PCP.PARAMETRO_BALANCA P2 ON I.ID_PARAMETRO_BALANCA = P2.ID_PARAMETRO_BALANCA
         WHERE P2.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P2.ESTACAO = :NOME_ESTACAO
         GROUP BY I.PORTA, I.IP_PORTA, I.IP) TMP
    ON TMP.DISPOSITIVO IS NOT DISTINCT FROM COALESCE(PB.PORTA, PB.IP || COALESCE(':' || PB.IP_PORTA, ''))
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ESTACAO = :NOME_ESTACAO
 ORDER BY PB.PADRAO DESC NULLS LAST, PB.ID_PARAMETRO_BALANCA_ITEM)";

// The row number is taken after grouping: items 7 and 9 on COM1 and 8 on COM3 give (0, COM1, 7)
// and (1, COM3, 8). Items without a port form one group with a null PORTA.
const char kListaBalanca[] = R"(
SELECT ROW_NUMBER() OVER (ORDER BY PB.PORTA) - 1 INDICE, PB.PORTA,
       MIN(PB.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM
  FROM NIVOR_PCP.PARAMETRO_BALANCA_ITEM PB
  JOIN NIVOR_PCP.PARAMETRO_BALANCA P ON PB.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ESTACAO = :NOME_ESTACAO
 GROUP BY PB.PORTA ORDER BY PB.PORTA)";

// The server keeps a station to its own scale items and to the names COM1 to COM20.
const char kPortaSerialBalanca[] = R"(
SELECT nivor_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(
         :p_id_parametro_balanca_item, :p_porta, :p_estacao))";

const char kProdutoPorGtin[] = R"(
SELECT PR.CODIGO_PRODUTO
  FROM NIVOR_VEN.PRODUTO PR, NIVOR_VEN.PRODUTO_EAN PRE
 WHERE PR.SEQUENCIAL_PRODUTO = PRE.SEQUENCIAL_PRODUTO
   AND PRE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PRE.PADRAO = :PADRAO
   AND PRE.CODIGO_EAN = :CODIGO_EAN)";

QVariantMap estacaoDaEmpresa(int codigoEmpresa, const QString &estacao)
{
    return { { QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa },
        { QStringLiteral("NOME_ESTACAO"), estacao } };
}

} // namespace

QVariant empresaDaEstacao(const QSqlDatabase &db, const QString &estacao)
{
    return Db::scalar(db, QString::fromLatin1(kEmpresaDaEstacao),
        { { QStringLiteral("NOME_ESTACAO"), estacao } });
}

QSqlQuery itensBalancaEstacao(const QSqlDatabase &db, int codigoEmpresa, const QString &estacao)
{
    return Db::run(
        db, QString::fromLatin1(kItensBalanca), estacaoDaEmpresa(codigoEmpresa, estacao));
}

QSqlQuery listaBalancaEstacao(const QSqlDatabase &db, int codigoEmpresa, const QString &estacao)
{
    return Db::run(
        db, QString::fromLatin1(kListaBalanca), estacaoDaEmpresa(codigoEmpresa, estacao));
}

QVariant produtoPorGtin(const QSqlDatabase &db, int codigoEmpresa, const QString &gtin)
{
    return Db::scalar(db, QString::fromLatin1(kProdutoPorGtin),
        { { QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa },
            { QStringLiteral("PADRAO"), QStringLiteral("13") },
            { QStringLiteral("CODIGO_EAN"), gtin } });
}

// The statement is a SELECT, but the server function it calls does the recording; its result is
// not read here.
void gravaPortaSerialBalanca(const QSqlDatabase &db, const QVariant &idParametroBalancaItem,
    const QString &porta, const QString &estacao)
{
    Db::run(db, QString::fromUtf8(kPortaSerialBalanca),
        { { QStringLiteral("p_id_parametro_balanca_item"), idParametroBalancaItem },
            { QStringLiteral("p_porta"), porta }, { QStringLiteral("p_estacao"), estacao } });
}
