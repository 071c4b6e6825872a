#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class StationChild;

// What a plant-load run measured, and its summary.
struct LoadSummary
{
    int stations = 0;
    double openingS = 0;
    double elapsedS = 0;
    // Boxes registered with their label at the printer, and for each: the time from the confirm
    // to the end of its copy at the printer, its database time (numbering and box record) and
    // the statements its label job sent.
    int boxes = 0;
    QList<double> callMs;
    // The same without each station's first box, which meets a fresh server session and a
    // process doing things for the first time (all stations at once in a run).
    QList<double> laterCallMs;
    QList<double> databaseMs;
    QList<double> statements;
    // Everything else, by message.
    QMap<QString, int> errors;
    std::optional<int> duplicates;
    QString duplicatesProblem;
    int mostConnections = 0;
    QString connectionsProblem;
    QList<double> stationRssMb;
    // Station processes that died and were started again, when the run restarts them.
    std::optional<int> restarts;

    // Takes in what one station reported and what it lost.
    void add(const StationChild &station);
    int errorCount() const;
    void print() const;
    // 0 when no box failed and no box number was found twice.
    int exitStatus() const;
};
