#pragma once

#include "labels/SessaoEtiqueta.h"
#include "labels/TEtiqueta.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <atomic>

class EtiquetaFeedback;

// Where the time of one copy went, for the benchmark.
struct TemposCopia
{
    int copia = 0;
    qint64 numeracaoUs = 0;
    qint64 registroUs = 0; // box record, slaughter lots, shelf, second-copy marks
    qint64 composicaoUs = 0;
    qint64 transporteUs = 0;
    qint64 desdeInicioUs = 0; // job start to the end of this copy's last send
    bool impressa = false; // the copy's label reached the printer
};

// The label job: one background thread per job, which numbers, validates, registers and prints
// each copy of a box. It works on its own copy of the record, on a database connection of its
// own (to the module's database, user and session settings), and reaches the station only
// through calls run in the main thread, waiting for each. All jobs of the module print one at a
// time (the module-wide print lock). The job frees itself when it ends; a QPointer to it (what
// CriarEtq returns) becomes null then, so the station's reference never dangles.
class TGeraEtiquetaTesteira : public QThread
{
    Q_OBJECT

public:
    // Starts the job at once. ModuleError when the module is not connected.
    static QPointer<TGeraEtiquetaTesteira> CriarEtq(const TEtiqueta &etq, bool etqInterna);

    bool processoTerminado() const { return m_processoTerminado.load(); }
    // The job ends before its next copy.
    void solicitaParada();

    // For the module's end: asks every running job to stop and waits (letting the main thread's
    // events run, which the jobs' calls need) up to the time given. True when none is left.
    static bool aguardaTodos(int limiteMs);
    static int jobsAtivos();

signals:
    void copiaConcluida(const TemposCopia &tempos);
    // Emitted last, from the job's thread; statements counts what the job sent to the database.
    void jobEncerrado(int statements);

protected:
    void run() override;

private:
    TGeraEtiquetaTesteira(const TEtiqueta &etq, bool etqInterna);
    ~TGeraEtiquetaTesteira() override;

    // Ends the job after its message and cancellation.
    struct FimDoJob
    {
    };

    void Execute();
    void IniciaProcesso();
    void processaCopia(int copia);

    QString GeraNumeroCaixa();
    void ValidaEtiqueta();
    bool GravaLoteEntrada();
    bool GravaLoteAbate();
    void EnderecaPrateleira();
    void marcaSegundaVia();
    void desmarcaSegundaVia();
    void CancelaLoteEntrada(const QString &motivo);
    // The copy's label was delivered (or none was due): the box loses its pending mark.
    void registraEntrega();

    bool ImprimeLayout(bool secundario);
    bool imprimeLayoutModelo(double idLayout, const QString &sql);
    bool imprimeLayoutRegistro(const struct CabecalhoLayout &cabecalho);
    void enviaTexto(const QString &texto);
    bool enviaArquivo(const QString &arquivo);

    void AtualizaTelasEstacao();
    void MostraConfirmacaoPesagem();
    void ExibeMensagemSincronizada();
    void exibe(const QString &texto, int tamanho, bool som);
    // Runs fn with the station's feedback in the main thread, when the station is still there.
    void naEstacao(const std::function<void(EtiquetaFeedback &)> &fn);

public:
    // The job's fields, as the station's record names them.
    bool validouEtq = false;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;

private:
    std::atomic<bool> m_processoTerminado { false };
    std::atomic<bool> m_parar { false };

    // Snapshot of the module's connection, taken in the main thread.
    QString m_conexaoModulo;
    QStringList m_parametrosSessao;
    SessaoEtiqueta m_sessao;

    QElapsedTimer m_relogioJob;
    TemposCopia m_tempos;
};
