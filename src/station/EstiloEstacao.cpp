/*
 * Builds and styles the station's widgets, and uses a field's background colour as a readable
 * state. The creators and button styling share one font helper, which changes size and weight but
 * keeps the family. The colour functions all go through one palette helper that touches only the
 * Base role. Grey is the application's button colour, so temCorDeBotao can compare the two and no
 * separate flag is needed.
 */
#include "station/EstiloEstacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace EstiloEstacao {

QLabel *rotulo(QWidget *parent, const QString &texto, int pontos, bool negrito)
{
    auto *label = new QLabel(texto, parent);
    fonte(label, pontos, negrito);
    return label;
}

QFrame *painel(QWidget *parent, const char *name)
{
    auto *frame = cria<QFrame>(parent, name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

void fonte(QWidget *widget, int pontos, bool negrito)
{
    QFont f = widget->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    widget->setFont(f);
}

void botaoDeTrabalho(QAbstractButton *botao, const QString &hint)
{
    // A tap leaves the focus in the current field, so no focus-out handling is triggered by it.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setMinimumHeight(kAlturaBotao);
    botao->setToolTip(hint);
    fonte(botao, kFonteBase + 1, true);
    // Enter belongs to the field being typed in, never to a button.
    if (auto *push = qobject_cast<QPushButton *>(botao))
        push->setAutoDefault(false);
}

void caixaDeMarcar(QCheckBox *box)
{
    box->setMinimumHeight(kAlturaCampo);
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 26px; height: 26px; }"));
}

namespace {

void corDeFundo(QWidget *campo, const QColor &cor)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, cor);
    campo->setPalette(p);
}

} // namespace

void corDeBotao(QWidget *campo)
{
    corDeFundo(campo, QApplication::palette().color(QPalette::Button));
}

void corBranca(QWidget *campo)
{
    corDeFundo(campo, Qt::white);
}

void corDeJanela(QWidget *campo)
{
    corDeFundo(campo, QApplication::palette().color(QPalette::Base));
}

bool temCorDeBotao(const QWidget *campo)
{
    return campo->palette().color(QPalette::Base)
        == QApplication::palette().color(QPalette::Button);
}

} // namespace EstiloEstacao
