#pragma once

#include <QStringList>

class PrinterEmulator;

// The label job path, measured: N headless label jobs of K copies of a demo box, each sent to
// the printer emulator; per copy the time of numbering, box record, composition and transport,
// per job the time from its start to the last byte at the printer and the statements it sent.
// Prints the first job's copies, the summary and the messages the jobs showed so far.
void runJobBench(
    PrinterEmulator &impressora, int jobs, int copias, double layout, const QStringList &mensagens);
