// The readings' rules before the database is asked: an internal label read for a box against
// the labels read already and the station's order item, and a pre-label's code cut into its
// product and number.

#include "reading/CodigoPreEtiqueta.h"
#include "reading/EtiquetaInterna.h"

#include <QTest>

namespace {

// The station's order item 100401 of product 1013.
const QString kItem = "0000100401";
// Eight digits, the width the product takes in a label; the zeros are part of the code.
const QString kProduto = "00001013";

// Joins the three parts as given, without padding or checks, so a row can build a malformed code
// on purpose. The normal widths are 10 for the order item, 8 for the product and 4 for the piece,
// 22 in all.
QString interna(const QString &item, const QString &produto, const QString &peca)
{
    return item + produto + peca;
}

const QString kPrimeira = interna(kItem, kProduto, "0001");
const QString kFoiLida = "Etiqueta já Lida!";
const QString kTamanho = "Código de Barras Inválido, deverá possuir 22 posições!";
const QString kDigitos = "Código de Barras Inválido, deverá possuir apenas números!";
// Messages are compared whole, so the space before the exclamation mark counts.
const QString kOutraOrdem = "Etiqueta Lida não pertence a ordem de Produção Selecionada !";

} // namespace

class TestRegrasLeitura : public QObject
{
    Q_OBJECT

private slots:
    // A code read for a box holding `lidas` (codes of product `produtoLidas`): the message that
    // refuses it, or none when the database is asked next.
    void etiquetaLida_data()
    {
        // Column names and types must match the QFETCH calls in etiquetaLida(). An empty mensagem
        // means the code is accepted.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("lidas");
        QTest::addColumn<double>("produtoLidas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("first label of the box") << kPrimeira << QStringList() << 0.0 << QString();
        QTest::newRow("a second piece of the same product")
            << interna(kItem, kProduto, "0002") << QStringList { kPrimeira } << 1013.0 << QString();
        // Item and product both match here, so only the repetition can refuse it.
        QTest::newRow("the same label twice")
            << kPrimeira << QStringList { kPrimeira } << 1013.0 << kFoiLida;
        // Still all digits, so the length alone refuses it.
        QTest::newRow("21 characters") << kPrimeira.left(21) << QStringList() << 0.0 << kTamanho;
        QTest::newRow("23 characters") << kPrimeira + "1" << QStringList() << 0.0 << kTamanho;
        // The letter keeps the code at 22 characters, which gets it past the length rule to the
        // digits rule.
        QTest::newRow("a letter among the digits")
            << interna(kItem, kProduto, "00A1") << QStringList() << 0.0 << kDigitos;
        // "-000100401" is still 10 characters and would convert to a number, so the rule has to
        // look at characters, not at whether the conversion succeeds.
        QTest::newRow("a sign where a digit goes")
            << interna("-000100401", kProduto, "0001") << QStringList() << 0.0 << kDigitos;
        QTest::newRow("a product other than the last label's")
            << interna(kItem, "00001011", "0001") << QStringList { kPrimeira } << 1013.0
            << "Etiqueta pertence ao produto (00001011), diferente do produto da produção!";
        QTest::newRow("the first label of any product: only its order item counts")
            << interna(kItem, "00001011", "0001") << QStringList() << 0.0 << QString();
        // A label is already in the list, but its product is 0, which switches the product
        // comparison off.
        QTest::newRow("labels of no product compare no product")
            << interna(kItem, "00001011", "0001") << QStringList { kPrimeira } << 0.0 << QString();
        // Item 100101 is read while the station works on 100401; the product, 1013, is the right
        // one.
        QTest::newRow("another order item of the same product")
            << interna("0000100101", kProduto, "0001") << QStringList() << 0.0 << kOutraOrdem;
    }
    void etiquetaLida()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, lidas);
        QFETCH(double, produtoLidas);
        QFETCH(QString, mensagem);
        QList<TEtiquetaInterna> lista;
        // Numbers the labels from 1 in reading order. Each takes produtoLidas as its product,
        // whatever the digits of its own code say.
        for (const QString &c : lidas)
            lista.append({ double(lista.size() + 1), produtoLidas, c });
        // An absent refusal becomes the empty string that the accepted rows expect.
        QCOMPARE(recusaEtiquetaLida(codigo, lista, 100401).value_or(QString()), mensagem);
    }

    void decodesAnInternalLabel()
    {
        const std::optional<CodigoEtiquetaInterna> lido = decodificaEtiquetaInterna(kPrimeira);
        // QVERIFY leaves the test on failure, so the dereferences below are reached only with a
        // value.
        QVERIFY(lido);
        QCOMPARE(lido->idItemTabelaPcp, 100401);
        QCOMPARE(lido->codigoProduto, 1013);
        QVERIFY(!decodificaEtiquetaInterna(kPrimeira.left(21)));
        // Index 21 is the last of the 22 characters. The Arabic-Indic three is a digit to Unicode,
        // so a check with QChar::isDigit would let it through; only 0 to 9 may pass.
        QVERIFY(!decodificaEtiquetaInterna(QString(kPrimeira).replace(21, 1, u'٣')));
    }

    // The code cut into product and number, the key of an alphanumeric line, and whether the
    // confirm button is on with the pieces typed.
    void preEtiqueta_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("pecas");
        QTest::addColumn<bool>("confirma");
        // The cut is by position: the first 9 characters are the product and the other 10 the
        // number. The key is 7 characters of the number, skipping its first two: "0000005001"
        // gives "0000500".
        QTest::newRow("product and number") << "0000010110000005001"
                                            << "000001011"
                                            << "0000005001"
                                            << "0000500"
                                            << "10" << true;
        // Distinct characters show which ones the key keeps: from "XXAB12C3D4" the leading "XX"
        // and the final "4" are dropped.
        QTest::newRow("an alphanumeric key in the number part") << "000001011XXAB12C3D4"
                                                                << "000001011"
                                                                << "XXAB12C3D4"
                                                                << "AB12C3D"
                                                                << "10" << true;
        QTest::newRow("no pieces yet") << "0000010110000005001"
                                       << "000001011"
                                       << "0000005001"
                                       << "0000500"
                                       << "" << false;
        // The pieces text is not empty here, so its value has to be checked too.
        QTest::newRow("zero pieces") << "0000010110000005001"
                                     << "000001011"
                                     << "0000005001"
                                     << "0000500"
                                     << "0" << false;
        // Eight characters do not fill the product's nine, so number and key come out empty
        // without an error. With 10 pieces typed, the missing number is what keeps the button off.
        QTest::newRow("a code that ends inside the product: no number") << "00000101"
                                                                        << "00000101"
                                                                        << ""
                                                                        << ""
                                                                        << "10" << false;
        // The cut does not look at the content, so product, number and key still come out; only
        // the confirmation refuses the letters.
        QTest::newRow("a product that is not a number") << "ABCDEFGHI0000005001"
                                                        << "ABCDEFGHI"
                                                        << "0000005001"
                                                        << "0000500"
                                                        << "10" << false;
    }
    void preEtiqueta()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, produto);
        QFETCH(QString, numero);
        QFETCH(QString, chave);
        QFETCH(QString, pecas);
        QFETCH(bool, confirma);
        const CodigoPreEtiqueta corte = cortaPreEtiqueta(codigo);
        QCOMPARE(corte.produto, produto);
        QCOMPARE(corte.numero, numero);
        QCOMPARE(chaveAlfanumerica(corte.numero), chave);
        // Number comes before product in this call; both are strings, so swapping them would still
        // compile.
        QCOMPARE(podeConfirmarPreEtiqueta(corte.numero, corte.produto, pecas), confirma);
    }
};

// Runs without an application object, so tests added here cannot rely on widgets or an event loop.
QTEST_APPLESS_MAIN(TestRegrasLeitura)
#include "tst_regras_leitura.moc"
