#pragma once

#include <QObject>

class QTimer;

// The idle detection of the stop control: while it lives it watches every event of the
// application, and an operator's activity (a key pressed, the left or right mouse button
// pressed, which is also how a menu is chosen, or the station's own activity notice) starts the
// idle timer counting again from the start. The timer fires only after its whole interval
// without any of them.
class DetectorOcioso : public QObject
{
    Q_OBJECT

public:
    DetectorOcioso(QTimer &timer, QObject *parent);
    ~DetectorOcioso() override;

    // The event type of the station's activity notice (a box confirmed counts as activity).
    static int tipoEventoAtividade();
    // Posts the activity notice to `estacao`.
    static void sinalizaAtividade(QObject *estacao);
    // Whether the event is the operator's activity.
    static bool ehAtividade(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer &m_timer;
};
