/*
 * Turns a layout's stored definition and one label's data into printable output. There are two
 * paths: comporLayoutRegistro builds a second statement from the layout's field rows and formats
 * what it returns, while comporLayoutZPL fills a stored model once per data row. Both collect the
 * parameters the layout's SQL names, refuse one they cannot supply, and run the SQL through
 * preparaComParametros inside semAlterarDados. Stored definitions and station settings come from
 * the session's constante calls.
 */
#include "labels/ComposicaoLayout.h"

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/U_NIVOR.h"
#include "labels/ConsultasConstantes.h"
#include "labels/LayoutRegistroSql.h"
#include "labels/MarcadoresModelo.h"
#include "labels/NomeColunaLayout.h"
#include "labels/TextoValor.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// leCabecalhoLayout reads this by position (0, 1, 6, 7 and 8), so a column added or moved here
// changes what it gets.
const char kCabecalhoLayout[] = R"(
SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, L.ID_IDIOMA, L.SQL, L.ATIVO,
       COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT
  FROM NIVOR_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT)";

// Also read by position, in comporLayoutRegistro. The order is that of the records and then of the
// fields inside each record.
const char kCamposLayout[] = R"(
SELECT r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, l.ORDEM, l.TIPO,
       l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO
  FROM NIVOR_VEN.LAYOUT_EXP_CAMPO l, NIVOR_VEN.LAYOUT_EXP_REGISTRO r
 WHERE l.id_layout_exp_registro = r.id_layout_exp_registro AND r.id_layout_exp = :id_layout_exp
 ORDER BY r.ordem, l.ordem)";

const char kResolucaoEstacao[] = R"(
SELECT B.RESOLUCAO_IMPRESSORA_ZEBRA FROM NIVOR_PCP.PARAMETRO_BALANCA B
 WHERE B.CODIGO_EMPRESA = :codigo_empresa AND B.ESTACAO = :estacao)";

// Column 0 is the data SQL and columns 1 to 3 are the models, in the order of the resolution codes
// "1" to "3". A layout whose NOVO_LAYOUT is not 1 gives no row and is reported as not found.
const char kModeloZpl[] = R"(
SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi
  FROM NIVOR_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP AND L.NOVO_LAYOUT = 1)";

QString naoPrevisto(const QString &nome, double id)
{
    return QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto "
                          "na Rotina de Impressão")
        .arg(nome, textoId(id));
}

// Prepares the statement (once on the worker's connection) and binds every spelling of each
// parameter the SQL uses.
QSqlQuery &preparaComParametros(
    SessaoEtiqueta &sessao, const QString &sql, const QList<TParametrosEtiqueta> &parametros)
{
    // The query belongs to the session and this function hands back a reference to it, so callers
    // copy what they need out of it before the transaction ends.
    QSqlQuery &query = sessao.prepara(sql);
    // Qt matches bind names by case, so ":Peso" and ":PESO" are two placeholders. The
    // case-sensitive list gives both, and the comparison below, which ignores case, finds the same
    // parameter for each.
    for (const QString &grafia : ParametrosSQL(sql, Qt::CaseSensitive)) {
        for (const TParametrosEtiqueta &p : parametros) {
            if (p.nome.compare(grafia, Qt::CaseInsensitive) == 0) {
                query.bindValue(u':' + grafia, valorParaBind(p));
                break;
            }
        }
    }
    // Counted before the statement runs, so one that fails is included.
    ++sessao.statements;
    Db::exec(query);
    return query;
}

// The server's code for a write attempted in a read-only transaction.
const char kSomenteLeitura[] = "25006";

// The server's own sentence: the first line of its raw text, without the severity.
QString fraseDoServidor(const QString &bruto)
{
    // "ERROR:  cannot execute INSERT in a read-only transaction" followed by further lines becomes
    // "cannot execute INSERT in a read-only transaction".
    static const QRegularExpression severidade(
        QStringLiteral("^(ERROR|ERRO|FATAL):\\s*"), QRegularExpression::CaseInsensitiveOption);
    return bruto.trimmed().section(u'\n', 0, 0).remove(severidade).trimmed();
}

