// RetornaValor, TestaReal and SomenteDigitos over any texts.

#include "FuzzInput.h"
#include "devices/TextoBalanca.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString ini = in.text(3);
    const QString fim = in.text(3);
    QString s;
    // The result is ignored because s stays empty when no input is left, and the routines have to
    // cope with empty text too.
    in.line(s);
    const QString frame = RetornaValor(ini, fim, s);
    FUZZ_CHECK(frame.isEmpty() || s.contains(frame));
    // Only has to return; its answer is not checked.
    TestaReal(frame);
    const QString digits = SomenteDigitos(s);
    FUZZ_CHECK(digits.size() <= s.size());
    for (const QChar c : digits)
        FUZZ_CHECK(c >= u'0' && c <= u'9');
    return 0;
}
