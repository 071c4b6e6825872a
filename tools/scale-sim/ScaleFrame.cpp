/*
 * Turns a weight into the bytes that a scale of the chosen model puts on its line. buildFrame
 * picks the status character, lays out the body for the model with digits from weightDigits, and
 * sets the start and end bytes around it. Nothing is kept between calls, so the same arguments
 * give the same frame.
 */
#include "ScaleFrame.h"

#include <cmath>

std::optional<FrameFormat::Model> modelFromName(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("GENERIC") || n == QLatin1String("G"))
        return FrameFormat::Generic;
    if (n == QLatin1String("LIDER"))
        return FrameFormat::Lider;
    if (n == QLatin1String("TOLEDO"))
        return FrameFormat::Toledo;
    if (n == QLatin1String("LIBRATEK"))
        return FrameFormat::LibraTek;
    if (n == QLatin1String("DIGITRON"))
        return FrameFormat::Digitron;
    return std::nullopt;
}

QString weightDigits(double weight, int decimals, int length, bool withPoint)
{
    const int places = decimals < 0 ? 0 : decimals;
    const double scale = std::pow(10.0, places);
    // Rounding comes before the sign is decided: with 3 decimals, -0.0004 rounds to 0 and loses
    // its minus.
    const double rounded = std::round(std::abs(weight) * scale) / scale;
    QString text = QString::number(rounded, 'f', places);
    if (!withPoint)
        text.remove(u'.');
    const bool negative = weight < 0 && rounded != 0;
    const qsizetype room = length - (negative ? 1 : 0);
    // A minus uses one place of the length: -1.5 with 3 decimals and length 7 is padded to
    // "01.500" and returned as "-01.500". Text longer than the room is not cut.
    if (text.size() < room)
        text.prepend(QString(room - text.size(), u'0'));
    return negative ? u'-' + text : text;
}

QByteArray buildFrame(const FrameFormat &f, double weight, bool stable)
{
    const QChar status = stable ? f.stableChar : f.oscillatingChar;
    QString body;
    switch (f.model) {
    case FrameFormat::Generic:
        body = status + weightDigits(weight, f.decimals, f.weightLength, true);
        break;
    case FrameFormat::Lider:
        body = weightDigits(weight, f.decimals, 7, true) + status;
        break;
    case FrameFormat::Toledo:
        // With 3 decimals, 1.5 becomes "1.500", then "1500", then "001500".
        body = QStringLiteral("0") + status + u' ' + weightDigits(weight, f.decimals, 6, false);
        break;
    case FrameFormat::LibraTek:
        body = status + QString(17, u' ') + weightDigits(weight, f.decimals, 7, true);
        break;
    case FrameFormat::Digitron:
        body = status + weightDigits(weight, f.decimals, 7, true);
        break;
    }
    QByteArray frame;
    if (f.startCode > 0)
        frame += static_cast<char>(f.startCode & 0xff);
    frame += body.toLatin1();
    if (f.endCode > 0)
        frame += static_cast<char>(f.endCode & 0xff);
    return frame;
}
