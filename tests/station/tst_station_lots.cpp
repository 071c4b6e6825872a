// The production lot and the box's slaughter lots at the demo station: the lot the search finds,
// the operator's own lot through the release login and the lot dialog, the lot made the order
// item's for good, and the slaughter lots typed for a box of yesterday's forequarter order, down
// to what its label job records.

#include "EstacaoDemo.h"
#include "frame/Database.h"
#include "login/U_LoginLiberacaoPesagemDesossa.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "station/ConsultasLote.h"
#include "station/U_ImpressaoEtiquetasAlteraLote.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The station as the window the operator works in, so that the focus moves in it as he moves
// it. A message shown meanwhile (answered at once) leaves no window active behind it.
TF_ImpressaoEtiquetas *ativa(TF_ImpressaoEtiquetas *e)
{
    e->activateWindow();
    QApplication::setActiveWindow(e);
    if (!QTest::qWaitForWindowActive(e) || QApplication::activeWindow() != e)
        qFatal("the station never became the active window");
    return e;
}

QString lote(TF_ImpressaoEtiquetas *e)
{
    return controle<QLabel>(e, "Label22")->text();
}

bool emVermelho(TF_ImpressaoEtiquetas *e)
{
    return controle<QLabel>(e, "Label22")->palette().color(QPalette::WindowText) == Qt::red;
}

// The release login's user and password typed and OK pressed.
void libera(TF_LoginLiberacaoPesagemDesossa *janela, const QString &usuario, const QString &senha)
{
    janela->Edit1->setText(usuario);
    janela->Edit2->setText(senha);
    janela->SpeedButton2->click();
}

// The lot dialog's number typed, "Alterar Definitivo" as given, and OK pressed.
void escolhe(
    TF_ImpressaoEtiquetasAlteraLote *janela, const QString &numero, bool definitivo = false)
{
    janela->Edit1->setText(numero);
    janela->CheckBox1->setChecked(definitivo);
    janela->SpeedButton2->click();
}

const QString kSemPermissaoVisitante
    = QString::fromUtf8("O usuário \"VISITANTE\" não possui permissão para alterar o lote!");
const QString kLoteNaoPermitido
    = QString::fromUtf8("Lote inválido ou não permitido para o usuário!");

// What the operator does in the release login: a user and password, or nothing.
enum class Liberacao { Nenhuma, Supervisor, Visitante, SenhaErrada, ProprioOperador };

} // namespace

