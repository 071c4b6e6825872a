#pragma once

#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QWaitCondition>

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
    // Asks every worker to end after its queued jobs.
    static void encerraTodos();
    // Workers not yet freed.
    static int ativos();

protected:
    void run() override;

private:
    TrabalhadorEtiquetas();
    ~TrabalhadorEtiquetas() override;

    void adiciona(TGeraEtiquetaTesteira *job);
    void encerra();

    QMutex m_mutex;
    QWaitCondition m_temTrabalho;
    QQueue<TGeraEtiquetaTesteira *> m_fila;
    bool m_encerrar = false;
};
