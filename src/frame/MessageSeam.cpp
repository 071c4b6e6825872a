/*
 * Shows messages to the operator, or hands them to an answerer when one is installed. Message
 * boxes and the module's own windows consult the same process-wide answerer at each call, so a
 * replacement takes effect with the next message.
 */
#include "frame/MessageSeam.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>

#include <utility>

namespace {

MessageAnswerer &answerer()
{
    static MessageAnswerer instance;
    return instance;
}

QString tituloAdvertencia()
{
    return QString::fromUtf8(".:: Advertência ::.");
}

} // namespace

QMessageBox::StandardButton askOperator(const MessageRequest &request)
{
    if (answerer())
        return answerer()(request);
    QMessageBox box(
        request.icon, request.title, request.text, request.buttons, QApplication::activeWindow());
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

MessageAnswerer setMessageAnswerer(MessageAnswerer newAnswerer)
{
    return std::exchange(answerer(), std::move(newAnswerer));
}

void warnOperator(const QString &text)
{
    askOperator(
        { QMessageBox::Warning, tituloAdvertencia(), text, QMessageBox::Ok, QMessageBox::Ok });
}

bool isOperatorWarning(const MessageRequest &request)
{
    // Icon and title alone decide, so a request built elsewhere with the same two also counts.
    return request.icon == QMessageBox::Warning && request.title == tituloAdvertencia();
}

std::optional<QMessageBox::StandardButton> presentWindow(QDialog &window, MessageRequest request)
{
    request.window = &window;
    if (!answerer()) {
        // The dialog's result is dropped; the empty return sends the caller to the window itself
        // for the answer.
        window.exec();
        return std::nullopt;
    }
    window.show();
    // Hides the window on every way out, including an exception from the answerer, and only after
    // the answerer has finished with it.
    const auto hide = qScopeGuard([&window] { window.hide(); });
    return answerer()(request);
}
