#pragma once

#include <QString>

#include <utility>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QWidget;

// The look of the station on its 1280x1024 touch terminal: fields and buttons big enough for a
// gloved finger, weights readable at arm's length, and the field colours the operators know
// (grey: not for typing now; white: type here).
namespace EstiloEstacao {

constexpr int kFonteBase = 12;
constexpr int kFonteTitulo = 14;
constexpr int kAlturaCampo = 40;
constexpr int kAlturaBotao = 64;

// Creates a widget of the given kind with its objectName.
template<typename T, typename... Args> T *cria(QWidget *parent, const char *name, Args &&...args)
{
    auto *widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *rotulo(
    QWidget *parent, const QString &texto, int pontos = kFonteBase, bool negrito = false);
QFrame *painel(QWidget *parent, const char *name);
void fonte(QWidget *widget, int pontos, bool negrito = false);
// A big work button that leaves the focus where it is.
void botaoDeTrabalho(QAbstractButton *botao, const QString &hint = QString());

// A check box with a box large enough to touch.
void caixaDeMarcar(QCheckBox *box);

// Field background: the button face (not for typing now), white, or the window colour.
void corDeBotao(QWidget *campo);
void corBranca(QWidget *campo);
void corDeJanela(QWidget *campo);
bool temCorDeBotao(const QWidget *campo);

} // namespace EstiloEstacao
