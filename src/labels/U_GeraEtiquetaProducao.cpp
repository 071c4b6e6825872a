#include "labels/U_GeraEtiquetaProducao.h"

#include "frame/ConnectionLimits.h"
#include "frame/ConnectionWatchdog.h"
#include "frame/ConsultasSessao.h"
#include "frame/Errors.h"
#include "frame/ModuleResources.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "labels/EtiquetaFeedback.h"
#include "labels/ThreadPrincipal.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QSqlError>

Q_LOGGING_CATEGORY(lcEtiqueta, "nivor.labels.job")

namespace {

QMutex g_jobsMutex;
QSet<TGeraEtiquetaTesteira *> g_jobs;
QAtomicInt g_contador;

} // namespace

QPointer<TGeraEtiquetaTesteira> TGeraEtiquetaTesteira::CriarEtq(
    const TEtiqueta &etq, bool etqInterna)
{
    auto *job = new TGeraEtiquetaTesteira(etq, etqInterna);
    // Freed in the main thread once run() has returned; the QPointer then reads null.
    connect(job, &QThread::finished, job, &QObject::deleteLater);
    job->start();
    return job;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna)
    : etiqueta(etq)
{
    if (!DataModule_Library)
        throw ModuleError(QStringLiteral("O módulo não está carregado."));
    // The module's connection is read here, in the main thread it belongs to; the job clones
    // it by name in its own thread.
    const QSqlDatabase modulo = DataModule_Library->Database1.connection();
    m_conexaoModulo = modulo.connectionName();
    m_parametrosSessao = DataModule_Library->Database1.params();
    m_sessao.nomeTerminal = etiqueta.nomeTerminal;
    m_sessao.formato = formatSettings();
    dataBaseNameThread = etiqueta.dataBaseName.trimmed().isEmpty()
        ? QStringLiteral("data_base")
        : etiqueta.dataBaseName.trimmed();
    if (!etqInterna) {
        etiqueta.Q_ParametrosAdicionais = false;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    setObjectName(QStringLiteral("TGeraEtiquetaTesteira"));
    QMutexLocker lock(&g_jobsMutex);
    g_jobs.insert(this);
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    // deleteLater runs after finished; wait() only covers the last instructions of the thread.
    wait();
    QMutexLocker lock(&g_jobsMutex);
    g_jobs.remove(this);
}

void TGeraEtiquetaTesteira::solicitaParada()
{
    m_parar.store(true);
}

int TGeraEtiquetaTesteira::jobsAtivos()
{
    QMutexLocker lock(&g_jobsMutex);
    return int(g_jobs.size());
}

bool TGeraEtiquetaTesteira::aguardaTodos(int limiteMs)
{
    {
        QMutexLocker lock(&g_jobsMutex);
        for (TGeraEtiquetaTesteira *job : std::as_const(g_jobs))
            job->solicitaParada();
    }
    QDeadlineTimer prazo(limiteMs);
    while (jobsAtivos() > 0 && !prazo.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return jobsAtivos() == 0;
}

void TGeraEtiquetaTesteira::run()
{
    m_relogioJob.start();
    // The print lock, taken before the first copy; a job asked to stop while it waits ends.
    const bool trava = !etiqueta.usaSpoolImpressora;
    if (trava) {
        while (!moduleLabelLock().tryLock(100)) {
            if (m_parar.load()) {
                m_processoTerminado.store(true);
                emit jobEncerrado(0);
                return;
            }
        }
    }
    const QString nomeConexao
        = QStringLiteral("nivor_etiqueta_%1").arg(g_contador.fetchAndAddRelaxed(1));
    // Watches the statements of the job's connection for as long as it is open.
    std::unique_ptr<ConnectionWatchdog> vigia;
    try {
        // No statement of the job, and so no wait for the print lock behind it, outlasts the
        // limit: the server ends what runs or waits for a row lock too long, keepalive notices a
        // vanished peer, and the watchdog cuts the connection of a server that went silent.
        const int limite = dbTimeoutMs();
        m_sessao.db = QSqlDatabase::cloneDatabase(m_conexaoModulo, nomeConexao);
        m_sessao.db.setConnectOptions(limitedConnectOptions(m_sessao.db.connectOptions(), limite));
        vigia = std::make_unique<ConnectionWatchdog>(m_sessao.db, watchdogLimit(limite));
        if (!m_sessao.db.open())
            throw DatabaseError(m_sessao.db.lastError().databaseText().trimmed(), QString());
        TDataModule_Library::Database1AfterConnect(m_sessao.db, m_parametrosSessao);
        definirLimitesSessao(m_sessao.db, limite);
        Execute();
    } catch (const FimDoJob &) {
    } catch (const SilentAbort &) {
    } catch (const ModuleError &erro) {
        qCWarning(lcEtiqueta) << "label job ended:" << erro.message();
        try {
            exibe(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") + erro.message(), 12,
                true);
        } catch (...) { }
    } catch (const std::exception &erro) {
        qCWarning(lcEtiqueta) << "label job ended:" << erro.what();
    }
    vigia.reset();
    m_sessao.db.close();
    m_sessao.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nomeConexao);
    m_processoTerminado.store(true);
    if (trava)
        moduleLabelLock().unlock();
    emit jobEncerrado(m_sessao.statements);
}

void TGeraEtiquetaTesteira::Execute()
{
    IniciaProcesso();
    for (int copia = 1; copia <= etiqueta.qtdEtiquetas; ++copia) {
        if (m_parar.load())
            break;
        processaCopia(copia);
    }
}

void TGeraEtiquetaTesteira::IniciaProcesso()
{
    m_processoTerminado.store(false);
    etiqueta.iteracaoEtiquetas = 0;
    const int total = etiqueta.qtdEtiquetas;
    if (etiqueta.BarraStatus)
        naEstacao([&](EtiquetaFeedback &f) {
            f.barraStatusInicia(QStringLiteral("Etiquetas : 1 de %1").arg(total));
        });
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    if (etiqueta.BarraProgressao) {
        const int maximo = etiqueta.qtdEtiquetas;
        naEstacao([&](EtiquetaFeedback &f) { f.barraProgressaoInicia(maximo); });
    }
}

void TGeraEtiquetaTesteira::processaCopia(int copia)
{
    m_tempos = TemposCopia {};
    m_tempos.copia = copia;
    QElapsedTimer passo;
    passo.start();

    ++etiqueta.iteracaoEtiquetas;
    if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO")
        && (etiqueta.numeroCaixa.isEmpty() || copia > 1))
        etiqueta.numeroCaixa = GeraNumeroCaixa();
    m_tempos.numeracaoUs = passo.nsecsElapsed() / 1000;
    passo.restart();

    // A copy that registers nothing must not cancel the box of the copy before it.
    etiqueta.idLoteEntradaGerado = QVariant();
    etiquetaImpressa = false;
    validouEtq = true;
    if (etiqueta.validaTesteira)
        ValidaEtiqueta();
    if (validouEtq && etiqueta.geraLoteEntrada) {
        etiqueta.producao = 1;
        if (!GravaLoteEntrada())
            throw FimDoJob {};
    }
    if (etiqueta.atualizaLoteAbate == 1 && !GravaLoteAbate())
        throw FimDoJob {};
    if (validouEtq && etiqueta.atualizaPrateleira)
        EnderecaPrateleira();
    m_tempos.registroUs = passo.nsecsElapsed() / 1000;

    if (validouEtq && etiqueta.imprimeTesteira) {
        QElapsedTimer impressao;
        impressao.start();
        if (etiqueta.seta2ViaImpressa)
            marcaSegundaVia();
        bool impresso = ImprimeLayout(false);
        if (impresso)
            impresso = ImprimeLayout(true);
        if (!impresso && etiqueta.seta2ViaImpressa)
            desmarcaSegundaVia();
        m_tempos.composicaoUs = impressao.nsecsElapsed() / 1000 - m_tempos.transporteUs;
    }
    etiqueta.retornoValidacaoTesteira
        = validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira);
    if (etiqueta.retornoValidacaoTesteira)
        registraEntrega();
    m_tempos.impressa = validouEtq && etiqueta.imprimeTesteira && etiquetaImpressa;
    m_tempos.desdeInicioUs = m_relogioJob.nsecsElapsed() / 1000;
    emit copiaConcluida(m_tempos);

    AtualizaTelasEstacao();
    if (validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira))
        MostraConfirmacaoPesagem();
}

