// processarString over any settings and any sequence of strings.

#include "FuzzInput.h"
#include "devices/U_RotinaBalanca.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TBalanca b;
    b.PosicaoCaracterEstabilizacao = static_cast<qint16>(in.small(-2, 40));
    b.CaracterPesoEstavel = in.text(2);
    b.PosicaoInicioPeso = static_cast<qint16>(in.small(-2, 40));
    b.TamanhoPeso = static_cast<qint16>(in.small(-2, 40));
    b.CasasDecimaisPeso = static_cast<qint16>(in.small(-400, 400));
    b.UtilizaEstabilizacaoBalanca = static_cast<qint16>(in.small(-1, 2));
    b.QuantidadeVerificacoesPeso = static_cast<qint16>(in.small(-2, 10));
    b.UtilizaProtocoloPrt1 = in.flag();
    b.TamanhoBuffer = static_cast<qint16>(in.small(0, 40));
    QString s;
    while (in.line(s)) {
        // Taken before the call, so a refused string can be compared with what the decoder held
        // until then.
        const double before = b.Peso();
        const bool stableBefore = b.PesoEstavel();
        b.processarString(s);
        // A huge or tiny power of ten from the decimals setting must not turn the weight into
        // infinity or NaN.
        FUZZ_CHECK(std::isfinite(b.Peso()));
        // Exact equality is meant here: a string that was not processed may not touch the weight
        // or the verdict.
        if (!b.StringProcessada())
            FUZZ_CHECK(b.Peso() == before && b.PesoEstavel() == stableBefore);
        // In this mode a processed string is stable whatever its status character says.
        if (b.StringProcessada() && b.UtilizaProtocoloPrt1)
            FUZZ_CHECK(b.PesoEstavel());
    }
    return 0;
}
