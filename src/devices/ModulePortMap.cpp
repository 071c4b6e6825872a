/*
 * Combines the settings file's ports with the environment's, merged last so that they win, and
 * installs the result.
 */
#include "devices/ModulePortMap.h"

#include "frame/ModuleSettings.h"

#include <QSettings>

PortMap carregaMapaPortas()
{
    const std::unique_ptr<QSettings> ini = ModuleSettings::open();
    PortMap map = PortMap::fromSettings(*ini);
    map.merge(PortMap::fromEnvironment());
    return map;
}

void instalaMapaPortas()
{
    setPortMap(carregaMapaPortas());
}
