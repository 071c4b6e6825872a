#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    m_previous = setMessageAnswerer([this](const MessageRequest &request) {
        messages << request;
        return answer ? answer(request) : QMessageBox::Ok;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageAnswerer(m_previous);
}

QStringList MessageRecorder::texts() const
{
    QStringList t;
    for (const MessageRequest &request : messages)
        t << request.text;
    return t;
}
