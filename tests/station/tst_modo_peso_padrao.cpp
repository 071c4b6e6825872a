// The standard-weight mode of a product: fixed, variable or none, each under a Prix scale and
// after a portioned bar code, and the automatic-weighing default of the line's origin.

#include "station/ModoPesoPadrao.h"

#include <QTest>

// Checks two functions by table: pesagemAutomaticaDaOrigem, which picks one of three parameters by
// process letter, and defineModoPesoPadrao, which turns an input into the state of four check
// boxes. The modo rows set padraoOrigem directly, so they don't depend on the first function.
// Their inputs are chained copies that start from fixo, and a change to a base input reaches the
// rows derived from it. Expected and actual box states are both turned into text by descreve
// before they are compared.
Q_DECLARE_METATYPE(EntradaModoPesoPadrao)
Q_DECLARE_METATYPE(EstadoCaixa)

namespace {

// Readable in a failure: "checked enabled visible", "kept disabled hidden".
QString descreve(const EstadoCaixa &c)
{
    // An empty optional means the box keeps whatever check it had, which is a different result
    // from unchecked. It has to be tested first, since an empty optional must not be dereferenced.
    const QString marcada = !c.marcada ? QStringLiteral("kept")
        : *c.marcada                   ? QStringLiteral("checked")
                                       : QStringLiteral("unchecked");
    return marcada + (c.habilitada ? " enabled" : " disabled")
        + (c.visivel ? " visible" : " hidden");
}

// A box that is visible, as CheckBox1 and CheckBox2 always are.
EstadoCaixa caixa(std::optional<bool> marcada, bool habilitada)
{
    return EstadoCaixa { marcada, habilitada, true };
}

// Unchecked, disabled and hidden: the fourth box as expected in the rows that don't end in
// variable mode.
const EstadoCaixa kVariavelOculta { false, false, false };

} // namespace

class TestModoPesoPadrao : public QObject
{
    Q_OBJECT

private slots:
    void origem_data()
    {
        QTest::addColumn<QString>("tipoProcesso");
        QTest::addColumn<bool>("producao");
        QTest::addColumn<bool>("miudos");
        QTest::addColumn<bool>("tendal");
        QTest::addColumn<bool>("automatica");

        // Each origin once with only its parameter set, once with all the others set.
        QTest::newRow("D: production") << "D" << true << false << false << true;
        QTest::newRow("D: not offal nor tendal") << "D" << false << true << true << false;
        QTest::newRow("E: production") << "E" << true << false << false << true;
        QTest::newRow("E: not offal nor tendal") << "E" << false << true << true << false;
        QTest::newRow("M: offal") << "M" << false << true << false << true;
        QTest::newRow("M: not production nor tendal") << "M" << true << false << true << false;
        QTest::newRow("I: offal") << "I" << false << true << false << true;
        QTest::newRow("I: not production nor tendal") << "I" << true << false << true << false;
        QTest::newRow("T: tendal") << "T" << false << false << true << true;
        QTest::newRow("T: not production nor offal") << "T" << true << true << false << false;
        // With all three parameters on, a false result can come only from the letter not being
        // recognised.
        QTest::newRow("an unknown process") << "P" << true << true << true << false;
    }
    void origem()
    {
        QFETCH(QString, tipoProcesso);
        QFETCH(bool, producao);
        QFETCH(bool, miudos);
        QFETCH(bool, tendal);
        // QTEST fetches the expected value from the named column and compares it with the result.
        QTEST(pesagemAutomaticaDaOrigem(
                  tipoProcesso, AutomaticaPorOrigem { producao, miudos, tendal }),
            "automatica");
    }

