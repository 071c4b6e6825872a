/*
 * Hands a callable to the application's thread through a blocking queued call, or calls it
 * directly where blocking would deadlock or no application exists.
 */
#include "labels/ThreadPrincipal.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

void naThreadPrincipal(const std::function<void()> &fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    std::exception_ptr erro;
    // Blocking keeps fn and erro alive on this stack while the lambda uses them by reference.
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                fn();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro)
        std::rethrow_exception(erro);
}
