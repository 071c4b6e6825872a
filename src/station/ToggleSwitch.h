#pragma once

#include <QAbstractButton>

// An on/off control drawn the way the plant's stations show their scale switch and lamps: a
// sliding switch the operator can flip, or a round lamp that only shows a state. Setting the
// state from code runs the same toggled() handlers as a flip by hand.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Forma { Chave, Lampada };

    explicit ToggleSwitch(Forma forma, QWidget *parent = nullptr);

    bool ligado() const { return isChecked(); }
    void liga(bool on) { setChecked(on); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Forma m_forma;
};
