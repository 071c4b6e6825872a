#pragma once

#include <QByteArray>
#include <QString>

// Writing printer bytes to what a port names: the module's current printer for "TSPRN" and
// "PRN" (unless the port map names them), otherwise the port map's target: a device, a file or a
// network printer (tcp://host:port, written raw to its socket). A new file is created; an
// existing regular file has its content replaced only when it lies under the label folder
// (NIVOR_LABEL_FOLDER; when unset, no existing regular file takes a label), otherwise the open
// fails. A network printer is asked for its host status after the label, on the same
// connection, and the label counts as delivered only when the answer came (NIVOR_PRINTER_STATUS=0
// leaves the question out, for a printer that does not answer it). A stuck device or a silent
// network printer fails after the printer timeout (NIVOR_PRINTER_TIMEOUT_MS, 5000 by default; for
// a network printer the whole exchange) rather than holding the label job. Failures are
// ErroTransporte with the step that failed.
void escreveNaPorta(const QString &porta, const QByteArray &dados);

int tempoLimiteImpressoraMs();