    void modo_data()
    {
        QTest::addColumn<EntradaModoPesoPadrao>("entrada");
        QTest::addColumn<EstadoCaixa>("pesoPadrao");
        QTest::addColumn<EstadoCaixa>("automatica");
        QTest::addColumn<EstadoCaixa>("multiplas");
        QTest::addColumn<EstadoCaixa>("variavel");

        // Meets each condition for a fixed standard weight; the later inputs switch off or change
        // single fields of copies of it.
        EntradaModoPesoPadrao fixo;
        fixo.usuarioPermite = true;
        fixo.produtoAberto = true;
        fixo.permitePesoPadrao = true;
        fixo.tipo = QStringLiteral("A");
        fixo.produtoOuItemMudou = true;
        fixo.edit2Habilitado = true;
        fixo.entradaProduto = true;
        fixo.padraoOrigem = true;
        fixo.tipoProcesso = QStringLiteral("D");

        // Fixed: the weight is not weighed, so no automatic weighing unless a portioned code
        // brought the weights.
        const EstadoCaixa fixoMarcado { true, true, true };
        // No check state is expected here: the function must leave the operator's choice alone and
        // only enable the box.
        const EstadoCaixa multiplasLivre = caixa(std::nullopt, true);
        // padraoOrigem is true in this input, yet the automatic box must come out unchecked and
        // disabled: the fixed mode outweighs the origin's default.
        QTest::newRow("fixed") << fixo << fixoMarcado << caixa(false, false) << multiplasLivre
                               << kVariavelOculta;
        EntradaModoPesoPadrao fixoPrix = fixo;
        fixoPrix.prix = true;
        QTest::newRow("fixed, Prix")
            << fixoPrix << fixoMarcado << caixa(false, false) << multiplasLivre << kVariavelOculta;
        EntradaModoPesoPadrao fixoPorcionado = fixo;
        fixoPorcionado.entradaPorcionado = true;
        // Still checked, but locked: after a portioned code the operator can't switch the standard
        // weight off.
        const EstadoCaixa fixoTravado { true, false, true };
        QTest::newRow("fixed, portioned")
            << fixoPorcionado << fixoTravado << caixa(std::nullopt, true) << multiplasLivre
            << kVariavelOculta;
        // The Prix scale only disables the automatic box here; its check is kept, whereas the
        // fixed row without a portioned code clears it.
        EntradaModoPesoPadrao fixoPorcionadoPrix = fixoPorcionado;
        fixoPorcionadoPrix.prix = true;
        QTest::newRow("fixed, portioned, Prix")
            << fixoPorcionadoPrix << fixoTravado << caixa(std::nullopt, false) << multiplasLivre
            << kVariavelOculta;

        // Variable: weighed and checked against the standard; automatic weighing by origin.
        EntradaModoPesoPadrao variavel = fixo;
        variavel.tipo = QStringLiteral("V");
        variavel.loteSobra = true; // a leftover lot only drops a fixed weight
        // With these two flags off, the rows without standard weight keep the automatic box as it
        // was. The variable rows still expect the origin's default, so the flags must not count in
        // this mode.
        variavel.produtoOuItemMudou = false;
        variavel.edit2Habilitado = false;
        // Differs from pesoPadraoDesligado below only in being hidden: variable mode puts the
        // other box in its place.
        const EstadoCaixa pesoPadraoOculto { false, false, false };
        const EstadoCaixa multiplasTravada = caixa(std::nullopt, false);
        const EstadoCaixa variavelMarcada { true, false, true };
        QTest::newRow("variable: the origin's default")
            << variavel << pesoPadraoOculto << caixa(true, true) << multiplasTravada
            << variavelMarcada;
        // The default decides only the check; the box stays enabled, so the operator can still
        // turn automatic weighing on.
        EntradaModoPesoPadrao variavelManual = variavel;
        variavelManual.padraoOrigem = false;
        QTest::newRow("variable: the origin's default off")
            << variavelManual << pesoPadraoOculto << caixa(false, true) << multiplasTravada
            << variavelMarcada;
        // Under Prix the box is unchecked and disabled even though the origin's default is on.
        EntradaModoPesoPadrao variavelPrix = variavel;
        variavelPrix.prix = true;
        QTest::newRow("variable, Prix") << variavelPrix << pesoPadraoOculto << caixa(false, false)
                                        << multiplasTravada << variavelMarcada;
        EntradaModoPesoPadrao variavelPorcionado = variavel;
        variavelPorcionado.entradaPorcionado = true;
        QTest::newRow("variable, portioned")
            << variavelPorcionado << pesoPadraoOculto << caixa(true, true) << multiplasTravada
            << variavelMarcada;
        EntradaModoPesoPadrao variavelPorcionadoPrix = variavelPorcionado;
        variavelPorcionadoPrix.prix = true;
        QTest::newRow("variable, portioned, Prix")
            << variavelPorcionadoPrix << pesoPadraoOculto << caixa(false, false) << multiplasTravada
            << variavelMarcada;
        EntradaModoPesoPadrao industrializado = variavel;
        industrializado.tipoProcesso = QStringLiteral("I");
        QTest::newRow("variable, I, product entry")
            << industrializado << pesoPadraoOculto << caixa(true, true) << multiplasTravada
            << variavelMarcada;
        industrializado.entradaProduto = false;
        QTest::newRow("variable, I, lot load keeps the box")
            << industrializado << pesoPadraoOculto << caixa(std::nullopt, true) << multiplasTravada
            << variavelMarcada;
        EntradaModoPesoPadrao miudosLote = industrializado;
        miudosLote.tipoProcesso = QStringLiteral("M");
        QTest::newRow("variable, M, lot load takes the default")
            << miudosLote << pesoPadraoOculto << caixa(true, true) << multiplasTravada
            << variavelMarcada;

        // No standard weight: any missing condition, or a fixed weight under a leftover lot.
        const EstadoCaixa pesoPadraoDesligado { false, false, true };
        const EstadoCaixa multiplasDesligada = caixa(false, false);
        // Three of the four boxes end the same way whatever the missing condition, so each call
        // gives only the input and the expected automatic box.
        const auto semPesoPadrao
            = [&](const char *nome, const EntradaModoPesoPadrao &e, const EstadoCaixa &automatica) {
                  QTest::newRow(nome) << e << pesoPadraoDesligado << automatica
                                      << multiplasDesligada << kVariavelOculta;
              };
        EntradaModoPesoPadrao usuario = fixo;
        usuario.usuarioPermite = false;
        semPesoPadrao("user not allowed", usuario, caixa(true, true));
        // Built on the variable input, whose two change flags are off. They are turned on again,
        // or the automatic box would be kept instead of taking the default.
        EntradaModoPesoPadrao fechado = variavel;
        fechado.produtoAberto = false;
        fechado.produtoOuItemMudou = true;
        fechado.edit2Habilitado = true;
        semPesoPadrao("no product row", fechado, caixa(true, true));
        EntradaModoPesoPadrao naoPermite = fixo;
        naoPermite.permitePesoPadrao = false;
        semPesoPadrao("product without standard weight", naoPermite, caixa(true, true));
        // The same leftover flag is set in the variable rows above, where the standard weight
        // survives; with type A it is dropped.
        EntradaModoPesoPadrao sobra = fixo;
        sobra.loteSobra = true;
        semPesoPadrao("fixed under a leftover lot", sobra, caixa(true, true));
        EntradaModoPesoPadrao outroTipo = fixo;
        outroTipo.tipo = QStringLiteral("X");
        semPesoPadrao("unknown type", outroTipo, caixa(true, true));
        EntradaModoPesoPadrao semDefault = naoPermite;
        semDefault.padraoOrigem = false;
        semPesoPadrao("origin default off", semDefault, caixa(false, true));
        // The default is applied only when the product or item changed and the product field is
        // enabled. This row and the next switch off one of the two each, and either is enough to
        // keep the operator's check.
        EntradaModoPesoPadrao mesmoProduto = naoPermite;
        mesmoProduto.produtoOuItemMudou = false;
        semPesoPadrao("same product keeps the box", mesmoProduto, caixa(std::nullopt, true));
        EntradaModoPesoPadrao edit2Desligado = naoPermite;
        edit2Desligado.edit2Habilitado = false;
        semPesoPadrao(
            "product field disabled keeps the box", edit2Desligado, caixa(std::nullopt, true));
        EntradaModoPesoPadrao prix = naoPermite;
        prix.prix = true;
        semPesoPadrao("Prix", prix, caixa(false, false));
        // Prix comes before the rule that keeps the box: without a product change the check is
        // still cleared.
        EntradaModoPesoPadrao prixMesmoProduto = mesmoProduto;
        prixMesmoProduto.prix = true;
        semPesoPadrao("Prix, same product", prixMesmoProduto, caixa(false, false));
        EntradaModoPesoPadrao porcionado = naoPermite;
        porcionado.entradaPorcionado = true;
        semPesoPadrao("portioned", porcionado, caixa(true, true));
        // Unlike the fixed portioned row under Prix, where the check is kept, here it is cleared.
        EntradaModoPesoPadrao porcionadoPrix = porcionado;
        porcionadoPrix.prix = true;
        semPesoPadrao("portioned, Prix", porcionadoPrix, caixa(false, false));
    }
    void modo()
    {
        QFETCH(EntradaModoPesoPadrao, entrada);
        QFETCH(EstadoCaixa, pesoPadrao);
        QFETCH(EstadoCaixa, automatica);
        QFETCH(EstadoCaixa, multiplas);
        QFETCH(EstadoCaixa, variavel);
        const ModoPesoPadrao m = defineModoPesoPadrao(entrada);
        // Compared as text, a failure prints both states in words, and a kept box can't pass for
        // an unchecked one.
        QCOMPARE(descreve(m.pesoPadrao), descreve(pesoPadrao));
        QCOMPARE(descreve(m.pesagemAutomatica), descreve(automatica));
        QCOMPARE(descreve(m.multiplasEtiquetas), descreve(multiplas));
        QCOMPARE(descreve(m.pesoPadraoVariavel), descreve(variavel));
    }
};

// No application object is created, so the code under test must work on plain values, without
// widgets or an event loop.
QTEST_APPLESS_MAIN(TestModoPesoPadrao)
#include "tst_modo_peso_padrao.moc"
