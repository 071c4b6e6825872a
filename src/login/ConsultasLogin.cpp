#include "login/ConsultasLogin.h"

#include "frame/Database.h"

namespace {

const char kDireitosEtiqueta[] = R"(
SELECT imprimir_etiqueta_desossa, imprimir_etiqueta_miudos, imprimir_etiqueta_tendal,
       imprimir_etiqueta_embutidos, imprimir_etiq_industrializado
  FROM NIVOR_RH.FUNCIONARIO WHERE username = USER)";

const char kLinhas[] = R"(
SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO,
       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ,
       L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS,
       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.IDENTIFICA_PRODUTO_PRODUZIR,
       L.PERMITE_ALT_DT_IMPRES_SD_PRD, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,
       L.UTILIZA_ESTEIRA_AUTOMATIZADA, L.OBRIGA_ORDEM_RECEBIMENTO_OP, L.UTILIZA_PRE_ETQ_QUANTIDADE,
       COALESCE(L.PRE_ETIQUETA_SAIDA_PRODUCAO, 0) PRE_ETIQUETA_SAIDA_PRODUCAO,
       L.FORNECEDOR_ESTEIRA_AUTOMAT,
       COALESCE(L.PRE_ETIQUETA_IDALFANUMERICO, 0) PRE_ETIQUETA_IDALFANUMERICO
  FROM NIVOR_PCP.LINHA_PRODUCAO L, NIVOR_FIS.EMPRESA E, NIVOR_PCP.USUARIO_LINHA_PRODUCAO U
 WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA
   AND L.ATIVA = 1
   AND NIVOR.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
   AND L.ID_LINHA_PRODUCAO = U.ID_LINHA_PRODUCAO
   AND U.USUARIO = TRIM(USER)
   AND L.TIPO_PROCESSO IN (SELECT CARACTER FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 0)
 ORDER BY L.DESCRICAO)";

const char kLinhaPadrao[] = R"(
SELECT l.id_linha_producao, l.tipo_processo
  FROM NIVOR_PCP.LINHA_PRODUCAO l, NIVOR_FIS.EMPRESA e, NIVOR_PCP.USUARIO_LINHA_PRODUCAO u
 WHERE l.codigo_empresa = e.codigo_empresa
   AND NIVOR.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
   AND l.id_linha_producao = u.id_linha_producao
   AND u.usuario = TRIM(USER)
   AND l.tipo_processo IN (SELECT caracter FROM nivor.clausula_in WHERE chave = 0)
   AND l.codigo_empresa = :codigo_empresa)";

const char kProcessos[] = R"(
SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, P.ID_PROCESSO,
       P.DESCRICAO DESCRICAO_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA,
       CASE WHEN LP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END DESCRICAO_ENTRADA,
       LP.PESAGEM_SAIDA,
       CASE WHEN LP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END DESCRICAO_SAIDA,
       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO
  FROM NIVOR_PCP.PROCESSO P
  JOIN NIVOR_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO
 WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND LP.PESAGEM_SAIDA = 'M'
 ORDER BY LP.SEQUENCIA)";

const char kOrdemAtiva[] = R"(
SELECT DISTINCT H.ID_TABELA_PCP
  FROM NIVOR_PCP.HISTORICO_HORAS_TABELA_PCP H
  JOIN NIVOR_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP
 WHERE H.SITUACAO IN ('A','S')
   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND T.DATA_ENCERRAMENTO IS NULL
   AND H.DATA_FIM IS NULL)";

const char kProducaoPorLocal[] = R"(
select coalesce(p.producao_por_local,0) as producao_por_local
  from NIVOR_PCP.PARAMETROS p where p.codigo_empresa = :codigo_empresa)";

const char kLocaisProducao[] = R"(
select l.id_local_producao, l.id_local_producao || ' - ' || l.descricao descricao
  from NIVOR_PCP.PARAMETROS p, NIVOR_PCP.LOCAL_PRODUCAO_USUARIO lu,
       NIVOR_PCP.LOCAL_PRODUCAO l
 where p.Id_Parametros = lu.id_parametros
   and lu.Id_Local_Producao = l.Id_Local_Producao
   and p.codigo_empresa = :codigo_empresa
   and UPPER(lu.usuario) = UPPER(USER)
 order by l.id_local_producao)";

// The server keeps a station to its own row.
const char kPortaImpressora[] = R"(
SELECT nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(
         :id_parametro_balanca, :estacao, :porta_impressora_1))";

const char kDireitosEstorno[] = R"(
select p.codigo_empresa, p.tipo_permissao_estorno, p.forma_leitura, p.usuario
  from NIVOR_PCP.PARAMETRO_USUARIO_ESTORNO p
 where upper(p.usuario) = upper(user) and p.codigo_empresa = :codigo_empresa)";

const char kConfirmaConexao[] = R"(SELECT * FROM dual)";

} // namespace

QSqlQuery direitosEtiquetaDoUsuario(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kDireitosEtiqueta));
}

QSqlQuery linhasDoUsuario(const QSqlDatabase &db)
{
    return Db::run(db, QString::fromUtf8(kLinhas));
}

QSqlQuery linhaPadraoDaEmpresa(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    return Db::run(db, QString::fromUtf8(kLinhaPadrao),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
}

QSqlQuery processosDaLinha(const QSqlDatabase &db, const QVariant &idLinha)
{
    return Db::run(
        db, QString::fromUtf8(kProcessos), { { QStringLiteral("ID_LINHA_PRODUCAO"), idLinha } });
}

bool linhaTemOrdemAtiva(const QSqlDatabase &db, const QVariant &idLinha)
{
    return Db::run(
        db, QString::fromUtf8(kOrdemAtiva), { { QStringLiteral("ID_LINHA_PRODUCAO"), idLinha } })
        .next();
}

bool empresaProduzPorLocal(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    const QVariant valor = Db::scalar(db, QString::fromUtf8(kProducaoPorLocal),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
    return valor.toInt() == 1;
}

std::optional<int> primeiroLocalProducaoDoUsuario(
    const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    QSqlQuery q = Db::run(db, QString::fromUtf8(kLocaisProducao),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

void gravaPortaImpressora(
    const QSqlDatabase &db, const QString &porta, int idParametroBalanca, const QString &estacao)
{
    Db::run(db, QString::fromUtf8(kPortaImpressora),
        { { QStringLiteral("porta_impressora_1"), porta },
            { QStringLiteral("id_parametro_balanca"), idParametroBalanca },
            { QStringLiteral("estacao"), estacao } });
}

QSqlRecord direitosEstornoDoUsuario(const QSqlDatabase &db, const QVariant &codigoEmpresa)
{
    QSqlQuery q = Db::run(db, QString::fromUtf8(kDireitosEstorno),
        { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
    return q.next() ? q.record() : QSqlRecord();
}

void confirmaConexao(const QSqlDatabase &db)
{
    Db::scalar(db, QString::fromUtf8(kConfirmaConexao));
}
