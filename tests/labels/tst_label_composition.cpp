// Composing labels from the layouts stored in the plant database: register layouts formatted
// by one statement, template layouts filled per data row, and what the job does when a layout
// cannot be printed.

#include "LabelJobFixture.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "labels/ComposicaoLayout.h"
#include "support/ModuleSession.h"
#include "support/VerificaEtiquetas.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// One field of a register layout, written by criaLayoutRegistro as a row of layout_exp_campo. Its
// place in the list gives its order.
struct Campo
{
    // Counted from 1, in the order of the fixos list.
    int registro;
    // "V" takes the value of a column, "C" puts out conteudo itself, and "U" takes a column
    // holding hexadecimal 16-bit characters and decodes it.
    QString tipo;
    QString conteudo;
    // The width to which a field of a fixed register is cut or padded; the fields of the other
    // registers here leave it at 0.
    int tamanho = 0;
    // A format model such as "DD/MM/YYYY"; left null, it is stored as NULL and the value goes out
    // unformatted.
    QVariant formato = {};
    int apara = 0;
};

// A register layout: registers 1..n (fixed or not) and their fields, in order.
void criaLayoutRegistro(const QSqlDatabase &admin, int id, const QString &sql,
    const QList<int> &fixos, const QList<Campo> &campos, int ativo = 1)
{
    // novo_layout = 0 marks the layout as one of registers; criaLayoutModelo writes 1 for
    // templates.
    Db::run(admin,
        "INSERT INTO nivor_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) "
        "VALUES (:id, 'Teste', :sql, :ativo, 0)",
        { { "id", id }, { "sql", sql }, { "ativo", ativo } });
    // Register ids derive from the layout's: layout 901 gets 9011 and 9012. The fields rely on the
    // same formula to find their register, so both places must change together.
    for (int r = 0; r < fixos.size(); ++r)
        Db::run(admin,
            "INSERT INTO nivor_ven.layout_exp_registro VALUES (:id, :layout, :ordem, :fixo)",
            { { "id", id * 10 + r + 1 }, { "layout", id }, { "ordem", r + 1 },
                { "fixo", fixos.at(r) } });
    // Runs on across the registers, so the field ids of layout 901 are 90101, 90102 and so on.
    // Braced lists are evaluated from left to right, so the "ordem" parameter already sees the
    // value raised in "id".
    int ordem = 0;
    for (const Campo &c : campos)
        Db::run(admin,
            "INSERT INTO nivor_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, "
            "ordem, tipo, "
            "formato, tamanho, conteudo, elimina_espaco_vazio) VALUES (:id, :reg, :ordem, :tipo, "
            ":formato, :tam, :cont, :apara)",
            { { "id", id * 100 + ++ordem }, { "reg", id * 10 + c.registro }, { "ordem", ordem },
                { "tipo", c.tipo },
                { "formato",
                    c.formato.isNull() ? QVariant(QMetaType::fromType<QString>()) : c.formato },
                { "tam", c.tamanho }, { "cont", c.conteudo }, { "apara", c.apara } });
}

// The first text is the one for 203 dpi. Without a 300 dpi text the column is set to NULL.
void criaLayoutModelo(const QSqlDatabase &admin, int id, const QString &sql,
    const QString &modelo203, const QString &modelo300 = {})
{
    Db::run(admin,
        "INSERT INTO nivor_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout, "
        "layout_etiqueta, "
        "layout_etiqueta_300dpi) VALUES (:id, 'Modelo', :sql, 1, 1, :m1, :m2)",
        { { "id", id }, { "sql", sql }, { "m1", modelo203 },
            { "m2", modelo300.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : modelo300 } });
}

// Two rows of six columns. The spaces in ' a' and 'f ' show whether values are trimmed. The text
// must end inside its WHERE clause, because layout 902 appends a further condition with AND.
const QString kDuasLinhas
    = "SELECT * FROM (VALUES (' a', 'b', 'c', 'd', 'e', 'f '), ('g', 'h', 'i', 'j', 'k', 'l')) "
      "v(\"A\", \"B\", \"C\", \"D\", \"E\", \"F\") WHERE \"A\" <> :NUMERO_CAIXA";

