// The reversal of labels at the demo station: a box chosen in the reading dialog (typed as its
// number or as the whole label code a keyboard reader types) and the station's last box; the
// box kept but marked with who reversed it and why, its stock taken back and what it occupied
// freed, all in one statement; the refusals (other origin, reversed, shipped, closed order,
// another company, cancelled, reasons, rights, the time limit) changing nothing; the pallet
// question; two reversals of one box at the same moment.

#include "CorrecoesDemo.h"
#include "corrections/ConsultasCorrecoes.h"
#include "frame/Errors.h"
#include "frame/U_Datamodule_Library.h"

#include <QRadioButton>

namespace {

// What the operator types in the reading dialog.
struct Leitura
{
    QString codigo;
    QString motivo;
};

struct Estornos : CorrecoesDemo
{
    explicit Estornos(const QString &proposito, const QStringList &ajustes = {},
        const QVariant &permissao = "T", const QString &forma = "A")
        : CorrecoesDemo(proposito, ajustes, permissao, forma)
    {
        janelas = [this](const MessageRequest &r) { return responde(r); };
    }

    QMessageBox::StandardButton responde(const MessageRequest &r)
    {
        auto *d = qobject_cast<TF_ImpressaoEtiquetasDetalhe *>(r.window);
        if (!d)
            return r.buttons.testFlag(QMessageBox::Yes) ? resposta : QMessageBox::Ok;
        ++dialogos;
        modos = std::make_pair(
            d->AdrockRadioButton1->isEnabled(), d->AdrockRadioButton2->isEnabled());
        detalheCaixa = leNoDialogo(d, leitura.codigo, d->edtMotivoEstorno, leitura.motivo);
        return QMessageBox::Ok;
    }

    QSqlRecord lote(const QString &numero) const
    {
        return Db::firstRow(demo.admin(),
            "SELECT id_lote_entrada, estorno, id_motivo_estorno, usuario_estorno, data_estorno, "
            "(SELECT count(*) FROM nivor_mat.movimentacao_estoque m "
            "  WHERE m.id_lote_entrada = l.id_lote_entrada AND m.sentido = 'S') AS saidas, "
            "(SELECT sum(CASE m.sentido WHEN 'E' THEN m.peso ELSE -m.peso END) "
            "   FROM nivor_mat.movimentacao_estoque m "
            "  WHERE m.id_lote_entrada = l.id_lote_entrada) AS saldo, "
            "(SELECT count(*) FROM nivor_pcp.item_prateleira p "
            "  WHERE p.id_lote_entrada = l.id_lote_entrada) AS prateleiras, "
            "(SELECT count(*) FROM nivor_pcp.etiqueta_interna i "
            "  WHERE i.id_lote_entrada = l.id_lote_entrada) AS internas "
            "FROM nivor_pcp.lote_entrada l WHERE numero_caixa = :n",
            { { "n", numero } });
    }

    // The box occupies a shelf position and carries an internal label.
    void ocupa(const QString &numero)
    {
        Db::run(demo.admin(),
            "INSERT INTO nivor_pcp.item_prateleira (id_item_prateleira, id_lote_entrada) "
            "SELECT 9000 + count(*), (SELECT id_lote_entrada FROM nivor_pcp.lote_entrada "
            "WHERE numero_caixa = :n) FROM nivor_pcp.item_prateleira",
            { { "n", numero } });
        Db::run(demo.admin(),
            "INSERT INTO nivor_pcp.etiqueta_interna (id_etiqueta_interna, codigo_barra, "
            "id_lote_entrada) SELECT 9000 + count(*), '1012' || :n, (SELECT id_lote_entrada "
            "FROM nivor_pcp.lote_entrada WHERE numero_caixa = :n) FROM nivor_pcp.etiqueta_interna",
            { { "n", numero } });
    }

