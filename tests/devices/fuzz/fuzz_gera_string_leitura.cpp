// geraStringLeitura over any frame settings and any chunks of socket text.

#include "FuzzInput.h"
#include "devices/U_RotinaBalanca.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TBalanca b;
    b.TamanhoBuffer = static_cast<qint16>(in.small(-1, 300));
    b.CaracterInicioString = in.small(0, 4) == 0 ? in.small(-70000, 70000) : in.byte();
    const qsizetype n = b.TamanhoBuffer > 0 ? b.TamanhoBuffer : 25;
    QString chunk;
    while (in.line(chunk)) {
        const QString frame = b.geraStringLeitura(chunk);
        FUZZ_CHECK(frame.isEmpty() || frame.size() == n);
        // Bounded: below one frame and one chunk, or trimmed to 200 after a frame check.
        FUZZ_CHECK(b.reassemblyPending() <= qMax<qsizetype>(200, n + chunk.size()));
    }
    return 0;
}