// Three fields in each of two registers, so each data row gives two lines of three letters.
const QList<Campo> kSeisCampos = { { 1, "V", "A" }, { 1, "V", "B" }, { 1, "V", "C" },
    { 2, "V", "D" }, { 2, "V", "E" }, { 2, "V", "F" } };

} // namespace

// Layouts are tested at two levels. Some tests call comporLayoutRegistro or comporLayoutZPL
// directly and compare the composed text; the job tests run a whole box through rodaJob and look
// at the file the port maps to, the messages to the operator and the rows left in lote_entrada or
// impressao_cancelada. Each test writes its own layouts through the admin connection and gets a
// new session from init.
class TestLabelComposition : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleSession> m_session;
    // Lives as long as the test object, so the folder outlasts the jobs of each test; its path
    // goes into NIVOR_LABEL_FOLDER once, before the first test.
    QTemporaryDir m_pasta;

    SessaoEtiqueta sessao()
    {
        SessaoEtiqueta s;
        s.db = m_session->host();
        s.nomeTerminal = "ESTACAO01";
        return s;
    }

    // Composes a stored register layout without running a job. The box number is fixed to "1",
    // which the statements receive as :NUMERO_CAIXA and the message for no rows repeats. A header
    // that cannot be read becomes a ModuleError too.
    LayoutRegistroComposto registro(int id)
    {
        TEtiqueta e = caixaDemo("X");
        e.numeroCaixa = "1";
        SessaoEtiqueta s = sessao();
        const auto cabecalho = leCabecalhoLayout(s, id);
        if (!cabecalho)
            throw ModuleError("no layout");
        return comporLayoutRegistro(s, *cabecalho, e);
    }

