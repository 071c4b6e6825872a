// One station reader (READER) over any settings, any station context and any strings.

#include "FuzzInput.h"
#include "devices/ConfiguraObjBalanca.h"
#include "devices/HeadlessWeighingDisplay.h"
#include "devices/LeiturasBalanca.h"
#include "devices/ScaleText.h"
#include "frame/Errors.h"

// Settings are taken from the input in a fixed order and the rest is read as lines. Adding,
// removing or moving a read changes what every saved input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.CaracterInicio = in.small(0, 4) == 0 ? in.small(-70000, 70000) : in.byte();
    p.CaracterFim = in.byte();
    p.CaracterEstab = in.text(1);
    p.CaracterOsc = in.text(1);
    p.PosicoesInicioPeso = in.small(-2, 30);
    p.PosicoesInicioEstab = in.small(-2, 30);
    p.TamanhoString = in.small(-2, 30);
    p.NumeroDecimais = in.small(-20, 20);
    p.UtilizaEstabilizacaoBalanca = in.small(0, 2);
    p.QuantidadeVerificacaoPeso = in.small(0, 5);
    // Three choices in four leave the length at 0; the fourth draws one from 0 to 30.
    p.TamanhoBuffer = in.small(0, 3) == 0 ? in.small(0, 30) : 0;
    p.protocoloBalancaPrix = in.small(0, 3) == 0 ? 1 : 0;

    HeadlessWeighingDisplay display;
    display.automatic = in.flag();
    display.product = in.small(0, 3) == 0 ? QStringLiteral("-") : QStringLiteral("PRODUTO");
    display.productOpen = in.flag();
    // Halves and quarters are exact in binary, so no rounding enters through the settings; a drawn
    // 5 gives a limit of 2.5.
    display.limite = in.small(0, 40) / 2.0;
    const int throwOnFire = in.small(0, 3);
    // 1 throws ModuleError, 2 throws SilentAbort, and 0 and 3 return normally.
    display.onFire = [throwOnFire] {
        if (throwOnFire == 1)
            throw ModuleError(QStringLiteral("falha"));
        if (throwOnFire == 2)
            throw SilentAbort();
    };

    WeighingState state;
    state.pesagemAtiva = true;
    state.Nova_Pesagem = in.flag();
    state.parametrizado = in.flag();
    state.ligou = in.flag() ? 1 : 0;
    state.p_tara = in.small(0, 20) / 4.0;
    state.taraAgregada = in.small(0, 4) / 4.0;
    state.vUtilizaEmbalagemPlastica = in.flag() ? 1 : 0;
    state.validaPesoMinimoMaximo = in.flag();

    TBalanca balanca;
    ConfiguraObjBalanca(balanca, p);
    ScaleReaderContext ctx { display, state, p, balanca };
    QString s;
    while (in.line(s)) {
        // The try sits inside the loop, so the checks below also run after a throw and the next
        // string meets the state which that throw left behind.
        try {
            READER(s, ctx);
        } catch (const ModuleError &) {
            // Only the generic reader catches what the confirm action throws.
        } catch (const SilentAbort &) { }
        // Both texts have to stay readable as numbers after each string, including strings the
        // reader could not use.
        FUZZ_CHECK(readDecimal(display.grossText).has_value());
        FUZZ_CHECK(readDecimal(display.netText).has_value());
        // The counters have to stay within 0 to 3 and 0 to 1, and no partial line may be left
        // over.
        FUZZ_CHECK(state.contador1 >= 0 && state.contador1 < 4);
        FUZZ_CHECK(state.contador2 >= 0 && state.contador2 < 2);
        FUZZ_CHECK(state.Linha.isEmpty());
    }
    return 0;
}
