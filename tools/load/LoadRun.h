#pragma once

#include <QString>

struct LoadSettings
{
    int stations = 0;
    int boxes = 0;
    int intervalMs = 2000;
    // The label job path instead of the station window (StationSettings).
    bool labelJobs = false;
    int copies = 1;
    // The stations' printer: one already listening on 127.0.0.1 at this port (a fault run
    // stalls and pauses it from outside); 0: the tool's own.
    quint16 printerPort = 0;
    // A station process that dies after the start is started again for its boxes left.
    bool restartStations = false;
};

// The terminal of the i-th station of a run (1-based): CARGA0001, CARGA0002, ... as
// tools/load/prepare-database.sql adds them to a database.
QString loadTerminal(int i);

// A plant-load run against the database of NIVOR_DB_*: one printer emulator in this process,
// on a free loopback port (unless an outside printer is named), and one station process per
// terminal (`program --station ...`,
// runStationProcess), opened a few at a time. Once every station is open (or has failed), all
// are told to go: each weighs its boxes every interval, the stations' first boxes spread evenly
// over one interval. Prints the summary (LoadSummary) and returns its exit status; 1 also when
// the run could not start (the reason on stderr).
int runLoad(const LoadSettings &settings, const QString &program);
