/*
 * Chooses the reader for a scale's strings and, separately, cuts the weight out of a scale file
 * line. TipoRotinaBalanca matters only for strings; file lines go by the model name alone.
 */
#include "devices/ScaleDispatch.h"

#include "devices/LeiturasBalanca.h"
#include "devices/ScaleText.h"

ScaleReader leitorDaBalanca(const TParametrizacaoPeriferico &p)
{
    if (p.TipoRotinaBalanca == QLatin1String("G"))
        return &LeituraGenerica;
    const QString modelo = p.Balanca.trimmed().toUpper();
    if (modelo == QLatin1String("LIDER"))
        return &LeituraLider;
    if (modelo == QLatin1String("TOLEDO"))
        return &LeituraToledo;
    if (modelo == QLatin1String("LIBRATEK"))
        return &LeituraLibraTek;
    if (modelo == QLatin1String("DIGITRON"))
        return &LeituraDigitron;
    return nullptr;
}

bool despachaLeitura(const QString &texto, ScaleReaderContext &ctx)
{
    const ScaleReader leitor = leitorDaBalanca(ctx.parametros);
    if (!leitor)
        return false;
    leitor(texto, ctx);
    return true;
}

ScaleFileReading pesoLinhaArquivo(
    const QString &modelo, const QString &linha, const QString &origemProcesso)
{
    const QString m = modelo.trimmed().toUpper();
    std::optional<double> valor;
    if (m == QLatin1String("TOLEDO")) {
        valor = readDecimal(copyAt(linha, 4, 6));
        // The field "001234" reads as 1234, which gives 123.4 for origin "T" and 12.34 for the
        // others.
        if (valor)
            *valor /= origemProcesso == QLatin1String("T") ? 10.0 : 100.0;
    } else if (m == QLatin1String("LIDER") || m == QLatin1String("DIGITRON")) {
        valor = readDecimal(copyAt(linha, 1, 8));
    } else {
        // The default outcome is Unchanged, so its peso of 0 is not a weight and the caller must
        // test outcome first.
        return {};
    }
    // A blank or non-numeric field is reported apart from a weight of zero.
    if (!valor)
        return { ScaleFileReading::Unreadable, 0 };
    return { ScaleFileReading::Weight, *valor };
}
