#include "frame/NumEdit.h"

#include "frame/Beep.h"
#include "frame/FormatSettings.h"
#include "frame/ModuleGuard.h"
#include "frame/NumEditRules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// While one field refuses to let the focus go, the focus changes that refusal causes must not
// make another field refuse in turn.
bool g_refusingExit = false;

QChar decimalSeparator()
{
    return formatSettings().decimalSeparator;
}

// The character a key stands for in the field's rules, or a null character when the key is
// not typed text (arrows, Home, Delete, Enter, Tab, shortcuts), which the line edit handles.
QChar typedCharacter(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return NumEditRules::kCopy;
    if (event->matches(QKeySequence::Paste))
        return NumEditRules::kPaste;
    if (event->matches(QKeySequence::Cut))
        return NumEditRules::kCut;
    if (event->key() == Qt::Key_Backspace)
        return NumEditRules::kBackspace;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TNumEdit::value() const
{
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return NumEditRules::parse(text(), decimalSeparator());
}

void TNumEdit::setValue(double newValue)
{
    setText(NumEditRules::fixed(newValue, m_decimals, decimalSeparator()));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = value();
    m_decimals = std::clamp(decimals, 0, 255);
    setValue(current);
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

QString TNumEdit::paintedText() const
{
    const FormatSettings &format = formatSettings();
    return m_showSeparator ? NumEditRules::grouped(
               value(), m_decimals, format.decimalSeparator, format.thousandSeparator)
                           : NumEditRules::fixed(value(), m_decimals, format.decimalSeparator);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    ModuleGuard::run(this, [this, event] {
        setText(NumEditRules::fixed(value(), m_decimals, decimalSeparator()));
        selectAll();
        // The click that brought the focus would put the caret where it landed.
        m_selectAllAfterClick = event->reason() == Qt::MouseFocusReason;
    });
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(m_selectAllAfterClick, false))
        selectAll();
}

bool TNumEdit::refusesExit(Qt::FocusReason reason) const
{
    // Only a move to another control of the same window is an exit; a window that is left or
    // hidden, or a popup that opens, keeps the field's value as it is.
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return false;
    }
    const QWidget *next = QApplication::focusWidget();
    if (g_refusingExit || !isVisible() || !next || next->window() != window())
        return false;
    return !NumEditRules::inRange(value(), m_minValue, m_maxValue);
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    m_selectAllAfterClick = false;
    bool refused = false;
    ModuleGuard::run(this, [&] {
        if (!refusesExit(event->reason()))
            return;
        refused = true;
        g_refusingExit = true;
        const auto done = qScopeGuard([] { g_refusingExit = false; });
        // Back into the field first, so that what OnOutOfRange shows returns the focus here.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
            emit OnOutOfRange();
        else
            systemBeep();
    });
    if (!refused)
        QLineEdit::focusOutEvent(event);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QChar character = typedCharacter(event);
    if (character.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    ModuleGuard::run(this, [&] { applyKey(event, character); });
}

void TNumEdit::applyKey(QKeyEvent *event, QChar character)
{
    const QString current = text();
    const int selLength = int(selectedText().size());
    const NumEditState before { current, hasSelectedText() ? selectionStart() : cursorPosition(),
        selLength };
    const NumEditKey outcome = NumEditRules::key(before, character, m_decimals, decimalSeparator());
    if (outcome.beep)
        systemBeep();
    if (outcome.state != before) {
        if (outcome.state.text != current)
            setText(outcome.state.text);
        if (outcome.state.selLength > 0)
            setSelection(outcome.state.selStart, outcome.state.selLength);
        else
            setCursorPosition(outcome.state.selStart);
    }
    const QChar typed = outcome.character;
    if (typed.isNull())
        return;
    if (typed == character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // "," and "." are typed as the decimal separator, by the line edit's own typing.
    QKeyEvent translated(QEvent::KeyPress, event->key(), event->modifiers(), QString(typed));
    QLineEdit::keyPressEvent(&translated);
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    // The same inner margin the line edit keeps around its text.
    area.adjust(2, 0, -2, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(alignment()), paintedText());
}
