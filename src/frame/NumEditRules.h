#pragma once

#include <QChar>
#include <QString>

// The text rules of the numeric field (TNumEdit), apart from the widget: how its text reads as
// a number, how numbers are written into it, what each typed character does, and the range.

// The field as a key finds it: its text and selection (selStart is the caret when nothing is
// selected).
struct NumEditState
{
    QString text;
    int selStart = 0;
    int selLength = 0;

    bool operator==(const NumEditState &) const = default;
};

// What a typed character does: the field is first changed to `state`, then `character` is
// typed into it as usual (replacing the selection). A null character is dropped.
struct NumEditKey
{
    NumEditState state;
    QChar character;
    bool beep = false;
};

namespace NumEditRules {

inline constexpr QChar kCopy { char16_t(3) };
inline constexpr QChar kBackspace { char16_t(8) };
inline constexpr QChar kPaste { char16_t(22) };
inline constexpr QChar kCut { char16_t(24) };

// The digits and the first decimal separator of the text, as a number; negative when the text
// starts with "-" and holds at least one of them. Everything else is ignored.
double parse(const QString &text, QChar decimalSeparator);

// Fixed notation with `decimals` decimals and no grouping ("-1234,50").
QString fixed(double value, int decimals, QChar decimalSeparator);
// The same with the integer part grouped by thousands ("-1.234,50").
QString grouped(double value, int decimals, QChar decimalSeparator, QChar thousandsSeparator);

// One character typed into the field: a digit, "-", "," or ".", or the control characters
// above. Both "," and "." stand for the decimal separator.
NumEditKey key(const NumEditState &state, QChar character, int decimals, QChar decimalSeparator);

// No range when both bounds are 0.
bool inRange(double value, double minValue, double maxValue);

} // namespace NumEditRules
