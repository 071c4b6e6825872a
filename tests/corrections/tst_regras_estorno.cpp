// The reversal rules: the reading modes a user's FORMA_LEITURA allows, the origin rule and the
// state refusals, the closing message, the pallet question and the last label's time limit.

#include "corrections/RegrasEstorno.h"

#include <QTest>

// Checks the reversal rules as plain functions of values, with no database, window or station
// behind them. Qt Test runs each private slot, and a slot with a companion of the same name plus
// _data runs once for each row of that table. The tables hold the inputs and expected results, and
// the short slots fetch one row and compare. No state is shared, so rows and slots can run in any
// order.
class TestRegrasEstorno : public QObject
{
    Q_OBJECT

private slots:
    // Each column name and type must match the QFETCH in modos(), or the test aborts at run time.
    void modos_data()
    {
        QTest::addColumn<QVariant>("forma");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("leitor");
        QTest::addColumn<bool>("semDireitos");
        QTest::newRow("reader only") << QVariant("L") << false << true << false;
        QTest::newRow("typing only") << QVariant("M") << true << false << false;
        QTest::newRow("both") << QVariant("A") << true << true << false;
        // Without a usable value both modes come back enabled, just as for "A". Only
        // semDireitosDeEstorno tells the two cases apart, so the modes alone do not show that a
        // user may reverse.
        QTest::newRow("no rights row") << QVariant() << true << true << true;
        QTest::newRow("a blank value") << QVariant(" ") << true << true << true;
    }
    void modos()
    {
        QFETCH(QVariant, forma);
        QFETCH(bool, manual);
        QFETCH(bool, leitor);
        QFETCH(bool, semDireitos);
        const ModosLeitura m = modosLeitura(forma);
        QCOMPARE(m.manual, manual);
        QCOMPARE(m.leitor, leitor);
        QCOMPARE(semDireitosDeEstorno(forma), semDireitos);
    }

    // The refusal names the box's origin, not the station's: an "M" box at a "P" station is sent
    // to Miúdos. The article changes with the name, hence "pela Desossa".
    void origem_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<bool>("recusada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("same origin") << "P"
                                     << "P" << false << QString();
        QTest::newRow("offal at deboning")
            << "M"
            << "P" << true << "A Etiqueta 000000123001 deverá ser estornada pelo Miúdos!";
        QTest::newRow("deboning at offal")
            << "P"
            << "M" << true << "A Etiqueta 000000123001 deverá ser estornada pela Desossa!";
        QTest::newRow("sausages") << "E"
                                  << "P" << true
                                  << "A Etiqueta 000000123001 deverá ser estornada pelo Embutidos!";
        QTest::newRow("industrialised")
            << "I"
            << "P" << true << "A Etiqueta 000000123001 deverá ser estornada pelo Industrializados!";
        QTest::newRow("tendal") << "T"
                                << "P" << true
                                << "A Etiqueta 000000123001 deverá ser estornada pelo Tendal!";
        // The result holds a value, but an empty one. A caller must test has_value(); testing the
        // text for emptiness would let this box through.
        QTest::newRow("no origin: refused without a word") << ""
                                                           << "P" << true << QString();
    }
    void origem()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, estacao);
        QFETCH(bool, recusada);
        QFETCH(QString, texto);
        const std::optional<QString> recusa = recusaPorOrigem(caixa, estacao, "000000123001");
        QCOMPARE(recusa.has_value(), recusada);
        if (recusa)
            QCOMPARE(*recusa, texto);
    }

    void situacao_data()
    {
        QTest::addColumn<QVariant>("estorno");
        QTest::addColumn<QVariant>("expedido");
        QTest::addColumn<QString>("texto");
        QTest::newRow("neither") << QVariant(0) << QVariant(0) << QString();
        // Null flags count as 0 here.
        QTest::newRow("nulls") << QVariant() << QVariant() << QString();
        QTest::newRow("reversed") << QVariant(1) << QVariant(0)
                                  << "A Etiqueta 7 já passou pelo Estorno!";
        QTest::newRow("reversed and shipped: the reversal first")
            << QVariant(1) << QVariant(1) << "A Etiqueta 7 já passou pelo Estorno!";
        QTest::newRow("shipped") << QVariant(0) << QVariant(1) << "A Etiqueta 7 já foi Expedida!";
    }
    void situacao()
    {
        QFETCH(QVariant, estorno);
        QFETCH(QVariant, expedido);
        QFETCH(QString, texto);
        // No refusal turns into an empty string, so the rows with an empty text are the accepted
        // ones.
        QCOMPARE(recusaPorSituacao(estorno, expedido, "7").value_or(QString()), texto);
    }

    void conclusao_data()
    {
        QTest::addColumn<QVariant>("wf");
        QTest::addColumn<QString>("texto");
        const QString feito = "Estorno de Etiqueta realizado com sucesso!";
        const QString aprovacao = "Estorno encaminhado para aprovação!";
        QTest::newRow("0") << QVariant(0) << feito;
        QTest::newRow("0 as text") << QVariant("0") << feito;
        QTest::newRow("1") << QVariant(1) << aprovacao;
        // Null is not read as 0 here, unlike the flags in situacao(): it gives the approval
        // message.
        QTest::newRow("no value") << QVariant() << aprovacao;
    }
    void conclusao()
    {
        QFETCH(QVariant, wf);
        QFETCH(QString, texto);
        QCOMPARE(mensagemEstornoConcluido(wf), texto);
    }

    void pallet_data()
    {
        QTest::addColumn<QVariant>("situacao");
        QTest::addColumn<QVariant>("quantidade");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("concluded, 12 boxes") << QVariant("F") << QVariant(12) << true;
        // The quantity includes the box being reversed, so 1 means no other box is left on the
        // pallet.
        QTest::newRow("concluded, alone on it") << QVariant("F") << QVariant(1) << false;
        QTest::newRow("open") << QVariant("I") << QVariant(12) << false;
        QTest::newRow("no pallet") << QVariant() << QVariant() << false;
    }
    void pallet()
    {
        QFETCH(QVariant, situacao);
        QFETCH(QVariant, quantidade);
        QFETCH(bool, pergunta);
        QCOMPARE(perguntaPalletConcluido(situacao, quantidade), pergunta);
    }

    void limite()
    {
        // Only null falls back to 5 seconds. A configured 0 stays 0, so the fallback must test for
        // null and not for zero.
        QCOMPARE(limiteTempoEstorno(QVariant()), 5);
        QCOMPARE(limiteTempoEstorno(QVariant(60)), 60);
        QCOMPARE(limiteTempoEstorno(QVariant(0)), 0);
    }
};

// No application object is created, which suffices because nothing here needs an event loop. The
// .moc include below supplies the meta-object code of a Q_OBJECT class declared in a .cpp; without
// it the program does not link.
QTEST_APPLESS_MAIN(TestRegrasEstorno)
#include "tst_regras_estorno.moc"
