// The station's scale readers over captured-style frames, the dispatch rule and the scale
// file line rule.

#include "ScaleBench.h"
#include "devices/JanelaArquivoBalanca.h"
#include "devices/LeiturasBalanca.h"
#include "devices/ScaleDispatch.h"
#include "frame/Errors.h"

#include <QTest>

// Feeds recorded and built frames to the station's scale readers through a ScaleBench and compares
// what comes out: one confirm indicator per frame, the weights on display, the re-arm flag, the
// number of automatic firings and the errors shown. The same class checks which reader a
// peripheral's settings select and how a line of the scale file becomes a weight. Most tests are
// table-driven: a _data() method fills the columns and the method of the same name runs once for
// each row. Each run builds its own bench or state, because readers keep counts between frames and
// a leftover count would shift the expected indicators.
class TestScaleReaders : public QObject
{
    Q_OBJECT

private slots:
    // indicators: the confirm indicator after each frame.
    void readers_data()
    {
        // Values in a row are streamed in the order of these columns and must have their types.
        // The frames column is a file name; context is a list of settings separated by semicolons,
        // empty for the preset as it stands. The indicators text has one character per frame,
        // while gross, net, armed and fired describe the bench after the last frame.
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("indicators");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<int>("fired");

        // With a window of four, the fourth frame confirms and the fifth begins a new window, so
        // the indicator drops again: 0, 0, 0, 1, 0. Weights are compared as text, so the leading
        // zero of 012.600 matters.
        QTest::newRow("LIDER window of four, a fifth reading restarts") << "LIDER"
                                                                        << "lider-window.frames"
                                                                        << ""
                                                                        << "00010"
                                                                        << "012.600"
                                                                        << "012.600" << true << 0;
        // The display does not wait for stability: 012.500 is shown although none of the four
        // frames confirmed.
        QTest::newRow("LIDER oscillating never confirms") << "LIDER"
                                                          << "lider-oscillating.frames"
                                                          << ""
                                                          << "0000"
                                                          << "012.500"
                                                          << "012.500" << true << 0;
        QTest::newRow("LIDER last complete frame, oscillating") << "LIDER"
                                                                << "lider-retornavalor.frames"
                                                                << ""
                                                                << "0"
                                                                << "012.500"
                                                                << "012.500" << true << 0;
        // The fourth frame confirms and fires. Firing disarms the reader, and the zero at the end
        // of the nine frames arms it again, hence armed is true with just one firing.
        QTest::newRow("LIDER automatic fires once, zero re-arms") << "LIDER"
                                                                  << "lider-automatic.frames"
                                                                  << "auto"
                                                                  << "000100000"
                                                                  << "000.000"
                                                                  << "000.000" << true << 1;
        // Same frames and same results as the first row, so the lack of settings must change
        // neither the weight nor the window.
        QTest::newRow("LIDER without settings frames by STX/ETX and I") << "LIDER"
                                                                        << "lider-window.frames"
                                                                        << "param=0"
                                                                        << "00010"
                                                                        << "012.600"
                                                                        << "012.600" << true << 0;
        // The first row confirms these same frames at the fourth reading. Here the context alone
        // keeps the indicator off throughout, while the weight is still displayed.
        QTest::newRow("LIDER box left on the scale at switch-on does not count")
            << "LIDER"
            << "lider-window.frames"
            << "ligou;limit=2"
            << "00000"
            << "012.600"
            << "012.600" << true << 0;
        // Without tare these frames end at 12.600. Net is 12.600 - 0.5 = 12.100, and gross stands
        // above it by the plastic packaging: 12.100 + 0.2 = 12.300.
        QTest::newRow("LIDER tare and plastic packaging") << "LIDER"
                                                          << "lider-window.frames"
                                                          << "tare=0.5;plastic=0.2"
                                                          << "00010"
                                                          << "012.300"
                                                          << "012.100" << true << 0;

        // The window is two readings here, so the second equal frame already confirms.
        QTest::newRow("TOLEDO two equal readings") << "TOLEDO"
                                                   << "toledo-stable.frames"
                                                   << ""
                                                   << "01"
                                                   << "12.345"
                                                   << "12.345" << true << 0;
        // The net of 0.8 is above the limit of 0.5 and still does not confirm, because under
        // validation this reader also refuses a net of 1 kg or less. The GENERIC row with the same
        // context expects the opposite.
        QTest::newRow("TOLEDO net 0.8 refused while validating") << "TOLEDO"
                                                                 << "toledo-net-0.8.frames"
                                                                 << "validate;limit=0.5"
                                                                 << "000"
                                                                 << "0.800"
                                                                 << "0.800" << true << 0;
        QTest::newRow("TOLEDO oscillating") << "TOLEDO"
                                            << "toledo-oscillating.frames"
                                            << ""
                                            << "00"
                                            << "12.360"
                                            << "12.360" << true << 0;
        // The second frame confirms and the third, a negative one, clears the indicator. The
        // negative weight is displayed with its sign instead of being dropped.
        QTest::newRow("TOLEDO negative weight turns the indicator off") << "TOLEDO"
                                                                        << "toledo-negative.frames"
                                                                        << ""
                                                                        << "010"
                                                                        << "-1.234"
                                                                        << "-1.234" << true << 0;
        // The frame carries whole digits without a point. 12345 divided by 1000 gives the 12.345
        // of the stable row; without settings the divisor is 100 and the same digits give 123.450.
        QTest::newRow("TOLEDO divides by 100 without settings") << "TOLEDO"
                                                                << "toledo-stable.frames"
                                                                << "param=0"
                                                                << "01"
                                                                << "123.450"
                                                                << "123.450" << true << 0;
        // The same frames confirm in the stable row, so the untouched 0.000 and the indicators at
        // 0 come from the missing product alone.
        QTest::newRow("TOLEDO without product ignores strings") << "TOLEDO"
                                                                << "toledo-stable.frames"
                                                                << "noproduct"
                                                                << "00"
                                                                << "0.000"
                                                                << "0.000" << true << 0;
        // The second frame confirms and fires once. Net is 12.345 - 2 = 10.345, while gross keeps
        // the full weight. Armed ends false because no zero follows to arm the reader again.
        QTest::newRow("TOLEDO automatic") << "TOLEDO"
                                          << "toledo-stable.frames"
                                          << "auto;tare=2"
                                          << "01"
                                          << "12.345"
                                          << "10.345" << false << 1;

        QTest::newRow("LIBRATEK two equal readings") << "LIBRATEK"
                                                     << "libratek-stable.frames"
                                                     << ""
                                                     << "01"
                                                     << "12.345"
                                                     << "12.345" << true << 0;
        // Unlike TOLEDO, this reader has no fallback divisor: without settings the weight stays at
        // 0.000 and two equal frames confirm nothing.
        QTest::newRow("LIBRATEK weight needs settings") << "LIBRATEK"
                                                        << "libratek-stable.frames"
                                                        << "param=0"
                                                        << "00"
                                                        << "0.000"
                                                        << "0.000" << true << 0;
        // A frame of the wrong length is skipped whole, so not even its weight reaches the
        // display.
        QTest::newRow("LIBRATEK frame of 24 characters ignored") << "LIBRATEK"
                                                                 << "libratek-short.frames"
                                                                 << ""
                                                                 << "0"
                                                                 << "0.000"
                                                                 << "0.000" << true << 0;

        // The indicator set by the second frame is still on after the third: doing nothing means
        // an incomplete string does not clear an earlier confirmation either.
        QTest::newRow("DIGITRON string without end character does nothing")
            << "DIGITRON"
            << "digitron-no-end.frames"
            << ""
            << "011"
            << "12.345"
            << "12.345" << true << 0;
        QTest::newRow("DIGITRON oscillating") << "DIGITRON"
                                              << "digitron-oscillating.frames"
                                              << ""
                                              << "0"
                                              << "12.345"
                                              << "12.345" << true << 0;

        // A single frame is enough to confirm with this preset, and validation compares the net
        // with the limit only: 0.8 is over 0.5. Keep this apart from the TOLEDO row, where the
        // same net is refused.
        QTest::newRow("GENERIC net 0.8 confirms while validating") << "GENERIC"
                                                                   << "generic-net-0.8.frames"
                                                                   << "validate;limit=0.5"
                                                                   << "1"
                                                                   << "0.800"
                                                                   << "0.800" << true << 0;
        // The indicator follows the box: on with the second frame, off again once the weight has
        // gone, ending at 0.000.
        QTest::newRow("GENERIC a box on and off") << "GENERIC"
                                                  << "generic-box.frames"
                                                  << ""
                                                  << "0100"
                                                  << "0.000"
                                                  << "0.000" << true << 0;
        // One firing for the box, then a reading under the limit of 5 arms the reader for the next
        // one. Without that step armed would end false, as in the TOLEDO automatic row.
        QTest::newRow("GENERIC automatic re-arms below the limit") << "GENERIC"
                                                                   << "generic-box.frames"
                                                                   << "auto;limit=5"
                                                                   << "0100"
                                                                   << "0.000"
                                                                   << "0.000" << true << 1;
        // This preset counts equal readings instead of confirming on one frame. The fourth
        // confirms and the fifth starts over, the same pattern as LIDER.
        QTest::newRow("GENERIC stability by count") << "GENERIC-COUNT"
                                                    << "generic-count.frames"
                                                    << ""
                                                    << "00010"
                                                    << "12.350"
                                                    << "12.350" << true << 0;
        QTest::newRow("GENERIC request mode") << "GENERIC-REQUEST"
                                              << "generic-request.frames"
                                              << ""
                                              << "01"
                                              << "12.345"
                                              << "12.345" << true << 0;
        // The second frame has the wrong length, so the reading of the first is used again: the
        // indicator stays on and 12.345 stays on display, where LIBRATEK would ignore such a
        // frame.
        QTest::newRow("GENERIC wrong length repeats the last reading") << "GENERIC-BUFFER"
                                                                       << "generic-buffer.frames"
                                                                       << ""
                                                                       << "11"
                                                                       << "12.345"
                                                                       << "12.345" << true << 0;
    }
    void readers()
    {
        QFETCH(QString, preset);
        QFETCH(QString, frames);
        QFETCH(QString, context);
        // The context has to be applied before the first frame is read, since it changes how
        // frames are judged and not just how the result is shown.
        ScaleBench bench(preset);
        bench.applyContext(context);
        // QTEST compares with the column of that name in the current row. All frames are read in
        // this one call, so the checks below see only the final state.
        QTEST(bench.read(loadFrames(frames)), "indicators");
        QTEST(bench.display.grossText, "gross");
        QTEST(bench.display.netText, "net");
        QTEST(bench.state.Nova_Pesagem, "armed");
        QTEST(bench.display.fired, "fired");
        // Readers put their errors on the display instead of throwing them, so a failure inside a
        // reader would go unnoticed without this check.
        QVERIFY(bench.display.errors.isEmpty());
    }

