#include "labels/PortaImpressao.h"

TipoPorta classificaPorta(const QString &porta)
{
    if (porta.toUpper() == QLatin1String("GENERIC"))
        return TipoPorta::Generic;
    if (porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN"))
        return TipoPorta::ImpressoraAtual;
    return TipoPorta::Dispositivo;
}

QString linhaArquivoPorta(const QString &porta)
{
    return QStringLiteral("[PORTA] ") + porta;
}

QString portaDaLinha(const QString &primeiraLinha)
{
    return primeiraLinha.mid(7).trimmed();
}
