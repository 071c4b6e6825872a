#include "labels/NomeColunaLayout.h"

QString nomeColunaLayout(const QString &nomeServidor, const QString &sqlDados)
{
    if (sqlDados.contains(QLatin1Char('"') + nomeServidor + QLatin1Char('"')))
        return nomeServidor;
    return nomeServidor.toUpper();
}