    void readersIdleWhileWeighingInactive()
    {
        // Each of these files turns the indicator on at least once in the table above, so a result
        // of all zeros here can only come from the inactive weighing.
        const QList<QPair<QString, QString>> cases { { "LIDER", "lider-window.frames" },
            { "TOLEDO", "toledo-stable.frames" }, { "LIBRATEK", "libratek-stable.frames" },
            { "DIGITRON", "digitron-no-end.frames" }, { "GENERIC", "generic-box.frames" } };
        for (const auto &[preset, frames] : cases) {
            ScaleBench bench(preset);
            bench.state.pesagemAtiva = false;
            // One '0' is expected for each frame, with the length taken from the file, so adding
            // frames to a file needs no change here.
            QCOMPARE(bench.read(loadFrames(frames)), QString(loadFrames(frames).size(), u'0'));
            QCOMPARE(bench.display.grossText, QStringLiteral("0.000"));
            // Frames heard while idle must not be counted, or they would shorten the stability
            // window of the next weighing.
            QCOMPARE(bench.state.contador1 + bench.state.contador2, 0);
        }
    }

    // An error thrown by the automatic action must stop at the reader: a ModuleError becomes a
    // message on the display, a SilentAbort leaves no trace.
    void genericReaderReportsErrors()
    {
        ScaleBench bench("GENERIC");
        // The action that throws runs only on an automatic firing, so automatic mode is needed to
        // reach it. One frame suffices because this preset confirms without a window.
        bench.display.automatic = true;
        bench.display.onFire = [] { throw ModuleError("sem ordem de produção"); };
        // The literal is split after \x02 because a hex escape takes every hex digit that follows;
        // joined, the E and the digits behind it would become part of the escape.
        bench.read({ "\x02"
                     "E012.345\x03" });
        // The text is the reader's own prefix followed directly by the exception's message,
        // without a space after the colon.
        QCOMPARE(bench.display.errors,
            QStringList { QString::fromUtf8(
                "Erro na Rotina de Pesagem Genérica. Erro:sem ordem de produção") });

        // The old message must go first, or the check for an empty list below would fail on it.
        bench.display.errors.clear();
        // Armed by hand, because no zero reading came after the first firing. If the second frame
        // did not fire, the list would be empty without SilentAbort ever being thrown.
        bench.state.Nova_Pesagem = true;
        bench.display.onFire = [] { throw SilentAbort(); };
        bench.read({ "\x02"
                     "E012.345\x03" });
        QVERIFY(bench.display.errors.isEmpty());
    }

