/*
 * Drops the row identifier from the result's columns and remembers where each remaining one came
 * from.
 */
#include "lookup/SearchColumns.h"

bool isRowIdColumn(const QString &name)
{
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

SearchColumns searchColumns(const QStringList &resultColumns, int defaultColumn)
{
    SearchColumns columns;
    for (int i = 0; i < resultColumns.size(); ++i) {
        if (isRowIdColumn(resultColumns.at(i)))
            continue;
        // The size before the append is this name's entry: ROWID, A, B with default 3 selects
        // entry 1.
        if (i == defaultColumn - 1)
            columns.selected = int(columns.names.size());
        columns.names << resultColumns.at(i);
        columns.resultIndexes << i;
    }
    if (columns.selected < 0 && !columns.names.isEmpty())
        columns.selected = 0;
    return columns;
}
