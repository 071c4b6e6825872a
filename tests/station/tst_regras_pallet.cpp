// The pallet rules: the panel's figures, the warehouse of a new pallet and what becomes of the
// previous pallet while the open one is empty.

#include "station/RegrasPallet.h"

#include <QTest>

// Covers three separate decisions about pallets: how a quantity is written for its unit, which of
// three sources gives the warehouse, and whether the previous pallet is ignored, offered or taken
// back. Each has its own table, and the functions under test receive plain values only. The
// outcome enum is registered with Qt's type system because the last table stores it in a column.
// The slots keep nothing between rows, so rows can be added freely.
Q_DECLARE_METATYPE(PalletAnterior)

class TestRegrasPallet : public QObject
{
    Q_OBJECT

private slots:
    // The unit only decides between counting boxes and weighing. Cx and C are written as whole
    // numbers; Kg, and a missing unit, get three decimals with grouped thousands.
    void quantidades_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("texto");
        QTest::newRow("boxes") << "Cx" << 40.0 << "40";
        QTest::newRow("boxes, as stored") << "C" << 3.0 << "3";
        QTest::newRow("kilograms") << "Kg" << 1234.5 << "1,234.500";
        // The quantity may be negative, and the sign is kept instead of being cut to zero.
        QTest::newRow("kilograms past the programme") << "Kg" << -12.25 << "-12.250";
        QTest::newRow("no unit counts weight") << "" << 0.0 << "0.000";
    }
    void quantidades()
    {
        QFETCH(QString, unidade);
        QFETCH(double, quantidade);
        QFETCH(QString, texto);
        QCOMPARE(formataQuantidadePallet(quantidade, palletEmCaixas(unidade)), texto);
    }

    // The sources are tried in order: the process if processes are in use, then the line, then the
    // item, which is 11 in these rows. A value of 0 counts as no warehouse, just like a null one,
    // so it passes the choice on.
    void almoxarifado_data()
    {
        QTest::addColumn<bool>("comProcesso");
        QTest::addColumn<QVariant>("processo");
        QTest::addColumn<QVariant>("linha");
        QTest::addColumn<QVariant>("esperado");
        const QVariant nulo;
        QTest::newRow("the process's") << true << QVariant(7) << QVariant(10) << QVariant(7);
        QTest::newRow("a process without one: the line's")
            << true << QVariant(0) << QVariant(10) << QVariant(10);
        // The process holds a valid 7, but with processes off it must not be read.
        QTest::newRow("no processes: the line's")
            << false << QVariant(7) << QVariant(10) << QVariant(10);
        QTest::newRow("a line without one: the item's") << false << nulo << nulo << QVariant(11);
    }
    void almoxarifado()
    {
        QFETCH(bool, comProcesso);
        QFETCH(QVariant, processo);
        QFETCH(QVariant, linha);
        QFETCH(QVariant, esperado);
        QCOMPARE(almoxarifadoPallet(comProcesso, processo, linha, QVariant(11)), esperado);
    }

    // The previous pallet matters only if it exists and the open one is still empty. It is then
    // offered, unless a reversal left it below the 40 planned and the caller may take it back.
    void anterior_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<double>("produzidoAnterior");
        QTest::addColumn<double>("produzidoAtual");
        QTest::addColumn<bool>("estorno");
        QTest::addColumn<bool>("podeRetomar");
        QTest::addColumn<PalletAnterior>("esperado");
        QTest::newRow("none") << false << 0.0 << 0.0 << false << true << PalletAnterior::Nenhum;
        QTest::newRow("open pallet holds boxes")
            << true << 40.0 << 1.0 << false << true << PalletAnterior::Nenhum;
        QTest::newRow("empty open pallet: offered")
            << true << 40.0 << 0.0 << false << true << PalletAnterior::Oferece;
        QTest::newRow("short without a reversal: offered")
            << true << 39.0 << 0.0 << false << true << PalletAnterior::Oferece;
        QTest::newRow("reversal left it short: taken back")
            << true << 39.0 << 0.0 << true << true << PalletAnterior::Retoma;
        // 40 of 40 is not short, so a reversal alone is not enough to take the pallet back; at 39
        // the row above does so.
        QTest::newRow("reversal, still full: offered")
            << true << 40.0 << 0.0 << true << true << PalletAnterior::Oferece;
        QTest::newRow("the refresh never takes it back")
            << true << 39.0 << 0.0 << true << false << PalletAnterior::Oferece;
    }
    void anterior()
    {
        QFETCH(bool, existe);
        QFETCH(double, produzidoAnterior);
        QFETCH(double, produzidoAtual);
        QFETCH(bool, estorno);
        QFETCH(bool, podeRetomar);
        QFETCH(PalletAnterior, esperado);
        QCOMPARE(decidePalletAnterior(
                     { existe, produzidoAnterior, produzidoAtual, 40, estorno, podeRetomar }),
            esperado);
    }
};

QTEST_APPLESS_MAIN(TestRegrasPallet)
#include "tst_regras_pallet.moc"
