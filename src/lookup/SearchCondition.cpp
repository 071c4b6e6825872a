/*
 * Turns a column, an operator, a letter case and a typed value into a WHERE clause and its one
 * bound value. buildSearchCondition decides whether the comparison is made on text, and the
 * helpers supply the SQL operator, the LIKE pattern and the case function. The clause carries only
 * the placeholder; the wildcards go into the bound value, after the typed ones have been escaped.
 */
#include "lookup/SearchCondition.h"

#include "frame/SqlIdentifier.h"

namespace {

bool isPattern(SearchOperator op)
{
    return op == SearchOperator::Iniciado || op == SearchOperator::Finalizado
        || op == SearchOperator::Contendo;
}

QString comparison(SearchOperator op)
{
    switch (op) {
    case SearchOperator::Igual:
        return QStringLiteral("=");
    case SearchOperator::Menor:
        return QStringLiteral("<");
    case SearchOperator::MenorIgual:
        return QStringLiteral("<=");
    case SearchOperator::Maior:
        return QStringLiteral(">");
    case SearchOperator::MaiorIgual:
        return QStringLiteral(">=");
    case SearchOperator::Diferente:
        return QStringLiteral("<>");
    // The three pattern operators share LIKE; pattern() makes the difference between them.
    default:
        return QStringLiteral("LIKE");
    }
}

QString pattern(SearchOperator op, const QString &value)
{
    // Escaping comes before the wildcards are added, or they would be taken literally too:
    // Iniciado with 5% gives 5\%%.
    const QString literal = escapeLikePattern(value);
    switch (op) {
    case SearchOperator::Iniciado:
        return literal + u'%';
    case SearchOperator::Finalizado:
        return u'%' + literal;
    default:
        return u'%' + literal + u'%';
    }
}

QString caseFunction(LetterCase letterCase)
{
    switch (letterCase) {
    case LetterCase::Maiusculas:
        return QStringLiteral("upper");
    case LetterCase::Minusculas:
        return QStringLiteral("lower");
    case LetterCase::Identico:
        break;
    }
    // Empty means no function: buildSearchCondition then leaves both sides unwrapped.
    return {};
}

} // namespace

const QStringList &searchOperatorNames()
{
    // The order must stay that of SearchOperator, because searchOperatorAt casts the position
    // straight to the enum.
    static const QStringList names {
        QStringLiteral("Iniciado"),
        QStringLiteral("Finalizado"),
        QStringLiteral("Contendo"),
        QStringLiteral("="),
        QStringLiteral("<"),
        QStringLiteral("<="),
        QStringLiteral(">"),
        QStringLiteral(">="),
        QStringLiteral("<>"),
    };
    return names;
}

SearchOperator searchOperatorAt(int index)
{
    if (index < 0 || index >= searchOperatorNames().size())
        return SearchOperator::Contendo;
    return static_cast<SearchOperator>(index);
}

QString escapeLikePattern(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

SearchCondition buildSearchCondition(const QString &column, bool textColumn, SearchOperator op,
    LetterCase letterCase, const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return {};

    const QString quoted = quoteSqlIdentifier(column);
    const QString bind = u':' + QString::fromLatin1(kSearchValueBind);
    // Letter case means nothing to a number or a date: those keep their own type, so that
    // comparisons follow their order and not the order of their text.
    const bool asText = textColumn || isPattern(op);
    const QString function = asText ? caseFunction(letterCase) : QString();

    // The pattern operators read any column as text; a case function needs text too.
    QString expression = quoted;
    if (isPattern(op) || !function.isEmpty())
        expression += QStringLiteral("::text");
    QString valueExpression = bind;
    // Both sides go through the server's function, so column and value change case alike.
    if (!function.isEmpty()) {
        expression = function + u'(' + expression + u')';
        valueExpression = function + u'(' + bind + u')';
    }

    SearchCondition condition;
    // With the quoted column as C, Igual in capitals gives upper(C::text) = upper(:valor) for text
    // and C = :valor for a number. The three-argument arg() replaces its places in one pass, so a
    // column name containing %2 is not itself expanded.
    condition.clause
        = QStringLiteral("WHERE %1 %2 %3").arg(expression, comparison(op), valueExpression);
    condition.binds.insert(
        QString::fromLatin1(kSearchValueBind), isPattern(op) ? pattern(op, trimmed) : trimmed);
    return condition;
}
