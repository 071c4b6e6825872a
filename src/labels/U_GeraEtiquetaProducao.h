#pragma once

#include "labels/ConexaoEtiquetas.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/SituacaoEntrega.h"
#include "labels/TEtiqueta.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

class ConfirmacaoTardia;
class ErroTransporte;
class EtiquetaFeedback;

// Where the time of one copy went, for the benchmark.
struct TemposCopia
{
    int copia = 0;
    qint64 numeracaoUs = 0;
    qint64 registroUs = 0; // box record, slaughter lots, shelf, second-copy marks
    qint64 composicaoUs = 0;
    qint64 transporteUs = 0;
    qint64 desdeInicioUs = 0; // the job's start (CriarEtq) to the end of this copy's last send
    bool impressa = false; // the copy's label reached the printer
};

// The label job, which numbers, validates, registers and prints each copy of a box. It runs on
// its station's label worker (TrabalhadorEtiquetas), after the jobs started before it, on the
// worker's connection (to the module's database, user and session settings); it works on its own
// copy of the record and reaches the station only through calls run in the main thread, waiting
// for each. All jobs of the module print one at a time (the module-wide print lock). The job is
// freed in the main thread when it ends; a QPointer to it (what CriarEtq returns) becomes null
// then, so the station's reference never dangles.
class TGeraEtiquetaTesteira : public QObject
{
    Q_OBJECT

public:
    // Queues the job on its station's worker. ModuleError when the module is not connected.
    // Main thread only.
    static QPointer<TGeraEtiquetaTesteira> CriarEtq(const TEtiqueta &etq, bool etqInterna);

    bool processoTerminado() const { return m_processoTerminado.load(); }
    // The job ends before its next copy.
    void solicitaParada();

    // For the module's end: asks every job to stop and every worker to end, and waits (letting
    // the main thread's events run, which the jobs' calls need) up to the time given. True when
    // no job and no worker is left.
    static bool aguardaTodos(int limiteMs);
    static int jobsAtivos();

    // Runs the job on the worker's connection, then hands it to the main thread to be freed.
    // Called by the worker's thread.
    void executa(ConexaoEtiquetas &conexao);

signals:
    void copiaConcluida(const TemposCopia &tempos);
    // Emitted last, from the worker's thread; statements counts the job's round trips to the
    // database.
    void jobEncerrado(int statements);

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

    // The network printer's status before the job's first label: false when the copy is not to
    // be sent (its box cancelled when the printer cannot be reached, left pending when it
    // answered that it cannot print or did not answer).
    bool impressoraPronta();
    // A print step of the copy failed. While no byte of the copy's labels has left, the box
    // goes with motivo; once any has, the label may come out, so the box stays, pending, with
    // what is known (by default: an earlier label of it left, a later one did not).
    void falhaImpressao(
        const QString &motivo, const QString &detalhe, Entrega entrega = Entrega::EmParte);
    // A send failed; aviso is what the transport tells the operator of it.
    void falhaEnvio(const ErroTransporte &erro, const QString &aviso);
    // The copy's box stays registered and waits, listed at its station, as situacao says.
    void deixaPendente(const QString &situacao);
    // The copy registered a box of this job's own.
    bool registrouCaixa() const
    {
        return etiqueta.geraLoteEntrada && !etiqueta.idLoteEntradaGerado.isNull();
    }
    // The box the copy's label is of: the one it registered, or the existing one it prints again.
    QVariant caixaDaCopia() const
    {
        return etiqueta.geraLoteEntrada ? etiqueta.idLoteEntradaGerado : etiqueta.idLoteEntrada;
    }

    bool ImprimeLayout(bool secundario);
    bool imprimeLayoutModelo(double idLayout, const QString &sql);
    bool imprimeLayoutRegistro(const struct CabecalhoLayout &cabecalho);
    void enviaTexto(const QString &texto);
    // The print file sent; true when it failed (the failure handled, told and settled).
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

    // The module's connection as the job found it, read in the main thread.
    SessaoModulo m_modulo;
    SessaoEtiqueta m_sessao;

    QElapsedTimer m_relogioJob;
    TemposCopia m_tempos;

    // How the current copy's labels went.
    struct EntregaCopia
    {
        bool saiuByte = false; // some byte of its labels left for the printer
        // The layout being printed is the copy's last, and its last label is in hand.
        bool ultimaEtiqueta = false;
        // The last label's status answer, still awaited when its send gave up.
        std::shared_ptr<ConfirmacaoTardia> tardia;
    };
    EntregaCopia m_entrega;
    bool m_impressoraVerificada = false;
};
