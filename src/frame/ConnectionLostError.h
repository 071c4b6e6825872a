#pragma once

#include "frame/Errors.h"

// A statement that failed because its connection is gone: the server restarted or went away, or
// did not answer in time and the connection was cut. restored() tells whether the connection was
// opened again at once, so that the next operation works; the failed one is never repeated, as
// it may have been applied.
class ConnectionLostError : public DatabaseError
{
public:
    ConnectionLostError(QString rawText, QString statement, bool restored)
        : DatabaseError(std::move(rawText), std::move(statement))
        , m_restored(restored)
    { }

    bool restored() const noexcept { return m_restored; }

private:
    bool m_restored;
};
