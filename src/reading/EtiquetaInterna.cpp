#include "reading/EtiquetaInterna.h"

#include <algorithm>

std::optional<CodigoEtiquetaInterna> decodificaEtiquetaInterna(const QString &codigo)
{
    if (codigo.size() != kTamanhoEtiquetaInterna
        || !std::all_of(
            codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return CodigoEtiquetaInterna { QStringView(codigo).left(10).toLongLong(),
        QStringView(codigo).mid(10, 8).toLongLong() };
}

std::optional<QString> recusaEtiquetaLida(
    const QString &codigo, const QList<TEtiquetaInterna> &lidas, double idItemTabelaPcp)
{
    if (codigo.size() != kTamanhoEtiquetaInterna)
        return QStringLiteral("Código de Barras Inválido, deverá possuir 22 posições!");
    if (std::any_of(lidas.begin(), lidas.end(),
            [&codigo](const TEtiquetaInterna &e) { return e.CODIGO_BARRA == codigo; }))
        return QStringLiteral("Etiqueta já Lida!");
    const std::optional<CodigoEtiquetaInterna> lido = decodificaEtiquetaInterna(codigo);
    if (!lido)
        return QStringLiteral("Código de Barras Inválido, deverá possuir apenas números!");
    if (!lidas.isEmpty() && lidas.last().CODIGO_PRODUTO > 0
        && qlonglong(lidas.last().CODIGO_PRODUTO) != lido->codigoProduto)
        return QStringLiteral(
            "Etiqueta pertence ao produto (%1), diferente do produto da produção!")
            .arg(codigo.mid(10, 8));
    if (double(lido->idItemTabelaPcp) != idItemTabelaPcp)
        return QStringLiteral("Etiqueta Lida não pertence a ordem de Produção Selecionada !");
    return std::nullopt;
}
