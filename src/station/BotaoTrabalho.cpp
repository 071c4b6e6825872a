#include "station/BotaoTrabalho.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kMargem = 10;

QString semMnemonico(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

} // namespace

BotaoTrabalho::BotaoTrabalho(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{ }

QString BotaoTrabalho::tecla() const
{
    const QString caption = text();
    const qsizetype fim = caption.indexOf(u'>');
    return caption.startsWith(u'<') && fim > 0 ? caption.left(fim + 1) : QString();
}

QString BotaoTrabalho::acao() const
{
    return text().mid(tecla().size()).trimmed();
}

QFont BotaoTrabalho::fonteTecla() const
{
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.75);
    f.setBold(false);
    return f;
}

QSize BotaoTrabalho::sizeHint() const
{
    const QFontMetrics acaoMetrics(font());
    const QFontMetrics teclaMetrics(fonteTecla());
    const int largura = qMax(acaoMetrics.horizontalAdvance(semMnemonico(acao())),
        teclaMetrics.horizontalAdvance(tecla()));
    const int altura = acaoMetrics.height() + (tecla().isEmpty() ? 0 : teclaMetrics.height());
    return QSize(largura + 2 * kMargem, qMax(altura + kMargem, minimumHeight()));
}

QSize BotaoTrabalho::minimumSizeHint() const
{
    return sizeHint();
}

void BotaoTrabalho::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QPalette::ColorRole papel = QPalette::ButtonText;
    const QColor cor
        = option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, papel);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);

    const QRect area = rect().adjusted(kMargem / 2, kMargem / 2, -kMargem / 2, -kMargem / 2);
    const QFontMetrics teclaMetrics(fonteTecla());
    const QFontMetrics acaoMetrics(font());
    const int altura = acaoMetrics.height() + (tecla().isEmpty() ? 0 : teclaMetrics.height());
    QRect linha(area.left(), area.top() + (area.height() - altura) / 2, area.width(), 0);
    p.setPen(cor);
    if (!tecla().isEmpty()) {
        linha.setHeight(teclaMetrics.height());
        p.setFont(fonteTecla());
        p.drawText(linha, Qt::AlignCenter, tecla());
        linha.translate(0, linha.height());
    }
    linha.setHeight(acaoMetrics.height());
    p.setFont(font());
    p.drawText(linha, Qt::AlignCenter | Qt::TextShowMnemonic, acao());
}
