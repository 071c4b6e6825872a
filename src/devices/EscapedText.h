#pragma once

#include <QString>

#include <optional>

// Scale strings written as text lines: "\xHH" (two hex digits), "\r", "\n", "\t", "\0" and
// "\\" stand for the characters a line cannot hold.

// The decoded text, or nullopt with the reason in *error for an unknown or cut escape.
std::optional<QString> decodeEscapes(const QString &line, QString *error = nullptr);

// The text with control characters, "\\" and characters past Latin-1's printable range escaped.
QString encodeEscapes(const QString &text);
