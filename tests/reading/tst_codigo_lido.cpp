// The box number cut out of a code read back from a label, by the bar-code layout of the code's
// length: the plant's full box code, the box number alone, codes that end early, layouts
// without a place for the box number, and the noise a reader adds.

#include "reading/CodigoLido.h"

#include <QTest>

Q_DECLARE_METATYPE(LeituraCodigo::Tipo)

namespace {

// The demo plant's layouts: the 30-digit box code (product, box, factory, grams, date) and the
// 12-digit box number with its factory code.
const LayoutCodigoBarras kCodigoCompleto
    = { { "NUMERO_CAIXA", { 7, 9 } }, { "CODIGO_FABRICA", { 16, 3 } } };
const LayoutCodigoBarras kSoNumero
    = { { "NUMERO_CAIXA", { 1, 9 } }, { "CODIGO_FABRICA", { 10, 3 } } };

} // namespace

class TestCodigoLido : public QObject
{
    Q_OBJECT

private slots:
    void numeroDaCaixa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<LayoutCodigoBarras>("layout");
        QTest::addColumn<bool>("imprimeEmpresa");
        QTest::addColumn<LeituraCodigo::Tipo>("tipo");
        QTest::addColumn<QString>("numero");
        const auto caixa = LeituraCodigo::Caixa;
        QTest::newRow("full box code, with the factory")
            << "001012000000123001020000171226" << kCodigoCompleto << true << caixa
            << "000000123001";
        QTest::newRow("full box code, numbers without the factory")
            << "001012000000123001020000171226" << kCodigoCompleto << false << caixa << "000000123";
        QTest::newRow("the box number alone")
            << "000000123001" << kSoNumero << true << caixa << "000000123001";
        QTest::newRow("blanks, NULs and a line end around it")
            << QString("  000000123001\r\n").insert(0, QChar(0)) << kSoNumero << true << caixa
            << "000000123001";
        QTest::newRow("a 10-digit number at 11 with a 2-digit factory")
            << "ABCDEFGHIJ0123456789XYZ1234567"
            << LayoutCodigoBarras { { "NUMERO_CAIXA", { 11, 10 } },
                   { "CODIGO_FABRICA", { 21, 2 } } }
            << true << caixa << "0123456789XY";
        QTest::newRow("a layout without a factory code adds no digits")
            << "000000123001" << LayoutCodigoBarras { { "NUMERO_CAIXA", { 1, 9 } } } << true
            << caixa << "000000123";
        QTest::newRow("garbled characters are cut like digits (the search finds no box)")
            << "00101200A?00123001020000171226" << kCodigoCompleto << true << caixa
            << "00A?00123001";
        QTest::newRow("a code that ends before the box number does")
            << "0010120000001" << kCodigoCompleto << true << LeituraCodigo::Incompleto << QString();
        QTest::newRow("an empty read")
            << "" << kSoNumero << true << LeituraCodigo::Incompleto << QString();
        QTest::newRow("a layout without the box number")
            << "000000123001" << LayoutCodigoBarras { { "CODIGO_FABRICA", { 10, 3 } } } << true
            << LeituraCodigo::Invalido << QString();
        QTest::newRow("a layout with a position before the code")
            << "000000123001" << LayoutCodigoBarras { { "NUMERO_CAIXA", { 0, 9 } } } << true
            << LeituraCodigo::Invalido << QString();
    }
    void numeroDaCaixa()
    {
        QFETCH(QString, codigo);
        QFETCH(LayoutCodigoBarras, layout);
        QFETCH(bool, imprimeEmpresa);
        QFETCH(LeituraCodigo::Tipo, tipo);
        QFETCH(QString, numero);
        const LeituraCodigo leitura = numeroCaixaDoCodigo(codigo, layout, imprimeEmpresa);
        QCOMPARE(leitura.tipo, tipo);
        QCOMPARE(leitura.numeroCaixa, numero);
    }
};

QTEST_APPLESS_MAIN(TestCodigoLido)
#include "tst_codigo_lido.moc"
