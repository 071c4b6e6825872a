#include "login/CaseAsTyped.h"

#include <QLineEdit>

namespace {

void convertAsTyped(QLineEdit *edit, QString (QString::*convert)() const &)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, convert](const QString &text) {
        const QString converted = (text.*convert)();
        if (converted != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(converted);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

void lowerCaseAsTyped(QLineEdit *edit)
{
    convertAsTyped(edit, &QString::toLower);
}

void upperCaseAsTyped(QLineEdit *edit)
{
    convertAsTyped(edit, &QString::toUpper);
}
