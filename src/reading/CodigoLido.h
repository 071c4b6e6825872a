#pragma once

#include <QHash>
#include <QString>

// Where one value of the plant's box-label bar code sits: 1-based position and length.
struct CampoCodigoBarras
{
    int posicao = 0;
    int qtdDigitos = 0;
};

// The items of the bar-code layout for one code length, by the value they name
// (COLUNA_RELACIONADA: NUMERO_CAIXA, CODIGO_FABRICA, ...).
using LayoutCodigoBarras = QHash<QString, CampoCodigoBarras>;

struct LeituraCodigo
{
    enum Tipo {
        Caixa, // the box number was cut out of the code
        Incompleto, // the code ends before the box number does: nothing to say
        Invalido, // the layout gives no usable place for the box number
    };
    Tipo tipo = Invalido;
    QString numeroCaixa;
};

// The code as the reader delivered it: NULs are line noise, blanks at the ends are not part of
// it. Its length chooses the layout.
QString codigoSemRuido(const QString &codigo);

// The box number of a read code under the layout of its length. With `imprimeEmpresa` the box
// numbers carry the factory code after their digits, so the cut takes the factory code's
// digits too (none when the layout has no factory code).
LeituraCodigo numeroCaixaDoCodigo(
    const QString &codigo, const LayoutCodigoBarras &layout, bool imprimeEmpresa);
