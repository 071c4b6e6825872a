/*
 * Reads the settings of a station's devices as one flat row and turns it into a record. The
 * statement is assembled from column lists, each standing for one rule about where a column comes
 * from: the item with a fallback, the item alone or the parameter row alone. It runs with three
 * bound values, and the first row becomes a map from column name to value, which
 * preencheParametrizacao converts. A plain column is added by putting its name in the fitting
 * list; it then appears in the map under that name.
 */
#include "devices/CarregaParametrizacaoPeriferico.h"

#include "devices/PreencheParametrizacao.h"
#include "frame/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Scale settings of the item, falling back to the parameter row.
const QStringList kDoItemOuParametro
    = { "ARMAZENA_BUFFER", "BITS_DADOS", "BITS_PARADA", "BITS_SEGUNDOS", "CARACTER_ESTAB",
          "CARACTER_ZERADA", "CASAS_DECIMAIS_ARREDONDA_PESO", "CONTROLE_FLUXO", "FIM_STRING",
          "INICIO_STRING", "INTERVALO_PESO", "MASCARA_STRING_PESO", "NUMERO_DECIMAIS", "PARIDADE",
          "PORTA", "POSICOES_ESTAB", "POSICOES_PESO", "QUANTIDADE_VERIFICACAO_PESO", "SLEEP",
          "TAMANHO_STRING", "UTILIZA_ESTABILIZACAO_BALANCA", "VARIACAO_VERIFICACAO_PESO" };

// Settings of the item, falling back to the scale model.
const QStringList kDoItemOuModelo
    = { "FORMA_ENVIO_PESO", "POSICAO_INICIO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM" };

// No fallback here: for a station row without a scale item the left join leaves these columns
// null, and they reach the map as null values.
const QStringList kDoItem = { "COMANDO_LEITURA_BALANCA", "PROTOCOLO_CAPTURA_PESO", "COMUNICACAO",
    "ID_PARAMETRO_BALANCA_ITEM", "DETECTAR_PORTA_SERIAL", "IP", "IP_PORTA" };

const QStringList kDoParametro = { "UTILIZA_ESTABILIZACAO_BALANCAO",
    // reader
    "PORTA_LEITOR", "TIPO_LEITOR", "STRING_INICIO_LEITOR", "STRING_FIM_LEITOR",
    "BITS_SEGUNDOS_LEITOR", "BITS_DADOS_LEITOR", "BITS_PARADA_LEITOR", "PARIDADE_LEITOR",
    "CONTROLE_FLUXO_LEITOR", "ENVIAR_FEEDBACK_LEITOR_SERIAL",
    // second reader
    "TIPO_LEITOR_2", "PORTA_LEITOR_2", "BITS_SEGUNDOS_LEITOR_2", "BITS_DADOS_LEITOR_2",
    "PARIDADE_LEITOR_2", "BITS_PARADA_LEITOR_2", "CONTROLE_FLUXO_LEITOR_2",
    "TAMANHO_STRING_LEITOR_2", "STRING_INICIO_LEITOR_2", "STRING_FIM_LEITOR_2",
    "ENV_FEEDBACK_LEITOR_SERIAL_2", "ATIVA_LEITOR_2",
    // pH reader
    "TAMANHO_STRING_LEITOR_PH", "NUMERO_DECIMAIS_MEDICAO_PH", "POSICAO_INICIO_MEDICAO_PH",
    "TAMANHO_MEDICAO_PH", "STRING_FIM_LEITOR_PH", "STRING_INICIO_LEITOR_PH",
    "CONTROLE_FLUXO_LEITOR_PH", "BITS_PARADA_LEITOR_PH", "PARIDADE_LEITOR_PH",
    "BITS_DADOS_LEITOR_PH", "BITS_SEGUNDOS_LEITOR_PH", "PORTA_LEITOR_PH", "TIPO_LEITOR_PH",
    "UTILIZA_LEITOR_PH", "UTILIZA_RFID",
    // carcass classification
    "EQUIP_CLAS_CONFIRMACAO_AUTO", "EQUIP_CLAS_CARC_INI_STR", "EQUIP_CLAS_CARC_FIM_STR",
    "EQUIP_CLAS_UTILIZA", "EQUIP_CLAS_PORTA", "EQUIP_CLAS_BITS_SEGUNDOS", "EQUIP_CLAS_BITS_DADOS",
    "EQUIP_CLAS_PARIDADE", "EQUIP_CLAS_BITS_PARADA", "EQUIP_CLAS_CONTROLE_FLUXO",
    "EQUIP_CLAS_INICIO_TOUCINHO", "EQUIP_CLAS_TAMANHO_TOUCINHO", "EQUIP_CLAS_INICIO_LOMBO",
    "EQUIP_CLAS_TAMANHO_LOMBO", "EQUIP_CLAS_INICIO_PCM", "EQUIP_CLAS_TAMANHO_PCM",
    // station
    "USA_SPOOL_IMPRESSAO_ETIQUETA", "TERMINAL_SEM_PORTA_SERIAL", "TROCAR_PROD_BALANCA_ZERADA",
    "PORTA_IMPRESSORA_1", "PORTA_IMPRESSORA_2", "TERMINAL_DIF", "ID_PARAMETRO_BALANCA" };

