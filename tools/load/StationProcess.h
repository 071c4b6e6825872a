#pragma once

#include <QString>

// One station of a plant-load run, in a process of its own (etiquetas-load --station).
struct StationSettings
{
    QString terminal;
    int boxes = 0;
    int intervalMs = 0;
    // The first box this long after "go", so that the stations' boxes spread over the interval.
    int offsetMs = 0;
    quint16 printerPort = 0;
    // The label job path instead of the station window: each box is a label job of this many
    // copies (each copy its own box), started as the station starts it.
    bool labelJobs = false;
    int copies = 1;
};

// The real station window of the terminal, offscreen, as the connected user (StationDriver, the
// same path as etiquetas-diag weigh-box), its label printer the tool's emulator. Once the
// station is open it says "ready" and waits for a line "go" on its standard input; then it
// weighs the demo box (demoBox) every interval, the first one offset after "go", and reports
// each box, what it could not do and its end on its standard output (StationReport), and closes
// when the tool says "end" (every station of the run is done by then). Returns
// 0 when it weighed every box it was asked for (refused ones included), 1 otherwise.
// With labelJobs, no window: the module's connection and the station's label worker, opened as
// the station opens them, and the demo box's label job started every interval (what the plant
// database sees of a station, without the station's own checks and screens).
int runStationProcess(const StationSettings &settings);
