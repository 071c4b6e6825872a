#include "labels/U_GeraEtiquetaProducao.h"

#include "frame/Errors.h"
#include "frame/ModuleResources.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "labels/EtiquetaFeedback.h"
#include "labels/ThreadPrincipal.h"
#include "labels/TrabalhadorEtiquetas.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

Q_LOGGING_CATEGORY(lcEtiqueta, "nivor.labels.job")

namespace {

QMutex g_jobsMutex;
QSet<TGeraEtiquetaTesteira *> g_jobs;

} // namespace

QPointer<TGeraEtiquetaTesteira> TGeraEtiquetaTesteira::CriarEtq(
    const TEtiqueta &etq, bool etqInterna)
{
    auto *job = new TGeraEtiquetaTesteira(etq, etqInterna);
    // Queued once the creator's handler has returned to its event loop, so that the creator can
    // connect to the job's reports first: a warm job prints its first copy in a millisecond or
    // two, before the handler that started it has finished. A station closed meanwhile leaves
    // the job to the module's own worker, which still registers and prints the box.
    QMetaObject::invokeMethod(
        job, [job] { TrabalhadorEtiquetas::enfileira(job, job->etiqueta.estacao.data()); },
        Qt::QueuedConnection);
    return job;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna)
    : etiqueta(etq)
{
    m_relogioJob.start();
    // The module's connection is read here, in the main thread it belongs to; the worker clones
    // it by name in its own thread.
    m_modulo = SessaoModulo::atual();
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
    QMutexLocker lock(&g_jobsMutex);
    g_jobs.insert(this);
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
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
    TrabalhadorEtiquetas::encerraTodos();
    QDeadlineTimer prazo(limiteMs);
    const auto restam = [] { return jobsAtivos() > 0 || TrabalhadorEtiquetas::ativos() > 0; };
    while (restam() && !prazo.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !restam();
}

void TGeraEtiquetaTesteira::executa(ConexaoEtiquetas &conexao)
{
    // The print lock, taken before the first copy; a job asked to stop while it waits ends.
    const bool trava = !etiqueta.usaSpoolImpressora;
    bool travado = !trava;
    while (!travado && !m_parar.load())
        travado = moduleLabelLock().tryLock(100);
    if (travado) {
        bool falhou = true;
        try {
            m_sessao.db = conexao.abre(m_modulo);
            m_sessao.conexao = &conexao;
            Execute();
            falhou = false;
        } catch (const FimDoJob &) {
        } catch (const SilentAbort &) {
        } catch (const ModuleError &erro) {
            qCWarning(lcEtiqueta) << "label job ended:" << erro.message();
            try {
                exibe(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") + erro.message(),
                    12, true);
            } catch (...) { }
        } catch (const std::exception &erro) {
            qCWarning(lcEtiqueta) << "label job ended:" << erro.what();
        }
        if (falhou)
            conexao.aposFalha();
        m_sessao.conexao = nullptr;
        m_sessao.db = QSqlDatabase();
        if (trava)
            moduleLabelLock().unlock();
    }
    m_processoTerminado.store(true);
    emit jobEncerrado(m_sessao.statements);
    // Freed in the main thread; the station's QPointer then reads null.
    deleteLater();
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
    m_entrega = EntregaCopia {};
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
        bool impresso = impressoraPronta() && ImprimeLayout(false);
        if (impresso)
            impresso = ImprimeLayout(true);
        // A copy none of whose bytes left is no copy; one that may have come out stays marked.
        if (!impresso && etiqueta.seta2ViaImpressa && !m_entrega.saiuByte)
            desmarcaSegundaVia();
        const QVariant caixa = caixaDaCopia();
        if (!impresso && m_entrega.tardia && !caixa.isNull() && m_sessao.conexao)
            m_sessao.conexao->aguardaConfirmacao(caixa, std::move(m_entrega.tardia));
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
