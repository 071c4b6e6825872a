// `etiquetas-diag audit-labels`: boxes of a test database against job files of a printer folder
// and a port file.

#include "DiagEnvironment.h"
#include "frame/Database.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A box of the demo product registered now at the terminal.
QString caixa(int id, const QString &terminal = "ESTACAO01")
{
    // Only builds the statement; the caller runs it. The id serves as key and, padded to 12
    // digits, as box number: 910001 is registered as 000000910001, the form numero() gives for its
    // label.
    return QString("INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                   "sequencial_produto, peso, producao, nome_terminal) "
                   "VALUES (%1, '%2', 1, 12.5, 1, '%3')")
        .arg(id)
        .arg(id, 12, 10, QChar('0'))
        .arg(terminal);
}

QString numero(int id)
{
    return QString("%1").arg(id, 12, 10, QChar('0'));
}

// A box label as the demo layout prints it: the number alone, and inside the box bar code.
QByteArray etiqueta(int id)
{
    // The box number stands twice, alone and between fixed digits in the bar code. For 12345 the
    // bar code holds 001011, 000000012345 and 012345181226 in a row, which is the second number
    // faultsListed() expects for a label without a box.
    return ("^XA^CI28^FO170,680^A0N,42,38^FD" + numero(id)
        + "^FS^FO60,740^BY2^BCN,110,Y,N,N^FD>;001011" + numero(id)
        + "012345181226^FS^PQ1,0,1,Y^XZ\r\n")
        .toLatin1();
}

} // namespace

// Each case registers boxes through the administrator's connection, lays label files by hand and
// then starts the tool, which sees only the database and those files. run() returns the exit code
// and leaves the output in m_out and m_err.
class TestAuditLabelsTool : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>("audit_labels");
        // One second back, so that the boxes and files the case makes next fall inside the period.
        m_desde = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(m_pasta.isValid());
        QDir(m_pasta.path()).mkpath("jobs");
        // The folder lives as long as the test object while the database is new for each case, so
        // job files left by an earlier case would be labels of boxes this database does not have.
        for (const QString &f : QDir(jobs()).entryList(QDir::Files))
            QFile::remove(QDir(jobs()).filePath(f));
    }
    void cleanup() { m_db.reset(); }

    void clean()
    {
        // Three ways for a box to be in order: 910001 has its one label, 910002 has none but is
        // pending, and 910003 has two labels for its registration plus one recorded second copy.
        Db::run(m_db->admin(), caixa(910001));
        Db::run(m_db->admin(), caixa(910002));
        // Sent, not confirmed: its label may or may not have come out.
        Db::run(m_db->admin(),
            "INSERT INTO nivor_pcp.etiqueta_pendente (id_lote_entrada, numero_caixa, "
            "nome_terminal) VALUES (910002, '000000910002', 'ESTACAO01')");
        Db::run(m_db->admin(), caixa(910003));
        Db::run(m_db->admin(),
            "INSERT INTO nivor_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao) "
            "VALUES (910003, 1, 'ESTACAO01')");
        job(1, etiqueta(910001));
        job(2, etiqueta(910003) + etiqueta(910003));
        // A job of before the period is not looked at.
        job(3, etiqueta(999999), m_desde.addSecs(-3600));

        const int codigo
            = run({ "--since", m_desde.toString(Qt::ISODate), "--printer-dir", jobs() });
        // The output is compared before the exit code, so a failure shows the faults listed and
        // not just a number.
        QCOMPARE(m_out.join(u'\n'), QString());
        QCOMPARE(codigo, 0);
    }

    void faultsListed()
    {
        Db::run(m_db->admin(), caixa(910001));
        Db::run(m_db->admin(), caixa(910002));
        Db::run(m_db->admin(), caixa(910004));
        // The test records no cancellation itself: the plain DELETE is what the audit is expected
        // to report as "Exclusão direta do registro".
        Db::run(m_db->admin(), "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = 910004");
        // Another station's box without its label: out of sight with --terminal.
        Db::run(m_db->admin(), caixa(910005, "ESTACAO09"));
        job(1, etiqueta(910001) + etiqueta(910004));
        const QString porta = m_pasta.filePath("porta.prn");
        QFile f(porta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Box 910001 now has one label in the folder and one here, 2 received for 1 registered, so
        // the audit has to add up both sources. Number 12345 was never registered.
        f.write(etiqueta(910001) + etiqueta(12345));
        f.close();

        // The station is given in small letters although its boxes carry ESTACAO01, so the filter
        // must match whatever the case.
        QCOMPARE(run({ "--since", m_desde.toString(Qt::ISODate), "--terminal", "estacao01",
                     "--printer-dir", jobs(), "--port-file", porta }),
            1);
        // The whole list is compared, order included: faults of labels by file come first, then
        // faults of boxes. "etiqueta 2" is the label's place within its file.
        QCOMPARE(m_out,
            QStringList({ "job-000001.zpl, etiqueta 2: etiqueta da caixa 000000910004, que foi "
                          "cancelada (Exclusão direta do registro).",
                "porta.prn, etiqueta 2: etiqueta sem caixa registrada (números: 000000012345, "
                "001011000000012345012345181226).",
                "Caixa 000000910001: 2 etiquetas recebidas para 1 via(s) registrada(s) (2ª via "
                "ou reimpressão).",
                "Caixa 000000910002: registrada sem etiqueta recebida e sem pendência." }));

        // Without --terminal the same data also brings out the box of ESTACAO09.
        QCOMPARE(run({ "--since", m_desde.toString(Qt::ISODate), "--printer-dir", jobs() }), 1);
        QVERIFY(m_out.contains(
            "Caixa 000000910005: registrada sem etiqueta recebida e sem pendência."));
    }

    void usage_data()
    {
        // Exit code 2 stands for a command that cannot be carried out as given, apart from the 1
        // that means faults were found.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::newRow("help") << QStringList { "--help" } << 0;
        QTest::newRow("no period") << QStringList { "--printer-dir", "/tmp" } << 2;
        QTest::newRow("no printer") << QStringList { "--since", "2026-01-01T00:00:00" } << 2;
        QTest::newRow("folder missing")
            << QStringList { "--since", "2026-01-01T00:00:00", "--printer-dir", "/nao/existe" }
            << 2;
    }

    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QCOMPARE(run(args), codigo);
        // Help is expected on stdout, the reason for a refusal on stderr.
        if (codigo == 0)
            QVERIFY(m_out.join('\n').contains("--printer-dir"));
        else
            QVERIFY(!m_err.isEmpty());
    }

private:
    QString jobs() const { return m_pasta.filePath("jobs"); }

    void job(int n, const QByteArray &bytes, const QDateTime &quando = {})
    {
        QFile f(QDir(jobs()).filePath(QString("job-%1.zpl").arg(n, 6, 10, QChar('0'))));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The bytes must reach the file before its time is set; a later write on closing would
        // move the modification time back to now.
        f.flush();
        if (quando.isValid())
            QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }

    // A run that times out or crashes gives -1, which no case expects. After a timeout m_out and
    // m_err still hold the previous run's text.
    int run(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(diagEnvironment(*m_db));
        p.start(QStringLiteral(DIAG_PATH), QStringList { "audit-labels" } + args);
        if (!p.waitForFinished(30000))
            return -1;
        m_out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        m_err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    std::unique_ptr<TestDatabase> m_db;
    QDateTime m_desde;
    QTemporaryDir m_pasta;
    QStringList m_out;
    QString m_err;
};

QTEST_GUILESS_MAIN(TestAuditLabelsTool)
#include "tst_audit_labels_tool.moc"
