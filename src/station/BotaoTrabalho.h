#pragma once

#include <QPushButton>

// A work button of the touch terminal. Its caption keeps the form "<key> action"; the key is
// drawn small on a first line and the action large below it, so that the row of buttons fits
// the screen and still reads from a distance. text() is the whole caption.
class BotaoTrabalho : public QPushButton
{
    Q_OBJECT

public:
    BotaoTrabalho(const QString &caption, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The "<key>" part and the action part of the caption.
    QString tecla() const;
    QString acao() const;
    QFont fonteTecla() const;
};
