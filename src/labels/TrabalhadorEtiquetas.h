#pragma once

#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QWaitCondition>

#include <functional>

class ConexaoEtiquetas;
class TGeraEtiquetaTesteira;

// The thread a station's label jobs run on, one after the other in the order they were started,
// on the one connection it keeps (ConexaoEtiquetas) for as long as the station is there. Jobs
// without a station share the module's own worker. Each worker ends after its last queued job
// once its station is gone or the module ends (encerraTodos), and frees itself.
class TrabalhadorEtiquetas : public QThread
{
    Q_OBJECT

public:
    // Queues the job on the worker of the station (started on its first job). Main thread only.
    static void enfileira(TGeraEtiquetaTesteira *job, QObject *estacao);
    // Starts the station's worker and opens its connection now, so the station's first box does
    // not wait for it. A failure is only logged: the first job opens it again and tells. Main
    // thread only; nothing happens when the module is not connected.
    static void preparaEstacao(QObject *estacao);
    // Runs fn in the main thread once the station's worker has settled what its jobs left to
    // settle (see ConexaoEtiquetas::resolvePendencias) after the jobs queued before, so a list
    // of the station's pending labels read in fn does not show a label delivered meanwhile. Not
    // run when the station is gone by then. Main thread only.
    static void aposPendencias(QObject *estacao, std::function<void()> fn);
    // Asks every worker to end after its queued jobs.
    static void encerraTodos();
    // Workers not yet freed.
    static int ativos();

protected:
    void run() override;

private:
    TrabalhadorEtiquetas();
    ~TrabalhadorEtiquetas() override;

    using Tarefa = std::function<void(ConexaoEtiquetas &)>;

    static TrabalhadorEtiquetas *daEstacao(QObject *estacao);
    void adiciona(Tarefa tarefa);
    void encerra();

    QMutex m_mutex;
    QWaitCondition m_temTrabalho;
    QQueue<Tarefa> m_fila;
    bool m_encerrar = false;

    // How often a worker with nothing queued looks at what its jobs left to settle.
    static constexpr int kIntervaloPendenciasMs = 250;
};
