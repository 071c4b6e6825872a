// The rules that turn a station's settings row into the device record and into port settings,
// and the port map.

#include "devices/PortMap.h"
#include "devices/PreencheParametrizacao.h"
#include "devices/SerialSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Checks conversion rules that need neither a database nor a device: texts to parity and flow
// control, a settings row to the device record, the record to serial settings, and logical port
// names to devices or TCP addresses. Most cases are table rows, with the expected value in a
// column that QTEST compares by name. Enum values are stored as int, so they need no metatype of
// their own. Several rules turn on what happens to missing or unknown input, and the answer
// differs from one setting to another.
class TestDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    void parity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("parity");
        QTest::newRow("none") << "NENHUM" << int(ppNenhum);
        QTest::newRow("even, lower case") << "par" << int(ppPar);
        // The text is decoded from UTF-8 because the accent decides the result: with it the parity
        // is odd, without it space.
        QTest::newRow("odd with the accent") << QString::fromUtf8("ÍMPAR") << int(ppImpar);
        QTest::newRow("odd with the accent, lower case")
            << QString::fromUtf8("ímpar") << int(ppImpar);
        QTest::newRow("odd without the accent is space") << "IMPAR" << int(ppEspaco);
        QTest::newRow("mark") << "MARCA" << int(ppMarca);
        // An empty text does not mean no parity; only a text such as NENHUM gives that.
        QTest::newRow("empty is space") << "" << int(ppEspaco);
    }
    void parity()
    {
        QFETCH(QString, text);
        QTEST(int(paridadeDeTexto(text)), "parity");
    }

    void flowControl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flow");
        QTest::newRow("hardware") << "HARDWARE" << int(cfHardware);
        QTest::newRow("software, lower case") << "software" << int(cfSoftware);
        QTest::newRow("none") << "NENHUM" << int(cfNenhum);
        QTest::newRow("empty") << "" << int(cfNenhum);
        // Unknown text falls back to no flow control, unlike parity, where unmatched text such as
        // IMPAR becomes space.
        QTest::newRow("unknown") << "XON" << int(cfNenhum);
    }
    void flowControl()
    {
        QFETCH(QString, text);
        QTEST(int(controleFluxoDeTexto(text)), "flow");
    }

    void defaultsWithoutRow()
    {
        // A fresh record stands for a station without settings. Parametrizado is false, and the
        // two stabilisation flags start at 1 although the numbers of a filled record start at 0.
        const TParametrizacaoPeriferico p;
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(p.Paridade, ppNenhum);
        QCOMPARE(p.ControleFluxo, cfNenhum);
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), 0.0);
        QVERIFY(p.PortaComunicacao.isEmpty());
    }

    // Values as the database driver hands them over: numeric text, nulls, mixed case.
    void fillFromRow()
    {
        // The keys are upper case column names, and many columns are absent on purpose of the last
        // checks: an absent column must not stop the record from being filled.
        const QVariantMap row { { "NOME_MODELO_BALANCA", "Toledo" }, { "ROTINA", "g" },
            { "PORTA", "com3" }, { "PORTA_LEITOR", "com2" }, { "CARACTER_ESTAB", "ES" },
            { "CARACTER_ZERADA", QVariant() }, { "ARMAZENA_BUFFER", "2" },
            { "USA_SPOOL_IMPRESSAO_ETIQUETA", "1" }, { "BITS_PARADA", "1.5" },
            { "BITS_DADOS", QVariant() }, { "VARIACAO_VERIFICACAO_PESO", "2.6" },
            { "IP_PORTA", "40001" }, { "ID_PARAMETRO_BALANCA_ITEM", "12" },
            { "PARIDADE", QString::fromUtf8("Ímpar") }, { "PARIDADE_LEITOR", QVariant() },
            { "CONTROLE_FLUXO_LEITOR", QVariant() }, { "PORTA_IMPRESSORA_1", "Etiquetadora_1" } };
        const TParametrizacaoPeriferico p = preencheParametrizacao(row);
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.Balanca, QStringLiteral("TOLEDO"));
        QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM3"));
        QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("COM2"));
        // Only the first character is kept, so "ES" becomes "E".
        QCOMPARE(p.CaracterEstab, QStringLiteral("E"));
        QCOMPARE(p.CaracterOsc, QString());
        // A flag is set by 1 alone: "2" reads as false here, while "1" below reads as true.
        QVERIFY(!p.ArmazenaBuffer);
        QVERIFY(p.UsaSpoolImpressaoEtiqueta);
        QCOMPARE(p.BitsParada, 1.5);
        // A null number becomes 0, which the serial settings must then cope with.
        QCOMPARE(p.BitsDados, 0);
        // The variation is rounded to a whole number, not cut off: 2.6 becomes 3, where cutting
        // would give 2.
        QCOMPARE(p.VariacaoVerificacaoPeso, 3.0);
        QCOMPARE(p.balancaIpPorta, 40001);
        QCOMPARE(p.id_parametro_balanca_item.toDouble(), 12.0);
        QCOMPARE(p.Paridade, ppImpar);
        // A null parity follows the rule for empty text and becomes space, while the null flow
        // control below becomes none.
        QCOMPARE(p.ParidadeLeitor, ppEspaco);
        QCOMPARE(p.ControleFluxoLeitor, cfNenhum);
        QCOMPARE(
            p.UtilizaEstabilizacaoBalanca, 0); // a row without the column reads 0, not the default
        QCOMPARE(p.portaImpressora1, QStringLiteral("Etiquetadora_1"));
    }

    // An expected 0 means that no rate is chosen, since the test reads an absent rate as 0. Scales
    // accept more rates than readers: 1200 is a rate for a scale and none for a reader.
    void serialSettings_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("scaleBaud");
        QTest::addColumn<int>("readerBaud");
        QTest::newRow("1200 only for scales") << 1200 << 1200 << 0;
        QTest::newRow("9600 for both") << 9600 << 9600 << 9600;
        QTest::newRow("38400 for both") << 38400 << 38400 << 38400;
        QTest::newRow("115200 only for scales") << 115200 << 115200 << 0;
        QTest::newRow("256000 only for scales") << 256000 << 256000 << 0;
        // A number that is not a standard rate is refused, not moved to the nearest one such as
        // 9600.
        QTest::newRow("not a rate") << 9601 << 0 << 0;
    }
    void serialSettings()
    {
        QFETCH(int, baud);
        TParametrizacaoPeriferico p;
        p.BitsSegundos = baud;
        p.BitsSegundosLeitor = baud;
        QTEST(scaleSerialSettings(p).baudRate.value_or(0), "scaleBaud");
        QTEST(readerSerialSettings(p).baudRate.value_or(0), "readerBaud");
    }

    void stopAndDataBits()
    {
        QCOMPARE(stopBitsFor(1), StopBitsChoice::One);
        QCOMPARE(stopBitsFor(1.5), StopBitsChoice::OneAndHalf);
        // Only 1 and 1.5 have choices of their own; other numbers give two stop bits, even the 0
        // that a null column produces.
        QCOMPARE(stopBitsFor(0), StopBitsChoice::Two);
        QCOMPARE(stopBitsFor(3), StopBitsChoice::Two);
        TParametrizacaoPeriferico p;
        p.BitsDados = 7;
        p.BitsDadosLeitor = 9;
        QCOMPARE(scaleSerialSettings(p).dataBits.value_or(0), 7);
        // Nine data bits leave the setting empty, so a caller has to check for a value before
        // using it.
        QVERIFY(!readerSerialSettings(p).dataBits);
    }

    void portMap_data()
    {
        QTest::addColumn<QString>("mapText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("where");
        // Without a mapping, COM ports count from 1 and Linux devices from 0, so COM1 is ttyS0 and
        // COM20 is ttyS19.
        QTest::newRow("COM1 default") << ""
                                      << "COM1" << int(PortTarget::Device) << "/dev/ttyS0";
        QTest::newRow("COM20 default") << ""
                                       << "com20" << int(PortTarget::Device) << "/dev/ttyS19";
        QTest::newRow("LPT1 default") << ""
                                      << "LPT1" << int(PortTarget::Device) << "/dev/lp0";
        // Counting down from 0 would give ttyS-1, so COM0 is treated as a bare device name
        // instead.
        QTest::newRow("COM0 is no COM port") << ""
                                             << "COM0" << int(PortTarget::Device) << "/dev/COM0";
        QTest::newRow("mapped to a pty") << "COM1=/dev/pts/7; COM2=/dev/ttyUSB0"
                                         << "com1" << int(PortTarget::Device) << "/dev/pts/7";
        QTest::newRow("mapped to tcp") << "COM3=tcp://127.0.0.1:4001"
                                       << "COM3" << int(PortTarget::Tcp) << "127.0.0.1:4001";
        // 70000 is above 65535, the highest TCP port. The bad entry gives no target at all and
        // does not fall back to the default /dev/ttyS2.
        QTest::newRow("bad tcp port") << "COM3=tcp://host:70000"
                                      << "COM3" << int(PortTarget::None) << "";
        QTest::newRow("bare name under /dev")
            << ""
            << "ttyUSB0" << int(PortTarget::Device) << "/dev/ttyUSB0";
        // A bare name is placed under /dev, so one holding "../" must be refused or it could reach
        // files elsewhere.
        QTest::newRow("no climbing out of /dev") << ""
                                                 << "../etc/passwd" << int(PortTarget::None) << "";
        QTest::newRow("empty name") << ""
                                    << " " << int(PortTarget::None) << "";
    }
    void portMap()
    {
        QFETCH(QString, mapText);
        QFETCH(QString, name);
        const PortTarget t = PortMap::fromText(mapText).resolve(name);
        QTEST(int(t.kind), "kind");
        // Folds both kinds of target into one text to compare. A target of kind None takes the
        // path branch and must have an empty path.
        const QString where
            = t.kind == PortTarget::Tcp ? QStringLiteral("%1:%2").arg(t.host).arg(t.port) : t.path;
        QTEST(where, "where");
    }

    void portMapFromSettings()
    {
        QTemporaryDir dir;
        QSettings ini(dir.filePath("station.ini"), QSettings::IniFormat);
        ini.setValue("ports/COM1", "/dev/pts/3");
        ini.setValue("ports/LPT1", "tcp://printer:9100");
        const PortMap map = PortMap::fromSettings(ini);
        QCOMPARE(map.devicePath("COM1"), QStringLiteral("/dev/pts/3"));
        // A name mapped to TCP has no device path, so callers of devicePath() must expect an empty
        // text.
        QCOMPARE(map.devicePath("LPT1"), QString());
        QCOMPARE(map.resolve("lpt1").host, QStringLiteral("printer"));

        PortMap fromEnvironment = PortMap::fromText("COM1=/dev/pts/9");
        PortMap merged = map;
        // Entries of the merged map win, so COM1 changes to pts/9, while LPT1, which it lacks,
        // keeps its address and port 9100.
        merged.merge(fromEnvironment);
        QCOMPARE(merged.devicePath("COM1"), QStringLiteral("/dev/pts/9"));
        QCOMPARE(merged.resolve("LPT1").port, quint16(9100));
    }
};

QTEST_GUILESS_MAIN(TestDeviceSettings)
#include "tst_device_settings.moc"
