// The label audit's pure side: the numbers read from the bytes a printer received, and the
// faults between boxes and labels.

#include "labels/ConfereEtiquetas.h"
#include "labels/EtiquetasRecebidas.h"

#include <QTest>

namespace {

// Takes the numbers before the copy count, unlike the aggregate it fills, so that most rows can
// give just an origin and its numbers. The defaults stand for one printed copy that is not exempt.
EtiquetaRecebida etiqueta(
    const QString &origem, const QStringList &numeros, int copias = 1, bool isento = false)
{
    return { origem, copias, numeros, isento };
}

// The three flags fixed to true describe the ordinary box: registered in the period, of a product
// that prints a label, and of the terminal under audit. Rows that need one of them false build the
// CaixaConferida themselves, where the order of the flags matters, as all are plain bools.
CaixaConferida caixa(
    const QString &numero, bool pendente = false, int segundasVias = 0, int layouts = 1)
{
    return { numero, true, true, true, pendente, segundasVias, layouts };
}

} // namespace

// Two pure steps are tested apart: etiquetasRecebidas turns raw printer bytes into labels, and
// falhasEtiquetas compares labels with boxes and returns the faults as texts. Each data-driven
// slot reads the rows of the _data slot of the same name. No database or printer takes part, so
// the fault texts are compared whole, order included.
class TestLabelAuditRules : public QObject
{
    Q_OBJECT

private slots:
    // The two expected lists run in parallel, one entry per label. An empty string means a label
    // that carries no digits, while an empty list means that the bytes held no label.
    void numerosLidos_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("numeros"); // per label, joined by spaces
        QTest::addColumn<QList<int>>("copias");

