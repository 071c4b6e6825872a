/*
 * Gathers what the stations reported into lists of samples and a count per error message, then
 * prints percentiles and decides the exit status. add() is called once per station after the run;
 * print() and exitStatus() only read, so the totals and the duplicate check must be filled in
 * before them.
 */
#include "LoadSummary.h"

#include "Percentis.h"
#include "StationChild.h"

#include <algorithm>
#include <cstdio>

void LoadSummary::add(const StationChild &station)
{
    // Cleared after the first report whatever its kind, so if a station's first box is refused its
    // second one already counts as a later box.
    bool primeira = true;
    for (const StationReport &r : station.boxes()) {
        if (r.kind == StationReport::Kind::Refused) {
            ++errors[QStringLiteral("refused: ") + r.message];
        } else if (!r.printed) {
            // Such a box goes into the errors only: its times would describe a label that never
            // finished.
            ++errors[QStringLiteral(
                "a box was registered but its label did not reach the printer")];
        } else {
            ++boxes;
            // Reports are in microseconds: 1500 becomes 1.5 ms.
            callMs << r.callUs / 1000.0;
            if (!primeira)
                laterCallMs << r.callUs / 1000.0;
            databaseMs << r.databaseUs / 1000.0;
            statements << r.statements;
        }
        primeira = false;
    }
    // One entry per lost box, so a station that lost 3 boxes adds 3 to the same message.
    for (const QString &falha : station.failures())
        ++errors[falha];
    // The figure comes with the station's closing report; a station that died before it has 0 and
    // would pull the percentiles down.
    if (station.peakRssKb() > 0)
        stationRssMb << station.peakRssKb() / 1024.0;
}

int LoadSummary::errorCount() const
{
    int total = 0;
    for (const int n : errors)
        total += n;
    return total;
}

void LoadSummary::print() const
{
    // The rate is 0 when no box was reported, which avoids dividing by zero.
    printf("stations: %d  boxes: %d  elapsed: %.1f s  boxes/s: %.1f\n", stations, boxes, elapsedS,
        elapsedS > 0 ? boxes / elapsedS : 0.0);
    imprimePercentis("per-box time (call to last byte)", callMs);
    imprimePercentis("  after each station's first box", laterCallMs);
    imprimePercentis("per-box database time", databaseMs);
    printf("round trips per box: %.0f\n", percentil(statements, 0.5));
    printf("errors: %d\n", errorCount());
    QList<std::pair<int, QString>> porVezes;
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        porVezes.append({ it.value(), it.key() });
    // Most frequent first. The map hands the messages over in alphabetical order and the stable
    // sort keeps that order among equal counts.
    std::stable_sort(porVezes.begin(), porVezes.end(),
        [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[vezes, mensagem] : std::as_const(porVezes))
        printf("  %d  %s\n", vezes, mensagem.toUtf8().constData());
    if (duplicates)
        printf("duplicate box numbers: %d\n", *duplicates);
    else
        printf("duplicate box numbers: not checked (%s)\n", duplicatesProblem.toUtf8().constData());
    printf("most connections in use: %d%s\n", mostConnections,
        connectionsProblem.isEmpty() ? ""
                                     : QStringLiteral(" (sampling stopped: %1)")
                                           .arg(connectionsProblem)
                                           .toUtf8()
                                           .constData());
    if (restarts)
        printf("station processes started again: %d\n", *restarts);
    printf("stations opened in: %.1f s (not measured above)\n", openingS);
    // The 1.0 percentile serves as the maximum.
    printf("station process peak RSS: p50 %.0f MB  max %.0f MB\n", percentil(stationRssMb, 0.5),
        percentil(stationRssMb, 1.0));
}

int LoadSummary::exitStatus() const
{
    // An empty optional does not equal 0, so a run whose duplicates could not be checked also
    // returns 1.
    return errorCount() == 0 && duplicates == 0 ? 0 : 1;
}
