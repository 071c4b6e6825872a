// The codes of the product and order label fields, and the product entry's small rules: working
// day, weight limits, pieces preset and range, description size.

#include "station/CodigosEntrada.h"
#include "station/RegrasEntrada.h"

#include <QTest>

// Exercises the decoders of scanned or typed codes and the small calculations of product entry,
// mostly as tables. Qt Test calls a slot ending in _data first and then runs the slot of the same
// name once for each row, so the columns of the one and the fetches of the other must agree in
// name and type. The portioned-code tests start from one valid code and damage a single part of
// it. The internal-label reader is the one object with state, and its tests feed it key by key.
// EntradaPecas is registered here because it travels as a table column.
Q_DECLARE_METATYPE(EntradaPecas)

namespace {

// F, product 1234, gross 12.345, net 11.000, 20 pieces, 15/07/2024: exactly 32 characters.
const QString kPorcionado = QStringLiteral("F"
                                           "00001234"
                                           "012345"
                                           "011000"
                                           "020"
                                           "15072024");

// Returns the valid code with one field overwritten. The position counts from 1, as in a layout
// description, hence the minus 1 for the 0-based string. The replacement covers as many characters
// as the field has, so the length stays 32: position 25 with 8 digits replaces just the date,
// since 1 + 8 + 6 + 6 + 3 = 24 characters come before it.
QString porcionadoCom(qsizetype posicao, const QString &campo)
{
    QString codigo = kPorcionado;
    return codigo.replace(posicao - 1, campo.size(), campo);
}

} // namespace

class TestRegrasEntrada : public QObject
{
    Q_OBJECT

private slots:
    // The weights carry three implied decimals, so 012345 is read as 12.345 and 011000 as 11.
    // Leading zeros of the product and of the pieces are dropped.
    void porcionado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("produto");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<double>("liquido");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<QDate>("data");

        const QDate julho(2024, 7, 15);
        QTest::newRow("32 characters")
            << kPorcionado << true << 1234 << 12.345 << 11.0 << 20 << julho;
        QTest::newRow("blanks around are trimmed") << " \t" + kPorcionado + "  \r\n"
                                                   << true << 1234 << 12.345 << 11.0 << 20 << julho;
        QTest::newRow("characters after the date are ignored")
            << kPorcionado + "X9" << true << 1234 << 12.345 << 11.0 << 20 << julho;
        QTest::newRow("29 February of a leap year") << porcionadoCom(25, "29022024") << true << 1234
                                                    << 12.345 << 11.0 << 20 << QDate(2024, 2, 29);