// A layout's SQL is the administrator's and runs as it stands, but a label only reads: it runs
// in a read-only transaction, and a write it attempts ends the composition in the operator's
// words. Whatever fn read is the caller's once it returns.
void semAlterarDados(SessaoEtiqueta &sessao, double idLayout, const std::function<void()> &fn)
{
    try {
        sessao.emTransacao(fn, SessaoEtiqueta::Acesso::SomenteLeitura);
    } catch (const DatabaseError &erro) {
        // Other database errors go on unchanged, with their own state and message.
        if (erro.sqlState() != QLatin1String(kSomenteLeitura))
            throw;
        throw ModuleError(
            QStringLiteral("O SQL do Layout de Etiqueta (%1) tentou alterar dados: %2")
                .arg(textoId(idLayout), fraseDoServidor(erro.message())));
    }
}

// Sorts a column by the type the driver reports for it, which does not need a row to have been
// read. Types not listed, such as booleans, times and byte arrays, become Outro.
TipoColunaDados tipoColuna(const QSqlField &campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return TipoColunaDados::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TipoColunaDados::DataHora;
    case QMetaType::QString:
        return TipoColunaDados::Texto;
    default:
        return TipoColunaDados::Outro;
    }
}

} // namespace

QString textoId(double id)
{
    return textoNumeroCurto(id, u'.');
}

