// The production stop control of the demo station (the demo company uses it, 2 idle minutes):
// the idle timer starting a stop dated back to the last activity, the manual stop and its
// refusal without an active order, the category and reason that must both be chosen, a
// confirmed box counting as activity, the stop a killed station left open shown again when the
// station starts, and the logoff that leaves the stop open.

#include "corrections/CorrecoesDemo.h"
#include "frame/Database.h"
#include "stops/DetectorOcioso.h"
#include "stops/PainelTiles.h"
#include "stops/U_ControleParadaProducao.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

namespace {

const QString kMotivoObrigatorio = "ATENÇÃO! É obrigatório informar o motivo da parada!";

struct Paradas : CorrecoesDemo
{
    explicit Paradas(const QString &proposito, const QStringList &ajustes = {})
        : CorrecoesDemo(proposito, ajustes)
    {
        janelas = [this](const MessageRequest &r) {
            if (auto *w = qobject_cast<TF_ControleParadaProducao *>(r.window)) {
                ++mostradas;
                if (naParada)
                    naParada(w);
                return QMessageBox::Ok;
            }
            return r.buttons.testFlag(QMessageBox::Yes) ? resposta : QMessageBox::Ok;
        };
    }

    TF_ControleParadaProducao *janela() const
    {
        TF_ControleParadaProducao *w = e->F_ControleParadaProducao();
        if (!w)
            qFatal("the station has no stop control");
        return w;
    }

    QSqlRecord parada() const
    {
        return Db::firstRow(demo.admin(),
            "SELECT id_linha_producao, id_tabela_pcp, estacao_trabalho, operador, origem_parada, "
            "id_categoria_parada_motivo, data_hora_inicio, data_hora_final, "
            "extract(epoch FROM data_hora_final - data_hora_inicio) AS duracao, "
            "(SELECT count(*) FROM nivor_pcp.controle_parada_producao) AS paradas "
            "FROM nivor_pcp.controle_parada_producao ORDER BY id_controle_parada_producao DESC "
            "LIMIT 1");
    }

    int mostradas = 0;
    std::function<void(TF_ControleParadaProducao *)> naParada;
};

// The operator touches a category tile, then one of its reasons.
void escolhe(TF_ControleParadaProducao *w, const QString &categoria, const QString &motivo)
{
    QPushButton *tile = w->DBCtrlGrid1->tile(categoria);
    QVERIFY2(tile, qPrintable(categoria));
    tile->click();
    tile = w->DBCtrlGrid2->tile(motivo);
    QVERIFY2(tile, qPrintable(motivo));
    tile->click();
}

} // namespace

class TestStopControl : public QObject
{
    Q_OBJECT

private slots:
    // After a box of order 1001, the station left alone for the idle time records a stop of
    // that order, begun at the last activity, and covers the station until the reason is given.
    void idleTimeStartsAStop()
    {
        Paradas s("stops_idle");
        s.caixa("1011");
        TF_ControleParadaProducao *w = s.janela();
        QCOMPARE(w->TimerOcioso->interval(), 2 * 60000);
        QString cronometro;
        s.naParada = [&](TF_ControleParadaProducao *p) {
            cronometro = p->lblCronometro->text();
            p->TimerOcioso->setInterval(10 * 60000);
            escolhe(p, "PESSOAL", "TROCA DE TURNO");
            p->SpeedButton1->click();
            QVERIFY(!p->isVisible());
        };
        w->TimerOcioso->setInterval(1500);
        w->TimerOcioso->start();
        QTRY_COMPARE_WITH_TIMEOUT(s.mostradas, 1, 10000);

        QVERIFY2(cronometro.startsWith("00:00:0"), qPrintable(cronometro));
        const QSqlRecord parada = s.parada();
        QCOMPARE(parada.value("paradas").toInt(), 1);
        QCOMPARE(parada.value("id_linha_producao").toInt(), 1);
        QCOMPARE(parada.value("id_tabela_pcp").toInt(), 1001);
        QCOMPARE(parada.value("estacao_trabalho").toString(), "ESTACAO01");
        QCOMPARE(parada.value("operador").toString(), "OPERADOR");
        QCOMPARE(parada.value("origem_parada").toInt(), 1);
        QCOMPARE(parada.value("id_categoria_parada_motivo").toInt(), 303);
        // Dated back by the idle time: it lasted at least that long.
        QVERIFY2(parada.value("duracao").toDouble() >= 1,
            qPrintable(parada.value("duracao").toString()));
        QCOMPARE(s.textos(), QStringList());
        s.confereEtiquetas();
    }

