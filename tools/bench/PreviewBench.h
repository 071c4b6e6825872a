#pragma once

class PrinterEmulator;

// The label preview, measured: one label job of the demo box label (layout 2) sent to the
// printer emulator, then that label's text drawn N times by the preview, and the station's whole
// preview of that box (its label composed again from the database, then drawn) N times.
// Returns non-zero when the job's label never arrived.
int runPreviewBench(PrinterEmulator &impressora, int renders);
