/*
 * Draws a checkable button as a sliding switch or a round lamp, using QAbstractButton's checked
 * state as its only state. The form is fixed at construction and decides mouse handling, size and
 * painting.
 */
#include "station/ToggleSwitch.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(Forma forma, QWidget *parent)
    : QAbstractButton(parent)
    , m_forma(forma)
{
    // Without this, setChecked() would have no effect and toggled() would not fire.
    setCheckable(true);
    // Keeps the keyboard focus in the entry fields when the switch is clicked.
    setFocusPolicy(Qt::NoFocus);
    // A lamp shows a state; only a switch is flipped by hand.
    setAttribute(Qt::WA_TransparentForMouseEvents, forma == Forma::Lampada);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return m_forma == Forma::Chave ? QSize(72, 36) : QSize(32, 32);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ligadoCor = isEnabled() ? QColor(0x2e, 0xb8, 0x4a) : QColor(0x8f, 0xc9, 0x9b);
    const QColor desligadoCor = isEnabled() ? QColor(0x60, 0x60, 0x60) : QColor(0xb0, 0xb0, 0xb0);
    // The margin leaves room for the lamp's 2-pixel outline, which would otherwise be cut at the
    // edge.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);

    if (m_forma == Forma::Lampada) {
        const qreal lado = qMin(area.width(), area.height());
        const QRectF circulo(area.center() - QPointF(lado / 2, lado / 2), QSizeF(lado, lado));
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
        p.setBrush(isChecked() ? QColor(0x3c, 0xe0, 0x5a) : QColor(0x4a, 0x1a, 0x1a));
        p.drawEllipse(circulo);
        return;
    }

    const qreal raio = area.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? ligadoCor : desligadoCor);
    p.drawRoundedRect(area, raio, raio);
    const qreal lado = area.height() - 6;
    // At the size hint of 72 x 36 the area runs from 2 to 70 and is 32 high, so the knob is 26
    // wide: x is 5 when off and 70 - 3 - 26 = 41 when on.
    const qreal x = isChecked() ? area.right() - 3 - lado : area.left() + 3;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, area.top() + 3, lado, lado));
}
