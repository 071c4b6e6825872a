// The printer's host status answer read from what came over the connection: whole, faulted,
// still arriving or not a status at all.

#include "frame/Errors.h"
#include "labels/StatusImpressora.h"

#include <QTest>

namespace {

// Frames the lines as STX, text, ETX, CR LF, three times over. The default third line has two
// fields, so "1234,0" passes where the garbled row's "1234,0,0" is one field too many.
QByteArray resposta(const char *linha1, const char *linha2, const char *linha3 = "1234,0")
{
    return QByteArray("\x02") + linha1 + "\x03\r\n\x02" + linha2 + "\x03\r\n\x02" + linha3
        + "\x03\r\n";
}

// Twelve fields, numbered from 1. The rows below flip single values: field 3 is the pause, field 5
// the count of formats (001 gives 1) and field 8 a format still arriving.
const char kLinha1Pronta[] = "030,0,0,1245,000,0,0,0,000,0,0,0";
// Eleven fields. Setting field 3 to 1 reports the open head.
const char kLinha2Pronta[] = "000,0,0,0,1,2,6,0,00000000,1,000";

} // namespace

class TestLabelStatus : public QObject
{
    Q_OBJECT

private slots:
    void wholeAnswers_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<int>("formatos");
        QTest::addColumn<bool>("parcial");
        QTest::addColumn<bool>("recebeu");
        QTest::newRow("ready") << resposta(kLinha1Pronta, kLinha2Pronta) << "" << 0 << false
                               << true;
        // chopped(2) drops the CR LF after the third ETX, so "lixo" touches the ETX itself and
        // must still be ignored.
        QTest::newRow("what follows the third frame is not read")
            << resposta(kLinha1Pronta, kLinha2Pronta).chopped(2) + "lixo"
            << "" << 0 << false << true;
        // A waiting format is not a fault: recebeuFormato() stays true with a count of 1.
        QTest::newRow("printing: the format waits in the buffer")
            << resposta("030,0,0,1245,001,0,0,0,000,0,0,0", "000,0,0,0,1,2,6,0,00000001,1,000")
            << "" << 1 << false << true;
        QTest::newRow("paused, holding the format")
            << resposta("030,0,1,1245,001,0,0,0,000,0,0,0", kLinha2Pronta) << "em pausa" << 1
            << false << false;
        // The expected text also fixes the order in which the faults are joined.
        QTest::newRow("every fault at once")
            << resposta("030,1,1,1245,000,1,0,0,000,0,0,0", "000,0,1,1,1,2,6,0,00000000,1,000")
            << "sem papel, em pausa, com a cabeça aberta, sem ribbon, com o buffer de recepção "
               "cheio"
            << 0 << false << false;
        QTest::newRow("head open only")
            << resposta(kLinha1Pronta, "000,0,1,0,1,2,6,0,00000000,1,000") << "com a cabeça aberta"
            << 0 << false << false;
        QTest::newRow("a format still arriving") << resposta("030,0,0,1245,000,0,0,1,000,0,0,0",
            kLinha2Pronta) << "" << 0 << true << false;
    }
    void wholeAnswers()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, falha);
        QFETCH(int, formatos);
        QFETCH(bool, parcial);
        QFETCH(bool, recebeu);
        const std::optional<StatusImpressora> s = leStatusImpressora(dados);
        // An empty optional ends the test here, before the dereferences below.
        QVERIFY(s);
        QCOMPARE(s->falha(), falha);
        QCOMPARE(s->formatosNoBuffer, formatos);
        QCOMPARE(s->formatoParcial, parcial);
        QCOMPARE(s->recebeuFormato(), recebeu);
    }

    // Every cut of a good answer before its third ETX is still arriving.
    void incompleteAnswers()
    {
        const QByteArray inteira = resposta(kLinha1Pronta, kLinha2Pronta);
        const qsizetype ultimoEtx = inteira.lastIndexOf('\x03');
        // Starts at n = 0: an empty buffer also counts as still arriving, not as garbled.
        for (qsizetype n = 0; n < ultimoEtx; ++n)
            QVERIFY2(!leStatusImpressora(inteira.left(n)), qPrintable(QString::number(n)));
        // The answer is complete at the third ETX, without waiting for its CR LF.
        QVERIFY(leStatusImpressora(inteira.left(ultimoEtx + 1)));
    }

    void garbledAnswers_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::newRow("not framed") << QByteArray("OK\r\n");
        QTest::newRow("text before the first frame")
            << "x" + resposta(kLinha1Pronta, kLinha2Pronta);
        QTest::newRow("a field missing")
            << resposta("030,0,0,1245,000,0,0,0,000,0,0", kLinha2Pronta);
        QTest::newRow("a field too many") << resposta(kLinha1Pronta, kLinha2Pronta, "1234,0,0");
        QTest::newRow("a letter in a field")
            << resposta(kLinha1Pronta, "000,0,0,0,1,2,6,0,0000000A,1,000");
        QTest::newRow("an empty field")
            << resposta("030,,0,1245,000,0,0,0,000,0,0,0", kLinha2Pronta);
        // The literals are kept apart because a hex escape takes all the hex digits after it:
        // "\x02030" would be read as one character.
        QTest::newRow("a frame opened inside a frame")
            << QByteArray("\x02") + "030,0\x02" + kLinha1Pronta;
        // No ETX ever comes, yet this must throw instead of waiting for more, so a frame's length
        // has a limit.
        QTest::newRow("a frame that never ends") << "\x02" + QByteArray(200, '0');
    }
    void garbledAnswers()
    {
        QFETCH(QByteArray, dados);
        // Garbled input throws, while an unfinished answer returns an empty optional; a reader can
        // thus tell when to stop waiting.
        QVERIFY_THROWS_EXCEPTION(ModuleError, leStatusImpressora(dados));
    }
};

QTEST_GUILESS_MAIN(TestLabelStatus)
#include "tst_label_status.moc"
