#pragma once

#include "frame/MessageSeam.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

class TF_ImpressaoEtiquetas;
class TF_ImpressaoEtiquetasLogin;

// What the operator does at the station for each box.
struct BoxRequest
{
    QString terminal;
    int line = 0;
    std::optional<int> process; // the login's first process of the line when not given
    int order = 0;
    QString product;
    double weight = 0; // gross, as the scale reads it
    std::optional<int> pieces; // the station's preset when not given
    // The box's slaughter lots (the sequence the operator types) and the pieces from each, for
    // an order that prints them.
    QList<std::pair<int, int>> slaughterLots;
};

// The demo operator's box of the benchmarks at a terminal: product 1011 on order 1001 of the
// deboning line (1), stage 2, 12.345 kg gross on the scale, the station's preset pieces.
BoxRequest demoBox(const QString &terminal);
// The same box as the label job's record, for a job started without the station window: K
// copies of it (each its own box) to the printer port named, in the layout given.
TEtiqueta demoLabel(const QString &terminal, const QString &porta, int copias, double layout = 2);

// One box as the station and its label job left it.
struct BoxOutcome
{
    using Clock = std::chrono::steady_clock;

    // A box registered: its number, net weight and total tare as recorded, and whether its
    // label reached the printer.
    QString number;
    double net = 0;
    double tare = 0;
    bool printed = false;
    // No box (no number): the first line of what the station or the label job told the operator,
    // and all of it on one line (a job's reason follows its first line).
    QString refusal;
    QString refusalText;

    // The label job as it reported itself (its first copy, what it sent to the database) and,
    // on the steady clock, when the stable weight reached the scale, the copy ended and the job
    // ended (the clock read in the job's thread as it reported).
    std::optional<TemposCopia> copy;
    int statements = 0;
    Clock::time_point weighed;
    Clock::time_point copyDone;
    Clock::time_point jobDone;
};

// Neither a box nor a refusal: the login or the station's start-up failed, the station does not
// offer a step asked for, the error window showed, a label job did not end.
class StationDriverError : public std::runtime_error
{
public:
    explicit StationDriverError(const QString &reason);
};

// The real station window, run without anyone at it, for the command line and the benchmarks.
// It logs in as the connected user on the terminal asked for (ClientName), picks the line and
// process and confirms, as an operator does at the login; once the station is up, work runs
// inside the station's own loop and drives it by its controls: production start, the product
// typed and left, the order picked among the candidates (or read as an order label where the
// line has that field), the pieces or the slaughter lots, the box put on the scale and confirmed.
// The box's weight comes to the station's scale as a decoded reading
// (StationScales::aplicaLeitura). Every message is answered with OK: device warnings and what does
// not stop a box go to stderr as notes, the error window is a failure, anything else shown for a
// box that was not registered is its refusal. Messages are answered by this object while it exists.
class StationDriver
{
public:
    explicit StationDriver(BoxRequest request);
    ~StationDriver();
    StationDriver(const StationDriver &) = delete;
    StationDriver &operator=(const StationDriver &) = delete;

    // Opens the login and the station and runs work once the station is up; returns when the
    // station has closed again. Throws StationDriverError (also with what work threw).
    void run(const std::function<void()> &work);

    // Inside work: the operator's steps that the station still needs, then one box weighed and
    // confirmed, and its label job waited for. Throws StationDriverError.
    BoxOutcome weighBox();

    // The printer port the login hands the station.
    QString printerPort() const;

private:
    QMessageBox::StandardButton responde(const MessageRequest &request);
    void escolheLinhaEProcesso(TF_ImpressaoEtiquetasLogin &login) const;
    TF_ImpressaoEtiquetas &estacao() const;
    // Production start, product, order and pieces, as far as the station needs them; stops at
    // the first message.
    void preparaCaixa();
    void entraProduto();
    void escolheOrdem();
    void informaPecas();
    void informaLotesAbate();
    void confirmaPeso(BoxOutcome &caixa);
    void aguardaJob(const QPointer<TGeraEtiquetaTesteira> &job, BoxOutcome &caixa);
    // The messages so far go to stderr as notes.
    void anota();
    // The error window's text ends the run.
    void verificaErro() const;

    BoxRequest m_pedido;
    MessageAnswerer m_respostaAnterior;
    QStringList m_mensagens;
    std::optional<QString> m_erro;
    QPointer<TF_ImpressaoEtiquetasLogin> m_login;
    QPointer<TF_ImpressaoEtiquetas> m_estacao;
    bool m_producao = false;
};