// The statement is built from the fixed column lists above only; every value is bound.
QString instrucao(bool itemInformado)
{
    // arg replaces each %1 of a pattern, so PORTA gives COALESCE(PBI.PORTA, P.PORTA) PORTA. The
    // alias is needed because the map is keyed by column name, and a bare expression would not
    // carry that name.
    QStringList colunas;
    for (const QString &c : kDoItemOuParametro)
        colunas << QStringLiteral("       COALESCE(PBI.%1, P.%1) %1").arg(c);
    for (const QString &c : kDoItemOuModelo)
        colunas << QStringLiteral("       COALESCE(PBI.%1, B.%1) %1").arg(c);
    // Without a joined model the name comes from the parameter row, and ROTINA becomes 'G', the
    // generic decoder.
    colunas << QStringLiteral(
        "       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA")
            << QStringLiteral("       COALESCE(B.ROTINA, 'G') ROTINA")
            << QStringLiteral("       COALESCE(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER");
    for (const QString &c : kDoItem)
        colunas << QStringLiteral("       PBI.%1").arg(c);
    // The item's id is selected a second time under its own alias, since the map holds one value
    // per name.
    colunas << QStringLiteral("       PBI.ID_PARAMETRO_BALANCA_ITEM ID_PARAMETRO_BALANCA_ITEM_2");
    for (const QString &c : kDoParametro)
        colunas << QStringLiteral("       P.%1").arg(c);

    QStringList sql;
    sql << QStringLiteral("/*ROTINASBALANCA*/") << QStringLiteral("SELECT")
        << colunas.join(QStringLiteral(",\n"))
        << QStringLiteral("  FROM NIVOR_PCP.PARAMETRO_BALANCA P")
        << QStringLiteral("  LEFT JOIN NIVOR_PCP.PARAMETRO_BALANCA_ITEM PBI ON "
                          "P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA")
        << QStringLiteral("  LEFT JOIN NIVOR_PCP.BALANCA B ON PBI.ID_BALANCA = B.ID_BALANCA")
        << QStringLiteral(" WHERE P.ESTACAO = :NOME_ESTACAO")
        << QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // This test on PBI sits in WHERE, so it also drops a station row for which the left join found
    // no item: an unknown item id yields no row, not the parameter row's settings.
    if (itemInformado) {
        sql << QStringLiteral("   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    } else {
        // A null PADRAO counts as default, which also keeps a station row that has no item at all.
        // The comparison of :ITEM_BALANCA with itself is true for the 0 bound here and only uses
        // the placeholder, so that both forms of the statement take the same three values.
        sql << QStringLiteral("   AND COALESCE(PBI.PADRAO, 1) = 1")
            << QStringLiteral(
                   "   AND CAST(:ITEM_BALANCA AS integer) = CAST(:ITEM_BALANCA AS integer)");
    }
    // No order: the first row the server returns is the one used.
    sql << QStringLiteral(" LIMIT 1");
    return sql.join(u'\n');
}

} // namespace

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(
    const QSqlDatabase &db, int codigoEmpresa, const QString &nomeEstacao, int itemBalanca)
{
    QSqlQuery query = Db::run(db, instrucao(itemBalanca != 0),
        { { QStringLiteral("NOME_ESTACAO"), nomeEstacao },
            { QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa },
            { QStringLiteral("ITEM_BALANCA"), itemBalanca } });
    if (!query.next())
        return {};
    const QSqlRecord record = query.record();
    QVariantMap linha;
    // Upper case makes the keys match the spelling of the lists, whatever case the driver reports.
    for (int i = 0; i < record.count(); ++i)
        linha.insert(record.fieldName(i).toUpper(), record.value(i));
    return preencheParametrizacao(linha);
}

TParametrizacaoPeriferico CarregaParametrizacaoPadrao(
    const QSqlDatabase &db, int codigoEmpresa, const QString &nomeEstacao)
{
    return CarregaParametrizacaoPeriferico(db, codigoEmpresa, nomeEstacao, 0);
}