class TestStationLots : public QObject
{
    Q_OBJECT

private slots:
    // An order with a programming date takes its item's lot; a generic one (no programming date)
    // the first lot of the operation the user may use, whatever lot its item has.
    void lotOfTheOrderOrOfTheOperation_data()
    {
        QTest::addColumn<bool>("generica");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("sobra");
        QTest::addColumn<bool>("validaPeso");
        QTest::newRow("programmed order: the item's leftover lot")
            << false << "102" << true << false;
        QTest::newRow("generic order: the operation's first lot") << true << "101" << false << true;
    }
    void lotOfTheOrderOrOfTheOperation()
    {
        QFETCH(bool, generica);
        QFETCH(QString, numero);
        QFETCH(bool, sobra);
        QFETCH(bool, validaPeso);
        QStringList ajustes = kDiaDoCalendario
            + QStringList { "UPDATE nivor_pcp.item_tabela_pcp SET id_parametro_lote = 2 "
                            "WHERE id_item_tabela_pcp = 100101" };
        if (generica)
            ajustes << "UPDATE nivor_pcp.tabela_pcp SET data_programacao = NULL "
                       "WHERE id_tabela_pcp = 1001";
        EstacaoDemo demo("station_lot_search", ajustes);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();

        entraProduto(e, "1011");

        QCOMPARE(demo.textos(), QStringList());
        QCOMPARE(e->ordens().idTabelaPcp().toInt(), 1001);
        QCOMPARE(lote(e), numero);
        QCOMPARE(e->lotes().parametro_lote.toInt(), generica ? 1 : 2);
        QCOMPARE(e->lotes().loteSobra, sobra);
        QCOMPARE(e->estadoBalanca.validaPesoMinimoMaximo, validaPeso);
        QVERIFY(!e->lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
        QVERIFY(!emVermelho(e));
    }

    // The lot search binds the user name as a pattern of that name alone: a name with a
    // wildcard in it finds nobody else's lots.
    void lotSearchMatchesTheUserAlone()
    {
        EstacaoDemo demo("station_lot_user");
        const auto busca = [&](const QString &padrao) {
            return consultaBuscaLote(demo.admin(), QString::fromUtf8(kSqlBuscaLote),
                { { "codigo_empresa", 1 }, { "origem", "P" }, { "operacao", "PR" },
                    { "username", padrao } });
        };
        QCOMPARE(busca(usuarioComoPadrao("OPERADOR")).value("Número do Lote").toInt(), 101);
        QVERIFY(busca(usuarioComoPadrao("OPERADO_")).isEmpty());
        QVERIFY(busca(usuarioComoPadrao("%")).isEmpty());
        // What the escape guards against.
        QVERIFY(!busca("OPERADO_").isEmpty());
    }

    // The operator's staff record asks for a password: the lot dialog opens only once a user
    // allowed to change lots has logged in at the release login.
    void changingTheLotNeedsARelease_data()
    {
        // The operator's staff record as changed once the station is open.
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<int>("liberacao");
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("the supervisor releases it")
            << QStringList {} << int(Liberacao::Supervisor) << true << QStringList {};
        QTest::newRow("the operator confirms his own password")
            << QStringList {} << int(Liberacao::ProprioOperador) << true << QStringList {};
        QTest::newRow("a user without the right")
            << QStringList {} << int(Liberacao::Visitante) << false
            << QStringList { kSemPermissaoVisitante };
        QTest::newRow("a wrong password")
            << QStringList {} << int(Liberacao::SenhaErrada) << false << QStringList {};
        QTest::newRow("no password asked")
            << QStringList { "UPDATE nivor_rh.funcionario SET solicita_senha_altera_lote = 0 "
                             "WHERE username = 'OPERADOR'" }
            << int(Liberacao::Nenhuma) << true << QStringList {};
        QTest::newRow("an operator who may not change lots")
            << QStringList { "UPDATE nivor_rh.funcionario SET permite_alterar_lote_imp_eqta = 0 "
                             "WHERE username = 'OPERADOR'" }
            << int(Liberacao::Nenhuma) << false
            << QStringList { QString::fromUtf8(
                   "O usuário \"OPERADOR\" não possui permissão para alterar o lote!") };
        QTest::newRow("an operator without a staff record")
            << QStringList { "DELETE FROM nivor_rh.funcionario WHERE username = 'OPERADOR'" }
            << int(Liberacao::Nenhuma) << false << QStringList {};
    }
    void changingTheLotNeedsARelease()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(int, liberacao);
        QFETCH(bool, dialogo);
        QFETCH(QStringList, mensagens);
        EstacaoDemo demo("station_lot_release", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        QCOMPARE(lote(e), QString("101"));
        for (const QString &sql : std::as_const(ajustes))
            Db::run(demo.admin(), sql);
        demo.mensagens.clear();

        int logins = 0;
        int dialogos = 0;
        demo.responde = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_LoginLiberacaoPesagemDesossa *>(r.window)) {
                ++logins;
                switch (Liberacao(liberacao)) {
                case Liberacao::Supervisor:
                    libera(janela, "SUPERVISOR", TestDatabase::demoPassword("SUPERVISOR"));
                    break;
                case Liberacao::Visitante:
                    libera(janela, "VISITANTE", TestDatabase::demoPassword("VISITANTE"));
                    break;
                case Liberacao::ProprioOperador:
                    libera(janela, "OPERADOR", TestDatabase::demoPassword("OPERADOR"));
                    break;
                case Liberacao::SenhaErrada:
                    libera(janela, "SUPERVISOR", "errada");
                    break;
                case Liberacao::Nenhuma:
                    break;
                }
            } else if (auto *janela = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(r.window)) {
                ++dialogos;
                escolhe(janela, "102");
            }
            return QMessageBox::Ok;
        };

