/*
 * Keeps one worker thread per station in a map that only the main thread touches, with a null
 * station as an entry of its own. Callers post tasks to a mutex-guarded queue, and run takes them
 * in order on the connection it owns, settling pending deliveries while idle. A worker leaves the
 * map before it is told to end, so no new task reaches it while it drains its queue.
 */
#include "labels/TrabalhadorEtiquetas.h"

#include "frame/Errors.h"
#include "labels/ConexaoEtiquetas.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcTrabalhador, "nivor.labels.worker")

// Touched in the main thread only.
QHash<QObject *, TrabalhadorEtiquetas *> g_porEstacao;
QAtomicInt g_ativos;
QAtomicInt g_contador;

} // namespace

void TrabalhadorEtiquetas::enfileira(TGeraEtiquetaTesteira *job, QObject *estacao)
{
    // Only the bare pointer is captured, so the job must stay alive until the worker has run it.
    daEstacao(estacao)->adiciona([job](ConexaoEtiquetas &conexao) { job->executa(conexao); });
}

void TrabalhadorEtiquetas::preparaEstacao(QObject *estacao)
{
    SessaoModulo modulo;
    try {
        // Read here in the main thread; the task carries its own copy to the worker.
        modulo = SessaoModulo::atual();
    } catch (const ModuleError &) {
        return;
    }
    daEstacao(estacao)->adiciona([modulo](ConexaoEtiquetas &conexao) {
        try {
            conexao.abre(modulo);
        } catch (const std::exception &erro) {
            qCWarning(lcTrabalhador)
                << "the label worker's connection was not opened:" << erro.what();
        }
    });
}

void TrabalhadorEtiquetas::aposPendencias(QObject *estacao, std::function<void()> fn)
{
    const QPointer<QObject> destino(estacao);
    const auto noPrincipal = [destino, fn = std::move(fn)] {
        QMetaObject::invokeMethod(
            qApp,
            [destino, fn] {
                if (destino)
                    fn();
            },
            Qt::QueuedConnection);
    };
    // Looked up without daEstacao, which would start a worker just to find nothing pending. fn is
    // still queued, so it does not run inside this call.
    if (!g_porEstacao.contains(estacao)) {
        noPrincipal();
        return;
    }
    daEstacao(estacao)->adiciona([noPrincipal](ConexaoEtiquetas &conexao) {
        conexao.resolvePendencias();
        noPrincipal();
    });
}

TrabalhadorEtiquetas *TrabalhadorEtiquetas::daEstacao(QObject *estacao)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    TrabalhadorEtiquetas *&trabalhador = g_porEstacao[estacao];
    if (!trabalhador) {
        trabalhador = new TrabalhadorEtiquetas;
        // Freed in the main thread once its loop has returned.
        connect(trabalhador, &QThread::finished, trabalhador, &QObject::deleteLater);
        if (estacao)
            connect(estacao, &QObject::destroyed, trabalhador, [t = trabalhador, estacao] {
                // After encerraTodos the same station may have a newer worker, whose entry must
                // stay. The station is already being destroyed, so its pointer serves only as a
                // key.
                if (g_porEstacao.value(estacao) == t)
                    g_porEstacao.remove(estacao);
                t->encerra();
            });
        trabalhador->start();
    }
    return trabalhador;
}

void TrabalhadorEtiquetas::encerraTodos()
{
    const QList<TrabalhadorEtiquetas *> todos = g_porEstacao.values();
    // Cleared first, so a job started later gets a new worker instead of one that is ending.
    g_porEstacao.clear();
    for (TrabalhadorEtiquetas *t : todos)
        t->encerra();
}

int TrabalhadorEtiquetas::ativos()
{
    return g_ativos.loadRelaxed();
}

TrabalhadorEtiquetas::TrabalhadorEtiquetas()
{
    g_ativos.ref();
    setObjectName(QStringLiteral("TrabalhadorEtiquetas"));
}

TrabalhadorEtiquetas::~TrabalhadorEtiquetas()
{
    // deleteLater runs after finished; wait() only covers the last instructions of the thread.
    wait();
    g_ativos.deref();
}

void TrabalhadorEtiquetas::adiciona(Tarefa tarefa)
{
    const QMutexLocker lock(&m_mutex);
    m_fila.enqueue(std::move(tarefa));
    m_temTrabalho.wakeOne();
}

void TrabalhadorEtiquetas::encerra()
{
    const QMutexLocker lock(&m_mutex);
    m_encerrar = true;
    m_temTrabalho.wakeOne();
}

void TrabalhadorEtiquetas::run()
{
    // Created inside run because a Qt database connection may be used only in the thread that made
    // it. The counter keeps the names distinct: nivor_etiquetas_0, nivor_etiquetas_1.
    ConexaoEtiquetas conexao(
        QStringLiteral("nivor_etiquetas_%1").arg(g_contador.fetchAndAddRelaxed(1)));
    for (;;) {
        Tarefa tarefa;
        {
            QMutexLocker lock(&m_mutex);
            while (m_fila.isEmpty() && !m_encerrar) {
                // With nothing pending the thread sleeps until woken; otherwise wait returns false
                // after 250 ms and the pending deliveries are looked at.
                if (!conexao.temPendencias()) {
                    m_temTrabalho.wait(&m_mutex);
                } else if (!m_temTrabalho.wait(&m_mutex, kIntervaloPendenciasMs)) {
                    // Unlocked so that the main thread can queue meanwhile. The loop tests the
                    // queue and the flag again after relocking, so a wake-up sent in between is
                    // not lost.
                    lock.unlock();
                    conexao.resolvePendencias();
                    lock.relock();
                }
            }
            // An empty queue here means the end was asked for; with two tasks still queued, both
            // run first.
            if (m_fila.isEmpty())
                break;
            tarefa = m_fila.dequeue();
        }
        tarefa(conexao);
    }
    // A last look: an answer that came meanwhile still settles its box.
    conexao.resolvePendencias();
}
