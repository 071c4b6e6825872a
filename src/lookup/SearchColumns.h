#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The columns the lookup offers to search (ComboBox1): the result's columns in their order,
// less the row identifier that some callers select to keep rows apart.

bool isRowIdColumn(const QString &name);

struct SearchColumns
{
    QStringList names;
    // The position of each offered name among the result's columns.
    QList<int> resultIndexes;
    // The preselected entry of names; -1 when nothing is offered.
    int selected = -1;
};

// The default column is a 1-based position among all result columns, taken before ROWID is
// dropped; out of range, or pointing at ROWID, the first offered column is preselected.
SearchColumns searchColumns(const QStringList &resultColumns, int defaultColumn);
