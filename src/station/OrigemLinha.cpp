/*
 * Turns a line's process type into its origin code and caption by an exact, case-sensitive match
 * on one letter; D is the one type whose origin code differs from it, becoming P.
 */
#include "station/OrigemLinha.h"

std::optional<OrigemLinha> origemDaLinha(const QString &tipoProcesso)
{
    if (tipoProcesso == u"D")
        return OrigemLinha { QStringLiteral("P"), QStringLiteral("Desossa") };
    if (tipoProcesso == u"E")
        return OrigemLinha { QStringLiteral("E"), QStringLiteral("Embutidos") };
    if (tipoProcesso == u"M")
        return OrigemLinha { QStringLiteral("M"), QString::fromUtf8("Miúdos") };
    if (tipoProcesso == u"I")
        return OrigemLinha { QStringLiteral("I"), QStringLiteral("Industrializados") };
    if (tipoProcesso == u"T")
        return OrigemLinha { QStringLiteral("T"), QStringLiteral("Tendal") };
    return std::nullopt;
}

// An unknown type gives false and so needs a weighed box.
bool origemConfirmaSemPesagem(const QString &tipoProcesso)
{
    return tipoProcesso == u"D" || tipoProcesso == u"E";
}
