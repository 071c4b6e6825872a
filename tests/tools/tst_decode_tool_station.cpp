// `etiquetas-diag decode-scale --station`: the reader and settings come from the database.

#include "DiagEnvironment.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTest>

class TestDecodeToolStation : public QObject
{
    Q_OBJECT

private slots:
    // One database serves all the cases, since none of them prepares rows of its own.
    void initTestCase() { m_db = std::make_unique<TestDatabase>("diag_station"); }
    void cleanupTestCase() { m_db.reset(); }

    // The demo station's default scale is a network platform read by the generic decoder.
    void demoStationNetworkScale()
    {
        // The empty last line is a read without new text. It brings out the second frame, which
        // had arrived together with the end of the first and was still waiting.
        QCOMPARE(run({ "--station", "ESTACAO01", "--company", "1", "--socket" },
                     "\\x02E012.3\n45\\x03\\x02I000.500\\x03\n\n"),
            0);
        QCOMPARE(m_out,
            QStringList(
                { "frame=-", "frame=E012.345\\x03 gross=12.345 net=12.345 confirm=on armed=1",
                    "frame=I000.500\\x03 gross=0.500 net=0.500 confirm=off armed=1" }));
    }

    void unknownStation()
    {
        // Exit code 1, not 2: the command is well formed, but the database has no such station.
        QCOMPARE(run({ "--station", "NENHUMA", "--company", "1" }, ""), 1);
        QVERIFY(m_err.contains("no device settings for station NENHUMA"));
    }

    void passwordNeverShown()
    {
        // The wrong password reaches the tool through its environment, and the message about the
        // failed connection must not repeat it.
        QCOMPARE(run({ "--station", "ESTACAO01", "--company", "1" }, "", "segredo-errado"), 1);
        QVERIFY(m_err.contains("cannot connect"));
        QVERIFY(!m_err.contains("segredo-errado"));
    }

private:
    // An empty password makes diagEnvironment() use the demo operator's own. The result is -1 when
    // the tool does not start, finish in time or end normally.
    int run(const QStringList &args, const QByteArray &input, const QString &password = QString())
    {
        QProcess p;
        p.setProcessEnvironment(diagEnvironment(*m_db, password));
        p.start(QStringLiteral(DIAG_PATH), QStringList { "decode-scale" } + args);
        if (!p.waitForStarted())
            return -1;
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(30000))
            return -1;
        m_out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        m_err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    std::unique_ptr<TestDatabase> m_db;
    QStringList m_out;
    QString m_err;
};

QTEST_GUILESS_MAIN(TestDecodeToolStation)
#include "tst_decode_tool_station.moc"