    // The whole code of the box's label, as a keyboard reader types it.
    QString codigoDaEtiqueta(const QString &numero) const
    {
        return Db::scalar(demo.admin(),
            "SELECT lpad(p.codigo_produto::text, 6, '0') || l.numero_caixa "
            "       || lpad(round(l.peso * 1000)::text, 6, '0') || to_char(l.data_producao, "
            "'DDMMYY') "
            "  FROM nivor_pcp.lote_entrada l JOIN nivor_ven.produto p "
            "    ON p.sequencial_produto = l.sequencial_produto WHERE l.numero_caixa = :n",
            { { "n", numero } })
            .toString();
    }

    Leitura leitura;
    int dialogos = 0;
    std::pair<bool, bool> modos; // reader, typing
    QString detalheCaixa;
};

const QString kSucesso = "Estorno de Etiqueta realizado com sucesso!";

} // namespace

class TestStationReversal : public QObject
{
    Q_OBJECT

private slots:
    // A box weighed here, read back by its whole label code: reversed with the reason typed,
    // by the station's user, its stock taken back, its shelf and internal label freed; the box
    // record stays and the station is back in production with the product field off.
    void reversesAChosenBoxWholly()
    {
        Estornos s("reversal_chosen");
        const QString numero = s.caixa("1011");
        s.ocupa(numero);
        const QSqlRecord antes = s.lote(numero);
        QCOMPARE(antes.value("prateleiras").toInt(), 1);
        QCOMPARE(antes.value("saldo").toDouble(), 20.0);

        s.leitura = { s.codigoDaEtiqueta(numero), "2" };
        controle<QPushButton>(s.e, "B_Estorno")->click();
        QCOMPARE(s.dialogos, 1);
        QCOMPARE(s.detalheCaixa, numero);
        QCOMPARE(s.textos(), QStringList { kSucesso });

        const QSqlRecord depois = s.lote(numero);
        QCOMPARE(depois.value("estorno").toInt(), 1);
        QCOMPARE(depois.value("id_motivo_estorno").toInt(), 2);
        QCOMPARE(depois.value("usuario_estorno").toString(),
            Db::scalar(Data_Base(), "SELECT session_user").toString());
        QVERIFY(!depois.value("data_estorno").isNull());
        QCOMPARE(depois.value("saidas").toInt(), 1);
        QCOMPARE(depois.value("saldo").toDouble(), 0.0);
        QCOMPARE(depois.value("prateleiras").toInt(), 0);
        QCOMPARE(depois.value("internas").toInt(), 0);
        QVERIFY(!s.e->correcoes.Estorno);
        QVERIFY(s.e->pesagem.producao);
        QVERIFY(!controle<QLineEdit>(s.e, "Edit2")->isEnabled());
        s.confereEtiquetas();
    }

