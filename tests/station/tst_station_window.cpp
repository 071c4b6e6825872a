// The station window's start-up against the demo plant: what it reads from the login and the
// database, the refusals that abandon it, the reversal rights, the stop button, the work
// buttons, and the number format it holds while it exists.

#include "EstacaoDemo.h"
#include "frame/FormatSettings.h"
#include "frame/NumEdit.h"
#include "frame/U_NIVOR.h"
#include "station/EstiloEstacao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Opens the station window under different logins, lines and database settings and checks the
// state its controls and context end up in. What the start-up depends on, such as the line, the
// stage, the reversal right or changed parameters, is put in place before the window is created.
// Most tests then let the demo open the window; the one about refusals runs exec() itself, since
// the way exec() returns is what it checks. Later steps drive the window by keys or by switching
// between product entry and waiting. The number format is global to the process, so its test looks
// at it before and after the window's life.
const QString kSemEspecie = QString::fromUtf8(
    "É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!");
const QString kSemCodigoFabrica = QString::fromUtf8(
    "É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!");

bool ligado(QWidget *janela, const char *name)
{
    return controle<QAbstractButton>(janela, name)->isChecked();
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name without it, and
// each row builds a new demo, so no row inherits a window or messages from the one before.
class TestStationWindow : public QObject
{
    Q_OBJECT

private slots:
    // Walks through the whole state of a normal start: texts, enabled and visible controls, the
    // stages, then the parameters and the values in the context. No product is entered, so this is
    // the window as the operator first meets it.
    void opensForTheDemoOperator()
    {
        EstacaoDemo demo("station_opens");
        // The deboning line has stages; the operator picks the second one at the login.
        QCOMPARE(demo.login->linhaAtual().value("id_linha_producao").toInt(), 1);
        QCOMPARE(demo.login->cmbProcessos->count(), 2);
        // Chosen before the station is opened, and not the first entry, so that a station that
        // ignored the login and stayed on index 0 would be noticed below.
        demo.login->cmbProcessos->setCurrentIndex(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        // Lets events already waiting run, so the checks see the window after it has settled.
        QCoreApplication::processEvents();

        QVERIFY(e->isVisible());
        QVERIFY(!e->inicioAbandonado());
        QCOMPARE(demo.mensagens.size(), 0);
        QCOMPARE(e->windowTitle(), QString::fromUtf8("Saída da Produção"));

        QCOMPARE(controle<QLabel>(e, "Label14")->text(), QString("OPERADOR"));
        QCOMPARE(controle<QLabel>(e, "Label15")->text(), QString("Desossa"));
        QCOMPARE(e->contexto.Origem, QString("P"));
        QCOMPARE(e->contexto.Operacao, QString("PR"));
        // The expected day is asked for at the moment of the check instead of being written down,
        // so the test holds on whatever day it runs.
        QCOMPARE(controle<QDateEdit>(e, "AdrockDateTimeEdit1")->date(), DataServidor().date());

        // Waiting for a product: nothing to type into yet.
        for (const char *nome : { "Edit2", "AdrockSpinEdit1", "SpeedButton1", "Checkbox_Data",
                 "cbDataFixa", "edtEtiqueta" })
            QVERIFY2(!controle(e, nome)->isEnabled(), nome);
        // A disabled field also takes the colour of a button; workButtons checks that the colour
        // goes away again when product entry begins.
        QVERIFY(EstiloEstacao::temCorDeBotao(controle<QLineEdit>(e, "Edit2")));
        // isHidden is true only for a widget put away itself, while a false isVisible could also
        // come from a hidden parent.
        QVERIFY(controle<QGroupBox>(e, "gbRastreabilidadePc")->isHidden());
        QVERIFY(controle<QPushButton>(e, "B_SegundaVia")->isEnabled());
        QVERIFY(controle<QPushButton>(e, "B_UltimaEtiqueta")->isEnabled());
        // The operator weighs standard weights, but only once a product allows it.
        QVERIFY(controle<QCheckBox>(e, "CheckBox5")->isVisible());
        // Visible yet disabled: the two properties are checked apart because the box shows before
        // it can be used.
        QVERIFY(!controle<QCheckBox>(e, "CheckBox5")->isEnabled());
        QVERIFY(controle<TNumEdit>(e, "ndtPesoPadrao")->isHidden());
        QVERIFY(controle<QFrame>(e, "pnlParar")->isVisible());
        QCOMPARE(controle<QLabel>(e, "lblConfirmaPesagem")->text(), QString("Pesagem\nRealizada"));

        // The line's stages: process row and products grid, no balance button; the process
        // chosen at the login is the one the station works on.
        QVERIFY(controle<QFrame>(e, "pnlProcesso")->isVisible());
        QVERIFY(controle<QFrame>(e, "pnlProdutosProcessos")->isVisible());
        QVERIFY(controle<QToolButton>(e, "B_SaldoProducao")->isHidden());
        QCOMPARE(controle<QComboBox>(e, "cmbProcessoDetalhe")->count(), 2);
        QCOMPARE(controle<QComboBox>(e, "cmbProcessoDetalhe")->currentIndex(), 1);
        // Opening the station must not move the choice in the login either.
        QCOMPARE(demo.login->cmbProcessos->currentIndex(), 1);
        QCOMPARE(controle<QComboBox>(e, "DBLookupComboBox2")->currentText(),
            QString("DESOSSA BOVINA - LINHA 1"));

        // Parameters of company 1 and what derives from them.
        QCOMPARE(
            e->parametros().Q_Parametros().value("hora_inicio_dia").toString(), QString("05:00"));
        // The value is not fixed, so only its length is checked: five characters, the length of a
        // time such as 05:00.
        QCOMPARE(e->parametros().Q_Parametros().value("hora_transacao").toString().size(), 5);
        QCOMPARE(e->parametros().v_especieMovimento(), QString("PRD"));
        QCOMPARE(e->parametros().v_especieReprocessamento(), QString("REP"));
        QCOMPARE(e->parametros().v_especieReclassificacao(), QString("RCL"));
        QCOMPARE(e->contexto.tipo_movimento, 101.0);
        QCOMPARE(e->contexto.vEmpresaEtiqueta, QString("01"));
        QCOMPARE(
            e->parametros().Q_ParametroNumeroEtiqueta().value("sif").toString(), QString("2741"));
        QCOMPARE(e->contexto.nomeTerminal, QString("ESTACAO01"));
        QCOMPARE(e->contexto.utiliza_rendimento.toInt(), 0);
        QVERIFY(e->contexto.v_permite_data_abate_impres_etq);

        // The separators are those the window holds while it exists;
        // numberFormatWhileTheStationExists follows them past its end.
        QCOMPARE(formatSettings().decimalSeparator, QChar('.'));
        QCOMPARE(formatSettings().thousandSeparator, QChar(','));
    }

    // Only the deboning line has stages and an enabled confirm button. The offal and tendal lines
    // have neither and differ from each other in caption and origin.
    void originFollowsTheLine_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("etapas");
        QTest::newRow("deboning") << 1 << "Desossa"
                                  << "P" << true << true;
        QTest::newRow("offal") << 2 << QString::fromUtf8("Miúdos") << "M" << false << false;
        QTest::newRow("tendal") << 3 << "Tendal"
                                << "T" << false << false;
    }
    void originFollowsTheLine()
    {
        QFETCH(int, linha);
        QFETCH(QString, legenda);
        QFETCH(QString, origem);
        QFETCH(bool, confirma);
        QFETCH(bool, etapas);
        EstacaoDemo demo("station_origin");
        // Has to come before abreEstacao, because the window takes its caption, origin and panels
        // from the line while it starts.
        demo.escolheLinha(linha);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();

        QCOMPARE(controle<QLabel>(e, "Label15")->text(), legenda);
        QCOMPARE(e->contexto.Origem, origem);
        QCOMPARE(
            controle<QPushButton>(e, "B_Producao")->text(), QString::fromUtf8("<F1> Pr&odução"));
        QCOMPARE(controle<QPushButton>(e, "BitBtn3")->isEnabled(), confirma);
        // The confirm button may be enabled on the deboning line, but its indicator starts off on
        // all three.
        QVERIFY(!ligado(e, "LedConfirma"));
        QCOMPARE(controle<QFrame>(e, "pnlProcesso")->isVisible(), etapas);
        QCOMPARE(controle<QFrame>(e, "pnlProdutosProcessos")->isVisible(), etapas);
        // The balance button and the stage panels exclude each other: a line shows one or the
        // other.
        QCOMPARE(controle<QToolButton>(e, "B_SaldoProducao")->isVisible(), !etapas);
        // Without stages the list is empty, so code that reads its current entry has to cope with
        // an index of -1.
        QCOMPARE(controle<QComboBox>(e, "cmbProcessoDetalhe")->count(), etapas ? 2 : 0);
    }

    // Each refusal tells the operator once and closes the window from inside exec(), so that
    // the login goes on and closes.
    void startUpIsAbandoned_data()
    {
        // Each row holds the SQL that spoils the demo and the message expected from it. A missing
        // parameters row and a row without the movement type end in the same message.
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no production movement type")
            << QStringList { "UPDATE nivor_pcp.parametros SET producao = NULL" } << kSemEspecie;
        QTest::newRow("no parameters row") << QStringList {
            "INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social) VALUES (99, 'OUTRA')",
            "UPDATE nivor_pcp.parametros SET codigo_empresa = 99"
        } << kSemEspecie;
        QTest::newRow("line without factory code")
            << QStringList { "UPDATE nivor_pcp.linha_producao SET codigo_fabrica = NULL" }
            << kSemCodigoFabrica;
        // The text of this failure comes from the database, so the row gives no message and the
        // test skips comparing text and icon. It still demands exactly one message and an
        // abandoned start.
        QTest::newRow("database error") << QStringList {
            "REVOKE SELECT ON nivor_pcp.parametro_numero_etiqueta FROM \"NIVOR_USER\""
        } << QString();
    }
    void startUpIsAbandoned()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensagem);
        EstacaoDemo demo("station_abandoned", ajustes);
        // The window is only created here, not opened, so that the start-up and its refusal happen
        // inside the exec() call below.
        TF_ImpressaoEtiquetas *e = demo.criaEstacao();
        // Fails the test instead of hanging it should exec() not return: showing the window again
        // and closing it ends exec()'s loop even when the window hid itself too early.
        QTimer::singleShot(10000, e, [e] {
            e->setVisible(true);
            // 99 differs from QDialog::Rejected, so the comparison after exec() fails if it was
            // this timer that ended the loop.
            e->done(99);
        });

        const int resultado = e->exec();

        QCOMPARE(resultado, int(QDialog::Rejected));
        // A rejected result alone could also come from an ordinary close; this flag shows that the
        // start was given up.
        QVERIFY(e->inicioAbandonado());
        QCOMPARE(demo.mensagens.size(), 1);
        if (!mensagem.isEmpty()) {
            QCOMPARE(demo.mensagens.first().texto, mensagem);
            QCOMPARE(demo.mensagens.first().icone, QMessageBox::Critical);
        }
    }

    // T allows both reversals and U only that of the last label. The other rows allow neither.
    void reversalRights_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<bool>("qualquer");
        QTest::addColumn<bool>("ultima");
        QTest::newRow("any label") << QVariant("T") << true << true;
        QTest::newRow("last label only") << QVariant("U") << false << true;
        QTest::newRow("row without a kind") << QVariant("") << false << false;
        QTest::newRow("no row") << QVariant() << false << false;
    }
    void reversalRights()
    {
        QFETCH(QVariant, tipo);
        QFETCH(bool, qualquer);
        QFETCH(bool, ultima);
        EstacaoDemo demo("station_reversal");
        // The right is set before the window opens, so that the start-up already finds it.
        demo.permissaoEstorno(tipo);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        // A disabled button sends no clicked signal, so the spies count only the keys that got
        // through to a usable button.
        QSignalSpy estorno(controle<QPushButton>(e, "B_Estorno"), &QAbstractButton::clicked);
        QSignalSpy estornoUltima(
            controle<QPushButton>(e, "b_EstornaUltimaEtiqueta"), &QAbstractButton::clicked);

        QCOMPARE(controle<QPushButton>(e, "B_Estorno")->isEnabled(), qualquer);
        QCOMPARE(controle<QPushButton>(e, "b_EstornaUltimaEtiqueta")->isEnabled(), ultima);

        // The keys reach a reversal only when the right does.
        QTest::keyClick(e, Qt::Key_F11);
        QTest::keyClick(e, Qt::Key_F11, Qt::AltModifier);
        // F11 belongs to one button and Alt+F11 to the other. With both rights each spy must count
        // exactly 1, so neither key may press both buttons; with U the counts are 0 and 1.
        QCOMPARE(estorno.count(), qualquer ? 1 : 0);
        QCOMPARE(estornoUltima.count(), ultima ? 1 : 0);

        // Switching to product entry must not hand out a right the operator lacks, so the expected
        // values are the same as after opening.
        e->Habilita_Desabilita_Botoes(true);
        QCOMPARE(controle<QPushButton>(e, "B_Estorno")->isEnabled(), qualquer);
        QCOMPARE(controle<QPushButton>(e, "b_EstornaUltimaEtiqueta")->isEnabled(), ultima);
        // Waiting turns both off whatever the right is.
        e->Habilita_Desabilita_Botoes(false);
        QVERIFY(!controle<QPushButton>(e, "B_Estorno")->isEnabled());
        QVERIFY(!controle<QPushButton>(e, "b_EstornaUltimaEtiqueta")->isEnabled());
    }

    // In the last row the control is on and the panel visible, yet F12 must do nothing because the
    // focus is in the field for the slaughter lot.
    void stopButton_data()
    {
        QTest::addColumn<int>("controleParadas");
        QTest::addColumn<bool>("focoNoLote");
        QTest::addColumn<int>("cliques");
        QTest::newRow("stop control off") << 0 << false << 0;
        QTest::newRow("stop control on") << 1 << false << 1;
        QTest::newRow("typing a slaughter lot") << 1 << true << 0;
    }
    void stopButton()
    {
        QFETCH(int, controleParadas);
        QFETCH(bool, focoNoLote);
        QFETCH(int, cliques);
        EstacaoDemo demo("station_stop",
            { QString("UPDATE nivor_pcp.parametros SET utiliza_controle_paradas = %1")
                    .arg(controleParadas) });
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        // Keyboard focus is only given inside the active window, so without this wait the row that
        // needs the focus would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(e));
        QSignalSpy parar(controle<QPushButton>(e, "b_parar"), &QAbstractButton::clicked);
        QCOMPARE(controle<QFrame>(e, "pnlParar")->isVisible(), controleParadas == 1);
        if (focoNoLote) {
            // The panel is shown first, since a field inside a hidden panel cannot take the focus.
            controle<QFrame>(e, "pnlLoteAbate")->show();
            controle<QLineEdit>(e, "dbeQuantidadePecas")->setFocus();
        }

        // The key goes to the window and not to the focused field, so the window has to look at
        // where the focus is before it presses the button.
        QTest::keyClick(e, Qt::Key_F12);
        QCOMPARE(parar.count(), cliques);
    }

    // The pieces field needs both the deboning line and product entry. The confirm button needs
    // either one, so it is off only for offal while waiting.
    void workButtons_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<bool>("situacao");
        QTest::addColumn<bool>("pecas");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("deboning, product entry") << 1 << true << true << true;
        QTest::newRow("offal, product entry") << 2 << true << false << true;
        QTest::newRow("deboning, waiting") << 1 << false << false << true;
        QTest::newRow("offal, waiting") << 2 << false << false << false;
    }
    void workButtons()
    {
        QFETCH(int, linha);
        QFETCH(bool, situacao);
        QFETCH(bool, pecas);
        QFETCH(bool, confirma);
        EstacaoDemo demo("station_buttons");
        demo.escolheLinha(linha);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        // The window is first put in the opposite state, so the checks see a real change and not
        // what the start-up left behind.
        e->Habilita_Desabilita_Botoes(!situacao);
        // Filled in after that first call, because a switch to waiting empties these fields and
        // would wipe them.
        controle<QLineEdit>(e, "Edit2")->setText("1011");
        controle<QLabel>(e, "Label5")->setText("PICANHA");
        controle<QSpinBox>(e, "AdrockSpinEdit1")->setValue(7);

        e->Habilita_Desabilita_Botoes(situacao);

        QCOMPARE(controle<QLineEdit>(e, "Edit2")->isEnabled(), situacao);
        QCOMPARE(EstiloEstacao::temCorDeBotao(controle<QLineEdit>(e, "Edit2")), !situacao);
        QCOMPARE(controle<QToolButton>(e, "SpeedButton1")->isEnabled(), situacao);
        QCOMPARE(controle<QSpinBox>(e, "AdrockSpinEdit1")->isEnabled(), pecas);
        QCOMPARE(EstiloEstacao::temCorDeBotao(controle<QSpinBox>(e, "AdrockSpinEdit1")), !pecas);
        QCOMPARE(controle<QPushButton>(e, "BitBtn3")->isEnabled(), confirma);
        QCOMPARE(controle<QPushButton>(e, "B_Lote")->isEnabled(), situacao);
        // This button is off after a return to waiting although it is on right after opening, as
        // opensForTheDemoOperator shows, so the two waiting states must not be taken for the same.
        QCOMPARE(controle<QPushButton>(e, "B_UltimaEtiqueta")->isEnabled(), situacao);
        // The flag is the reverse of the state: true while waiting, false during product entry.
        QCOMPARE(e->pesagem.AbortaProcesso, !situacao);
        if (situacao) {
            // Entering a product keeps what is there.
            QCOMPARE(controle<QLineEdit>(e, "Edit2")->text(), QString("1011"));
            QCOMPARE(controle<QLabel>(e, "Label5")->text(), QString("PICANHA"));
        } else {
            QVERIFY(controle<QLineEdit>(e, "Edit2")->text().isEmpty());
            QVERIFY(controle<QLabel>(e, "Label5")->text().isEmpty());
            // The 7 set above has to be gone, so that the next product does not start with the
            // pieces of the last one.
            QCOMPARE(controle<QSpinBox>(e, "AdrockSpinEdit1")->value(), 0);
            QVERIFY(controle<QPushButton>(e, "B_Producao")->isEnabled());
            // Enabled here, though disabled when the window has just opened.
            QVERIFY(controle<QLineEdit>(e, "edtEtiqueta")->isEnabled());
        }
    }

    // The window destroyed with a product typed and the focus in the product field: the field
    // loses the focus while the window is taken apart, and nothing of the product entry runs
    // (it would look for the product's order and say there is none).
    void destroyedWhileAProductIsTyped()
    {
        EstacaoDemo demo("station_destroyed", kDiaDoCalendario);
        demo.escolheLinha(1);
        TF_ImpressaoEtiquetas *e = demo.abreEstacao();
        QVERIFY(QTest::qWaitForWindowActive(e));
        // The product field is disabled until product entry begins, and a disabled field cannot
        // take the focus.
        e->Habilita_Desabilita_Botoes(true);
        auto *produto = controle<QLineEdit>(e, "Edit2");
        produto->setFocus();
        // The focus may arrive a little after it is asked for, so the check is repeated until it
        // holds; typing before that could make the test pass without the case it is about.
        QTRY_VERIFY(produto->hasFocus());
        QTest::keyClicks(produto, "9999");
        QCOMPARE(produto->text(), QString("9999"));

        // Destroys the window while the demo and its list of messages live on, so a message sent
        // during the destruction would still be counted below.
        demo.estacao.reset();

        // The global pointer must be empty afterwards, so that code testing it does not reach for
        // a window that is gone.
        QVERIFY(F_ImpressaoEtiquetas.isNull());
        QCOMPARE(demo.mensagens.size(), 0);
    }

    // Whatever the format was before, a station leaves "," and "." behind.
    void numberFormatWhileTheStationExists()
    {
        // Neither separator is one that a later check expects, so each value seen below must have
        // been set by the window.
        formatSettings().decimalSeparator = u';';
        formatSettings().thousandSeparator = u' ';
        {
            // Built without a demo and never opened, which shows that creating the window is
            // enough to change the format. The inner block ends its life before the last two
            // checks.
            TF_ImpressaoEtiquetas estacao(nullptr);
            QCOMPARE(formatSettings().decimalSeparator, QChar('.'));
            QCOMPARE(formatSettings().thousandSeparator, QChar(','));
        }
        // The semicolon and the space do not come back: the format left behind is a fixed one and
        // not the one found at the start.
        QCOMPARE(formatSettings().decimalSeparator, QChar(','));
        QCOMPARE(formatSettings().thousandSeparator, QChar('.'));
    }
};

// Creates the QApplication that widgets need, then runs the slots in the order they are declared.
QTEST_MAIN(TestStationWindow)
#include "tst_station_window.moc"
