/*
 * Splits a pre-label code into fixed-width pieces and checks the fields before confirmation.
 */
#include "reading/CodigoPreEtiqueta.h"

CodigoPreEtiqueta cortaPreEtiqueta(const QString &codigo)
{
    // A code shorter than 19 characters gives shorter or empty parts.
    return { codigo.mid(0, 9), codigo.mid(9, 10) };
}

QString chaveAlfanumerica(const QString &numero)
{
    return numero.mid(2, 7).trimmed();
}

double numeroOuZero(const QString &texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    return ok ? n : 0;
}

bool podeConfirmarPreEtiqueta(
    const QString &numero, const QString &produto, const QString &quantidadePecas)
{
    // numeroOuZero turns blank or non-numeric text into 0, so these comparisons refuse it as well.
    return !numero.trimmed().isEmpty() && numeroOuZero(produto) > 0
        && numeroOuZero(quantidadePecas) > 0;
}
