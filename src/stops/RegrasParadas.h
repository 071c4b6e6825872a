#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The idle time of the company (TEMPO_OCIOSO_CTRL_PARADAS, minutes) as the idle timer's
// interval in milliseconds: 30 seconds when it is not set or not above 0.
int intervaloOcioso(const QVariant &minutos);

// An idle stop starts at the last activity: the server's time less the idle interval.
QDateTime inicioDaParadaOciosa(const QDateTime &agoraServidor, int intervaloMs);

// The stopwatch of a stop that has lasted `segundos`: "hh:nn:ss", hours counted past a day
// ("26:00:00"), never negative.
QString cronometroParada(qint64 segundos);

// Closing the stop window: the message that refuses it while a category or a reason is
// missing (0), or nothing.
std::optional<QString> recusaFechamentoParada(double categoria, double motivo);