private slots:
    // The jobs here print to files of the test's folder, one label over the other.
    void initTestCase() { qputenv("NIVOR_LABEL_FOLDER", QFile::encodeName(m_pasta.path())); }
    void cleanupTestCase() { qunsetenv("NIVOR_LABEL_FOLDER"); }

    // The direct calls compose on the host connection with no job to prepare it, so the company
    // has to be set here before any of them.
    void init()
    {
        m_session = std::make_unique<ModuleSession>("labels_comp");
        Db::run(m_session->host(),
            "SELECT nivor.pkg_nivor_set_empresa(1)"); // what a job's own connection gets
    }
    // Jobs still running are waited for, up to ten seconds, before the session they may be using
    // is dropped.
    void cleanup()
    {
        QVERIFY(TGeraEtiquetaTesteira::aguardaTodos(10000));
        m_session.reset();
    }

    void registerLayoutLines()
    {
        // Two data rows through two registers give four lines, row by row: both lines of the first
        // row, then both of the second.
        criaLayoutRegistro(m_session->admin(), 901, kDuasLinhas, { 0, 0 }, kSeisCampos);
        criaLayoutRegistro(
            m_session->admin(), 902, kDuasLinhas + " AND \"A\" = ' a'", { 0, 0 }, kSeisCampos);
        // A register without fields still gives one line per data row, though an empty one.
        criaLayoutRegistro(m_session->admin(), 903, kDuasLinhas, { 0 }, {});
        // The space before the a is gone although the field does not ask for it to be removed
        // (apara is 0).
        QCOMPARE(registro(902).linhas, QStringList({ "abc", "def" }));
        QCOMPARE(registro(901).linhas, QStringList({ "abc", "def", "ghi", "jkl" }));
        QCOMPARE(registro(903).linhas, QStringList({ "", "" }));
    }

    void fixedWidthCutAndPad()
    {
        // Both registers are fixed, so each field fills exactly its width. LONGO is cut to ABCDE
        // and CURTO padded to five; 1.234,500 has nine characters and gets three spaces to reach
        // twelve. The constant is cut as well, to the seven characters ^FS^FO1.
        criaLayoutRegistro(m_session->admin(), 904,
            "SELECT 'ABCDEFG' AS \"LONGO\", 'AB' AS \"CURTO\", 1234.5 AS \"PESO\", "
            "DATE '2024-02-01' AS \"DIA\", 'x' AS \"FIM\"",
            { 1, 1 },
            { { 1, "V", "LONGO", 5 }, { 1, "V", "CURTO", 5 }, { 1, "V", "FIM", 1 },
                { 2, "V", "CURTO", 5 }, { 2, "V", "PESO", 12, "FM999G990D000" },
                { 2, "V", "DIA", 10, "DD/MM/YYYY" },
                { 2, "C", "^FS^FO10,10^FDconstante longa", 7 } });
        QCOMPARE(registro(904).linhas,
            QStringList({ "ABCDEAB   x", "AB   1.234,500   01/02/2024^FS^FO1" }));
    }

    void fieldsNameTheirColumnsExactly()
    {
        // An unquoted alias is named in upper case, as the layouts were written; a quoted one as
        // it is written, case included.
        criaLayoutRegistro(m_session->admin(), 905,
            "SELECT 'v' AS valor, :PESO::numeric AS \"Peso\", DATE '2025-03-05' AS dia", { 0 },
            { { 1, "V", "VALOR" }, { 1, "V", "Peso", 0, "FM90D00" },
                { 1, "V", "DIA", 0, "fmDD/MM/YYYY" } });
        // The line reads as "v", "12,35" and "5/3/2025": no width separates the fields, and fm
        // removes the leading zeros of day and month.
        QCOMPARE(registro(905).linhas, QStringList({ "v12,355/3/2025" }));
        // PostgreSQL folds an unquoted alias to lower case, so "valor" would match if the
        // composition took the name as the server reports it. The error shows that the upper-case
        // name is the one that counts.
        criaLayoutRegistro(
            m_session->admin(), 909, "SELECT 'v' AS valor", { 0 }, { { 1, "V", "valor" } });
        QVERIFY_THROWS_EXCEPTION(ModuleError, registro(909));
    }

    void registerLayoutErrors()
    {
        // A field whose column the statement does not return stops the composition instead of
        // leaving a gap in the label.
        criaLayoutRegistro(
            m_session->admin(), 906, "SELECT 1 AS \"A\"", { 0 }, { { 1, "V", "NAO_EXISTE" } });
        QVERIFY_THROWS_EXCEPTION(ModuleError, registro(906));
        criaLayoutRegistro(
            m_session->admin(), 907, "SELECT :FOO AS \"A\"", { 0 }, { { 1, "V", "A" } });
        // Caught by hand because the text matters as well as the type: it has to name the
        // parameter, so that whoever maintains the layout can find it.
        try {
            registro(907);
            QFAIL("an unknown parameter was accepted");
        } catch (const ModuleError &erro) {
            QVERIFY(erro.message().contains("(FOO)"));
        }
        // "false AND" guarantees no rows while the statement still uses the parameter, so that the
        // message has one to list.
        criaLayoutRegistro(m_session->admin(), 908,
            "SELECT 1 AS \"A\" WHERE false AND :NUMERO_CAIXA = ''", { 0 }, { { 1, "V", "A" } });
        // Having no rows is not an exception: the result carries a flag and the text for the
        // operator, and the caller decides what becomes of the box.
        const LayoutRegistroComposto vazio = registro(908);
        QVERIFY(vazio.semLinhas);
        QCOMPARE(vazio.mensagemSemLinhas,
            QString("Etiqueta não impressa, faça a pesagem novamente.Layout (908) ! Parametros: "
                    "NUMERO_CAIXA = 1\rTotal parametros: 1"));
    }

    void templateLayouts()
    {
        // Each data row fills the whole template once. <<UNICODE TXT>> decodes 41004200 as two
        // 16-bit characters, low byte first: 4100 is A and 4200 is B. Both <<PESO>> and <<peso>>
        // are filled from the PESO column. The 300 dpi text has no placeholders, so it shows
        // plainly which text was picked.
        criaLayoutModelo(m_session->admin(), 911,
            "SELECT n AS \"N\", :NUMERO_CAIXA AS \"CAIXA\", '41004200' AS \"TXT\", 1.5 AS \"PESO\" "
            "FROM generate_series(1, 3) n",
            "^XA^FD<<N>>-<<CAIXA>>-<<UNICODE TXT>>-<<PESO>>-<<peso>>^XZ", "^XA300^XZ");
        TEtiqueta e = caixaDemo("X");
        e.numeroCaixa = "42";
        SessaoEtiqueta s = sessao();
        // Numbers without a format model take the separator of the session's locale, so it is set
        // here for 1.5 to come out with a point.
        s.formato.decimalSeparator = u'.';
        // Declares the parameters with the values of this box. The same list serves all the calls
        // below, even those that pass another statement.
        const TParametrosEtiquetaList parametros
            = declaraParametrosModelo("SELECT :NUMERO_CAIXA", e, {});
        // An empty statement means the one stored with the layout, and an empty resolution means
        // the station's setting, which still selects the 203 dpi text at this point.
        QCOMPARE(comporLayoutZPL(s, parametros, {}, {}, 911),
            QStringList({ "^XA^FD1-42-AB-1.5-1.5^XZ", "^XA^FD2-42-AB-1.5-1.5^XZ",
                "^XA^FD3-42-AB-1.5-1.5^XZ" }));
        QCOMPARE(comporLayoutZPL(s, parametros, {}, "2", 911).first(), QString("^XA300^XZ"));
        // An unquoted alias is named in upper case, a quoted one as written.
        QCOMPARE(comporLayoutZPL(s, parametros, "SELECT 7 AS peso, 8 AS \"n\"", "1", 911),
            QStringList({ "^XA^FD<<N>>-<<CAIXA>>-<<UNICODE TXT>>-7-7^XZ" }));
        // The station's own setting picks the 300 dpi text.
        Db::run(m_session->admin(),
            "UPDATE nivor_pcp.parametro_balanca SET resolucao_impressora_zebra = '2'");
        // The number of labels follows the data rows, whichever text is chosen and even if it has
        // no placeholders.
        QCOMPARE(comporLayoutZPL(s, parametros, {}, {}, 911).size(), 3);
        QCOMPARE(comporLayoutZPL(s, parametros, {}, {}, 911).first(), QString("^XA300^XZ"));

        // Returns the error text, or an empty string if nothing was thrown, which then fails the
        // comparison with the expected message.
        const auto erro = [&](const QString &sql, const QString &resolucao) {
            try {
                comporLayoutZPL(s, parametros, sql, resolucao, 911);
            } catch (const ModuleError &e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(erro("SELECT :FOO", "1"),
            QString("Parâmetro (FOO) informado no SQL do Layout de Etiqueta (911) não previsto na "
                    "Rotina de Impressão"));
        // Resolution 3 is a valid choice, but criaLayoutModelo never fills the 600 dpi text. The
        // error is about the empty text, unlike that for 7, which is no known resolution.
        QCOMPARE(erro({}, "3"),
            QString("O campo Código ZPL 600 dpi do Layout Etiqueta (911) está vazio. Por favor "
                    "verifique."));
        QCOMPARE(erro({}, "7"),
            QString("Resolução de impressora (7) inválida para o Layout Etiqueta (911). Por favor "
                    "verifique."));
        // A layout that exists but is not a template gets the same message as one that cannot be
        // found.
        try {
            comporLayoutZPL(s, parametros, {}, {}, 1);
            QFAIL("a register layout was taken for a template");
        } catch (const ModuleError &e) {
            QCOMPARE(
                e.message(), QString("Layout Etiqueta (1) não localizado. Por favor verifique."));
        }
    }

    void jobPrintsThreeLabelsAndStampsTheLayout()
    {
        // The box number appears in the WHERE clause only, so the parameter is used while three
        // rows still come back.
        criaLayoutModelo(m_session->admin(), 912,
            "SELECT n AS \"N\" FROM generate_series(1, 3) n WHERE :NUMERO_CAIXA <> ''",
            "^XA^FD<<N>>^XZ");
        const QString arquivo = m_pasta.filePath("tres.txt");
        // The box names only the port; this map turns ETQ into a file in the label folder.
        setPortMap(PortMap::fromText("ETQ=" + arquivo));
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = 912;
        QVERIFY(rodaJob(e));
        QCOMPARE(operador.texts(), QStringList());
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(
            f.readAll(), QByteArray("^XA^FD3^XZ\r\n")); // each label replaced the file's content
        // criaLayoutModelo leaves this date unset, so a value here can only have been written
        // since, by the job.
        QVERIFY(!Db::scalar(m_session->host(),
            "SELECT data_ultima_utilizacao FROM nivor_ven.layout_exp WHERE id_layout_exp = 912")
                     .isNull());
    }

    // A port naming a file of the station outside the label folder: the file is left alone and
    // the box goes as for any failed print.
    void jobRefusesAFileOutsideTheLabelFolder()
    {
        criaLayoutModelo(m_session->admin(), 913, "SELECT 1 AS \"N\" WHERE :NUMERO_CAIXA <> ''",
            "^XA^FD<<N>>^XZ");
        // A second temporary folder, so the file lies outside the one named in NIVOR_LABEL_FOLDER.
        QTemporaryDir fora;
        const QString arquivo = fora.filePath("etiquetas.prn");
        {
            // The inner block closes the file, and so writes its six bytes to disk, before the job
            // could touch it.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("antigo") == 6);
        }
        setPortMap(PortMap::fromText("ETQ=" + arquivo));
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = 913;
        // True says only that the job ended in time. The failed print shows in the message and in
        // the tables below.
        QVERIFY(rodaJob(e));
        // The operator is told the name of the port, not the path behind it.
        QCOMPARE(operador.texts(),
            QStringList({ "Problemas ao abrir conexão com a porta ETQ da impressora !" }));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antigo"));
        QCOMPARE(
            Db::scalar(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt(),
            0);
        // The box is moved to the cancelled ones with the reason for a failed print, and no entry
        // row remains for it.
        QCOMPARE(Db::scalar(m_session->admin(), "SELECT motivo FROM nivor_pcp.impressao_cancelada")
                     .toString(),
            QString("04-Falha na impressão"));
        verificaEtiquetas(m_session->admin(), m_session->inicio(), {});
    }

    void jobWithRegisterLayouts()
    {
        criaLayoutRegistro(m_session->admin(), 921, kDuasLinhas, { 0, 0 }, kSeisCampos);
        // The constant of the second register starts with a space that must survive: trimming
        // applies to column values, not to constants.
        criaLayoutRegistro(m_session->admin(), 922,
            "SELECT 'x' AS \"A\", '41004200' AS \"U\" WHERE :NUMERO_CAIXA <> ''", { 0, 0 },
            { { 1, "V", "A" }, { 1, "U", "U" }, { 2, "C", " ^XZ" } });
        // The last argument stores the layout as inactive; the rest equals 921, which prints.
        criaLayoutRegistro(m_session->admin(), 923, kDuasLinhas, { 0, 0 }, kSeisCampos, 0);
        // The box has a number, so this condition is never met and the statement gives no rows.
        criaLayoutRegistro(m_session->admin(), 924, "SELECT 1 AS \"A\" WHERE :NUMERO_CAIXA = ''",
            { 0 }, { { 1, "V", "A" } });
        const QString pesado = "SELECT DATE '2025-03-05' AS dia, 1234.5 AS \"PESO\" "
                               "WHERE :NUMERO_CAIXA <> ''";
        // The constants with one space keep the three values apart. PESO is used twice with
        // different models: 1234.5 does not fit the three digits of FM999, so it comes out as ####
        // instead of a shortened number.
        criaLayoutRegistro(m_session->admin(), 925, pesado, { 0 },
            { { 1, "V", "DIA", 0, "fmDD/MM/YYYY" }, { 1, "C", " " },
                { 1, "V", "PESO", 0, "FM999G990D000" }, { 1, "C", " " },
                { 1, "V", "PESO", 0, "FM999" } });
        criaLayoutRegistro(m_session->admin(), 926, pesado, { 0 }, { { 1, "V", "Peso" } });
        const QString arquivo = m_pasta.filePath("saida.txt");
        setPortMap(PortMap::fromText("ETQ=" + arquivo));
        const auto imprime = [&](double layout, QStringList *mensagens) {
            // Without this, the output of the previous call would pass for that of a job that
            // printed nothing.
            QFile::remove(arquivo);
            MessageRecorder operador;
            TEtiqueta e = caixaDemo("ETQ");
            e.idLayoutImpressao = layout;
            if (!rodaJob(e))
                return QByteArray("timeout");
            *mensagens = operador.texts();
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        QStringList mensagens;
        // The print file's four lines reach the printer as one line.
        QCOMPARE(imprime(921, &mensagens), QByteArray("abcdefghijkl\r\n"));
        QCOMPARE(mensagens, QStringList());
        // A Unicode field: sent directly, in one piece.
        QCOMPARE(imprime(922, &mensagens), QByteArray("xAB ^XZ\r\n"));
        QCOMPARE(mensagens, QStringList());
        // One entry row for each of the two boxes printed so far, 921 and 922.
        QCOMPARE(
            Db::scalar(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt(),
            2);
        // The intermediate print files must be gone once the jobs have ended.
        QVERIFY(QDir(m_pasta.path()).entryList({ "etiqueta_*" }).isEmpty());

        // The fields' format models as the layouts were written for them.
        QCOMPARE(imprime(925, &mensagens), QByteArray("5/3/2025 1.234,500 ####\r\n"));
        QCOMPARE(mensagens, QStringList());
        // A field names its column exactly: "Peso" is not "PESO", and the box goes with "03-".
        QCOMPARE(imprime(926, &mensagens), QByteArray("<none>"));
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens.at(0).endsWith("Campo 'Peso' não encontrado no SQL do layout."),
            qPrintable(mensagens.at(0)));

        // Inactive: its own message, then the composition failure; the box goes with "03-".
        QCOMPARE(imprime(923, &mensagens), QByteArray("<none>"));
        // The order counts: the operator first learns that the layout is inactive, then that the
        // label failed, with the layout's number and description.
        QCOMPARE(mensagens.size(), 2);
        QCOMPARE(mensagens.at(0),
            QString("O Layout Informado(923) encontra-se inativo! Por favor, verifique!"));
        QVERIFY(mensagens.at(1).startsWith(
            "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r923 - Teste!"));
        // No data row: "02-", then the send finds no print file.
        QCOMPARE(imprime(924, &mensagens), QByteArray("<none>"));
        // The print file that the send then misses brings no second message.
        QCOMPARE(mensagens.size(), 1);
        QVERIFY(mensagens.at(0).startsWith(
            "Etiqueta não impressa, faça a pesagem novamente.Layout (924)"));
        // Only the code at the start of the reason is compared. Sorting makes the result
        // independent of the order in which the boxes were cancelled.
        QSqlQuery q = Db::run(m_session->admin(),
            "SELECT left(motivo, 3) FROM nivor_pcp.impressao_cancelada ORDER BY 1");
        QStringList motivos;
        while (q.next())
            motivos << q.value(0).toString();
        // "02-" comes from 924, which had no rows, and the two "03-" from 926 and 923, whose
        // composition failed.
        QCOMPARE(motivos, QStringList({ "02-", "03-", "03-" }));
        // The six jobs split evenly: 921, 922 and 925 printed and keep their entry rows, while the
        // other three were cancelled.
        QCOMPARE(
            Db::scalar(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt(),
            3);
    }

    void templateErrorsCancelTheBox()
    {
        // The template itself is valid; only the unknown parameter in the statement can stop this
        // job.
        criaLayoutModelo(m_session->admin(), 931, "SELECT :FOO AS \"A\"", "^XA^XZ");
        setPortMap(PortMap::fromText("ETQ=" + m_pasta.filePath("modelo.txt")));
        MessageRecorder operador;
        TEtiqueta e = caixaDemo("ETQ");
        e.idLayoutImpressao = 931;
        QVERIFY(rodaJob(e));
        // A single message reaches the operator, and it names the parameter.
        QCOMPARE(operador.texts().size(), 1);
        QVERIFY(operador.texts().first().contains("(FOO)"));
        QCOMPARE(
            Db::scalar(m_session->host(), "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt(),
            0);
        // The reason is the "03-" code followed by the error's own text, so the cause can be read
        // from the table afterwards.
        QVERIFY(Db::scalar(m_session->admin(), "SELECT motivo FROM nivor_pcp.impressao_cancelada")
                    .toString()
                    .startsWith("03-Parâmetro (FOO)"));
        verificaEtiquetas(
            m_session->admin(), m_session->inicio(), {}, { m_pasta.filePath("modelo.txt") });
    }
};

QTEST_MAIN(TestLabelComposition)
#include "tst_label_composition.moc"
