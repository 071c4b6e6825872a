// `etiquetas-diag compose-label`: a registered demo box composed again in the register layout of
// the hanging-quarter label, with the fields' format models, and the refusals the label job makes
// (an inactive layout, a field naming no column exactly, a layout SQL that writes) with the job's
// messages and a failure exit, having written nothing.

#include "DiagEnvironment.h"
#include "frame/Database.h"

#include <QProcess>
#include <QTest>

#include <memory>

// Each case changes the layout's rows in a database of its own, then has the tool compose layout 1
// for the box that init() registers.
class TestComposeTool : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QString m_caixa;
    QString m_out;
    QString m_err;

    // Returns the tool's exit code, or -1 when it did not start, finish in time or end normally,
    // so a crash cannot pass for the refusal code 1.
    int compoe()
    {
        QProcess p;
        p.setProcessEnvironment(diagEnvironment(*m_db));
        p.start(QStringLiteral(DIAG_PATH), { "compose-label", "--layout", "1", "--box", m_caixa });
        if (!p.waitForStarted() || !p.waitForFinished(60000))
            return -1;
        // Latin-1 turns each byte of the label into one character; the messages are read as UTF-8
        // for their accents.
        m_out = QString::fromLatin1(p.readAllStandardOutput());
        m_err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    void altera(const QString &sql) { Db::run(m_db->admin(), sql); }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>("compose_tool");
        m_caixa = "000000990001";
        // Product and table ids are copied from one existing item, so they belong together. The
        // date has a one-digit day and month, so that a format model without padding shows its
        // effect.
        Db::run(m_db->admin(),
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
            "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
            "tipo_movimento, nome_terminal, codigo_empresa, data_producao) "
            "SELECT 990001, :caixa, i.sequencial_produto, i.id_item_tabela_pcp, i.id_tabela_pcp, "
            "15.5, 1, 101, 'ESTACAO01', 1, DATE '2025-03-05' "
            "FROM nivor_pcp.item_tabela_pcp i ORDER BY i.id_item_tabela_pcp LIMIT 1",
            { { "caixa", m_caixa } });
    }
    void cleanup() { m_db.reset(); }

    void formatModelsOfTheFields()
    {
        altera("UPDATE nivor_ven.layout_exp_campo SET formato = 'fmDD/MM/YYYY' "
               "WHERE id_layout_exp_campo = 1028");
        // In PostgreSQL FM covers only the element it precedes, so 'fmDD/MM/YYYY' would give
        // 5/03/2025 there. Repeating it for the month gives 5/3/2025, the text expected from the
        // layout's single leading fm.
        const QString producao = Db::scalar(m_db->admin(),
            "SELECT to_char(data_producao, 'FMDD/FMMM/YYYY') FROM nivor_pcp.lote_entrada "
            "WHERE numero_caixa = :c",
            { { "c", m_caixa } }).toString();
        QCOMPARE(compoe(), 0);
        // With the field's start and end in the search, the value must fill the field: 05/3/2025
        // would not match.
        QVERIFY2(m_out.contains("^FD" + producao + "^FS"), qPrintable(m_out));
        QVERIFY2(m_out.contains("^FD" + m_caixa + "^FS"), qPrintable(m_out));
    }

    void refusesWhatTheJobRefuses_data()
    {
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inactive layout")
            << "UPDATE nivor_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 1"
            << "O Layout Informado(1) encontra-se inativo! Por favor, verifique!";
        QTest::newRow("field naming its column in another case")
            << "UPDATE nivor_ven.layout_exp_campo SET conteudo = 'Numero_Caixa' "
               "WHERE id_layout_exp_campo = 1041"
            << "Campo 'Numero_Caixa' não encontrado no SQL do layout.";
        // The INSERT is put in front of the stored SQL as a WITH clause. The statement remains a
        // SELECT, which is why PostgreSQL's refusal names SELECT and not INSERT.
        QTest::newRow("layout SQL inserting a row")
            << "UPDATE nivor_ven.layout_exp SET sql = 'WITH gravou AS (INSERT INTO "
               "nivor_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao) VALUES (990) "
               "RETURNING 1) ' || sql WHERE id_layout_exp = 1"
            << "O SQL do Layout de Etiqueta (1) tentou alterar dados: cannot execute SELECT in a "
               "read-only transaction";
        // A sequence does not go back when a transaction is rolled back, so a number drawn here
        // would be lost for good unless the call itself is refused.
        QTest::newRow("layout SQL drawing a sequence")
            << "UPDATE nivor_ven.layout_exp SET sql = 'SELECT "
               "nextval(''nivor_pcp.sq_numero_caixa'') "
               "AS \"X\", d.* FROM (' || sql || ') d' WHERE id_layout_exp = 1"
            << "O SQL do Layout de Etiqueta (1) tentou alterar dados: cannot execute nextval() in "
               "a "
               "read-only transaction";
    }
    void refusesWhatTheJobRefuses()
    {
        QFETCH(QString, alteracao);
        QFETCH(QString, mensagem);
        altera(alteracao);
        // Sums up what the two writing layouts would change. is_called is needed beside
        // last_value: the first nextval() of a new sequence turns 1:false into 1:true and leaves
        // the value alone.
        const QString escritas = "SELECT (SELECT count(*) FROM nivor_pcp.arquivos_grf_impressao) "
                                 "|| '/' || (SELECT last_value || ':' || is_called "
                                 "FROM nivor_pcp.sq_numero_caixa)";
        // Read after the layout was altered and before the tool runs, so a difference can only
        // come from the run.
        const QString antes = Db::scalar(m_db->admin(), escritas).toString();
        QCOMPARE(compoe(), 1);
        QVERIFY2(m_err.contains(mensagem), qPrintable(m_err));
        QCOMPARE(m_out, QString());
        QCOMPARE(Db::scalar(m_db->admin(), escritas).toString(), antes);
    }
};

QTEST_GUILESS_MAIN(TestComposeTool)
#include "tst_compose_tool.moc"
