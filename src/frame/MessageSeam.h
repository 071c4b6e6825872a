#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// Every modal message of the module goes through askOperator. Tests and headless tools install
// an answerer that replies in the operator's place, so nothing ever waits for a person there.
struct MessageRequest
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using MessageAnswerer = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

// Shows the message box modally over the active window (or hands it to the answerer) and
// returns the button chosen.
QMessageBox::StandardButton askOperator(const MessageRequest &request);

// Installs an answerer; an empty one brings back the real message boxes. Returns the previous.
MessageAnswerer setMessageAnswerer(MessageAnswerer answerer);

// The device warnings' box: warning icon, title ".:: Advertência ::.", OK.
void warnOperator(const QString &text);
