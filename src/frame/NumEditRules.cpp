/*
 * Turns field text into numbers and back and decides what a keystroke does, without touching a
 * widget or keeping state between calls. key() works on a copy of the text and selection: it may
 * edit the copy, then returns it with the character still to be typed, or a null one. It relies on
 * parse() for the sign, while grouped() builds on fixed(). The decimal separator is passed in, so
 * calls for one field must agree on it.
 */
#include "frame/NumEditRules.h"

#include <algorithm>
#include <cmath>

namespace NumEditRules {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Backspace and the clipboard keys that take text out never make room for a new digit.
bool removesOrCopies(QChar c)
{
    return c == kBackspace || c == kCopy || c == kCut;
}

} // namespace

double parse(const QString &text, QChar decimalSeparator)
{
    // The leading zero lets text such as ",5" convert, as 0.5; with a comma as separator,
    // "1.234,50" becomes "01234.50".
    QString number = QStringLiteral("0");
    bool appended = false;
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            number += c;
            appended = true;
        } else if (c == decimalSeparator && !separatorSeen) {
            number += u'.';
            separatorSeen = true;
            appended = true;
        }
    }
    if (number.endsWith(u'.'))
        number += u'0';
    const double value = number.toDouble();
    return appended && text.startsWith(u'-') ? -value : value;
}

QString fixed(double value, int decimals, QChar decimalSeparator)
{
    decimals = std::max(decimals, 0);
    if (!std::isfinite(value))
        return QString::number(value, 'f', decimals);
    // Rounded half away from zero as the decimal number of 15 significant digits the value
    // stands for, so that 2.675 gives 2.68 although the double lies just below it.
    const QString scientific = QString::number(std::abs(value), 'e', 14); // "d.dddddddddddddde+XX"
    QString digits = scientific.left(1) + scientific.mid(2, 14);
    // Index 16 is the "e", so the exponent starts at 17; 2.675 gives the digits 267500000000000,
    // one integer digit and, with two decimals, keep = 3.
    int integerDigits = scientific.mid(17).toInt() + 1;
    const int keep = integerDigits + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool roundUp = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (roundUp) {
            // Carries through trailing nines: 9.996 with two decimals goes from 999 to 000, gains
            // a leading 1 and a second integer digit, and ends as 10,00.
            int i = keep - 1;
            for (; i >= 0 && digits.at(i) == u'9'; --i)
                digits[i] = u'0';
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++integerDigits;
            }
        }
    }
    // Place the digits around the decimal point.
    if (integerDigits <= 0) {
        // Small values need their leading zeros back: 0.05 with two decimals has integerDigits -1,
        // so 5 becomes 05 and the result is 0,05.
        digits.prepend(QString(-integerDigits, u'0'));
        integerDigits = 0;
    }
    const int wanted = integerDigits + decimals;
    if (digits.size() < wanted)
        digits.append(QString(wanted - digits.size(), u'0'));
    QString integerPart = digits.left(integerDigits);
    if (integerPart.isEmpty())
        integerPart = QStringLiteral("0");
    QString text = integerPart;
    if (decimals > 0)
        text += decimalSeparator + digits.mid(integerDigits, decimals);
    // A value that rounds to zero is written without a sign.
    const bool nonZero
        = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return value < 0 && nonZero ? u'-' + text : text;
}

QString grouped(double value, int decimals, QChar decimalSeparator, QChar thousandsSeparator)
{
    QString text = fixed(value, decimals, decimalSeparator);
    const int start = text.startsWith(u'-') ? 1 : 0;
    int end = text.indexOf(decimalSeparator);
    if (end < 0)
        end = text.size();
    // Going from right to left keeps the positions still to come valid; stopping above start
    // avoids a separator straight after the sign, as in -123.
    for (int at = end - 3; at > start; at -= 3)
        text.insert(at, thousandsSeparator);
    return text;
}

NumEditKey key(const NumEditState &state, QChar character, int decimals, QChar decimalSeparator)
{
    NumEditKey out { state, character, false };
    QString &text = out.state.text;
    int &selStart = out.state.selStart;
    int &selLength = out.state.selLength;
    const auto refuse = [&out, &state] {
        out.state = state;
        out.character = QChar();
        out.beep = true;
        return out;
    };
    // Unlike refuse, this keeps the edits made so far and does not beep.
    const auto drop = [&out] {
        out.character = QChar();
        return out;
    };

    QChar c = character;
    if (c == u',' || c == u'.')
        c = decimalSeparator;
    out.character = c;

    const bool allowed = isAsciiDigit(c) || c == u'-' || c == decimalSeparator || c == kBackspace
        || c == kCopy || c == kPaste || c == kCut;
    if (!allowed)
        return refuse();
    const double value = parse(text, decimalSeparator);
    // Nothing goes in front of the minus sign.
    if (value < 0 && selStart == 0 && selLength == 0 && c != u'-')
        return refuse();
    if (c == decimalSeparator && decimals == 0)
        return refuse();

    // An empty field counts as all selected too, so a minus typed there starts a new number
    // instead of toggling the sign.
    const bool allSelected = selLength == text.size();

    if (c == u'-' && !allSelected) {
        const qsizetype before = text.size();
        if (value > 0)
            text.prepend(u'-');
        else if (value < 0)
            text.remove(0, 1);
        else
            return drop();
        // The caret moves with the sign: at 2 in 12,50 it goes to 3 in -12,50.
        selStart = std::max(0, selStart + int(text.size() - before));
        selLength = 0;
        return drop();
    }

    if (c == decimalSeparator && !allSelected) {
        const int separator = int(text.indexOf(decimalSeparator));
        if (separator >= 0) {
            selStart = separator + 1;
            selLength = 0;
            return drop();
        }
        // At most `decimals` digits may follow the separator about to be typed.
        if (text.size() > selStart + decimals) {
            // With two decimals, a separator typed after the 12 of 123456 cuts the text to 1234,
            // so typing gives 12,34.
            text.truncate(selStart + decimals);
            selLength = std::min(selLength, int(text.size()) - selStart);
        }
    }

    if (!removesOrCopies(c)) {
        const int separator = int(text.indexOf(decimalSeparator));
        const bool decimalsFull = separator >= 0 && text.size() - separator - 1 >= decimals;
        // With 12,34 and two decimals, a 9 typed at caret 3 first cuts the text to 12,3 and gives
        // 12,93; at the very end it is refused. A selection makes its own room.
        if (decimalsFull && selStart > separator && selLength == 0) {
            if (selStart < text.size())
                text.chop(1); // the new digit takes the place of the last one
            else
                return refuse();
        }
    }
    return out;
}

bool inRange(double value, double minValue, double maxValue)
{
    if (minValue == 0 && maxValue == 0)
        return true;
    return minValue <= value && value <= maxValue;
}

} // namespace NumEditRules
