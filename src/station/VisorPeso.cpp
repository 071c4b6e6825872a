/*
 * Paints the label's text itself, on a rounded dark face, and works out the font size anew at each
 * paint from the text and the room the layout gives.
 */
#include "station/VisorPeso.h"

#include <QPainter>

namespace {

constexpr int kMargem = 12;
constexpr qreal kMaiorFonte = 72;
constexpr qreal kMenorFonte = 10;

} // namespace

VisorPeso::VisorPeso(const QColor &cor, QWidget *parent)
    : QLabel(parent)
    , m_cor(cor)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize VisorPeso::sizeHint() const
{
    return QSize(220, 120);
}

QSize VisorPeso::minimumSizeHint() const
{
    return QSize(120, 80);
}

void VisorPeso::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x15, 0x1a, 0x15));
    p.drawRoundedRect(QRectF(rect()), 6, 6);

    // The margin is 12 at the sides and 6 above and below: a face of 220 by 120 leaves 196 by 108
    // for the text.
    const QRect area = rect().adjusted(kMargem, kMargem / 2, -kMargem, -kMargem / 2);
    QFont f = font();
    f.setBold(true);
    // The largest size whose text fits the face, in both directions.
    qreal pontos = kMaiorFonte;
    // Tries 72, 70 and so on down to 12. If 12 is still too large the loop ends at 10, which is
    // used without being measured.
    for (; pontos > kMenorFonte; pontos -= 2) {
        f.setPointSizeF(pontos);
        const QFontMetricsF m(f);
        if (m.horizontalAdvance(text()) <= area.width() && m.height() <= area.height())
            break;
    }
    f.setPointSizeF(pontos);
    p.setFont(f);
    p.setPen(isEnabled() ? m_cor : m_cor.darker(200));
    p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, text());
}
