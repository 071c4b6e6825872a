#pragma once

#include "lookup/C_Form5.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <functional>

class DetectorOcioso;
class PainelTiles;
class QLabel;
class QTimer;
class QToolButton;

// The program whose stops are recorded; the station records its output weighing's.
enum class TPrograma { EntradaProducao, SaidaProducao };

// "Controle Parada Produção": the production stop control of a station. It watches the
// application for the operator's activity; after the company's idle time without any, or when
// the operator presses "<F12> Parar", it records a stop of the line's active order and covers
// the station until a category and a reason are chosen, which close the stop. A stop left open
// (a logoff, a station that went down) is shown again when the station starts.
class TF_ControleParadaProducao : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ControleParadaProducao(QWidget *parent);
    ~TF_ControleParadaProducao() override;

    QToolButton *B_Logoff = nullptr;
    QToolButton *SpeedButton1 = nullptr; // "&Voltar"
    QLabel *lblDataHoraInicio = nullptr; // "Parado desde"
    QLabel *lblCronometro = nullptr;
    QLabel *lblOperador = nullptr;
    QLabel *lblEstacaoTrabalho = nullptr;
    QLabel *lblLinhaProducao = nullptr;
    PainelTiles *DBCtrlGrid1 = nullptr; // categories
    PainelTiles *DBCtrlGrid2 = nullptr; // reasons of the current category
    QTimer *TimerOcioso = nullptr;
    QTimer *cronoTimer = nullptr;

    TPrograma programaAtivo = TPrograma::SaidaProducao;
    QString nomeTerminal;
    QVariant vIdLinhaProducaoAtiva;
    double vIdTabelaPCP = 0;
    QDateTime dataInicial;

    // Starts the stop control of the station on the line; an open stop is shown at once.
    void gerenciarParada(TPrograma programa, const QVariant &idLinhaProducao);
    // "<F12> Parar": a stop from now.
    void ativaParadaProducao();
    void setIdTabelaPCP(double idTabelaPcp);
    // The station moved to another line; the idle time counts afresh.
    void atualizaLinhaProducao(const QVariant &idLinhaProducao);

    // How "&Logoff" ends the application: every event loop of the module's thread ends, so the
    // host and the module close in order (label jobs finish, the stop stays open).
    static std::function<void()> &encerraAplicacao();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void done(int result) override;

private:
    void TimerOciosoTimer();
    void cronoTimerTimer();
    void B_LogoffClick();
    // Records a stop from dataInicial and shows it; with messages when the operator asked.
    void gravaParada(bool comMensagens);
    // Shows the stop modally until its reason is given (or the application ends).
    void mostraParada();
    // Closing with the category and reason chosen; false keeps the window.
    bool registraMotivo();

    DetectorOcioso *m_detector = nullptr;
    QVariant m_idParada;
    // The stopwatch: the stop's age by the server's clock when shown, plus the time since.
    qint64 m_segundosAoMostrar = 0;
    QElapsedTimer m_desdeQueMostrou;
    bool m_logoff = false;
};