        // Only field data counts: the digits of ^FO and ^A0N are left out, and the leading zeros
        // of the number are kept.
        QTest::newRow("box number field alone")
            << QByteArray("^XA^FO1,1^A0N,40,38^FD000000123001^FS^XZ")
            << QStringList { "000000123001" } << QList<int> { 1 };
        QTest::newRow("among words, run bounded by letters and spaces")
            << QByteArray("^XA^FDCAIXA N 000000123001 PECAS 10^FS^XZ")
            << QStringList { "000000123001 10" } << QList<int> { 1 };
        // The bar code embeds the box number in 30 digits: one run, not the box's.
        QTest::newRow("code 128 data, subset codes dropped")
            << QByteArray("^XA^BY2^BCN,110,Y,N,N^FD>;001011000000123001012345181226^FS"
                          "^BCN,90^FD>;000000123001^FS^XZ")
            << QStringList { "001011000000123001012345181226 000000123001" } << QList<int> { 1 };
        // ">5" switches subset inside the data; its digit is no data digit.
        QTest::newRow("invocation code with a digit") << QByteArray("^XA^BCN^FD>:AB>51234^FS^XZ")
                                                      << QStringList { "1234" } << QList<int> { 1 };
        // The same ">5" as in the row above, but with no ^BC before the field, so the 5 stays and
        // the run is 5123 instead of 123.
        QTest::newRow("outside a bar code, > is text")
            << QByteArray("^XA^FD>5123^FS^XZ") << QStringList { "5123" } << QList<int> { 1 };
        // Any character that is not a digit ends a run. The date gives 18, 12 and 2026, but 12 was
        // already read from the weight 12.345, so it is not listed again.
        QTest::newRow("weights and dates split into their runs")
            << QByteArray("^XA^FD12.345^FS^FD18/12/2026^FS^XZ") << QStringList { "12 345 18 2026" }
            << QList<int> { 1 };
        QTest::newRow("repeated number kept once")
            << QByteArray("^XA^FD000000123001^FS^FD000000123001^FS^XZ")
            << QStringList { "000000123001" } << QList<int> { 1 };
        // Each ^XA to ^XZ is a label of its own, in the order received. Its copies are the first
        // parameter of ^PQ; the others, as in ^PQ1,0,1,Y, do not add to the count.
        QTest::newRow("two formats in one job, with quantities")
            << QByteArray("^XA^FD111^FS^PQ1,0,1,Y^XZ\r\n^XA^FD222^FS^PQ3^XZ")
            << QStringList { "111", "222" } << QList<int> { 1, 3 };
        // A register layout's print file: one line per register.
        QTest::newRow("register lines")
            << QByteArray("^XA^CI27^PW800\r\n^FO170,482^A0N,40,38^FD000000123001^FS\r\n"
                          "^PQ1,0,1,Y^XZ\r\n")
            << QStringList { "000000123001" } << QList<int> { 1 };
        QTest::newRow("lower-case commands")
            << QByteArray("^xa^fd42^fs^pq2^xz") << QStringList { "42" } << QList<int> { 2 };
        // None of these formats has an ^FD field, and that is what keeps them out: the digits of
        // the graphic and the ^FS after ^ID do not make a label.
        QTest::newRow("graphics, status and settings are no labels")
            << QByteArray("~DGR:LOGO.GRF,00004,002,0123ABCD~HS^XA^JUS^XZ^XA^IDR:*.GRF^FS^XZ")
            << QStringList {} << QList<int> {};
        // A field makes the format a label even when no number can be read from it, so that the
        // audit can still report it as belonging to no box.
        QTest::newRow("field without digits")
            << QByteArray("^XA^FDSEM NUMERO^FS^XZ") << QStringList { "" } << QList<int> { 1 };
        // A job cut off before its ^XZ may still have put out a label, so the open format counts
        // with its default of one copy.
        QTest::newRow("unterminated format still read")
            << QByteArray("^XA^FD777^FS") << QStringList { "777" } << QList<int> { 1 };
    }

    void numerosLidos()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, numeros);
        QFETCH(QList<int>, copias);
        const QList<EtiquetaRecebida> lidas = etiquetasRecebidas(bytes, "job-000001.zpl");
        QStringList lidosNumeros;
        QList<int> lidasCopias;
        for (const EtiquetaRecebida &e : lidas) {
            // Joining keeps the order and any repetition of the runs visible in the comparison.
            lidosNumeros << e.numeros.join(u' ');
            lidasCopias << e.copias;
        }
        QCOMPARE(lidosNumeros, numeros);
        QCOMPARE(lidasCopias, copias);
        // The rows without labels leave nothing for first() to return. Labels are counted from 1
        // within the job, and the fault texts start with this origin.
        if (!lidas.isEmpty())
            QCOMPARE(lidas.first().origem, QString("job-000001.zpl, etiqueta 1"));
    }

    void isentoLido_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isento");
        QTest::newRow("field ISENTO") << QByteArray("^XA^FDISENTO^FS^XZ") << true;
        // The word is found in any letter case and beside other words, but it must stand whole:
        // ISENTOS in the next row does not count.
        QTest::newRow("among words") << QByteArray("^XA^FDCaixa: isento^FS^XZ") << true;
        QTest::newRow("part of a word") << QByteArray("^XA^FDISENTOS^FS^XZ") << false;
        // ^FX is a comment that is not printed. The field with "1" is there so that the format
        // still counts as a label and the size check holds.
        QTest::newRow("a command's text, not a field")
            << QByteArray("^XA^FXISENTO^FD1^FS^XZ") << false;
    }

    void isentoLido()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isento);
        const QList<EtiquetaRecebida> lidas = etiquetasRecebidas(bytes, "f");
        // QCOMPARE leaves the function when it fails, so first() is reached only with exactly one
        // label.
        QCOMPARE(lidas.size(), 1);
        QCOMPARE(lidas.first().isento, isento);
    }

    void falhas_data()
    {
        QTest::addColumn<QList<CaixaConferida>>("caixas");
        QTest::addColumn<QList<EtiquetaRecebida>>("etiquetas");
        // The order is part of the expectation: faults of labels come first, then those of boxes,
        // as the row with the number inside a longer run shows.
        QTest::addColumn<QStringList>("falhas");

        const QString a = "000000123001";
        const QString b = "000000123002";
        // One number that matches a box is enough, wherever it stands in the label. The "10"
        // beside it matches nothing and raises no fault.
        QTest::newRow("each box its label")
            << QList { caixa(a), caixa(b) }
            << QList { etiqueta("j1", { a, "10" }), etiqueta("j2", { "10", b }) } << QStringList {};
        QTest::newRow("box without label")
            << QList { caixa(a), caixa(b) } << QList { etiqueta("j1", { a }) }
            << QStringList { "Caixa 000000123002: registrada sem etiqueta recebida e sem "
                             "pendência." };
        // A pending box may lack its label, and in the next row it may also have one: pending
        // excuses the absence without forbidding the print.
        QTest::newRow("pending box without label")
            << QList { caixa(a, true) } << QList<EtiquetaRecebida> {} << QStringList {};
        QTest::newRow("sent, not confirmed: label out and still pending")
            << QList { caixa(a, true) } << QList { etiqueta("j1", { a }) } << QStringList {};
        // The box inside a longer number (its bar code) is not its label.
        QTest::newRow("number only inside a longer run")
            << QList { caixa(a) } << QList { etiqueta("j1", { "001011" + a + "012345181226" }) }
            << QStringList { "j1: etiqueta sem caixa registrada (números: "
                             "001011000000123001012345181226).",
                   "Caixa 000000123001: registrada sem etiqueta recebida e sem pendência." };
        QTest::newRow("label of no box")
            << QList<CaixaConferida> {} << QList { etiqueta("j1", { "999", "10" }) }
            << QStringList { "j1: etiqueta sem caixa registrada "
                             "(números: 999, 10)." };
        QTest::newRow("label with no number at all")
            << QList<CaixaConferida> {} << QList { etiqueta("j1", {}) }
            << QStringList { "j1: etiqueta sem caixa registrada (números: nenhum)." };
        // The labels allowed are the recorded copies times the layouts, where the copies are the
        // original, if registered in the period, plus the second copies. Here that is (1 + 0) x 1
        // = 1, and two labels came out.
        QTest::newRow("printed twice")
            << QList { caixa(a) } << QList { etiqueta("j1", { a }), etiqueta("j2", { a }) }
            << QStringList { "Caixa 000000123001: 2 etiquetas "
                             "recebidas para 1 via(s) registrada(s) "
                             "(2ª via ou reimpressão)." };
        // The sum runs over copies, not over list entries: a single label with quantity 2 exceeds
        // the limit of 1 just as two jobs do.
        QTest::newRow("quantity of two counts twice")
            << QList { caixa(a) } << QList { etiqueta("j1", { a }, 2) }
            << QStringList { "Caixa 000000123001: 2 etiquetas recebidas para 1 via(s) "
                             "registrada(s) (2ª via ou reimpressão)." };
        QTest::newRow("primary and secondary layout")
            << QList { caixa(a, false, 0, 2) }
            << QList { etiqueta("j1", { a }), etiqueta("j2", { a }) } << QStringList {};
        // The limit is (1 + 1) x 2 = 4 and three labels arrived. Fewer than the limit is no fault
        // as long as at least one came out.
        QTest::newRow("two layouts and a second copy allow four labels")
            << QList { caixa(a, false, 1, 2) }
            << QList { etiqueta("j1", { a }), etiqueta("j2", { a }), etiqueta("j3", { a }) }
            << QStringList {};
        // Neither box is reported as lacking a label, in upper or lower case, and the exempt label
        // is not reported as lacking a box.
        QTest::newRow("box numbered ISENTO is left out")
            << QList { caixa("ISENTO"), caixa("isento") } << QList { etiqueta("j1", {}, 1, true) }
            << QStringList {};
        QTest::newRow("second copy recorded")
            << QList { caixa(a, false, 1) }
            << QList { etiqueta("j1", { a }), etiqueta("j2", { a }) } << QStringList {};
        // A box of before the period copied in it: one label for its one copy.
        QTest::newRow("older box, its copy in the period")
            << QList { CaixaConferida { a, false, true, true, false, 1, 1 } }
            << QList { etiqueta("j1", { a }) } << QStringList {};
        // The original belongs to an earlier period and no second copy is recorded, so the limit
        // is 0 x 1 = 0. The box is still known, so the label is reported as one too many and not
        // as a label of no box.
        QTest::newRow("older box printed again without record")
            << QList { CaixaConferida { a, false, true, true, false, 0, 1 } }
            << QList { etiqueta("j1", { a }) }
            << QStringList { "Caixa 000000123001: 1 etiquetas recebidas para 0 via(s) "
                             "registrada(s) (2ª via ou reimpressão)." };
        // With the terminal flag false the box is not counted, so two labels for one copy pass. It
        // must stay in the list all the same, or both labels would be reported as having no box.
        QTest::newRow("another terminal's box: its label is a box's, not looked at")
            << QList { CaixaConferida { a, true, true, false, false, 0, 1 } }
            << QList { etiqueta("j1", { a }), etiqueta("j2", { a }) } << QStringList {};
        // Its product prints no label: none is due, and one that came out is no copy of it.
        QTest::newRow("unlabelled box without label")
            << QList { CaixaConferida { a, true, false, true, false, 0, 1 } }
            << QList<EtiquetaRecebida> {} << QStringList {};
        // A product that prints no label brings the due copies to 0 even for a box registered in
        // the period, so a single label is already too many.
        QTest::newRow("unlabelled box printed")
            << QList { CaixaConferida { a, true, false, true, false, 0, 1 } }
            << QList { etiqueta("j1", { a }) }
            << QStringList { "Caixa 000000123001: 1 etiquetas recebidas para 0 via(s) "
                             "registrada(s) (2ª via ou reimpressão)." };
        QTest::newRow("pallet label ISENTO")
            << QList<CaixaConferida> {} << QList { etiqueta("j1", {}, 1, true) } << QStringList {};
    }

    void falhas()
    {
        QFETCH(QList<CaixaConferida>, caixas);
        QFETCH(QList<EtiquetaRecebida>, etiquetas);
        QFETCH(QStringList, falhas);
        // The cancelled boxes and the pallets stay empty here; canceladasEPallets covers them.
        DadosConferencia dados;
        dados.caixas = caixas;
        dados.etiquetas = etiquetas;
        QCOMPARE(falhasEtiquetas(dados), falhas);
    }

    // Cancelled boxes and pallets come from the database by the numbers the labels carry.
    void canceladasEPallets()
    {
        DadosConferencia dados;
        // The key is the number as the label prints it, zeros included, and the value is the
        // reason quoted in the fault text.
        dados.canceladas.insert("000000123005", "04-Falha na impressão");
        // Pallets are held without leading zeros, while a label may print them padded, so both
        // forms have to match.
        dados.pallets.insert("17");
        // j2 carries the pallet number in both forms and j3 only padded to twelve digits; neither
        // is a fault. j4 shows that the whole number must match, since 170 merely begins with 17.
        dados.etiquetas
            = { etiqueta("j1", { "000000123005", "10" }), etiqueta("j2", { "17", "000000000017" }),
                  etiqueta("j3", { "000000000017" }), etiqueta("j4", { "0", "170" }) };
        QCOMPARE(falhasEtiquetas(dados),
            QStringList({ "j1: etiqueta da caixa 000000123005, que foi cancelada (04-Falha na "
                          "impressão).",
                "j4: etiqueta sem caixa registrada (números: 0, 170)." }));
    }

    void semZeros_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("padded") << "000000000017"
                                << "17";
        // The last zero is kept, so a number made up of zeros becomes "0" and not an empty text.
        QTest::newRow("zero") << "000"
                              << "0";
        QTest::newRow("none") << "17"
                              << "17";
    }

    void semZeros()
    {
        QFETCH(QString, numero);
        QFETCH(QString, esperado);
        QCOMPARE(semZerosAEsquerda(numero), esperado);
    }
};

// The class is declared in this .cpp, so the moc output included below has to come after it.
QTEST_GUILESS_MAIN(TestLabelAuditRules)
#include "tst_label_audit_rules.moc"
