#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How a simulated scale writes one reading, in the layouts the station's readers decode:
//   GENERIC   start, status, weight (weightLength characters with its point), end
//   LIDER     start, weight (7 characters with its point), status, end
//   TOLEDO    start, "0", status, blank, weight (6 digits, decimals implied), end
//   LIBRATEK  start, status, 17 blanks, weight (7 characters with its point), end
//   DIGITRON  start, status, weight (7 characters with its point), end
// The status is the stable character or the oscillation character; a code of 0 leaves the
// start or end character out.
struct FrameFormat
{
    enum Model { Generic, Lider, Toledo, LibraTek, Digitron };
    Model model = Generic;
    int startCode = 2;
    int endCode = 3;
    QChar stableChar = u'E';
    QChar oscillatingChar = u'I';
    int decimals = 3;
    int weightLength = 7;
};

std::optional<FrameFormat::Model> modelFromName(const QString &name);

QByteArray buildFrame(const FrameFormat &format, double weight, bool stable);

// The weight as digits: rounded to decimals, zero-padded to length (a "-" first when
// negative), with or without the decimal point.
QString weightDigits(double weight, int decimals, int length, bool withPoint);
