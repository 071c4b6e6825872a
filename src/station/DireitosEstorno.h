#pragma once

#include <QVariant>

// What the user's reversal permission (TIPO_PERMISSAO_ESTORNO) allows: "T" any label, "U" only
// the station's last label; anything else, or no row, nothing.
struct DireitosEstorno
{
    bool estorno = false;
    bool estornoUltima = false;
};

DireitosEstorno direitosEstorno(const QVariant &tipoPermissao);