    // "<F12> Parar": closing without a reason is refused; a reason chosen and then another
    // category clears it, so closing is refused again until a reason of that category is
    // chosen.
    void manualStopNeedsCategoryAndReason()
    {
        Paradas s("stops_manual");
        s.caixa("1011");
        QStringList rotulos;
        bool abertaSemMotivo = false;
        bool abertaAposTrocarCategoria = false;
        s.naParada = [&](TF_ControleParadaProducao *p) {
            rotulos = QStringList { p->lblOperador->text(), p->lblEstacaoTrabalho->text(),
                p->lblLinhaProducao->text() };
            p->SpeedButton1->click();
            abertaSemMotivo = p->isVisible();
            escolhe(p, "MANUTENÇÃO", "FALHA NA BALANÇA");
            p->DBCtrlGrid1->tile("PESSOAL")->click();
            QCOMPARE(p->DBCtrlGrid2->escolha(), 0.0);
            p->SpeedButton1->click();
            abertaAposTrocarCategoria = p->isVisible();
            p->DBCtrlGrid2->tile("INTERVALO PARA REFEIÇÃO")->click();
            p->SpeedButton1->click();
            QVERIFY(!p->isVisible());
        };
        QTest::keyClick(s.e, Qt::Key_F12);
        QCOMPARE(s.mostradas, 1);
        QVERIFY(abertaSemMotivo);
        QVERIFY(abertaAposTrocarCategoria);
        QCOMPARE(s.textos(), QStringList({ kMotivoObrigatorio, kMotivoObrigatorio }));
        QCOMPARE(rotulos,
            QStringList(
                { "OPERADOR", "ESTAÇÃO 01 - SAÍDA DA PRODUÇÃO", "DESOSSA BOVINA - LINHA 1" }));
        const QSqlRecord parada = s.parada();
        QCOMPARE(parada.value("id_categoria_parada_motivo").toInt(), 301);
        QVERIFY(!parada.value("data_hora_final").isNull());
        s.confereEtiquetas();
    }

    // No box of this terminal today and no order set: F12 warns and records nothing; the idle
    // timer finds nothing either and says nothing.
    void noActiveOrderNoStop()
    {
        Paradas s("stops_no_order");
        controle<QPushButton>(s.e, "b_parar")->click();
        QCOMPARE(s.textos(), QStringList { "ATENÇÃO! Não existe Ordem de Produção Ativa." });
        s.demo.mensagens.clear();
        TF_ControleParadaProducao *w = s.janela();
        w->TimerOcioso->setInterval(50);
        w->TimerOcioso->start();
        QTest::qWait(300);
        w->TimerOcioso->setInterval(10 * 60000);
        QCOMPARE(s.mostradas, 0);
        QCOMPARE(s.textos(), QStringList());
        QCOMPARE(s.parada().value("paradas").toInt(), 0);
    }

