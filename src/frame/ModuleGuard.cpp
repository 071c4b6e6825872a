#include "frame/ModuleGuard.h"

#include "frame/ErrorText.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcGuard, "nivor.frame.guard")

ModuleGuard::Handler &handler()
{
    static ModuleGuard::Handler instance;
    return instance;
}

void showPlainError(const QString &text) noexcept
{
    try {
        askOperator({ QMessageBox::Critical, QStringLiteral("Erro"), text, QMessageBox::Ok,
            QMessageBox::Ok });
    } catch (...) {
        // Nothing is left to tell the operator with; the event loop must still go on.
        qCCritical(lcGuard, "an error could not be shown");
    }
}

// Hands the error to the installed handler; when there is none, or the handler fails too,
// the operator sees the plain error box.
void dispatch(QObject *sender, const std::exception &error) noexcept
{
    if (!handler()) {
        showPlainError(errorMessage(error));
        return;
    }
    try {
        handler()(sender, error);
        return;
    } catch (const SilentAbort &) {
        return;
    } catch (const std::exception &failure) {
        qCWarning(lcGuard, "the error handler failed");
        showPlainError(errorMessage(failure));
    } catch (...) {
        qCWarning(lcGuard, "the error handler failed");
        showPlainError(QStringLiteral("Erro inesperado."));
    }
}

} // namespace

namespace ModuleGuard {

Handler setHandler(Handler newHandler)
{
    return std::exchange(handler(), std::move(newHandler));
}

bool hasHandler()
{
    return bool(handler());
}

void run(QObject *sender, const std::function<void()> &work) noexcept
{
    try {
        work();
    } catch (const SilentAbort &) {
    } catch (const std::exception &error) {
        dispatch(sender, error);
    } catch (...) {
        dispatch(sender, ModuleError(QStringLiteral("Erro inesperado.")));
    }
}

} // namespace ModuleGuard
