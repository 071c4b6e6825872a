// The lot rules: the lot number typed, who may change the lot, which search finds it, when the
// slaughter lots are asked for, and the box's pieces while a lot row is stored.

#include "station/RegrasLote.h"

#include <QTest>

// Runs the lot decisions as truth tables: the typed number is normalised, the right to change a
// lot becomes one of the PermissaoLote outcomes, and flags choose the search and the slaughter-lot
// panel. The two permission tests belong together, since the first can ask for a release and the
// second judges the login that answers it. The last table follows the box's piece total while rows
// are added or edited. The functions take plain values and the slots share no state. The enum is
// registered so that it can be a table column.
Q_DECLARE_METATYPE(PermissaoLote)

class TestRegrasLote : public QObject
{
    Q_OBJECT

private slots:
    // The number is trimmed, must consist of digits, and loses its leading zeros, with 0 left when
    // nothing else remains. It is returned as text, not as a number.
    void numeroLote_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("numero");
        QTest::newRow("as typed") << "101" << true << "101";
        QTest::newRow("blanks around") << " 102 " << true << "102";
        QTest::newRow("empty is 0") << "" << true << "0";
        QTest::newRow("blanks only are 0") << "   " << true << "0";
        QTest::newRow("leading zeros") << "0101" << true << "101";
        QTest::newRow("zeros only") << "000" << true << "0";
        QTest::newRow("fifteen digits") << "123456789012345" << true << "123456789012345";
        QTest::newRow("sixteen digits") << "1234567890123456" << false << "";
        // The limit of fifteen applies after the zeros are removed: these 19 characters still hold
        // 16 significant digits. Leading zeros alone do not make a number too long.
        QTest::newRow("sixteen after the zeros") << "0001234567890123456" << false << "";
        QTest::newRow("letters") << "10a" << false << "";
        QTest::newRow("a decimal point") << "10.5" << false << "";
        QTest::newRow("a sign") << "-1" << false << "";
        // A conversion to double would take 1e3 as 1000, and would also accept the sign and the
        // decimal point above, so digits have to be checked one by one.
        QTest::newRow("an exponent") << "1e3" << false << "";
        QTest::newRow("a blank inside") << "1 01" << false << "";
    }
    void numeroLote()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, valido);
        QFETCH(QString, numero);
        // An empty optional means refused. Blank input is not refused: it comes back as the text
        // 0, and a caller has to tell the two apart.
        const std::optional<QString> normalizado = normalizaNumeroLote(digitado);
        QCOMPARE(normalizado.has_value(), valido);
        if (valido)
            QCOMPARE(*normalizado, numero);
    }

    // Without a staff record the refusal is silent; with a record that lacks the right it comes
    // with a notice. The password flag matters only once the right is there, when it turns a grant
    // into a request for release.
    void permissao_data()
    {
        QTest::addColumn<bool>("temRegistro");
        QTest::addColumn<bool>("permite");
        QTest::addColumn<bool>("solicitaSenha");
        QTest::addColumn<PermissaoLote>("esperada");
        QTest::newRow("no staff record") << false << false << false << PermissaoLote::Negada;
        QTest::newRow("may not change") << true << false << false << PermissaoLote::NegadaComAviso;
        QTest::newRow("may not change, password asked")
            << true << false << true << PermissaoLote::NegadaComAviso;
        QTest::newRow("may change") << true << true << false << PermissaoLote::Concedida;
        QTest::newRow("may change once released")
            << true << true << true << PermissaoLote::PedeLiberacao;
    }
    void permissao()
    {
        QFETCH(bool, temRegistro);
        QFETCH(bool, permite);
        QFETCH(bool, solicitaSenha);
        QFETCH(PermissaoLote, esperada);
        // The optional stays empty for a missing record, which is not the same as a record with
        // both flags false: the first gives Negada, the second NegadaComAviso.
        std::optional<DireitoAlterarLote> direito;
        if (temRegistro)
            direito = DireitoAlterarLote { permite, solicitaSenha };
        QCOMPARE(permissaoAlterarLote(direito), esperada);
    }

    void liberacao_data()
    {
        QTest::addColumn<bool>("conectou");
        QTest::addColumn<bool>("liberadorPermite");
        QTest::addColumn<PermissaoLote>("esperada");
        QTest::newRow("no one logged in") << false << false << PermissaoLote::Negada;
        // The login is looked at first, so a right reported without a login releases nothing.
        QTest::newRow("the login failed, whatever the rights")
            << false << true << PermissaoLote::Negada;
        QTest::newRow("a user without the right") << true << false << PermissaoLote::NegadaComAviso;
        QTest::newRow("a user with the right") << true << true << PermissaoLote::Concedida;
    }
    void liberacao()
    {
        QFETCH(bool, conectou);
        QFETCH(bool, liberadorPermite);
        QFETCH(PermissaoLote, esperada);
        QCOMPARE(permissaoLiberada(conectou, liberadorPermite), esperada);
    }

    // The item's own search needs the three conditions together: a programmed order, a loaded
    // product and a filled product field. The middle rows clear one flag at a time, so dropping
    // any one condition would make a row fail.
    void buscaDoItem_data()
    {
        QTest::addColumn<bool>("programada");
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<bool>("informado");
        QTest::addColumn<bool>("doItem");
        QTest::newRow("programmed order, product loaded") << true << true << true << true;
        QTest::newRow("generic order") << false << true << true << false;
        QTest::newRow("product not loaded") << true << false << true << false;
        QTest::newRow("product field empty") << true << true << false << false;
        QTest::newRow("nothing yet") << false << false << false << false;
    }
    void buscaDoItem()
    {
        QFETCH(bool, programada);
        QFETCH(bool, aberto);
        QFETCH(bool, informado);
        QFETCH(bool, doItem);
        QCOMPARE(buscaLoteDoItem(programada, aberto, informado), doItem);
    }

    // When the line consults the destination, the destination's setting decides; otherwise the
    // order's does. Without a loaded product the panel is not needed.
    void painelLoteAbate_data()
    {
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<bool>("ordemImprime");
        QTest::addColumn<bool>("consultaDestino");
        QTest::addColumn<bool>("destinoImprime");
        QTest::addColumn<bool>("necessario");
        QTest::newRow("order prints the lots") << true << true << false << false << true;
        // The destination would print the lots, but the line does not consult it, so its setting
        // must have no effect.
        QTest::newRow("order does not print them") << true << false << false << true << false;
        QTest::newRow("no product") << false << true << false << true << false;
        QTest::newRow("line asks the destination, which prints them")
            << true << true << true << true << true;
        QTest::newRow("line asks the destination, which does not")
            << true << true << true << false << false;
    }
    void painelLoteAbate()
    {
        QFETCH(bool, aberto);
        QFETCH(bool, ordemImprime);
        QFETCH(bool, consultaDestino);
        QFETCH(bool, destinoImprime);
        QFETCH(bool, necessario);
        QCOMPARE(
            painelLoteAbateNecessario({ aberto, ordemImprime, consultaDestino, destinoImprime }),
            necessario);
    }

    // A new row adds its pieces to the total. An edited row first takes off the pieces remembered
    // from before the edit, so that they are not counted twice.
    void totalPecas_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("lembradas");
        QTest::addColumn<bool>("edicao");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<int>("esperado");
        QTest::newRow("first row") << 0 << 0 << false << 10 << 10;
        QTest::newRow("second row") << 10 << 0 << false << 6 << 16;
        // 16 less the remembered 10 leaves 6, and the new 8 brings it to 14.
        QTest::newRow("first row edited to 8") << 16 << 10 << true << 8 << 14;
        QTest::newRow("edited, pieces unchanged") << 16 << 10 << true << 10 << 16;
        // 5 less 10 would be -5; it is held at 0 before the 3 are added, so the result is 3 and
        // not -2.
        QTest::newRow("edited, never below zero") << 5 << 10 << true << 3 << 3;
        QTest::newRow("a row without pieces") << 16 << 0 << false << 0 << 16;
    }
    void totalPecas()
    {
        QFETCH(int, total);
        QFETCH(int, lembradas);
        QFETCH(bool, edicao);
        QFETCH(int, pecas);
        QFETCH(int, esperado);
        QCOMPARE(totalPecasAoGravar(total, lembradas, edicao, pecas), esperado);
    }
};

QTEST_MAIN(TestRegrasLote)
#include "tst_regras_lote.moc"
