/*
 * Pure calculations of the stop control, without database or window, so their results rest on the
 * arguments alone.
 */
#include "stops/RegrasParadas.h"

#include <algorithm>

int intervaloOcioso(const QVariant &minutos)
{
    const int valor = minutos.isNull() ? 0 : minutos.toInt();
    // 5 minutes give 300000 ms; null, 0 and text that is no number give 30000.
    return valor > 0 ? valor * 60000 : 30000;
}

QDateTime inicioDaParadaOciosa(const QDateTime &agoraServidor, int intervaloMs)
{
    return agoraServidor.addMSecs(-qint64(intervaloMs));
}

QString cronometroParada(qint64 segundos)
{
    // 93784 seconds give "26:03:04"; a start ahead of the clock counts as 0.
    const qint64 s = std::max<qint64>(segundos, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar(u'0'))
        .arg(s / 60 % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

std::optional<QString> recusaFechamentoParada(double categoria, double motivo)
{
    if (categoria == 0 || motivo == 0)
        return QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");
    return std::nullopt;
}