    void dispatch_data()
    {
        // The reader column holds a short name that dispatch() turns into a function pointer;
        // "none" stands for no reader.
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("reader");
        // The model is one that has its own reader, which shows that the routine is looked at
        // before the model.
        QTest::newRow("routine G wins over the model") << "G"
                                                       << "LIDER"
                                                       << "generic";
        // The trailing space and the mixed case must not matter; the LIBRATEK row does the same
        // with a leading space and lower case.
        QTest::newRow("model name trimmed, any case") << "M"
                                                      << "Toledo "
                                                      << "toledo";
        QTest::newRow("LIDER") << "M"
                               << "LIDER"
                               << "lider";
        QTest::newRow("LIBRATEK") << "M"
                                  << " libratek"
                                  << "libratek";
        QTest::newRow("DIGITRON") << "M"
                                  << "DIGITRON"
                                  << "digitron";
        // A model without a reader gives a null pointer, not the generic reader, so callers have
        // to test the result before calling it.
        QTest::newRow("unknown model is ignored") << "M"
                                                  << "FILIZOLA"
                                                  << "none";
        QTest::newRow("no routine, no model") << ""
                                              << ""
                                              << "none";
    }
    void dispatch()
    {
        QFETCH(QString, rotina);
        QFETCH(QString, modelo);
        QFETCH(QString, reader);
        TParametrizacaoPeriferico p;
        p.TipoRotinaBalanca = rotina;
        p.Balanca = modelo;
        // Names in the rows must be spelled as they are here: value() returns a null pointer for
        // an absent key, which is also what "none" means.
        const QHash<QString, ScaleReader> readers { { "generic", &LeituraGenerica },
            { "toledo", &LeituraToledo }, { "lider", &LeituraLider },
            { "libratek", &LeituraLibraTek }, { "digitron", &LeituraDigitron },
            { "none", nullptr } };
        // Only the addresses are compared; no reader runs, so no bench is needed.
        QVERIFY(leitorDaBalanca(p) == readers.value(reader));
    }

