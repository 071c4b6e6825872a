#include "labels/ConsultasGrf.h"

#include "frame/Database.h"

namespace {

const char kItensGrf[] = R"(
SELECT I.ID_ITEM_TABELA_PCP, I.ID_TABELA_PCP,
       COALESCE(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) ID_LAYOUT_EXP, I.ID_LAYOUT_EXP_SECUNDARIO,
       I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_ETIQUETA_PALLET, PM.LAYOUT_PALLET_HOMOGENEO,
       I.SEQUENCIAL_PRODUTO, I.CODIGO_EMPRESA
  FROM NIVOR_PCP.LINHA_PRODUCAO LP, NIVOR_PCP.TABELA_PCP T, NIVOR_PCP.ITEM_TABELA_PCP I,
       NIVOR_VEN.PRODUTO P, NIVOR_MAT.MATERIAL M, NIVOR_PCP.PARAMETROS PM
 WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND PM.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
   AND LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.ID_TABELA_PCP = T.ID_TABELA_PCP
   AND I.ID_TABELA_PCP IN (SELECT NUMERO FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 88))";

const char kLayoutsComGrf[] = R"(
SELECT EXG.ID_LAYOUT_EXP
  FROM NIVOR_VEN.LAYOUT_EXP_GRF EXG, NIVOR_PCP.PACOTE_GRF GRF, NIVOR_PCP.ITEM_TABELA_PCP I
 WHERE EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF
   AND EXG.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP AND I.ID_TABELA_PCP = :ID_TABELA_PCP
 UNION ALL
SELECT EXG.ID_LAYOUT_EXP
  FROM NIVOR_VEN.LAYOUT_EXP_GRF EXG, NIVOR_PCP.PACOTE_GRF GRF, NIVOR_PCP.ITEM_TABELA_PCP I
 WHERE EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF
   AND EXG.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP_SECUNDARIO AND I.ID_TABELA_PCP = :ID_TABELA_PCP
 UNION ALL
SELECT EXG.ID_LAYOUT_EXP
  FROM NIVOR_VEN.LAYOUT_EXP_GRF EXG, NIVOR_PCP.PACOTE_GRF GRF, NIVOR_PCP.ITEM_TABELA_PCP I
 WHERE EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF
   AND EXG.ID_LAYOUT_EXP = I.ID_LAYOUT_EXP_REPROCESSO AND I.ID_TABELA_PCP = :ID_TABELA_PCP
 UNION ALL
SELECT EXG.ID_LAYOUT_EXP
  FROM NIVOR_VEN.LAYOUT_EXP_GRF EXG, NIVOR_PCP.PACOTE_GRF GRF, NIVOR_PCP.ITEM_TABELA_PCP I
 WHERE EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF
   AND EXG.ID_LAYOUT_EXP = I.ID_LAYOUT_ETIQUETA_PALLET AND I.ID_TABELA_PCP = :ID_TABELA_PCP)";

const char kPacotes[] = R"(
SELECT 0 SELECIONADO, P.* FROM NIVOR_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF)";

const char kLayoutsDaLista[] = R"(
SELECT LE.ID_LAYOUT_EXP "Código", LE.DESCRICAO "Descrição"
  FROM NIVOR_VEN.LAYOUT_EXP LE
 WHERE LE.ID_LAYOUT_EXP IN (SELECT NUMERO FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 99)
 ORDER BY LE.ID_LAYOUT_EXP ASC)";

const char kPacotesLigados[] = R"(
SELECT EXG.ID_PACOTE_GRF FROM NIVOR_VEN.LAYOUT_EXP_GRF EXG
 WHERE EXG.ID_LAYOUT_EXP IN (SELECT NUMERO FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 99)
 ORDER BY EXG.ID_PACOTE_GRF)";

const char kArquivos[] = R"(
SELECT G.*, P.DESCRICAO DESCRICAO_PACOTE
  FROM NIVOR_PCP.ARQUIVOS_GRF G, NIVOR_PCP.PACOTE_GRF P
 WHERE P.ID_PACOTE_GRF = G.ID_PACOTE_GRF
   AND G.ID_PACOTE_GRF IN (SELECT NUMERO FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 1))";

const char kRegistraImpressao[] = R"(
INSERT INTO NIVOR_PCP.ARQUIVOS_GRF_IMPRESSAO
       (id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote, nome_arquivo,
        data_impressao, usuario_impressao, estacao_trabalho, porta_impressao)
VALUES (nextval('nivor_pcp.sq_arquivos_grf_impressao'), :id_arquivos_grf, :descricao_pacote,
        trim(:nome_arquivo), localtimestamp(0), trim(user), :estacao, :porta))";

// The files of the packages linked to one layout, as they are sent to the printer.
const char kArquivosDoLayout[] = R"(
SELECT a.arquivo
  FROM nivor_pcp.arquivos_grf a
  JOIN nivor_ven.layout_exp_grf l ON l.id_pacote_grf = a.id_pacote_grf
 WHERE l.id_layout_exp = :id_layout
 ORDER BY a.id_pacote_grf, a.id_arquivos_grf
)";

} // namespace

QSqlQuery itensGrfDasOrdens(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kItensGrf));
}

QSqlQuery layoutsComGrfDaOrdem(const QSqlDatabase &db, double idTabelaPcp)
{
    return Db::run(db, QString::fromUtf8(kLayoutsComGrf),
        { { QStringLiteral("ID_TABELA_PCP"), idTabelaPcp } });
}

QSqlQuery pacotesGrf(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kPacotes));
}

QSqlQuery layoutsDaListaGrf(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kLayoutsDaLista));
}

QSqlQuery pacotesLigadosDaListaGrf(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kPacotesLigados));
}

QSqlQuery arquivosDosPacotesGrf(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kArquivos));
}

void registraImpressaoGrf(const QSqlDatabase &db, const QVariant &idArquivosGrf,
    const QVariant &descricaoPacote, const QVariant &nomeArquivo, const QString &estacao,
    const QString &porta)
{
    Db::run(db, QString::fromUtf8(kRegistraImpressao),
        { { QStringLiteral("id_arquivos_grf"), idArquivosGrf },
            { QStringLiteral("descricao_pacote"), descricaoPacote },
            { QStringLiteral("nome_arquivo"), nomeArquivo }, { QStringLiteral("estacao"), estacao },
            { QStringLiteral("porta"), porta } });
}

QStringList arquivosGrfDoLayout(const QSqlDatabase &db, double idLayout)
{
    QSqlQuery q = Db::run(
        db, QString::fromUtf8(kArquivosDoLayout), { { QStringLiteral("id_layout"), idLayout } });
    QStringList arquivos;
    while (q.next())
        arquivos << q.value(0).toString();
    return arquivos;
}