QString mensagemLayoutInativo(double id)
{
    return QStringLiteral("O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
        .arg(textoId(id));
}

// Gives nothing when the id has no row. An inactive layout is returned like any other, with ativo
// for the caller to test; mensagemLayoutInativo supplies the text for refusing it.
std::optional<CabecalhoLayout> leCabecalhoLayout(SessaoEtiqueta &sessao, double idLayout)
{
    const QList<QSqlRecord> linhas = sessao.constante(
        QString::fromUtf8(kCabecalhoLayout), { { QStringLiteral("ID_LAYOUT"), idLayout } });
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord &q = linhas.first();
    CabecalhoLayout c;
    c.id = q.value(0).toDouble();
    c.descricao = q.value(1).toString();
    c.sql = q.value(6).toString();
    c.ativo = q.value(7).toInt();
    c.novoLayout = q.value(8).toInt();
    return c;
}

// Fetches the parameter values that come from the database and not from the label. Each lookup
// runs only when the SQL names a parameter that needs it; otherwise its field keeps its default.
ValoresParametrosBanco valoresParametrosBanco(
    SessaoEtiqueta &sessao, const TEtiqueta &etiqueta, TipoLayout tipo, const QStringList &usados)
{
    (void)tipo;
    ValoresParametrosBanco v;
    const auto usa = [&](const char *nome) {
        return usados.contains(QLatin1String(nome), Qt::CaseInsensitive);
    };
    if (usa("MAQUINA")) {
        const QVariant id = parametroBalancaDaEstacao(sessao);
        // A station without a machine id passes on a null; converting it directly would turn it
        // into a number, 0.
        v.maquina = id.isNull() ? QVariant() : QVariant(textoNumeroCurto(id.toDouble(), u'.'));
    }
    // Either name needs the line's company. A line id of 0 means that no line is set, so there is
    // nothing to look up.
    if ((usa("CODIGO_EMPRESA") || usa("EMPRESA")) && etiqueta.idLinhaProducao != 0)
        v.empresaDaLinha = empresaDaLinha(sessao, etiqueta.idLinhaProducao);
    if (usa("EMPRESA_CONECTADA"))
        v.empresaConectada = empresaConectada(sessao);
    return v;
}

// Runs the layout's SQL to learn its columns, builds the final statement from the layout's fields
// and those columns, and runs that for the values. The result carries either the composed text or,
// when no row came back, a message.
LayoutRegistroComposto comporLayoutRegistro(
    SessaoEtiqueta &sessao, const CabecalhoLayout &cabecalho, const TEtiqueta &etiqueta)
{
    const QStringList usados = ParametrosSQL(cabecalho.sql);
    const ValoresParametrosBanco banco
        = valoresParametrosBanco(sessao, etiqueta, TipoLayout::Registro, usados);
    QList<TParametrosEtiqueta> parametros;
    for (const QString &nome : usados) {
        const auto p = parametroEtiqueta(nome, TipoLayout::Registro, etiqueta, banco);
        // An unknown parameter stops the composition here, before the layout's SQL has run.
        if (!p)
            throw ModuleError(naoPrevisto(nome, cabecalho.id));
        parametros << *p;
    }

    LayoutRegistroComposto resultado;
    QStringList nomes;
    QList<QStringList> linhas;
    // Both statements run in the same read-only transaction. Names and values are copied into the
    // lists declared above, because the queries are not used after it.
    semAlterarDados(sessao, cabecalho.id, [&] {
        // The data query's own columns decide how each field is formatted.
        QList<ColunaDados> colunas;
        {
            // Run for its column names and types; its rows are not read. What is needed is copied
            // into colunas inside this block, before the next statement is prepared.
            QSqlQuery &dados = preparaComParametros(sessao, cabecalho.sql, parametros);
            const QSqlRecord registro = dados.record();
            for (int i = 0; i < registro.count(); ++i)
                colunas << ColunaDados { registro.fieldName(i),
                    nomeColunaLayout(registro.fieldName(i), cabecalho.sql),
                    tipoColuna(registro.field(i)) };
        }

        QList<CampoLayout> campos;
        for (const QSqlRecord &q : sessao.constante(QString::fromUtf8(kCamposLayout),
                 { { QStringLiteral("id_layout_exp"), cabecalho.id } })) {
            CampoLayout c;
            c.ordemRegistro = q.value(0).toInt();
            c.tipo = q.value(4).toString();
            c.formato = q.value(5);
            c.tamanho = q.value(6);
            c.conteudo = q.value(7).toString();
            c.eliminaEspacoVazio = q.value(9).toInt();
            c.fixo = q.value(10).toInt();
            campos << c;
        }

        // The fields say what to print, and the column types say how each value may be formatted.
        const SqlLayoutRegistro composto = montaSqlLayoutRegistro(campos, colunas, cabecalho.sql);
        resultado.unicode = composto.unicode;
        // The composed text is scanned for parameters again, and the same list supplies their
        // values.
        QSqlQuery &q = preparaComParametros(sessao, composto.sql, parametros);
        const QSqlRecord registro = q.record();
        for (int i = 0; i < registro.count(); ++i)
            nomes << registro.fieldName(i);
        while (q.next()) {
            QStringList valores;
            // Values are kept as text from here on, so a null becomes an empty text.
            for (int i = 0; i < nomes.size(); ++i)
                valores << q.value(i).toString();
            linhas << valores;
        }
    });
    // Having no data is an outcome, not an exception: the caller has to test semLinhas before
    // using the text.
    if (linhas.isEmpty()) {
        resultado.semLinhas = true;
        resultado.mensagemSemLinhas = mensagemSemLinhas(cabecalho.id, parametros, sessao.formato);
        return resultado;
    }
    // One of the two outputs is filled, as unicode says: textoDireto when it is set, linhas when
    // it is not. The other stays empty.
    if (resultado.unicode)
        resultado.textoDireto = textoDiretoLayoutRegistro(nomes, linhas);
    else
        resultado.linhas = linhasLayoutRegistro(nomes, linhas);
    return resultado;
}

// Reads the printer resolution set for this terminal in the connected company.
QString resolucaoEstacao(SessaoEtiqueta &sessao)
{
    const QString valor = sessao
                              .valorConstante(QString::fromUtf8(kResolucaoEstacao),
                                  { { QStringLiteral("codigo_empresa"), empresaConectada(sessao) },
                                      { QStringLiteral("estacao"), sessao.nomeTerminal } })
                              .toString()
                              .trimmed();
    // A station with no row or a blank setting gets "1", which comporLayoutZPL takes as 203 dpi.
    return valor.isEmpty() ? QStringLiteral("1") : valor;
}

QString mensagemSemLinhas(
    double idLayout, const QList<TParametrosEtiqueta> &parametros, const FormatSettings &formato)
{
    QString m = QStringLiteral(
        "Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ")
                    .arg(textoId(idLayout));
    // Names and values are appended with + and not through arg(), so a "%1" inside a value stays
    // as it is. Each pair ends in a carriage return, and the count closes the text: two parameters
    // end it with "Total parametros: 2".
    for (const TParametrosEtiqueta &p : parametros)
        m += p.nome + QStringLiteral(" = ") + textoDoValor(p.valor, formato) + u'\r';
    m += QStringLiteral("Total parametros: %1").arg(parametros.size());
    return m;
}

// Returns one filled model for each row of the data query. Without rows the list is empty and no
// error is raised, unlike the missing or unusable definitions, which throw ModuleError.
QStringList comporLayoutZPL(SessaoEtiqueta &sessao, const TParametrosEtiquetaList &parametros,
    const QString &sqlAlternativa, const QString &resolucao, double idLayout)
{
    const QString id = textoId(idLayout);
    // A resolution given by the caller wins; the station's setting is read only when it is empty.
    const QString res = resolucao.isEmpty() ? resolucaoEstacao(sessao) : resolucao;
    const QList<QSqlRecord> modelos = sessao.constante(
        QString::fromUtf8(kModeloZpl), { { QStringLiteral("ID_LAYOUT_EXP"), idLayout } });
    if (modelos.isEmpty())
        throw ModuleError(
            QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    const QSqlRecord &cab = modelos.first();
    // The stored SQL is required even when sqlAlternativa will take its place.
    if (cab.value(0).toString().trimmed().isEmpty())
        throw ModuleError(QStringLiteral(
            "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                              .arg(id));
    int coluna = 0;
    QString dpi;
    // The code picks both the column and the wording for the error below: "2" gives column 2,
    // LAYOUT_ETIQUETA_300dpi, and "300 dpi".
    if (res == u"1") {
        coluna = 1;
        dpi = QStringLiteral("203 dpi");
    } else if (res == u"2") {
        coluna = 2;
        dpi = QStringLiteral("300 dpi");
    } else if (res == u"3") {
        coluna = 3;
        dpi = QStringLiteral("600 dpi");
    } else {
        // Nothing would be printed for the box: refused rather than counted as printed.
        throw ModuleError(QStringLiteral("Resolução de impressora (%1) inválida para o Layout "
                                         "Etiqueta (%2). Por favor verifique.")
                              .arg(res, id));
    }
    const QString modelo = cab.value(coluna).toString();
    // An empty model is refused for the chosen resolution alone; the other two columns are not
    // checked and do not stand in for it.
    if (modelo.trimmed().isEmpty())
        throw ModuleError(QStringLiteral(
            "O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.")
                              .arg(dpi, id));
    const QString sql = sqlAlternativa.isEmpty() ? cab.value(0).toString() : sqlAlternativa;

    QList<TParametrosEtiqueta> usados;
    // Keeps just the parameters that the statement about to run names. When sqlAlternativa is
    // given, its parameters count and not those of the stored SQL.
    for (const QString &nome : ParametrosSQL(sql)) {
        const TParametrosEtiqueta *p = parametros.GetParam(nome);
        if (!p)
            throw ModuleError(naoPrevisto(nome, idLayout));
        usados << *p;
    }
    QStringList etiquetas;
    semAlterarDados(sessao, idLayout, [&] {
        QSqlQuery &dados = preparaComParametros(sessao, sql, usados);
        const QSqlRecord registro = dados.record();
        // The names are worked out once, from the column list, and stay for all rows.
        QList<ColunaValor> colunas;
        for (int i = 0; i < registro.count(); ++i)
            colunas << ColunaValor { nomeColunaLayout(registro.fieldName(i), sql), {} };
        while (dados.next()) {
            // Every value is overwritten for each row, so nothing from the row before can reach
            // the next label.
            for (int i = 0; i < registro.count(); ++i)
                colunas[i].valor = dados.value(i);
            etiquetas << preencheModelo(modelo, colunas, sessao.formato);
        }
    });
    return etiquetas;
}
