#pragma once

#include <QLabel>

// A weight shown the way a scale's display shows it: light digits on a dark face, right
// aligned, drawn as large as the display's room allows, so that the figure reads from a distance
// whatever the window's size and a longer text ("Aguardando pesagem...") still fits. text() is
// what is shown.
class VisorPeso : public QLabel
{
    Q_OBJECT

public:
    VisorPeso(const QColor &cor, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_cor;
};