        controle<QPushButton>(e, "B_Lote")->click();

        QCOMPARE(logins, liberacao == int(Liberacao::Nenhuma) ? 0 : 1);
        QCOMPARE(dialogos, dialogo ? 1 : 0);
        QCOMPARE(demo.textos(), mensagens);
        QCOMPARE(lote(e), dialogo ? QString("102") : QString("101"));
        QCOMPARE(e->lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario, dialogo);
        QCOMPARE(emVermelho(e), dialogo);
        QCOMPARE(controle<QPushButton>(e, "B_Lote")->text(),
            dialogo ? QString("<F9>&Voltar Lote") : QString("<Alt+F9>&Lote"));
    }

    // The operator's lot holds over the next products until the lot button gives the automatic
    // lot back.
    void operatorsLotHoldsUntilReturned()
    {
        EstacaoDemo demo("station_lot_own",
            kDiaDoCalendario
                + QStringList { "UPDATE nivor_rh.funcionario SET solicita_senha_altera_lote = 0" });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        demo.responde = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(r.window))
                escolhe(janela, "0102");
            return QMessageBox::Ok;
        };
        controle<QPushButton>(e, "B_Lote")->click();
        QCOMPARE(lote(e), QString("102"));
        QCOMPARE(e->lotes().parametro_lote.toInt(), 2);
        QVERIFY(e->lotes().loteSobra);
        QVERIFY(!e->estadoBalanca.validaPesoMinimoMaximo);

        entraProduto(e, "1012");
        QCOMPARE(lote(e), QString("102"));
        QVERIFY(emVermelho(e));

        controle<QPushButton>(e, "B_Lote")->click();
        QCOMPARE(lote(e), QString("101"));
        QCOMPARE(e->lotes().parametro_lote.toInt(), 1);
        QVERIFY(!e->lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
        QVERIFY(!emVermelho(e));
        QCOMPARE(controle<QPushButton>(e, "B_Lote")->text(), QString("<F9>&Lote"));
        QCOMPARE(demo.textos(), QStringList());
    }

    // A number that is no lot the user may use keeps the dialog open; a cancel after a good
    // number changes nothing at the station.
    void dialogRefusesLotsNotAllowed()
    {
        EstacaoDemo demo("station_lot_dialog",
            kDiaDoCalendario
                + QStringList { "UPDATE nivor_rh.funcionario SET solicita_senha_altera_lote = 0" });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        QStringList abertos;
        QString descricao;
        demo.responde = [&](const MessageRequest &r) {
            auto *janela = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(r.window);
            if (!janela)
                return QMessageBox::Ok;
            // The supervisor's export lot, an unknown one, something that is no number.
            for (const char *numero : { "103", "999", "1O1" }) {
                escolhe(janela, numero);
                abertos << (janela->isVisible() && janela->botaoSaida == 0 ? "aberto" : "fechado");
            }
            escolhe(janela, "102");
            descricao = janela->Label16->text();
            janela->SpeedButton1->click();
            return QMessageBox::Cancel;
        };

        controle<QPushButton>(e, "B_Lote")->click();

        QCOMPARE(abertos, QStringList({ "aberto", "aberto", "aberto" }));
        QCOMPARE(descricao, QString::fromUtf8("SOBRA DE PRODUÇÃO - DESOSSA"));
        QCOMPARE(demo.textos(),
            QStringList({ kLoteNaoPermitido, kLoteNaoPermitido, kLoteNaoPermitido }));
        QCOMPARE(lote(e), QString("101"));
        QCOMPARE(e->lotes().parametro_lote.toInt(), 1);
        QVERIFY(e->estadoBalanca.validaPesoMinimoMaximo);
        QVERIFY(!e->lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
    }

    // The search (F3 in the number) lists the lots the user may use; the one picked is taken as
    // if typed.
    void dialogSearchListsTheUsersLots()
    {
        EstacaoDemo demo("station_lot_lookup");
        TF_ImpressaoEtiquetasAlteraLote janela("P", "PR");
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QList<int> numeros;
        QTimer::singleShot(0, &janela, [&] {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal5 *>(QApplication::activeModalWidget());
            QVERIFY(pesquisa);
            for (int row = 0; row < pesquisa->Query->rowCount(); ++row)
                numeros << pesquisa->Query->record(row).value(0).toInt();
            pesquisa->DBGrid1->setCurrentIndex(pesquisa->Query->index(1, 0));
            pesquisa->accept();
        });
        QTest::keyClick(janela.Edit1, Qt::Key_F3);
        std::sort(numeros.begin(), numeros.end());
        QCOMPARE(numeros, QList<int>({ 101, 102 }));
        QVERIFY(!janela.Edit1->text().isEmpty());
        QCOMPARE(janela.Q_ParametroLote().value("numero_lote").toString(), janela.Edit1->text());
        QVERIFY(!janela.Label16->text().isEmpty());
        QCOMPARE(demo.textos(), QStringList());
    }

    // "Alterar Definitivo" makes the lot the order item's own; with no order yet nothing changes,
    // neither the item nor the operator's lot.
    void permanentChangeGoesToTheOrderItem_data()
    {
        QTest::addColumn<bool>("comOrdem");
        QTest::newRow("with the order found") << true;
        QTest::newRow("before any order") << false;
    }
    void permanentChangeGoesToTheOrderItem()
    {
        QFETCH(bool, comOrdem);
        EstacaoDemo demo("station_lot_permanent",
            kDiaDoCalendario
                + QStringList { "UPDATE nivor_rh.funcionario SET solicita_senha_altera_lote = 0" });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        e->Habilita_Desabilita_Botoes(true);
        if (comOrdem)
            entraProduto(e, "1011");
        const QString antes = lote(e);
        demo.responde = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(r.window))
                escolhe(janela, "102", true);
            return QMessageBox::Ok;
        };

        controle<QPushButton>(e, "B_Lote")->click();

        const auto loteDoItem = [&] {
            return Db::scalar(demo.admin(),
                "SELECT id_parametro_lote FROM nivor_pcp.item_tabela_pcp "
                "WHERE id_item_tabela_pcp = 100101")
                .toInt();
        };
        QVERIFY(!e->lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario);
        QCOMPARE(controle<QPushButton>(e, "B_Lote")->text(), QString("<Alt+F9>&Lote"));
        if (comOrdem) {
            QCOMPARE(demo.textos(), QStringList());
            QCOMPARE(loteDoItem(), 2);
            QCOMPARE(lote(e), QString("102"));
            // The next search finds it as the item's lot.
            e->BuscaLote();
            QCOMPARE(lote(e), QString("102"));
        } else {
            QCOMPARE(demo.textos(),
                QStringList { QString::fromUtf8("O Lote não pode ser definitivo porque ainda não "
                                                "foi localizada a Ordem de Produção!") });
            QCOMPARE(loteDoItem(), 1);
            QCOMPARE(lote(e), antes);
        }
    }

    // A reclassification lot (the order item's) makes the boxes reclassifications only while it
    // is in force: the operator's production lot records them as production again.
    void reclassificationFollowsTheLot()
    {
        EstacaoDemo demo("station_lot_reclassification",
            kDiaDoCalendario
                + QStringList { "UPDATE nivor_rh.funcionario SET solicita_senha_altera_lote = 0",
                    "INSERT INTO nivor_pcp.parametro_lote VALUES "
                    "(9, 1, 'RECLASSIFICAÇÃO - DESOSSA', 109, 'RC', 'P', 1, 0, 0, 0)",
                    "INSERT INTO nivor_pcp.parametro_lote_usuario VALUES (9, 'OPERADOR')",
                    "UPDATE nivor_pcp.item_tabela_pcp SET id_parametro_lote = 9 "
                    "WHERE id_item_tabela_pcp = 100101" });
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1011");
        QCOMPARE(lote(e), QString("109"));
        QVERIFY(e->correcoes.reclassifica);

        demo.responde = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_ImpressaoEtiquetasAlteraLote *>(r.window))
                escolhe(janela, "101");
            return QMessageBox::Ok;
        };
        controle<QPushButton>(e, "B_Lote")->click();
        QCOMPARE(lote(e), QString("101"));
        QVERIFY(!e->correcoes.reclassifica);
        QCOMPARE(demo.textos(), QStringList());
    }

    // The slaughter-lot panels follow the order's LOTE_ABATE_ETIQUETA and, when the line asks,
    // the slaughter destination of the sales order (the domestic market's without one).
    void slaughterLotPanel_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("today's order prints none") << "1011" << QStringList {} << false;
        QTest::newRow("yesterday's order prints them") << "1022" << QStringList {} << true;
        const QString linhaDestino
            = "UPDATE nivor_pcp.linha_producao SET lote_abate_etiqueta_op_destino = 1";
        QTest::newRow("the domestic destination does not print them")
            << "1022"
            << QStringList { linhaDestino,
                   "UPDATE nivor_pec.destino_abate SET lote_abate_testeira = 0 "
                   "WHERE id_destino_abate = 1" }
            << false;
        QTest::newRow("the sales order's destination prints them")
            << "1011"
            << QStringList { linhaDestino,
                   "UPDATE nivor_pcp.tabela_pcp SET lote_abate_etiqueta = 1 "
                   "WHERE id_tabela_pcp = 1001" }
            << true;
    }
    void slaughterLotPanel()
    {
        QFETCH(QString, produto);
        QFETCH(QStringList, ajustes);
        QFETCH(bool, visivel);
        EstacaoDemo demo("station_slaughter_panel", kDiaDoCalendario + ajustes);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, produto);
        QCOMPARE(controle<QFrame>(e, "pnlLoteAbate")->isVisible(), visivel);
        QCOMPARE(controle<QFrame>(e, "pnlResumoLote")->isVisible(), visivel);
        if (visivel)
            QVERIFY(controle<QSpinBox>(e, "AdrockSpinEdit1")->isReadOnly());
    }

    // Picking another order for the product: the order picked decides whether lots are asked.
    void orderPickedDecidesThePanel()
    {
        EstacaoDemo demo("station_slaughter_picked", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        entraProduto(e, "1031");
        QCOMPARE(e->ordens().idTabelaPcp().toInt(), 1001);
        QVERIFY(!controle<QFrame>(e, "pnlLoteAbate")->isVisible());
        auto *ordens = controle<QComboBox>(e, "cmbPrioridadeOP");
        const auto escolhe = [&](int ordem) {
            for (int i = 0; i < ordens->count(); ++i) {
                if (ordens->itemText(i).startsWith(QString::number(ordem) + " - ")) {
                    ordens->setCurrentIndex(i);
                    emit ordens->activated(i);
                }
            }
            QCOMPARE(e->ordens().idTabelaPcp().toInt(), ordem);
        };
        escolhe(1002);
        QVERIFY(controle<QFrame>(e, "pnlLoteAbate")->isVisible());
        escolhe(1001);
        QVERIFY(!controle<QFrame>(e, "pnlLoteAbate")->isVisible());
    }

    // The box's pieces follow the lot rows as they are stored, edited and deleted; a lot not in
    // the order's raw material, or without pieces, is refused and not stored.
    void slaughterLotRowsMakeThePieces()
    {
        EstacaoDemo demo("station_slaughter_rows", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = ativa(demo.abreEstacao());
        entraProduto(e, "1022");
        auto *numero = controle<QLineEdit>(e, "dbeNumeroLote");
        auto *pecas = controle<QLineEdit>(e, "dbeQuantidadePecas");
        auto *caixa = controle<QSpinBox>(e, "AdrockSpinEdit1");
        QCOMPARE(e->focusWidget(), numero);
        // Typing the lots holds the weights back.
        QVERIFY(!controle<QPushButton>(e, "BitBtn3")->isEnabled());
        QVERIFY(controle<QPushButton>(e, "b_confirmaLote")->isEnabled());

        // A lot and its pieces typed over what the fields hold, Enter after each.
        const auto digita = [](QLineEdit *campo, const QString &texto) {
            campo->selectAll();
            if (texto.isEmpty())
                QTest::keyClick(campo, Qt::Key_Backspace);
            else
                QTest::keyClicks(campo, texto);
        };
        const auto linha = [&](const QString &lote, const QString &quantidade) {
            ativa(e);
            numero->setFocus();
            digita(numero, lote);
            QTest::keyClick(numero, Qt::Key_Return);
            digita(pecas, quantidade);
            QTest::keyClick(pecas, Qt::Key_Return);
        };
        linha("1", "10");
        linha("2", "6");
        QCOMPARE(caixa->value(), 16);
        QCOMPARE(e->Q_LoteAbate().count(), 3); // and the new row being typed

        // Up to the first row: the blank new row goes.
        QTest::keyClick(numero, Qt::Key_Up);
        QTest::keyClick(numero, Qt::Key_Up);
        QCOMPARE(e->Q_LoteAbate().atual(), 0);
        QCOMPARE(e->lotesAbate().pecasLembradas(), 10);
        pecas->setFocus();
        digita(pecas, "8");
        QTest::keyClick(pecas, Qt::Key_Return);
        QCOMPARE(caixa->value(), 14);

        QTest::keyClick(numero, Qt::Key_Up);
        QTest::keyClick(numero, Qt::Key_Up);
        QCOMPARE(e->Q_LoteAbate().linha(e->Q_LoteAbate().atual()).sequencia, QString("1"));
        QTest::keyClick(numero, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(caixa->value(), 6);
        QCOMPARE(e->Q_LoteAbate().count(), 1);
        QCOMPARE(e->Q_LoteAbate().linha(0).sequencia, QString("2"));
        QCOMPARE(e->Q_LoteAbate().linha(0).idLoteAbate.toInt(), 2);
        QCOMPARE(demo.textos(), QStringList());

        // Lot 4 went to no production order; lot 0 is none; pieces must be more than none.
        QTest::keyClick(numero, Qt::Key_Down);
        linha("4", "5");
        linha("0", "5");
        linha("3", "00");
        // Pieces without a lot: Enter waits for the lot, moving on stores the row.
        linha("", "5");
        ativa(e);
        pecas->setFocus();
        QTest::keyClick(pecas, Qt::Key_Down);
        QCOMPARE(demo.textos(),
            QStringList(
                { QString::fromUtf8("Lote de Abate 4 não informado na Matéria-Prima da OP!"),
                    QString::fromUtf8("Lote de Abate 0 não informado na Matéria-Prima da OP!"),
                    QString::fromUtf8("É necessário Informar a Quantidade de Peças!"),
                    QString::fromUtf8("Lote de Abate não informado na Matéria-Prima da OP!") }));
        QCOMPARE(e->Q_LoteAbate().count(), 2);
        QCOMPARE(e->Q_LoteAbate().linha(0).sequencia, QString("2"));
        QCOMPARE(caixa->value(), 6);
    }

    // The confirm of the lots asks for at least one, then gives the weights back; the box takes
    // the lots with pieces, records them with its label job, and the next box of the product is
    // offered the same lots.
    void boxRecordsItsSlaughterLots()
    {
        QTemporaryDir pasta;
        qputenv("NIVOR_LABEL_FOLDER", QFile::encodeName(pasta.path()));
        EstacaoDemo demo("station_slaughter_box", kDiaDoCalendario);
        demo.escolheLinha(1);
        demo.login->ComboBox1->setEditText(pasta.filePath("etiquetas.prn"));
        TF_ImpressaoEtiquetas *e = ativa(demo.abreEstacao());
        entraProduto(e, "1022");
        auto *numero = controle<QLineEdit>(e, "dbeNumeroLote");
        auto *pecas = controle<QLineEdit>(e, "dbeQuantidadePecas");
        auto *confirmaLote = controle<QPushButton>(e, "b_confirmaLote");
        auto *confirma = controle<QPushButton>(e, "BitBtn3");

        QTest::keyClick(numero, Qt::Key_F5);
        QCOMPARE(demo.textos(),
            QStringList {
                QString::fromUtf8("É necessário Informar Lote Abate e a Quantidade de Peças!") });
        demo.mensagens.clear();
        ativa(e);
        numero->setFocus();

        for (const auto &[lote, quantidade] : { std::pair { "1", "5" }, { "3", "0" } }) {
            QTest::keyClicks(numero, lote);
            QTest::keyClick(numero, Qt::Key_Return);
            QTest::keyClicks(pecas, quantidade);
            QTest::keyClick(pecas, Qt::Key_Return);
        }
        QTest::keyClick(numero, Qt::Key_F5);
        QVERIFY(!confirmaLote->isEnabled());
        QVERIFY(confirma->isEnabled());
        QCOMPARE(controle<QSpinBox>(e, "AdrockSpinEdit1")->value(), 5);

        controle<QLabel>(e, "lblPesoLiq")->setText("20.000");
        confirma->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->jobEmissao().isNull(), 20000);
        QCOMPARE(demo.textos(), QStringList());
        const QSqlRecord caixa = Db::firstRow(
            demo.admin(), "SELECT id_lote_entrada, quantidade FROM nivor_pcp.lote_entrada");
        QCOMPARE(caixa.value("quantidade").toInt(), 5);
        const QSqlRecord lotes = Db::firstRow(demo.admin(),
            "SELECT count(*) AS linhas, min(id_lote_abate) AS lote, sum(quantidade_peca) AS pecas "
            "FROM nivor_pcp.lote_entrada_lote_abate WHERE id_lote_entrada = :caixa",
            { { "caixa", caixa.value("id_lote_entrada") } });
        QCOMPARE(lotes.value("linhas").toInt(), 1);
        QCOMPARE(lotes.value("lote").toInt(), 1);
        QCOMPARE(lotes.value("pecas").toInt(), 5);

        // The summary's box shows its lots.
        auto *resumo = controle<QTableView>(e, "DBCtrlGrid1");
        resumo->setCurrentIndex(resumo->model()->index(0, 0));
        auto *lotesDaCaixa
            = qobject_cast<QStandardItemModel *>(controle<QTableView>(e, "grdResumoLote")->model());
        QCOMPARE(lotesDaCaixa->rowCount(), 1);
        QCOMPARE(lotesDaCaixa->item(0, 1)->text().toDouble(), 5.0);

        // The next box: its list starts empty and the previous box's lots are proposed.
        ativa(e);
        controle<QLineEdit>(e, "Edit2")->setFocus();
        entraProduto(e, "1022");
        QCOMPARE(e->focusWidget(), numero);
        QCOMPARE(e->Q_LoteAbate().count(), 1);
        QCOMPARE(e->Q_LoteAbate().linha(0).sequencia, QString("1"));
        QCOMPARE(e->Q_LoteAbate().linha(0).quantidadePeca, QString("5"));
        QCOMPARE(controle<QSpinBox>(e, "AdrockSpinEdit1")->value(), 5);
        QCOMPARE(demo.textos(), QStringList());
        qunsetenv("NIVOR_LABEL_FOLDER");
        demo.confereEtiquetas({}, { pasta.filePath("etiquetas.prn") });
    }
};

QTEST_MAIN(TestStationLots)
#include "tst_station_lots.moc"
