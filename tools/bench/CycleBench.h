#pragma once

class PrinterEmulator;

// The weigh-and-label cycle of the real station window, measured: the demo operator weighs N
// boxes of product 1011 on order 1001 at station ESTACAO01 (deboning line, stage 2), the labels
// going to the printer emulator. Per box, from the stable weight at the station to the last
// byte at the printer: the station's checks up to the label job's start, the job's start
// (thread, print lock, its own connection), numbering, box record, composition, transport, and
// the pause the job keeps after the copy (the station's displays, the "label issued" panel);
// p50 and p99 of each, and the statements the job sent per box. Returns 1 when a box could not
// be weighed.
int runCycleBench(PrinterEmulator &impressora, int caixas);
