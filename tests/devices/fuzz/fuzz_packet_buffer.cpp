// The packet splitter over any start and stop texts and any chunks.

#include "FuzzInput.h"
#include "devices/PacketBuffer.h"

// The start text, stop text and size limit are set once, before the first chunk. The same buffer
// then takes all chunks, so a packet may begin in one and end in another.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    PacketBuffer b;
    const QString start = in.text(3);
    const QString stop = in.text(3);
    const bool include = in.flag();
    const int max = in.small(1, 300);
    b.setStartText(start);
    b.setStopText(stop);
    b.setIncludeTexts(include);
    b.setMaxSize(max);
    QString chunk;
    while (in.line(chunk)) {
        for (const QString &p : b.feed(chunk)) {
            if (include && !start.isEmpty())
                FUZZ_CHECK(p.startsWith(start));
            if (include && !stop.isEmpty())
                FUZZ_CHECK(p.endsWith(stop));
        }
        // Text kept for the next chunk may not grow past the size limit.
        FUZZ_CHECK(b.pending() <= max);
    }
    return 0;
}
