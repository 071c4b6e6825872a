/*
 * Runs a station's stops from detection to closing. gerenciarParada must come first: it sets the
 * terminal and line, starts the idle timer and brings back an open stop. The timer and
 * ativaParadaProducao both set dataInicial and go through gravaParada, which inserts the row and
 * hands over to mostraParada. The window then stays until done lets it go, either after
 * registraMotivo or on a logoff. m_idParada links these steps: it holds the stop being shown and
 * turns null once the closing has been written.
 */
#include "stops/U_ControleParadaProducao.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "lookup/ToolbarButton.h"
#include "stops/ConsultasParadas.h"
#include "stops/DetectorOcioso.h"
#include "stops/PainelTiles.h"
#include "stops/RegrasParadas.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kTitulo = QStringLiteral("Controle Parada Produção");

QLabel *campo(QWidget *parent, const char *nome, int pontos)
{
    auto *rotulo = new QLabel(parent);
    rotulo->setObjectName(QLatin1String(nome));
    rotulo->setStyleSheet(
        QStringLiteral("color: white; font-weight: bold; font-size: %1pt;").arg(pontos));
    return rotulo;
}

// A red panel with its caption over the value.
QWidget *painel(QWidget *parent, const QString &legenda, QLabel *valor)
{
    auto *fundo = new QWidget(parent);
    fundo->setAttribute(Qt::WA_StyledBackground);
    fundo->setStyleSheet(QStringLiteral("background: #B00000;"));
    auto *coluna = new QVBoxLayout(fundo);
    auto *titulo = new QLabel(legenda, fundo);
    titulo->setStyleSheet(QStringLiteral("color: #FFCECE; font-size: 11pt;"));
    coluna->addWidget(titulo);
    coluna->addWidget(valor);
    return fundo;
}

void avisa(const QString &texto, QMessageBox::Icon icone = QMessageBox::Warning)
{
    askOperator({ icone, kTitulo, texto, QMessageBox::Ok, QMessageBox::Ok });
}

} // namespace

