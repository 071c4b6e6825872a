/*
 * Runs a callback and turns what it throws into the text of a critical message box, except
 * SilentAbort, which is swallowed.
 */
#include "lookup/SlotGuard.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"

namespace {

void report(const QString &text)
{
    askOperator(
        { QMessageBox::Critical, QStringLiteral("Erro"), text, QMessageBox::Ok, QMessageBox::Ok });
}

} // namespace

void runGuarded(const std::function<void()> &work)
{
    // Handlers are tried in order, so the specific types come before std::exception and the
    // catch-all.
    try {
        work();
    } catch (const SilentAbort &) {
    } catch (const ModuleError &error) {
        report(error.message());
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report(QStringLiteral("Erro inesperado."));
    }
}