    // Boxes other stations left, typed by their number into the dialog: what the operator is
    // told, and whether the box ends reversed.
    void chosenBoxes_data()
    {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("estorno");
        QTest::addColumn<int>("saidas");
        const QString n = numeroDireto(900001);
        QTest::newRow("accepted") << QStringList { caixaDireta(900001, 100101) } << n << "1"
                                  << QStringList { kSucesso } << 1 << 1;
        QTest::newRow("accepted, the plant approves reversals")
            << QStringList { caixaDireta(900001, 100101),
                   "UPDATE nivor.config_nivor SET utiliza_wf_producao = 1" }
            << n << "1" << QStringList { "Estorno encaminhado para aprovação!" } << 1 << 1;
        QTest::newRow("of another origin")
            << QStringList { caixaDireta(900001, 200101) } << n << "1"
            << QStringList { "A Etiqueta " + n + " deverá ser estornada pelo Miúdos!" } << 0 << 0;
        QTest::newRow("already reversed")
            << QStringList { caixaDireta(900001, 100101, "estorno = 1") } << n << "1"
            << QStringList { "A Etiqueta " + n + " já passou pelo Estorno!" } << 1 << 0;
        const QString inexistente = "Número de Etiqueta inexistente ou já expedida! Caso a "
                                    "etiqueta for expedida, utilize a reimpressão.";
        QTest::newRow("shipped") << QStringList { caixaDireta(900001, 100101, "expedido = 1") } << n
                                 << "1" << QStringList { inexistente } << 0 << 0;
        QTest::newRow("tied to a sales order lot")
            << QStringList { caixaDireta(900001, 100101, "id_item_pedido_lote = 5") } << n << "1"
            << QStringList { inexistente } << 0 << 0;
        QTest::newRow("of another company") << QStringList { caixaDireta(900001, 100101,
            "id_tabela_pcp = NULL, id_item_tabela_pcp = NULL, id_linha_producao = NULL, "
            "codigo_empresa = 2") } << n << "1"
                                            << QStringList { inexistente } << 0 << 0;
        QTest::newRow("unknown") << QStringList {} << "999999999001"
                                 << "1" << QStringList { inexistente } << -1 << 0;
        QTest::newRow("a garbled code") << QStringList {} << "00101200A?00123001020000171226"
                                        << "1" << QStringList { inexistente } << -1 << 0;
        QTest::newRow("of a closed order")
            << QStringList { caixaDireta(900001, 100101),
                   "UPDATE nivor_pcp.tabela_pcp SET situacao = 'E' WHERE id_tabela_pcp = 1001" }
            << n << "1" << QStringList { "A Ordem de Produção 1001 já foi encerrada." } << 0 << 0;
        QTest::newRow("cancelled")
            << QStringList { caixaDireta(900001, 100101, "cancelado = 1") } << n << "1"
            << QStringList { "Etiqueta está Cancelada!" } << 0 << 0;
        QTest::newRow("without a reason")
            << QStringList { caixaDireta(900001, 100101) } << n << ""
            << QStringList { "É necessário informar o motivo do Estorno!" } << 0 << 0;
        QTest::newRow("with an unknown reason")
            << QStringList { caixaDireta(900001, 100101) } << n << "99"
            << QStringList { "O Motivo de Estorno informado(99) não foi encontrado!" } << 0 << 0;
    }
    void chosenBoxes()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, codigo);
        QFETCH(QString, motivo);
        QFETCH(QStringList, textos);
        QFETCH(int, estorno);
        QFETCH(int, saidas);
        Estornos s("reversal_table", ajustes);
        s.leitura = { codigo, motivo };
        controle<QPushButton>(s.e, "B_Estorno")->click();
        QCOMPARE(s.textos(), textos);
        const QSqlRecord caixa = s.lote(codigo);
        if (estorno < 0) {
            QVERIFY(caixa.isEmpty());
            return;
        }
        QCOMPARE(caixa.value("estorno").toInt(), estorno);
        QCOMPARE(caixa.value("saidas").toInt(), saidas);
        QVERIFY(!s.e->correcoes.Estorno);
    }

    // The user's rights: none (told, no dialog); last label only (the free reversal's button
    // off, F11 only refreshes); reader only or typing only (the dialog offers that mode; a
    // keyboard reader always types).
    void rights()
    {
        {
            Estornos s("reversal_no_rights", {}, "T", "");
            controle<QPushButton>(s.e, "B_Estorno")->click();
            QCOMPARE(s.dialogos, 0);
            QCOMPARE(s.textos(),
                QStringList { "ATENÇÃO: É necessário configurar a permissão de Estorno Produção "
                              "para o usuário: em Parâmetros Módulo Produção -> Aba Permissões -> "
                              "Aba Estorno Produção." });
        }
        {
            Estornos s("reversal_last_only", {}, "U");
            QVERIFY(!controle<QPushButton>(s.e, "B_Estorno")->isEnabled());
            QVERIFY(controle<QPushButton>(s.e, "b_EstornaUltimaEtiqueta")->isEnabled());
            s.e->B_EstornoClick();
            QCOMPARE(s.dialogos, 0);
            QCOMPARE(s.textos(), QStringList());
        }
        {
            Estornos s("reversal_typing_only", {}, "T", "M");
            controle<QPushButton>(s.e, "B_Estorno")->click();
            QCOMPARE(s.modos, std::make_pair(false, true));
        }
    }

    // A box of a concluded pallet that holds other boxes: No leaves everything as it was; Yes
    // reverses it and prints the pallet's label again.
    void boxOfAConcludedPallet()
    {
        Estornos s("reversal_pallet");
        const QString primeira = s.caixa("1012", 4);
        s.caixa("1012", 4);
        s.caixa("1012", 4);
        QTRY_COMPARE_WITH_TIMEOUT(s.impressora.jobCount(), 4, 20000);
        s.demo.mensagens.clear();
        const QString pergunta = "Atenção! Essa etiqueta pertence ao Pallet "
            + Db::scalar(s.demo.admin(),
                "SELECT id_pallet FROM nivor_pcp.lote_entrada WHERE numero_caixa = :n",
                { { "n", primeira } })
                  .toString()
            + " já finalizado, caso confirme a operação uma nova Etiqueta de Pallet será impressa!";

        s.leitura = { primeira, "1" };
        s.resposta = QMessageBox::No;
        controle<QPushButton>(s.e, "B_Estorno")->click();
        QCOMPARE(s.textos(), QStringList { pergunta });
        QCOMPARE(s.lote(primeira).value("estorno").toInt(), 0);

        s.demo.mensagens.clear();
        s.resposta = QMessageBox::Yes;
        controle<QPushButton>(s.e, "B_Estorno")->click();
        QCOMPARE(s.textos(), (QStringList { pergunta, kSucesso }));
        QCOMPARE(s.lote(primeira).value("estorno").toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(s.impressora.jobCount(), 5, 20000);
        s.confereEtiquetas();
    }

    // The station's last box: reversed with the company's reason without a word (the summary
    // still lists it, so the next last-label reversal finds it reversed), by a user who may
    // reverse any label or only the last one (whom the server holds to this box).
    void lastBox_data()
    {
        QTest::addColumn<QString>("permissao");
        QTest::newRow("any label") << "T";
        QTest::newRow("the last label only") << "U";
    }
    void lastBox()
    {
        QFETCH(QString, permissao);
        Estornos s("reversal_last", {}, permissao);
        const QString caixa = s.caixa("1011");
        controle<QPushButton>(s.e, "b_EstornaUltimaEtiqueta")->click();
        QCOMPARE(s.textos(), QStringList { "Deseja estornar a última pesagem?" });
        QCOMPARE(s.dialogos, 0);
        QCOMPARE(s.lote(caixa).value("estorno").toInt(), 1);
        QCOMPARE(s.lote(caixa).value("id_motivo_estorno").toInt(), 5);
        QCOMPARE(s.lote(caixa).value("saidas").toInt(), 1);
        QVERIFY(!s.e->correcoes.Estorno);

        s.demo.mensagens.clear();
        controle<QPushButton>(s.e, "b_EstornaUltimaEtiqueta")->click();
        QCOMPARE(s.textos().value(1), "A Etiqueta " + caixa + " já passou pelo Estorno!");
        QCOMPARE(s.lote(caixa).value("saidas").toInt(), 1);
        s.confereEtiquetas();
    }

    // The last box refused: older than the time limit, made from a pre-label, none at all, no
    // reason configured. The operator is told after the question, and nothing changes.
    void lastBoxRefused_data()
    {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<bool>("comCaixa");
        QTest::addColumn<QString>("depois"); // run on the box (:n) before the reversal
        QTest::addColumn<QString>("texto"); // how the second message starts
        QTest::newRow("older than the limit")
            << QStringList() << true
            << "UPDATE nivor_pcp.lote_entrada SET data_etiqueta = localtimestamp(0) - interval '90 "
               "seconds' WHERE numero_caixa = :n"
            << "ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida. A mesma "
               "ultrapassou o limite de 60 segundos parametrizados. Data Produção Etiqueta: ";
        QTest::newRow("made from a pre-label")
            << QStringList() << true
            << "INSERT INTO nivor_pcp.producao_automatica (id_producao_automatica, "
               "id_lote_entrada, id_pre_etiqueta) SELECT 1, id_lote_entrada, 77 FROM "
               "nivor_pcp.lote_entrada WHERE numero_caixa = :n"
            << "Operação não permitida! Última etiqueta gerada através da Pré-Etiqueta. Utilize "
               "o botão \"Estorno\" !";
        QTest::newRow("no box at this station")
            << QStringList() << false << QString()
            << "ATENÇÃO: Não foi encontrada a última etiqueta para esta Estação de Trabalho ou "
               "esta O.P!";
        QTest::newRow("no reason configured")
            << QStringList { "UPDATE nivor_pcp.parametros SET id_motivo_estorno = NULL" } << true
            << QString()
            << "ATENÇÃO: É necessário configurar nos parâmetros da produção o motivo do estorno!";
    }
    void lastBoxRefused()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(bool, comCaixa);
        QFETCH(QString, depois);
        QFETCH(QString, texto);
        Estornos s("reversal_last_refused", ajustes);
        const QString caixa = comCaixa ? s.caixa("1011") : QString();
        if (!depois.isEmpty())
            Db::run(s.demo.admin(), depois, { { "n", caixa } });
        controle<QPushButton>(s.e, "b_EstornaUltimaEtiqueta")->click();
        QCOMPARE(s.textos().size(), 2);
        QCOMPARE(s.textos().at(0), QString("Deseja estornar a última pesagem?"));
        QVERIFY2(s.textos().at(1).startsWith(texto), qPrintable(s.textos().at(1)));
        if (comCaixa)
            QCOMPARE(s.lote(caixa).value("estorno").toInt(), 0);
        QVERIFY(!s.e->correcoes.Estorno);
        s.confereEtiquetas();
    }

    // A reversal the server refuses leaves the box's shelf and internal label where they were.
    void aFailedReversalChangesNothing()
    {
        Estornos s("reversal_atomic", { caixaDireta(900001, 100101) });
        const QString numero = numeroDireto(900001);
        s.ocupa(numero);
        const QVariant id = s.lote(numero).value("id_lote_entrada");
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, estornaCaixa(Data_Base(), { id, 99, true, "X", QString() }));
        const QSqlRecord caixa = s.lote(numero);
        QCOMPARE(caixa.value("estorno").toInt(), 0);
        QCOMPARE(caixa.value("prateleiras").toInt(), 1);
        QCOMPARE(caixa.value("internas").toInt(), 1);
        QCOMPARE(caixa.value("saidas").toInt(), 0);
    }

    // Two stations reverse the same box at the same moment: one does, the other is told the
    // box was reversed already; its stock is taken back once.
    void twoStationsReverseOneBox()
    {
        Estornos s("reversal_race", { caixaDireta(900001, 100101) });
        const QString numero = numeroDireto(900001);
        const QVariant id = s.lote(numero).value("id_lote_entrada");
        const QStringList resultados
            = aoMesmoTempo(s.demo.operador(), 2, [&](const QSqlDatabase &db) {
                  estornaCaixa(db, { id, 1, false, QString(), QString() });
              });
        QVERIFY2(resultados.count("ok") == 1, qPrintable(resultados.join(" | ")));
        const QString outra = resultados.at(resultados.at(0) == "ok" ? 1 : 0);
        QVERIFY2(outra.contains("já passou pelo Estorno!"), qPrintable(outra));
        QCOMPARE(s.lote(numero).value("saidas").toInt(), 1);
    }
};

QTEST_MAIN(TestStationReversal)
#include "tst_station_reversal.moc"