    // After a reset a first reading of any value, the old reset values 1 to 4 kg among them,
    // does not confirm: the window needs its own readings to agree (two for TOLEDO, LIBRATEK
    // and DIGITRON, four for LIDER). Resets: a zero reading, a reading below the limit under
    // weight validation.
    void resetNeverMatchesAReading_data()
    {
        // The frames column holds the frames themselves here, not a file name, because they are
        // built from the templates below.
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QString>("indicators");
        // One entry per reader that confirms by a window. GENERIC is not among them. A new reader
        // of this kind needs its three frame templates and its window length.
        const struct
        {
            const char *preset;
            const char *zero;
            const char *below; // 0.1 kg, under the limit of 0.5
            const char *weight; // %1: the weight as the scale writes it
            // How many equal readings confirm; it sets both the number of frames sent and the
            // place of the 1 in the expected indicators.
            int window;
        } readers[] = {
            { "TOLEDO", "\\x020E 000000\\x03", "\\x020E 000100\\x03", "\\x020E %1\\x03", 2 },
            { "LIBRATEK", "\\x02E                 000.000\\x03",
                "\\x02E                 000.100\\x03", "\\x02E                 %1\\x03", 2 },
            { "DIGITRON", "\\x02E000.000\\x03", "\\x02E000.100\\x03", "\\x02E%1\\x03", 2 },
            { "LIDER", "\\x02000.000E\\x03", "\\x02000.100E\\x03", "\\x02%1E\\x03", 4 },
        };
        // The templates spell \x02 and \x03 as four plain characters, so they can stand next to
        // hex digits. This turns them into the control characters; the text is taken by value, so
        // the template is left alone.
        const auto decoded = [](QString text) {
            return text.replace("\\x02", QString(QChar(2))).replace("\\x03", QString(QChar(3)));
        };
        for (const auto &r : readers) {
            const bool lider = QString(r.preset) == "LIDER";
            const bool toledo = QString(r.preset) == "TOLEDO";
            for (int kg = 1; kg <= 4; ++kg) {
                // TOLEDO sends six digits in thousandths without a point: 2 kg is 002000. The
                // others send 002.000.
                const QString peso = toledo ? QString("%1").arg(kg * 1000, 6, 10, QChar('0'))
                                            : QString("%1.000").arg(kg, 3, 10, QChar('0'));
                // As many identical frames as the window is long, so confirmation can come only at
                // the last one.
                const QStringList leituras(r.window, decoded(QString(r.weight).arg(peso)));
                // Zeros with a 1 in last place: "01" for a window of two, "0001" for a window of
                // four.
                const QString confirma = QString(r.window, '0').replace(r.window - 1, 1, "1");
                // LIDER empties its window after a zero under weight validation only.
                QTest::addRow("%s %d kg after a zero", r.preset, kg)
                    << r.preset << (lider ? "validate;limit=0.5" : "")
                    << QStringList { decoded(r.zero) } + leituras << "0" + confirma;
                // Under weight validation the two-reading readers refuse a net of 1 kg or less.
                const bool leve = !lider && kg == 1;
                // The reading of 0.1 kg is under the limit of 0.5 and empties the window. TOLEDO
                // then expects "000" for 1 kg, which is too light to confirm, and "001" for 2 kg.
                QTest::addRow("%s %d kg after a reading below the limit", r.preset, kg)
                    << r.preset << "validate;limit=0.5"
                    << QStringList { decoded(r.below) } + leituras
                    << "0" + (leve ? QString(r.window, '0') : confirma);
            }
        }
    }
    void resetNeverMatchesAReading()
    {
        QFETCH(QString, preset);
        QFETCH(QString, context);
        QFETCH(QStringList, frames);
        ScaleBench bench(preset);
        bench.applyContext(context);
        // The reset frame and the readings after it go through one call on one bench, so the reset
        // acts on the same window that is checked.
        QTEST(bench.read(frames), "indicators");
        QVERIFY(bench.display.errors.isEmpty());
    }

