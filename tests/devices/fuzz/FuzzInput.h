#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Reads settings and texts off a fuzzer's input, in order; past the end everything is zero.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int small(int min, int max) { return min + byte() % (max - min + 1); }
    bool flag() { return byte() & 1; }

    // A text of up to max characters, its length taken from the input.
    QString text(int max)
    {
        const int n = small(0, max);
        QString t;
        for (int i = 0; i < n && m_pos < m_size; ++i)
            t += QChar(byte());
        return t;
    }

    // The next piece up to a line feed (not included), as a device's 8-bit text.
    bool line(QString &out)
    {
        if (m_pos >= m_size)
            return false;
        size_t end = m_pos;
        while (end < m_size && m_data[end] != '\n')
            ++end;
        out = QString::fromLatin1(
            reinterpret_cast<const char *>(m_data + m_pos), static_cast<qsizetype>(end - m_pos));
        m_pos = end + 1;
        return true;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A broken invariant is a crash the fuzzer reports.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            __builtin_trap();                                                                      \
    } while (false)
