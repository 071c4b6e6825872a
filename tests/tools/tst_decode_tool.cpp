// `etiquetas-diag decode-scale` over the captured-style frames of tests/data/scale.

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// exitCode stays -1 unless the tool ends normally, which keeps a failed start, a timeout or a
// crash apart from the expected 0 and 2.
struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

Run decode(const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral(DIAG_PATH), QStringList { "decode-scale" } + args);
    Run r;
    if (!p.waitForStarted())
        return r;
    p.write(input);
    // Closing stdin marks the end of the input; a tool that reads until then would otherwise wait
    // until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray fixture(const QString &name)
{
    // A file that cannot be opened gives the words "missing fixture" as input, so its absence does
    // not pass for an empty capture.
    QFile f(QStringLiteral(TEST_DATA_DIR "/scale/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing fixture");
}

} // namespace

class TestDecodeTool : public QObject
{
    Q_OBJECT

private slots:
    void examples_data()
    {
        // The arguments are one string that examples() splits at each blank, so no argument can
        // contain a blank and two blanks in a row would add an empty one.
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<QStringList>("lines");

        // With a count of 3 the first 12.340 and the next two are still unstable; the fourth, the
        // third repeat, is stable. The change to 12.350 starts the count again.
        QTest::newRow("stability by count")
            << "--decoder-only --weight-pos 1 --weight-len 9 --stability count --count 3"
            << "generic-count.frames"
            << QStringList { "weight=12.340 stable=0 processed=1",
                   "weight=12.340 stable=0 processed=1", "weight=12.340 stable=0 processed=1",
                   "weight=12.340 stable=1 processed=1", "weight=12.350 stable=0 processed=1" };
        QTest::newRow("request mode")
            << "--decoder-only --weight-pos 1 --weight-len 8 --request-mode"
            << "generic-request.frames"
            << QStringList { "weight=0.000 stable=1 processed=1",
                   "weight=12.345 stable=1 processed=1" };
        // The second reading has the wrong length for --buffer 10: weight and stability are those
        // of the first, and only processed=0 tells that nothing new was read.
        QTest::newRow("wrong length repeats the last reading")
            << "--decoder-only --weight-pos 3 --stable-pos 2 --buffer 10"
            << "generic-buffer.frames"
            << QStringList { "weight=12.345 stable=1 processed=1",
                   "weight=12.345 stable=1 processed=0" };
        QTest::newRow("LIDER: last complete frame")
            << "--model LIDER"
            << "lider-retornavalor.frames"
            << QStringList { "gross=012.500 net=012.500 confirm=off armed=1" };
        // Confirmation comes with the fourth equal reading, and 12.600 takes it away at once.
        QTest::newRow("LIDER: window of four")
            << "--model LIDER"
            << "lider-window.frames"
            << QStringList { "gross=012.500 net=012.500 confirm=off armed=1",
                   "gross=012.500 net=012.500 confirm=off armed=1",
                   "gross=012.500 net=012.500 confirm=off armed=1",
                   "gross=012.500 net=012.500 confirm=on armed=1",
                   "gross=012.600 net=012.600 confirm=off armed=1" };
        // A net weight of 0.800 stays unconfirmed through three equal readings although it is
        // above the limit of 0.5. The generic reader in the next row confirms the same weight
        // under the same limit at its first reading.
        QTest::newRow("TOLEDO: net 0.8 refused")
            << "--model TOLEDO --validate-limits --limit 0.5"
            << "toledo-net-0.8.frames"
            << QStringList { "gross=0.800 net=0.800 confirm=off armed=1",
                   "gross=0.800 net=0.800 confirm=off armed=1",
                   "gross=0.800 net=0.800 confirm=off armed=1" };
        QTest::newRow("GENERIC: net 0.8 confirmed")
            << "--routine G --weight-pos 3 --stable-pos 2 --validate-limits --limit 0.5"
            << "generic-net-0.8.frames"
            << QStringList { "gross=0.800 net=0.800 confirm=on armed=1" };
        QTest::newRow("DIGITRON: string without end character")
            << "--model DIGITRON --weight-pos 3 --stable-pos 2"
            << "digitron-no-end.frames"
            << QStringList { "gross=12.345 net=12.345 confirm=off armed=1",
                   "gross=12.345 net=12.345 confirm=on armed=1",
                   "gross=12.345 net=12.345 confirm=on armed=1" };
        // The tare comes off the net weight alone: 123.450 - 3.45 = 120.000.
        QTest::newRow("TOLEDO: tare, no settings")
            << "--model TOLEDO --parametrized 0 --tare 3.45"
            << "toledo-stable.frames"
            << QStringList { "gross=123.450 net=120.000 confirm=off armed=1",
                   "gross=123.450 net=120.000 confirm=on armed=1" };
        // The first 2.000 after the zero is not confirmed, the second is.
        QTest::newRow("TOLEDO: 2 kg after a zero needs two readings")
            << "--model TOLEDO"
            << "toledo-after-zero.frames"
            << QStringList { "gross=0.000 net=0.000 confirm=off armed=1",
                   "gross=2.000 net=2.000 confirm=off armed=1",
                   "gross=2.000 net=2.000 confirm=on armed=1" };
        // The same frames as in the tare case, yet without a product both weights are zero and
        // nothing is confirmed.
        QTest::newRow("no product") << "--model TOLEDO --no-product"
                                    << "toledo-stable.frames"
                                    << QStringList { "gross=0.000 net=0.000 confirm=off armed=1",
                                           "gross=0.000 net=0.000 confirm=off armed=1" };
    }
    void examples()
    {
        QFETCH(QString, args);
        QFETCH(QString, frames);
        const Run r = decode(args.split(u' '), fixture(frames));
        // The error text is compared first, so a refused command shows its message instead of a
        // bare exit code.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QTEST(r.out, "lines");
    }