    // The scale file's window of three after switch-on and after a reading below the limit:
    // stable on the third equal reading, never on the first.
    void scaleFileWindowAfterAReset_data()
    {
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("abaixoDoLimite");
        // Whole weights that a reset value could equal by chance, and one ordinary weight for
        // comparison.
        for (double peso : { 1.0, 2.0, 3.0, 12.345 }) {
            QTest::addRow("%g kg after switch-on", peso) << peso << false;
            QTest::addRow("%g kg after a reading below the limit", peso) << peso << true;
        }
    }
    void scaleFileWindowAfterAReset()
    {
        QFETCH(double, peso);
        QFETCH(bool, abaixoDoLimite);
        WeighingState s;
        // The counter lives with the caller, not in the state. The same variable has to go to the
        // reset and to each reading, or the window loses its place.
        int contador = 0;
        // Switched on with the scale empty (no box above the limit); or, under weight validation,
        // a reading below the limit.
        reiniciaJanelaArquivo(s, contador);
        // Each weight in the table is under 15 and is still expected to turn stable, so without
        // weight validation this limit does not hold a reading back.
        double limite = 15;
        if (abaixoDoLimite) {
            s.validaPesoMinimoMaximo = true;
            limite = 0.5;
            // The call matters for its effect as well as its result: 0.1 is under 0.5, so the
            // reading is not stable and the window starts again.
            QVERIFY(!avaliaLeituraArquivo(s, contador, 0.1, limite, 0).estavel);
        }
        QString estaveis;
        // Three equal readings on one state and one counter give "001". A 1 any earlier would mean
        // the reset had left something that counts as a reading.
        for (int i = 0; i < 3; ++i)
            estaveis += avaliaLeituraArquivo(s, contador, peso, limite, 0).estavel ? '1' : '0';
        QCOMPARE(estaveis, QString("001"));
    }

