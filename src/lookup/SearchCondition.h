#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The search condition of the generic lookup: one column of the result, one operator, a letter
// case option and the value the operator typed. The value always travels as a bound parameter;
// only the column name reaches the statement text, and it is quoted as an identifier.

// In the order of the operator list (ComboBox2); the lookup's callers pick one by its 1-based
// index.
enum class SearchOperator {
    Iniciado,
    Finalizado,
    Contendo,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente,
};

// The three radio buttons: compare in capitals, in small letters, or as typed.
enum class LetterCase { Maiusculas, Minusculas, Identico };

// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
const QStringList &searchOperatorNames();

// The operator at a 0-based position of the list; Contendo when out of range.
SearchOperator searchOperatorAt(int index);

struct SearchCondition
{
    // "WHERE " + column expression + condition; empty when there is nothing to search for.
    QString clause;
    QVariantMap binds;
};

// The name of the bound value in the clause (":valor").
inline constexpr auto kSearchValueBind = "valor";

// column is the result column's name as the driver reports it. textColumn tells whether the
// column holds text: numbers and dates are compared as themselves, so "<" orders them as
// numbers and dates, while the pattern operators read any column as text.
// A value that is blank once trimmed gives an empty condition.
SearchCondition buildSearchCondition(const QString &column, bool textColumn, SearchOperator op,
    LetterCase letterCase, const QString &value);

// The value with LIKE's wildcards and its escape character taken literally.
QString escapeLikePattern(const QString &value);