    // Socket text is reassembled into frames first, whatever the read boundaries.
    void socketFrames()
    {
        // The doubled backslashes send \x02 as four characters for the tool to decode, while \n is
        // a real line end and closes one read. The first read completes no frame, hence "frame=-".
        // The second completes E012.345 plus its end character, the 9 of --buffer, and the weight
        // starts at position 2, after the E. Each read gives one line, so the frame I000.500 is
        // not printed.
        const Run r = decode({ "--decoder-only", "--socket", "--buffer", "9", "--weight-pos", "2" },
            "xx\\x02E012.3\n45\\x03\\x02I000.500\\x03\n");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out,
            QStringList({ "frame=-", "frame=E012.345\\x03 weight=12.345 stable=1 processed=1" }));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        // The number of output lines already printed when the refusal comes.
        QTest::addColumn<int>("linesBefore");
        QTest::newRow("no reader chosen") << "--limit 2" << QByteArray() << "choose one of" << 0;
        QTest::newRow("two readers")
            << "--model LIDER --routine G" << QByteArray() << "choose one of" << 0;
        QTest::newRow("unknown model")
            << "--model FILIZOLA" << QByteArray() << "unknown model" << 0;
        QTest::newRow("comma in a weight")
            << "--model LIDER --tare 1,5" << QByteArray() << "--tare" << 0;
        QTest::newRow("unknown option")
            << "--model LIDER --colour" << QByteArray() << "colour" << 0;
        QTest::newRow("bad stability")
            << "--decoder-only --stability often" << QByteArray() << "--stability" << 0;
        QTest::newRow("station without company")
            << "--station ESTACAO01" << QByteArray() << "--company" << 0;
        // Input is decoded line by line: the first line is sound and gives its reading, then the
        // second stops the run. Hence one line of output beside the error.
        QTest::newRow("unknown escape")
            << "--model LIDER" << QByteArray("\\x02012.5E\\x03\n\\q\n") << "line 2" << 1;
        // Only one hex digit follows \x, and the input ends there.
        QTest::newRow("cut hex escape") << "--decoder-only" << QByteArray("\\x0") << "line 1" << 0;
    }
    void refusals()
    {
        QFETCH(QString, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const Run r = decode(args.split(u' '), input);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The cast gives the size the column's type, int, because QTEST compares values of one
        // type.
        QTEST(int(r.out.size()), "linesBefore");
    }
};

QTEST_GUILESS_MAIN(TestDecodeTool)
#include "tst_decode_tool.moc"
