/*
 * Restarts a borrowed idle timer whenever a filter on the application object sees activity on its
 * way to its receiver. The station's own activity notice travels through the event queue and so
 * meets the same filter.
 */
#include "stops/DetectorOcioso.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

DetectorOcioso::DetectorOcioso(QTimer &timer, QObject *parent)
    : QObject(parent)
    , m_timer(timer)
{
    qApp->installEventFilter(this);
}

DetectorOcioso::~DetectorOcioso()
{
    qApp->removeEventFilter(this);
}

int DetectorOcioso::tipoEventoAtividade()
{
    static const int tipo = QEvent::registerEventType();
    return tipo;
}

void DetectorOcioso::sinalizaAtividade(QObject *estacao)
{
    // The event queue deletes the event after delivery, so it must come from the heap.
    QCoreApplication::postEvent(estacao, new QEvent(QEvent::Type(tipoEventoAtividade())));
}

bool DetectorOcioso::ehAtividade(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return true;
    case QEvent::MouseButtonPress: {
        const auto botao = static_cast<const QMouseEvent *>(event)->button();
        return botao == Qt::LeftButton || botao == Qt::RightButton;
    }
    default:
        return event->type() == tipoEventoAtividade();
    }
}

bool DetectorOcioso::eventFilter(QObject *watched, QEvent *event)
{
    if (ehAtividade(event))
        m_timer.start();
    // The base returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