        // A row must fill the columns in their order, so a refused code gets filler values; the
        // test returns before it fetches them.
        const auto recusado = [](const char *nome, const QString &codigo) {
            QTest::newRow(nome) << codigo << false << 0 << 0.0 << 0.0 << 0 << QDate();
        };
        recusado("31 characters", kPorcionado.chopped(1));
        // With its blank this text has 32 characters, but 31 once trimmed: the length must be
        // counted after trimming.
        recusado("31 characters and a blank", kPorcionado.chopped(1) + ' ');
        recusado("no F", porcionadoCom(1, "G"));
        recusado("letter in the product", porcionadoCom(6, "A"));
        recusado("letter in the gross weight", porcionadoCom(15, "X"));
        recusado("blank in the net weight", porcionadoCom(18, " "));
        // -20 fills the three places and would convert as a number, so the field has to be checked
        // for digits and not merely converted.
        recusado("sign in the pieces", porcionadoCom(22, "-20"));
        // From here to the common-year row the eight places hold digits, so only the calendar can
        // refuse them.
        recusado("31 February", porcionadoCom(25, "31022024"));
        recusado("month 13", porcionadoCom(25, "15132024"));
        recusado("29 February of a common year", porcionadoCom(25, "29022023"));
        recusado("empty", QString());
    }
    void porcionado()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        const auto etiqueta = decodificaPorcionado(codigo);
        QCOMPARE(etiqueta.has_value(), valido);
        // An empty optional must not be dereferenced, so a refused code ends here.
        if (!valido)
            return;
        QFETCH(int, produto);
        QFETCH(double, bruto);
        QFETCH(double, liquido);
        QFETCH(int, pecas);
        QFETCH(QDate, data);
        QCOMPARE(etiqueta->codigoProduto, produto);
        // QCOMPARE compares doubles with a relative tolerance, so the decoded weight need not
        // match the literal to the last bit.
        QCOMPARE(etiqueta->pesoBruto, bruto);
        QCOMPARE(etiqueta->pesoLiquido, liquido);
        QCOMPARE(etiqueta->quantidadePeca, pecas);
        QCOMPARE(etiqueta->dataProducao, data);
    }

    // What the product field names: a portioned-product bar code its product, written as an
    // integer; any other text itself.
    void produtoDaEntrada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("codigoProduto");
        QTest::addColumn<bool>("porcionado");

        QTest::newRow("a product code, trimmed") << " 1011 " << true << "1011" << false;
        QTest::newRow("a portioned-product bar code")
            << " " + kPorcionado << true << "1234" << true;
        QTest::newRow("empty") << QString() << true << QString() << false;
        // The leading F commits the text to being a bar code: with 31 characters it is refused,
        // and does not fall back to being a product code.
        QTest::newRow("a malformed portioned-product bar code")
            << kPorcionado.chopped(1) << false << QString() << false;
    }
    void produtoDaEntrada()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, codigoProduto);
        QFETCH(bool, porcionado);
        const std::optional<ProdutoDaEntrada> entrada = interpretaEntrada(texto);
        QCOMPARE(entrada.has_value(), aceito);
        if (!aceito)
            return;
        // The text keeps the whole trimmed entry, also for a bar code, where the product is only
        // the 1234 taken out of it.
        QCOMPARE(entrada->texto, texto.trimmed());
        QCOMPARE(entrada->codigoProduto, codigoProduto);
        QCOMPARE(entrada->porcionado.has_value(), porcionado);
    }

    // Only the first character after the blanks decides, and it must be a capital F. Length and
    // digits are left to the decoder, so that a damaged code is reported as refused instead of
    // being looked up as a product.
    void marcadorPorcionado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("porcionado");

        QTest::newRow("a full code") << kPorcionado << true;
        QTest::newRow("a short code still counts, to be refused") << QStringLiteral("F12") << true;
        QTest::newRow("after blanks") << QStringLiteral("  F1") << true;
        QTest::newRow("lower case") << QStringLiteral("f00001234") << false;
        QTest::newRow("a product code") << QStringLiteral("1011") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void marcadorPorcionado()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, porcionado);
        QCOMPARE(ehCodigoPorcionado(codigo), porcionado);
    }

    // The label is 10 digits, 8 of product and 4 more, 22 together. The product is read from
    // places 11 to 18, so 00001011 gives 1011.
    void etiquetaInterna_data()
    {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qlonglong>("produto");

        const QString antes = QStringLiteral("1234567890");
        const QString depois = QStringLiteral("5678");
        QTest::newRow("22 digits") << antes + "00001011" + depois << true << 1011LL;
        QTest::newRow("8-digit product") << antes + "87654321" + depois << true << 87654321LL;
        QTest::newRow("21 digits") << antes + "0001011" + depois << false << 0LL;
        QTest::newRow("23 digits") << antes + "000001011" + depois << false << 0LL;
        QTest::newRow("a letter") << antes + "0000101A" + depois << false << 0LL;
        // The blank keeps the length at 22, so the digit check alone has to refuse it, as with the
        // letter above.
        QTest::newRow("a blank after 21 digits") << antes + "0001011 " + depois << false << 0LL;
        // U+0661 is the Arabic-Indic digit one. QChar::isDigit accepts it, so the rule has to test
        // for 0 to 9 itself.
        QTest::newRow("a digit of another script")
            << antes + "0000101" + QChar(0x0661) + depois << false << 0LL;
        QTest::newRow("empty") << QString() << false << 0LL;
    }
    void etiquetaInterna()
    {
        QFETCH(QString, digitos);
        QFETCH(bool, valido);
        QFETCH(qlonglong, produto);
        const auto lido = produtoDaEtiquetaInterna(digitos);
        QCOMPARE(lido.has_value(), valido);
        if (valido)
            QCOMPARE(*lido, produto);
    }

    // After a capital OP the next nine characters are the order and the rest is the product:
    // OP0000123451011 splits into OP, 000012345 and 1011. Without that prefix the whole text is
    // the order and no product is given.
    void etiquetaOrdem_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("produto");

        QTest::newRow("order and product") << QStringLiteral("OP0000123451011") << "OP"
                                           << "000012345"
                                           << "1011";
        QTest::newRow("trimmed first") << QStringLiteral("  OP0000123451011 \n") << "OP"
                                       << "000012345"
                                       << "1011";
        QTest::newRow("order without product") << QStringLiteral("OP000012345") << "OP"
                                               << "000012345"
                                               << "";
        // Fewer than nine characters after OP are accepted, and what there is becomes the order.
        QTest::newRow("short order label") << QStringLiteral("OP123") << "OP"
                                           << "123"
                                           << "";
        // The type is just the first two characters, here 12, even when they do not mark an order
        // label; a caller must compare it with OP before relying on it.
        QTest::newRow("the order id alone") << QStringLiteral("12345") << "12"
                                            << "12345"
                                            << "";
        QTest::newRow("lower-case op is an order id") << QStringLiteral("op0000123451011") << "op"
                                                      << "op0000123451011"
                                                      << "";
        QTest::newRow("empty") << QStringLiteral("   ") << ""
                               << ""
                               << "";
    }
    void etiquetaOrdem()
    {
        QFETCH(QString, texto);
        const EtiquetaOrdem e = decodificaEtiquetaOrdem(texto);
        // QTEST compares with the named column of the current row, so the expected values need no
        // fetch of their own.
        QTEST(e.tipo, "tipo");
        QTEST(e.idTabelaPcp, "ordem");
        QTEST(e.codigoProduto, "produto");
    }

    // The expected columns give the reader's state after the last key. An = before any digit opens
    // a frame and & closes it. Once a frame has been used, digits outside it are dropped; if none
    // was opened, digits count wherever they come.
    void leituraEtiquetaInterna_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<bool>("emQuadro");
        QTest::addColumn<bool>("quadroUtilizado");
        QTest::addColumn<bool>("completa");

        const QString etiqueta = QStringLiteral("1234567890000010115678");
        QTest::newRow("framed") << "=" + etiqueta + "&" << etiqueta << false << true << true;
        QTest::newRow("without the opening =, every digit counts")
            << etiqueta + "&" << etiqueta << false << false << true;
        QTest::newRow("only the digits inside the frame")
            << "=" + etiqueta + "&99" << etiqueta << false << true << true;
        // No & arrives here, yet the reading is complete: completion depends on having 22 digits,
        // not on the frame being closed.
        QTest::newRow("other characters are ignored")
            << "ab=" + etiqueta.left(11) + "x-" + etiqueta.mid(11) << etiqueta << true << true
            << true;
        QTest::newRow("frame still open")
            << QStringLiteral("=123") << "123" << true << true << false;
        // The & closes the frame while it is still empty, so 123 falls outside it and nothing is
        // kept.
        QTest::newRow("& before the digits")
            << QStringLiteral("=&123") << "" << false << true << false;
        // With 12 already read the = is ignored, and the & then has no frame to close, so the
        // digits on both sides join into 1234567.
        QTest::newRow("= after digits starts no frame")
            << QStringLiteral("12=345&67") << "1234567" << false << false << false;
        // The second = comes after digits and opens nothing. As a frame was already used, 456 is
        // dropped and 123 stays.
        QTest::newRow("a second frame after digits is not one")
            << QStringLiteral("=123&=456&") << "123" << false << true << false;
        QTest::newRow("21 digits")
            << "=" + etiqueta.chopped(1) + "&" << etiqueta.chopped(1) << false << true << false;
        // Digits past the 22nd are kept, not cut off, so an overlong reading shows as incomplete
        // instead of passing as a valid label.
        QTest::newRow("23 digits") << etiqueta + "9" << etiqueta + "9" << false << false << false;
    }
    void leituraEtiquetaInterna()
    {
        QFETCH(QString, teclas);
        LeituraEtiquetaInterna leitura;
        // A range loop over a non-const QString may detach it and copy its data; as_const prevents
        // that.
        for (const QChar c : std::as_const(teclas))
            leitura.tecla(c);
        QTEST(leitura.digitos(), "digitos");
        QTEST(leitura.emQuadro(), "emQuadro");
        QTEST(leitura.quadroUtilizado(), "quadroUtilizado");
        QTEST(leitura.completa(), "completa");
    }

    // Clearing has to reset the frame as well as the digits. The first keys leave a frame open
    // with 12 in it; if that frame survived, the later & would close it and 34 would be dropped as
    // lying outside.
    void limpaEsqueceOQuadro()
    {
        LeituraEtiquetaInterna leitura;
        for (const QChar c : QStringLiteral("=12"))
            leitura.tecla(c);
        leitura.limpa();
        QVERIFY(leitura.digitos().isEmpty());
        QVERIFY(!leitura.emQuadro());
        QVERIFY(!leitura.quadroUtilizado());
        for (const QChar c : QStringLiteral("&34"))
            leitura.tecla(c);
        QCOMPARE(leitura.digitos(), QStringLiteral("34"));
    }

    // A moment before the day-start hour belongs to the previous date. At 03:10 with a start of
    // 05:00 the working day is still the 14th, and from 05:00 on it is the 15th.
    void dataDeTrabalho_data()
    {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<QString>("horaInicioDia");
        QTest::addColumn<QDate>("data");

        const QDate dia(2024, 7, 15);
        const QDate vespera(2024, 7, 14);
        const auto as = [&dia](int h, int m, int s = 0) { return QDateTime(dia, QTime(h, m, s)); };
        QTest::newRow("before the day-start hour") << as(3, 10) << "05:00" << vespera;
        QTest::newRow("at the day-start hour") << as(5, 0) << "05:00" << dia;
        // 04:59:59 counts as 04:59. Rounding it to the nearest minute would reach 05:00 and move
        // the box to the next day.
        QTest::newRow("seconds do not count") << as(4, 59, 59) << "05:00" << vespera;
        QTest::newRow("late in the day") << as(23, 59) << "05:00" << dia;
        QTest::newRow("no day-start hour") << as(0, 10) << "" << dia;
        QTest::newRow("day-start at midnight") << as(0, 0) << "00:00" << dia;
        // The step back is a calendar one, so it also crosses the month and the year.
        QTest::newRow("new year's night")
            << QDateTime(QDate(2025, 1, 1), QTime(3, 0)) << "05:00" << QDate(2024, 12, 31);
    }
    void dataDeTrabalho()
    {
        QFETCH(QDateTime, agora);
        QFETCH(QString, horaInicioDia);
        // Inside the class the plain name finds the test slot first, so the leading :: is needed
        // to reach the function under test. The other calls written this way have the same reason.
        QTEST(::dataDeTrabalho(agora, horaInicioDia), "data");
    }

    // The inputs list the minimum before the maximum, but the expected values list the maximum
    // first; take care with the order when adding a row. A gross weight of 20 gives 34 and 14 by
    // default, or the closer 38 and 18 for tendal.
    void limitesPeso_data()
    {
        QTest::addColumn<bool>("tendal");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<double>("minimoItem");
        QTest::addColumn<double>("maximoItem");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("minimo");

        QTest::newRow("no item limits") << false << 20.0 << 0.0 << 0.0 << 34.0 << 14.0;
        QTest::newRow("tendal") << true << 20.0 << 0.0 << 0.0 << 38.0 << 18.0;
        QTest::newRow("the item's limits") << false << 20.0 << 15.0 << 25.0 << 25.0 << 15.0;
        // An item limit replaces the default on its own side only: the maximum becomes 25 while
        // the minimum stays at the calculated 14.
        QTest::newRow("only a maximum on the item") << false << 20.0 << 0.0 << 25.0 << 25.0 << 14.0;
        QTest::newRow("negative item limits count as none")
            << false << 20.0 << -1.0 << -1.0 << 34.0 << 14.0;
        QTest::newRow("tendal ignores the item") << true << 20.0 << 15.0 << 25.0 << 38.0 << 18.0;
        QTest::newRow("no gross weight") << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void limitesPeso()
    {
        QFETCH(bool, tendal);
        QFETCH(double, bruto);
        QFETCH(double, minimoItem);
        QFETCH(double, maximoItem);
        const LimitesPeso l = ::limitesPeso(tendal, bruto, minimoItem, maximoItem);
        QTEST(l.maximo, "maximo");
        QTEST(l.minimo, "minimo");
    }

    // Several sources may set the first piece count, and the rows fix which one wins. Most cases
    // copy an earlier one and change what matters, so a different result comes from that change.
    // Altering a base case therefore alters the cases copied from it.
    void pecasIniciais_data()
    {
        QTest::addColumn<EntradaPecas>("entrada");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<bool>("somenteLeitura");

        EntradaPecas livre; // a line that asks for pieces, 8 to 12 of a box of 10
        livre.informarQuantidadePecas = true;
        livre.quantidadeEmbalagem = 10;
        livre.minimo = 8;
        livre.maximo = 12;

        // Three sources are switched on together so that the next rows can remove them one by one
        // and show which comes next: 1 for internal labels, 20 for the portioned code, 0 for the
        // slaughter lot.
        EntradaPecas tudo = livre;
        tudo.exigeEtiquetaInterna = true;
        tudo.pecasPorcionado = 20;
        tudo.loteAbateComPainel = true;
        QTest::newRow("internal labels first") << tudo << 1 << true;

        EntradaPecas porcionado = tudo;
        porcionado.exigeEtiquetaInterna = false;
        QTest::newRow("then the portioned code's pieces") << porcionado << 20 << true;

        EntradaPecas zero = porcionado;
        zero.pecasPorcionado = 0;
        QTest::newRow("a portioned code of 0 pieces") << zero << 0 << true;

        // Resetting the optional means there is no portioned code, which differs from the code
        // with 0 pieces above. Both rows give 0, but from different sources.
        EntradaPecas lote = porcionado;
        lote.pecasPorcionado.reset();
        QTest::newRow("then the printed slaughter lot") << lote << 0 << true;

        EntradaPecas naoPergunta = livre;
        naoPergunta.informarQuantidadePecas = false;
        QTest::newRow("line does not ask for pieces") << naoPergunta << 1 << true;

        QTest::newRow("a range: the packaging quantity") << livre << 10 << false;

        // Equal limits leave one possible count, so 6 is proposed in place of the packaging
        // quantity of 10. The field stays editable.
        EntradaPecas igual = livre;
        igual.minimo = igual.maximo = 6;
        QTest::newRow("equal limits: their value") << igual << 6 << false;

        EntradaPecas semLimites = livre;
        semLimites.minimo = semLimites.maximo = 0;
        QTest::newRow("limits of 0: the packaging quantity") << semLimites << 10 << false;

        EntradaPecas soMaximo = livre;
        soMaximo.minimo = 0;
        QTest::newRow("only a maximum: the packaging quantity") << soMaximo << 10 << false;

        // Equal limits are used only when positive; otherwise -2 would be proposed as a count.
        EntradaPecas negativos = livre;
        negativos.minimo = negativos.maximo = -2;
        QTest::newRow("equal negative limits: the packaging quantity") << negativos << 10 << false;

        // Built on the equal limits, so without the tendal flag this case would give 20 from the
        // portioned code, or 6 from the limits. Tendal passes over both and the slaughter lot, and
        // leaves 10 editable.
        EntradaPecas tendal = igual;
        tendal.tendal = true;
        tendal.pecasPorcionado = 20;
        tendal.loteAbateComPainel = true;
        QTest::newRow("tendal: the packaging quantity, whatever else") << tendal << 10 << false;

        // Internal labels still set 1 under tendal, but the field is not locked, unlike in the
        // first row.
        EntradaPecas tendalEtiquetas = tendal;
        tendalEtiquetas.exigeEtiquetaInterna = true;
        QTest::newRow("tendal with internal labels") << tendalEtiquetas << 1 << false;

        // The line's refusal to ask for pieces comes before the packaging quantity even for
        // tendal: 1, and locked.
        EntradaPecas tendalSemPecas = tendal;
        tendalSemPecas.informarQuantidadePecas = false;
        QTest::newRow("tendal on a line that does not ask") << tendalSemPecas << 1 << true;
    }
    void pecasIniciais()
    {
        QFETCH(EntradaPecas, entrada);
        const PecasIniciais p = ::pecasIniciais(entrada);
        QTEST(p.pecas, "pecas");
        QTEST(p.somenteLeitura, "somenteLeitura");
    }

    // Zero is accepted whatever the limits, and any other count must lie between them, ends
    // included. Limits of 0 and 0 are a real range and do not mean unlimited, so 1 is refused
    // there.
    void pecasNoIntervalo_data()
    {
        QTest::addColumn<int>("pecas");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("aceito");

        QTest::newRow("0 within limits") << 0 << 8 << 12 << true;
        QTest::newRow("0 without limits") << 0 << 0 << 0 << true;
        QTest::newRow("the minimum") << 8 << 8 << 12 << true;
        QTest::newRow("the maximum") << 12 << 8 << 12 << true;
        QTest::newRow("below") << 7 << 8 << 12 << false;
        QTest::newRow("above") << 13 << 8 << 12 << false;
        QTest::newRow("any count without limits") << 1 << 0 << 0 << false;
        QTest::newRow("a negative count") << -1 << 0 << 0 << false;
    }
    void pecasNoIntervalo()
    {
        QFETCH(int, pecas);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QTEST(::pecasNoIntervalo(pecas, minimo, maximo), "aceito");
    }

    // The size drops in steps as the text grows: up to 30 characters give 24, 31 to 40 give 21,
    // and 41 gives 18.
    void tamanhoFonteDescricao_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("tamanho");

        QTest::newRow("empty") << QString() << 24;
        QTest::newRow("30 characters") << QString(30, u'X') << 24;
        // The length counts QChars. Measured in UTF-8, 30 of these letters would take 60 bytes and
        // fall to the smallest size.
        QTest::newRow("30 accented characters") << QString(30, u'ã') << 24;
        QTest::newRow("31 characters") << QString(31, u'X') << 21;
        QTest::newRow("40 characters") << QString(40, u'X') << 21;
        QTest::newRow("41 characters") << QString(41, u'X') << 18;
    }
    void tamanhoFonteDescricao()
    {
        QFETCH(QString, descricao);
        QTEST(::tamanhoFonteDescricao(descricao), "tamanho");
    }
};

// This main creates no application object, so a rule tested here must not come to depend on an
// event loop or on QCoreApplication.
QTEST_APPLESS_MAIN(TestRegrasEntrada)
#include "tst_regras_entrada.moc"
