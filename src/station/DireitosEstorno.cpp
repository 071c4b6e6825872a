#include "station/DireitosEstorno.h"

DireitosEstorno direitosEstorno(const QVariant &tipoPermissao)
{
    const QString tipo = tipoPermissao.toString().trimmed();
    return { tipo == u"T", tipo == u"T" || tipo == u"U" };
}
