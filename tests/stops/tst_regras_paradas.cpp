// The stop control's rules: the idle interval from the company's minutes, the start of an idle
// stop, the stopwatch and the closing refusal.

#include "stops/RegrasParadas.h"

#include <QTest>

class TestRegrasParadas : public QObject
{
    Q_OBJECT

private slots:
    void intervalo_data()
    {
        QTest::addColumn<QVariant>("minutos");
        QTest::addColumn<int>("ms");
        QTest::newRow("not set: 30 seconds") << QVariant() << 30000;
        QTest::newRow("0: 30 seconds") << QVariant(0) << 30000;
        QTest::newRow("negative: 30 seconds") << QVariant(-5) << 30000;
        QTest::newRow("1 minute") << QVariant(1) << 60000;
        QTest::newRow("10 minutes, read as text") << QVariant("10") << 600000;
    }
    void intervalo()
    {
        QFETCH(QVariant, minutos);
        QFETCH(int, ms);
        QCOMPARE(intervaloOcioso(minutos), ms);
    }

    // Idle at 10:20 with 5 idle minutes: the stop began at 10:15, at the last activity.
    void idleStopStartsAtTheLastActivity()
    {
        const QDateTime agora(QDate(2026, 12, 17), QTime(10, 20, 0));
        QCOMPARE(inicioDaParadaOciosa(agora, intervaloOcioso(5)),
            QDateTime(QDate(2026, 12, 17), QTime(10, 15, 0)));
        QCOMPARE(inicioDaParadaOciosa(QDateTime(QDate(2026, 12, 17), QTime(0, 0, 10)), 30000),
            QDateTime(QDate(2026, 12, 16), QTime(23, 59, 40)));
    }

    void cronometro_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("just stopped") << qint64(0) << "00:00:00";
        QTest::newRow("seconds") << qint64(59) << "00:00:59";
        QTest::newRow("an hour, a minute, a second") << qint64(3661) << "01:01:01";
        QTest::newRow("past a day the hours go on") << qint64(26 * 3600) << "26:00:00";
        QTest::newRow("a start ahead of the clock") << qint64(-5) << "00:00:00";
    }
    void cronometro()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        QCOMPARE(cronometroParada(segundos), texto);
    }

    void closing_data()
    {
        QTest::addColumn<double>("categoria");
        QTest::addColumn<double>("motivo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("nothing chosen") << 0.0 << 0.0 << true;
        QTest::newRow("a category only") << 3.0 << 0.0 << true;
        QTest::newRow("both") << 3.0 << 301.0 << false;
    }
    void closing()
    {
        QFETCH(double, categoria);
        QFETCH(double, motivo);
        QFETCH(bool, recusa);
        const std::optional<QString> texto = recusaFechamentoParada(categoria, motivo);
        QCOMPARE(texto.has_value(), recusa);
        if (texto)
            QCOMPARE(*texto, QString("ATENÇÃO! É obrigatório informar o motivo da parada!"));
    }
};

QTEST_APPLESS_MAIN(TestRegrasParadas)
#include "tst_regras_paradas.moc"
