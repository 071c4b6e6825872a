#pragma once

#include "lookup/SearchCondition.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The generic lookup's statement, kept as numbered lines around two marker lines so that a
// search replaces only its condition and a sort only its clause:
//
//   SELECT * FROM (
//   <the caller's SELECT>
//   ) PESQUISA
//   /* Clausula WHERE */
//   WHERE ...                  (after a search)
//   /* Clausula ORDER BY */
//   ORDER BY "column"          (after a sort)
//
// The caller's statement stands on a line of its own, so a trailing "--" comment in it cannot
// swallow the closing parenthesis; PostgreSQL wants the alias on a subquery in FROM.
class LookupStatement
{
public:
    static const QString kWhereMarker;
    static const QString kOrderByMarker;

    LookupStatement() = default;
    // An empty sort column gives no ORDER BY clause. The caller's values are bound to its
    // statement by name, next to the search's own value.
    explicit LookupStatement(const QString &callerSelect, const QString &sortColumn = {},
        const QVariantMap &callerBinds = {});

    // Replaces the previous condition (and its bound value); an empty one removes it.
    void setCondition(const SearchCondition &condition);
    // Replaces the sort clause; the condition stays.
    void setSortColumn(const QString &column);

    const QStringList &lines() const { return m_lines; }
    QString sql() const { return m_lines.join(u'\n'); }
    const QVariantMap &binds() const { return m_binds; }

private:
    QStringList m_lines;
    QVariantMap m_callerBinds;
    QVariantMap m_binds;
};
