#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Writing printer bytes to what a port names: the module's current printer for "TSPRN" and
// "PRN" (unless the port map names them), otherwise the port map's target: a device, a file or a
// network printer (tcp://host:port, written raw to its socket). A new file is created; an
// existing regular file has its content replaced only when it lies under the label folder
// (NIVOR_LABEL_FOLDER; when unset, no existing regular file takes a label), otherwise the open
// fails. A network printer is asked for its host status after the label, on the same
// connection, and the label counts as delivered only when the answer says the printer took it
// whole and can print it (NIVOR_PRINTER_STATUS=0 leaves the question out, for a printer that
// does not answer it). A stuck device or a silent network printer fails after the printer
// timeout (NIVOR_PRINTER_TIMEOUT_MS, 5000 by default; for a network printer the whole exchange)
// rather than holding the label job. Failures are ErroTransporte with the step that failed and
// whether any byte of the label left (a device or file: a write took some; a network printer:
// the connection took some; the spooler: the document was finished, since a job cancelled
// before its end never prints). For a network printer whose bytes all left: a fault in its
// answer is Confirmacao with the fault as falhaImpressora; no answer by the timeout is
// Confirmacao with falhaImpressora "não respondeu" and a ConfirmacaoTardia; a hang-up before the
// answer is Confirmacao without a printer fault; an answer that is not a status is Confirmacao
// with "deu uma resposta inválida".
void escreveNaPorta(const QString &porta, const QByteArray &dados);

int tempoLimiteImpressoraMs();

// Asks a network printer for its status before the first label of a job, on a connection of its
// own, so that a printer that cannot print keeps the label from being sent at all. Nothing
// happens for any other port (a device, a file, the spooler) or with NIVOR_PRINTER_STATUS=0.
// A printer that cannot be reached is an ErroTransporte(Abertura) with no printer fault; one that
// answers with a fault, or does not answer within the printer timeout, is an
// ErroTransporte(Abertura) whose falhaImpressora() names it. No byte of a label leaves here.
void verificaImpressora(const QString &porta);

// The answer to a label's status request, still awaited after the printer timeout, on the label's
// own connection (see ErroTransporte::confirmacaoTardia). Used in the thread that sent the
// label, which owns the connection.
class ConfirmacaoTardia
{
public:
    enum Resultado {
        Aguardando, // nothing yet, the connection is open
        Entregue, // the printer answered: it took the label and is not faulted
        ComFalha, // the printer answered with a fault (falha())
        Perdida, // the connection ended without an answer, or the answer is not a status
    };
    virtual ~ConfirmacaoTardia() = default;
    // Reads what has arrived, without waiting. Once it is no longer Aguardando the result stays.
    virtual Resultado verifica() = 0;
    // The printer's fault, when the result is ComFalha.
    virtual QString falha() const = 0;
};