    // The station's notice of a confirmed box counts as activity: the idle time counts from
    // there again.
    void aConfirmedBoxRestartsTheIdleCount()
    {
        Paradas s("stops_activity");
        TF_ControleParadaProducao *w = s.janela();
        entraProduto(s.e, "1011");
        controle<QSpinBox>(s.e, "AdrockSpinEdit1")->setValue(10);
        controle<QLabel>(s.e, "lblPesoLiq")->setText("20.000");
        w->TimerOcioso->setTimerType(Qt::PreciseTimer);
        w->TimerOcioso->start(60000);
        QTest::qWait(2000);
        const int antes = w->TimerOcioso->remainingTime();
        QElapsedTimer confirmacao;
        confirmacao.start();
        controle<QPushButton>(s.e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(s.e, "BitBtn3")->click();
        QCoreApplication::sendPostedEvents(s.e, DetectorOcioso::tipoEventoAtividade());
        // Without the notice the timer would have run on from `antes`; it started again during
        // the confirm instead.
        const qint64 depois = w->TimerOcioso->remainingTime() + confirmacao.elapsed();
        QVERIFY2(depois > antes + 1000, qPrintable(QString("%1 then %2").arg(antes).arg(depois)));
        s.esperaJob();
        s.confereEtiquetas();
    }

    // A station killed during a stop left it open. The next start shows it at once with its
    // first start, stores the new operator, and closes it with the reason: now, or at the first
    // box the terminal labelled on the line after the stop began.
    void stopLeftOpenByAKilledStation_data()
    {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("fim");
        const QString aberta = "INSERT INTO nivor_pcp.controle_parada_producao "
                               "(id_controle_parada_producao, id_linha_producao, id_tabela_pcp, "
                               "estacao_trabalho, data_hora_inicio, operador, origem_parada) "
                               "VALUES (900, 1, 1001, 'ESTACAO01', localtimestamp(0) - interval "
                               "'2 hours', 'SUPERVISOR', 1)";
        QTest::newRow("ends when answered") << QStringList { aberta } << "localtimestamp(0)";
        QTest::newRow("ends at the terminal's next box")
            << QStringList { aberta,
                   caixaDireta(900001, 100101,
                       "nome_terminal = 'ESTACAO01', id_linha_producao = 1, "
                       "data_etiqueta = localtimestamp(0) - interval '90 minutes'") }
            << "localtimestamp(0) - interval '90 minutes'";
    }
    void stopLeftOpenByAKilledStation()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, fim);
        Paradas s("stops_left_open", ajustes);
        QCOMPARE(s.valor("SELECT operador FROM nivor_pcp.controle_parada_producao").toString(),
            "OPERADOR");
        QString desde;
        QString cronometro;
        s.naParada = [&](TF_ControleParadaProducao *p) {
            desde = p->lblDataHoraInicio->text();
            cronometro = p->lblCronometro->text();
            escolhe(p, "FALTA DE MATÉRIA-PRIMA", "ATRASO NO ABATE");
            p->SpeedButton1->click();
        };
        QTRY_COMPARE(s.mostradas, 1);
        QCOMPARE(desde,
            s.valor("SELECT to_char(data_hora_inicio, 'DD/MM/YYYY HH24:MI:SS') "
                    "FROM nivor_pcp.controle_parada_producao")
                .toString());
        QVERIFY2(cronometro.startsWith("02:00:") || cronometro.startsWith("01:59:5"),
            qPrintable(cronometro));
        const QSqlRecord parada = s.parada();
        QCOMPARE(parada.value("paradas").toInt(), 1);
        QCOMPARE(parada.value("id_categoria_parada_motivo").toInt(), 202);
        const double atraso = s.valor("SELECT abs(extract(epoch FROM data_hora_final - (" + fim
                                   + "))) FROM nivor_pcp.controle_parada_producao")
                                  .toDouble();
        QVERIFY2(atraso <= 5, qPrintable(QString::number(atraso)));
    }

    // "&Logoff" answered Yes ends the application and leaves the stop open for the next start.
    void logoffLeavesTheStopOpen()
    {
        Paradas s("stops_logoff");
        s.caixa("1011");
        int encerrada = 0;
        const std::function<void()> original = TF_ControleParadaProducao::encerraAplicacao();
        TF_ControleParadaProducao::encerraAplicacao() = [&encerrada] { ++encerrada; };
        const auto restaura = qScopeGuard(
            [&original] { TF_ControleParadaProducao::encerraAplicacao() = original; });
        s.naParada = [](TF_ControleParadaProducao *p) {
            p->B_Logoff->click();
            QVERIFY(!p->isVisible());
        };
        controle<QPushButton>(s.e, "b_parar")->click();
        QCOMPARE(encerrada, 1);
        QVERIFY(s.textos().contains("Confirma o Logoff da Aplicação?"));
        const QSqlRecord parada = s.parada();
        QCOMPARE(parada.value("paradas").toInt(), 1);
        QVERIFY(parada.value("data_hora_final").isNull());
        s.confereEtiquetas();
    }
};

QTEST_MAIN(TestStopControl)
#include "tst_stop_control.moc"