// Returned by reference, so a caller can put another function in place of the default, which ends
// the event loop with code 0.
std::function<void()> &TF_ControleParadaProducao::encerraAplicacao()
{
    static std::function<void()> encerra = [] { QCoreApplication::exit(0); };
    return encerra;
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowTitle(kTitulo);
    // Borderless and covering the screen: the station is out of reach while it stops.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setSizeGripEnabled(false);
    setStyleSheet(QStringLiteral("QDialog#F_ControleParadaProducao { background: #600000; }"));

    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { background: #700000; } QToolButton { color: white; font-weight: bold; }"));
    setToolbarButtonVisible(ToolBar1, B_Sair, false);
    B_Logoff = addToolbarButton(ToolBar1, QStringLiteral("B_Logoff"), QStringLiteral("&Logoff"),
        QStringLiteral("Logoff na aplicação"));
    SpeedButton1 = addToolbarButton(ToolBar1, QStringLiteral("SpeedButton1"),
        QStringLiteral("&Voltar"), QStringLiteral("Fechar a tela"));

    auto *titulo = new QLabel(QStringLiteral("Estação de Trabalho Parada"), this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("color: white; font-size: 28pt; font-weight: bold;"));
    lblDataHoraInicio = campo(this, "DATA_HORA_INICIO", 18);
    lblCronometro = campo(this, "lblCronometro", 26);
    lblCronometro->setText(QStringLiteral("00:00:00"));
    lblOperador = campo(this, "OPERADOR", 16);
    lblEstacaoTrabalho = campo(this, "DESCRICAO_ESTACAO_TRABALHO", 16);
    lblLinhaProducao = campo(this, "DESCRICAO_LINHA_PRODUCAO", 16);

    auto *dados = new QGridLayout;
    dados->addWidget(painel(this, QStringLiteral("Parado desde"), lblDataHoraInicio), 0, 0);
    dados->addWidget(painel(this, QStringLiteral("Tempo parado"), lblCronometro), 0, 1);
    dados->addWidget(painel(this, QStringLiteral("Operador"), lblOperador), 1, 0);
    dados->addWidget(painel(this, QStringLiteral("Estação de Trabalho"), lblEstacaoTrabalho), 1, 1);
    dados->addWidget(
        painel(this, QStringLiteral("Linha de Produção"), lblLinhaProducao), 2, 0, 1, 2);

    DBCtrlGrid1 = new PainelTiles(1, this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid2 = new PainelTiles(3, this);
    DBCtrlGrid2->setObjectName(QStringLiteral("DBCtrlGrid2"));
    const auto grupo = [this](const QString &legenda, PainelTiles *tiles) {
        auto *caixa = new QGroupBox(legenda, this);
        caixa->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-size: 14pt; }"));
        auto *dentro = new QVBoxLayout(caixa);
        dentro->addWidget(tiles);
        return caixa;
    };
    auto *escolhas = new QHBoxLayout;
    // Stretch 1 to 3 matches the one and three columns of the panels, so the tiles of both groups
    // come out about equally wide.
    escolhas->addWidget(grupo(QStringLiteral("Categoria"), DBCtrlGrid1), 1);
    escolhas->addWidget(grupo(QStringLiteral("Motivo"), DBCtrlGrid2), 3);

    contentLayout()->addWidget(titulo);
    contentLayout()->addLayout(dados);
    contentLayout()->addLayout(escolhas, 1);

    TimerOcioso = new QTimer(this);
    TimerOcioso->setObjectName(QStringLiteral("TimerOcioso"));
    // It fires once and then rests until something starts it again: activity, a change of line or
    // the end of TimerOciosoTimer.
    TimerOcioso->setSingleShot(true);
    cronoTimer = new QTimer(this);
    cronoTimer->setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer->setInterval(1000);

    connect(TimerOcioso, &QTimer::timeout, this,
        [this] { ModuleGuard::run(this, [this] { TimerOciosoTimer(); }); });
    connect(cronoTimer, &QTimer::timeout, this,
        [this] { ModuleGuard::run(this, [this] { cronoTimerTimer(); }); });
    connect(B_Logoff, &QToolButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { B_LogoffClick(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::close);
    // A category chosen shows its reasons, none of them chosen yet.
    connect(DBCtrlGrid1, &PainelTiles::escolhido, this, [this](const QVariant &categoria) {
        ModuleGuard::run(
            this, [&] { DBCtrlGrid2->mostra(consultaMotivosParada(Data_Base(), categoria)); });
    });
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    // The detector holds a reference to TimerOcioso and has no parent, so it is deleted by hand
    // here, before the base destructor deletes the timer with the window's other children.
    delete m_detector;
    detachHandlers();
}

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, const QVariant &idLinhaProducao)
{
    nomeTerminal = NomeTerminal().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = idLinhaProducao;
    TimerOcioso->setInterval(intervaloOcioso(consultaTempoOcioso(Data_Base(), EmpresaAtual())));
    const QSqlRecord aberta = consultaParadaAberta(Data_Base(), nomeTerminal);
    // Made once, so a second call does not install a second filter. The pointer also tells
    // atualizaLinhaProducao that the control has started.
    if (!m_detector)
        m_detector = new DetectorOcioso(*TimerOcioso, nullptr);
    TimerOcioso->start();
    if (aberta.isEmpty())
        return;
    m_idParada = aberta.value(QStringLiteral("id_controle_parada_producao"));
    atualizaOperadorParada(Data_Base(), m_idParada, UsuarioAtual());
    dataInicial = aberta.value(QStringLiteral("data_hora_inicio")).toDateTime();
    // The station is still being shown: the stop covers it once its own start-up is done.
    QMetaObject::invokeMethod(
        this, [this] { ModuleGuard::run(this, [this] { mostraParada(); }); }, Qt::QueuedConnection);
}

void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPcp)
{
    vIdTabelaPCP = idTabelaPcp;
}

void TF_ControleParadaProducao::atualizaLinhaProducao(const QVariant &idLinhaProducao)
{
    vIdLinhaProducaoAtiva = idLinhaProducao;
    // Before gerenciarParada the timer has no detector to restart it and must not run, so only the
    // line is kept.
    if (m_detector)
        TimerOcioso->start();
}

void TF_ControleParadaProducao::ativaParadaProducao()
{
    dataInicial = DataServidor();
    gravaParada(true);
}

void TF_ControleParadaProducao::TimerOciosoTimer()
{
    // An operator pressing nothing in front of the stop window must not cause a second stop. The
    // timer is left at rest; the next key or click starts it again through the detector.
    if (isVisible())
        return;
    // With a 10 minute interval, a timer that fires at 14:10 gives a stop from 14:00.
    dataInicial = inicioDaParadaOciosa(DataServidor(), TimerOcioso->interval());
    gravaParada(false);
    // Idle again: the next idle time counts from here.
    TimerOcioso->start();
}

// comMensagens silences only the missing order: after idle time that case passes unseen and is
// tried again after the next idle interval, while a failed insert is told to the operator either
// way.
void TF_ControleParadaProducao::gravaParada(bool comMensagens)
{
    const QSqlRecord ordem
        = consultaOrdemAtiva(Data_Base(), nomeTerminal, vIdLinhaProducaoAtiva, vIdTabelaPCP);
    if (ordem.isEmpty()) {
        if (comMensagens)
            avisa(QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    try {
        // Line and order come from the row found, not from the station's own fields, because with
        // vIdTabelaPCP at 0 the order is only known from that row.
        m_idParada = insereParada(Data_Base(),
            { ordem.value(QStringLiteral("id_linha_producao")),
                ordem.value(QStringLiteral("id_tabela_pcp")), nomeTerminal, dataInicial,
                UsuarioAtual() });
    } catch (const ModuleError &) {
        avisa(QStringLiteral("Erro na inserção da Parada!"));
        return;
    }
    mostraParada();
}

void TF_ControleParadaProducao::mostraParada()
{
    // The queued call of gerenciarParada may arrive when a stop is already on the screen or closed
    // again; then there is nothing to show.
    if (isVisible() || m_idParada.isNull())
        return;
    // A logoff confirmed in an earlier showing must not let this one close without a reason.
    m_logoff = false;
    const QSqlRecord parada = consultaParada(Data_Base(), m_idParada);
    lblDataHoraInicio->setText(parada.value(QStringLiteral("data_hora_inicio"))
                                   .toDateTime()
                                   .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    lblOperador->setText(parada.value(QStringLiteral("operador")).toString());
    lblEstacaoTrabalho->setText(
        parada.value(QStringLiteral("descricao_estacao_trabalho")).toString());
    lblLinhaProducao->setText(parada.value(QStringLiteral("descricao_linha_producao")).toString());
    presentWindow(
        *this, { QMessageBox::NoIcon, kTitulo, QString(), QMessageBox::Ok, QMessageBox::Ok });
}

void TF_ControleParadaProducao::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // A spontaneous show comes from the window system, as after a minimise. Loading the tiles
    // again would wipe the operator's choice.
    if (event->spontaneous())
        return;
    // The whole screen, also where no window manager maximises it.
    if (QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
    ModuleGuard::run(this, [this] {
        const QList<OpcaoParada> categorias = consultaCategoriasParada(Data_Base());
        DBCtrlGrid1->mostra(categorias);
        // The first category's reasons are shown although no category is chosen yet. Closing still
        // needs a category touched, and that reloads this panel and clears a reason picked before
        // it.
        DBCtrlGrid2->mostra(categorias.isEmpty()
                ? QList<OpcaoParada>()
                : consultaMotivosParada(Data_Base(), categorias.first().id));
        // The server's clock is asked once, then a monotonic timer counts on, so a change of the
        // station's clock does not matter. Shown 125 seconds after the start, the label reads
        // 00:02:15 ten seconds later.
        m_segundosAoMostrar = dataInicial.secsTo(DataServidor());
        m_desdeQueMostrou.start();
        cronoTimerTimer();
        cronoTimer->start();
    });
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    lblCronometro->setText(
        cronometroParada(m_segundosAoMostrar + m_desdeQueMostrou.elapsed() / 1000));
}

void TF_ControleParadaProducao::done(int result)
{
    // Voltar and Escape both end up here through QDialog. fecha starts true, so a check that
    // breaks off before giving an answer does not lock the operator in.
    bool fecha = true;
    ModuleGuard::run(this, [&] { fecha = m_logoff || registraMotivo(); });
    if (fecha)
        TF_Single_Form5::done(result);
}

void TF_ControleParadaProducao::hideEvent(QHideEvent *event)
{
    cronoTimer->stop();
    TF_Single_Form5::hideEvent(event);
}

bool TF_ControleParadaProducao::registraMotivo()
{
    if (const std::optional<QString> recusa
        = recusaFechamentoParada(DBCtrlGrid1->escolha(), DBCtrlGrid2->escolha())) {
        avisa(*recusa);
        return false;
    }
    try {
        // On an exception the next line is skipped and m_idParada keeps the stop. A stop closed
        // already only returns false, and its id is cleared like the others.
        encerraParada(Data_Base(), m_idParada, DBCtrlGrid2->escolha(), UsuarioAtual());
        m_idParada = QVariant();
    } catch (const ModuleError &) {
        // The stop stays open and is shown again when the station next starts.
        avisa(QStringLiteral("Erro ao gravar o motivo da parada!"), QMessageBox::Critical);
    }
    // Also true after a failed write, so a database error does not hold the station behind the
    // window.
    return true;
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    if (askOperator(
            { QMessageBox::Warning, kTitulo, QStringLiteral("Confirma o Logoff da Aplicação?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No })
        != QMessageBox::Yes)
        return;
    // Set before close(), since done reads it there to skip the category and reason; the stop
    // keeps its open row.
    m_logoff = true;
    close();
    encerraAplicacao()();
}
