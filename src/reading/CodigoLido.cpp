/*
 * Cuts the box number out of a read code, telling an unusable layout from a code that is too
 * short.
 */
#include "reading/CodigoLido.h"

QString codigoSemRuido(const QString &codigo)
{
    return QString(codigo).remove(QChar(0)).trimmed();
}

LeituraCodigo numeroCaixaDoCodigo(
    const QString &codigo, const LayoutCodigoBarras &layout, bool imprimeEmpresa)
{
    const auto caixa = layout.constFind(QStringLiteral("NUMERO_CAIXA"));
    if (caixa == layout.constEnd() || caixa->posicao < 1 || caixa->qtdDigitos < 1)
        return { LeituraCodigo::Invalido, {} };
    int digitos = caixa->qtdDigitos;
    if (imprimeEmpresa)
        digitos += qMax(0, layout.value(QStringLiteral("CODIGO_FABRICA")).qtdDigitos);
    const QString texto = codigoSemRuido(codigo);
    // With position 3 and 6 digits plus 2 for the factory this is mid(2, 8); a code of 9
    // characters yields 7 and counts as incomplete.
    const QString numero = texto.mid(caixa->posicao - 1, digitos);
    if (numero.size() != digitos)
        return { LeituraCodigo::Incompleto, {} };
    return { LeituraCodigo::Caixa, numero.trimmed() };
}
