#pragma once

#include "frame/MessageSeam.h"

#include <QList>

// Answers every operator message with OK and keeps it, for the test to look at.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        m_previous = setMessageAnswerer([this](const MessageRequest &r) {
            messages << r;
            return QMessageBox::Ok;
        });
    }
    ~MessageRecorder() { setMessageAnswerer(m_previous); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList texts() const
    {
        QStringList t;
        for (const MessageRequest &r : messages)
            t << r.text;
        return t;
    }

    QList<MessageRequest> messages;

private:
    MessageAnswerer m_previous;
};
