/*
 * Builds the lookup's SQL as a list of entries and finds the parts to replace by the two marker
 * entries. The caller's SELECT is a single entry however many lines it has, and the markers are
 * compared with whole entries.
 */
#include "lookup/LookupStatement.h"

#include "frame/SqlIdentifier.h"

const QString LookupStatement::kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString LookupStatement::kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

namespace {

// A statement terminator inside the subquery would end the statement early.
QString withoutTerminator(QString select)
{
    select = select.trimmed();
    while (select.endsWith(u';'))
        select = select.chopped(1).trimmed();
    return select;
}

} // namespace

LookupStatement::LookupStatement(
    const QString &callerSelect, const QString &sortColumn, const QVariantMap &callerBinds)
    : m_lines { QStringLiteral("SELECT * FROM ("), withoutTerminator(callerSelect),
        QStringLiteral(") PESQUISA"), kWhereMarker, kOrderByMarker }
    , m_callerBinds(callerBinds)
    , m_binds(callerBinds)
{
    if (!sortColumn.isEmpty())
        setSortColumn(sortColumn);
}

void LookupStatement::setCondition(const SearchCondition &condition)
{
    const int where = m_lines.indexOf(kWhereMarker);
    const int orderBy = m_lines.indexOf(kOrderByMarker);
    if (where < 0 || orderBy < where)
        return;
    // Cuts from the WHERE marker up to the ORDER BY marker and puts the marker back: before any
    // search that is entry 3 alone, after one it is entries 3 and 4.
    m_lines.remove(where, orderBy - where);
    m_lines.insert(where, kWhereMarker);
    if (!condition.clause.isEmpty())
        m_lines.insert(where + 1, condition.clause);
    // Starting again from the caller's values drops the one bound by the previous search.
    m_binds = m_callerBinds;
    if (!condition.clause.isEmpty())
        m_binds.insert(condition.binds);
}

void LookupStatement::setSortColumn(const QString &column)
{
    const int orderBy = m_lines.indexOf(kOrderByMarker);
    // The sort is the statement's tail, so everything from its marker on can go.
    if (orderBy >= 0)
        m_lines.resize(orderBy);
    m_lines << kOrderByMarker;
    if (!column.isEmpty())
        m_lines << QStringLiteral("ORDER BY ") + quoteSqlIdentifier(column);
}
