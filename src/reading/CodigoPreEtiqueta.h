#pragma once

#include <QString>

// A pre-label's code: the product code in characters 1 to 9, the pre-label number in 10 to 19;
// on lines with alphanumeric pre-labels the number part carries a key in its characters 3 to 9.
struct CodigoPreEtiqueta
{
    QString produto; // FProduto
    QString numero; // FNumeroCaixa
};
CodigoPreEtiqueta cortaPreEtiqueta(const QString &codigo);
// The alphanumeric key of the number part.
QString chaveAlfanumerica(const QString &numero);

// A text read as a number, 0 when it is not one.
double numeroOuZero(const QString &texto);

// The confirm button: a pre-label number, a product and pieces read.
bool podeConfirmarPreEtiqueta(
    const QString &numero, const QString &produto, const QString &quantidadePecas);
