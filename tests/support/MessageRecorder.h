#pragma once

#include "frame/MessageSeam.h"

#include <QList>
#include <QStringList>

// Answers every operator message in the operator's place and keeps it, for the test to look
// at: OK, or what the test's own answer returns. The previous answerer comes back when the
// recorder goes.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList texts() const;

    QList<MessageRequest> messages;
    // Replies in place of OK when set; the message is kept all the same.
    MessageAnswerer answer;

private:
    MessageAnswerer m_previous;
};