    void scaleFileLine_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("origem");
        // The outcome is kept as a number: 0 for a weight that was read, 1 for a model this rule
        // does not handle, 2 for text that is not a number.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<double>("peso");
        // The digits between the letters are 001234, so origin T gives 1234 / 10 = 123.4.
        QTest::newRow("TOLEDO origin T divides by 10") << "TOLEDO"
                                                       << "ABC001234XYZ"
                                                       << "T" << 0 << 123.4;
        // Same line, other origin: 1234 / 100 = 12.34. The leading space and lower case show that
        // the model is trimmed and matched in any case.
        QTest::newRow("TOLEDO other origin divides by 100") << " toledo"
                                                            << "ABC001234XYZ"
                                                            << "P" << 0 << 12.34;
        // Cut after eight characters, "0012.345 kg" leaves 0012.345; the unit never reaches the
        // conversion.
        QTest::newRow("LIDER first eight characters") << "LIDER"
                                                      << "0012.345 kg"
                                                      << "P" << 0 << 12.345;
        // Leading spaces count towards the eight characters and do not spoil the number.
        QTest::newRow("DIGITRON first eight characters") << "DIGITRON"
                                                         << "  12.340"
                                                         << "P" << 0 << 12.34;
        // The text is exactly eight characters, so the comma and the unit are both inside the part
        // that is converted, and the weight stays 0.
        QTest::newRow("unreadable") << "LIDER"
                                    << "12,345kg"
                                    << "P" << 2 << 0.0;
        // The line would be readable, but the model decides first, so the outcome is 1 and not 0.
        QTest::newRow("other model leaves the weight") << "LIBRATEK"
                                                       << "0012.345"
                                                       << "P" << 1 << 0.0;
    }
    void scaleFileLine()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, linha);
        QFETCH(QString, origem);
        const ScaleFileReading r = pesoLinhaArquivo(modelo, linha, origem);
        // The cast ties the table to the numeric values of the enumeration; reordering its members
        // means changing the rows.
        QTEST(static_cast<int>(r.outcome), "outcome");
        // Qt compares doubles with a small tolerance, so a quotient such as 1234 / 100 need not
        // match the literal bit for bit.
        QTEST(r.peso, "peso");
    }
};

// Runs without a GUI, so the tests need no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestScaleReaders)
#include "tst_scale_readers.moc"
