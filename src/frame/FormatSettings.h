#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The module's number and date formats: dates "dd/mm/yyyy" from library load; the decimal and
// thousands separators are "," and "." except while a station window exists, which uses "."
// and "," (weights shown "0.000").
struct FormatSettings
{
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
};

FormatSettings &formatSettings();

QString formatShortDate(const QDate &date);
// An invalid date when the text does not follow the short date format.
QDate parseShortDate(const QString &text);
