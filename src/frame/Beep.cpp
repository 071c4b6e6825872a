/*
 * Sends each beep to a single process-wide sink, or to QApplication::beep() while that sink is
 * empty.
 */
#include "frame/Beep.h"

#include <QApplication>

#include <utility>

namespace {

BeepSink &sink()
{
    static BeepSink instance;
    return instance;
}

} // namespace

void systemBeep()
{
    if (sink())
        sink()();
    else
        QApplication::beep();
}

BeepSink setBeepSink(BeepSink newSink)
{
    return std::exchange(sink(), std::move(newSink));
}