void TGeraEtiquetaTesteira::naEstacao(const std::function<void(EtiquetaFeedback &)> &fn)
{
    const QPointer<QObject> estacao = etiqueta.estacao;
    if (!estacao)
        return;
    naThreadPrincipal([&] {
        // Checked in the main thread, where the station is destroyed: it cannot go in between.
        if (auto *feedback = dynamic_cast<EtiquetaFeedback *>(estacao.data()))
            fn(*feedback);
    });
}

void TGeraEtiquetaTesteira::AtualizaTelasEstacao()
{
    const auto ignorandoErros
        = [this](bool usa, const std::function<void(EtiquetaFeedback &)> &fn) {
              if (!usa)
                  return;
              try {
                  naEstacao(fn);
              } catch (...) { }
          };
    const QString status = QStringLiteral("Etiquetas Impressas: %1 de %2")
                               .arg(etiqueta.iteracaoEtiquetas)
                               .arg(etiqueta.qtdEtiquetas);
    ignorandoErros(
        etiqueta.BarraProgressao, [](EtiquetaFeedback &f) { f.barraProgressaoAvanca(); });
    ignorandoErros(etiqueta.BarraStatus, [&](EtiquetaFeedback &f) { f.barraStatusTexto(status); });
    ignorandoErros(
        etiqueta.Q_Rastreabilidade, [](EtiquetaFeedback &f) { f.reabreRastreabilidade(); });
    ignorandoErros(etiqueta.Q_Resumo, [](EtiquetaFeedback &f) { f.reabreResumo(); });
    if (etiqueta.Q_BuscaPallet) {
        bool falhou = false;
        try {
            naEstacao([](EtiquetaFeedback &f) { f.reabreBuscaPallet(); });
        } catch (...) {
            falhou = true;
        }
        if (falhou) {
            mensagemSincronizada = QStringLiteral("Problemas com a impressão da Etiqueta Pallet!");
            tamanhoFonteMsg = 20;
            disparaSomErro = true;
            ExibeMensagemSincronizada();
        }
    }
    ignorandoErros(etiqueta.Q_SaldoProducao, [](EtiquetaFeedback &f) { f.reabreSaldoProducao(); });
}

void TGeraEtiquetaTesteira::MostraConfirmacaoPesagem()
{
    if (!etiqueta.pnlConfirmaPesagem)
        return;
    // The station hides the panel itself: the job holds the print lock and must not wait here.
    try {
        naEstacao([](EtiquetaFeedback &f) { f.confirmacaoPesagem(); });
    } catch (...) { }
}

void TGeraEtiquetaTesteira::ExibeMensagemSincronizada()
{
    const QString texto = mensagemSincronizada;
    const int tamanho = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    naThreadPrincipal([&] { ExibeMensagemPadrao(texto, tamanho, som); });
}

void TGeraEtiquetaTesteira::exibe(const QString &texto, int tamanho, bool som)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanho;
    disparaSomErro = som;
    ExibeMensagemSincronizada();
}
