#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QDialog;

// Every modal message of the module goes through this seam: message boxes through askOperator,
// the module's own message windows through presentWindow. Tests and headless tools install an
// answerer that replies in the operator's place, so nothing ever waits for a person there.
struct MessageRequest
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Set when the message is one of the module's own windows (the error window, the standard
    // message, the station's message window, ...): the answerer may look at its controls or
    // press its buttons while it is shown.
    QDialog *window = nullptr;
    // The standard message's font size in points, and whether the error sound was asked for.
    int fontSize = 0;
    bool errorSound = false;
};

using MessageAnswerer = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

// Shows the message box modally over the active window (or hands it to the answerer) and
// returns the button chosen.
QMessageBox::StandardButton askOperator(const MessageRequest &request);

// Installs an answerer; an empty one brings back the real message boxes. Returns the previous.
MessageAnswerer setMessageAnswerer(MessageAnswerer answerer);

// The device warnings' box: warning icon, title ".:: Advertência ::.", OK.
void warnOperator(const QString &text);
// True for a box of warnOperator.
bool isOperatorWarning(const MessageRequest &request);

// Shows one of the module's own windows modally, or, with an answerer installed, shows it
// without a modal loop while the answerer replies and hides it again. Returns the answerer's
// button, or nothing when a person answered in the window itself. request.window is set to
// the window.
std::optional<QMessageBox::StandardButton> presentWindow(QDialog &window, MessageRequest request);
