#pragma once

#include <QStringList>

// The label subcommands of the diagnostic command line.
//
//   compose-label --layout ID --box NUMERO_CAIXA
//       composes the label of a registered box with the label job's rules and writes the bytes
//       the printer would receive to stdout; nothing is sent or written anywhere
//   print-label --layout ID --box NUMERO_CAIXA --port PORT
//       composes it the same way and sends it to the port (GENERIC, TSPRN, a port map name,
//       a device, tcp://host:port)
//   pending-labels --terminal NAME
//       the terminal's boxes whose label was never confirmed as delivered and whose job is
//       gone, oldest first, one line "box=NUMERO" each
//
// Each returns the process exit code; messages go to stderr.
int pendingLabels(const QStringList &args);
int composeLabel(const QStringList &args);
int printLabel(const QStringList &args);
