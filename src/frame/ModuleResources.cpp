#include "frame/ModuleResources.h"

#include <QMutex>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> g_applicationWindow;

} // namespace

QWidget *moduleApplicationWindow()
{
    if (!g_applicationWindow) {
        g_applicationWindow = new QWidget(nullptr, Qt::Window);
        g_applicationWindow->setObjectName(QStringLiteral("ModuleApplication"));
    }
    return g_applicationWindow;
}

void releaseModuleApplicationWindow()
{
    delete g_applicationWindow.data();
}

QMutex &moduleLabelLock()
{
    // Intentionally never destroyed: a label job may still hold it while the host unloads.
    static QMutex *lock = new QMutex;
    return *lock;
}
