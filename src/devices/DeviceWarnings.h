#pragma once

#include <QString>

// The operator's texts of the device warnings (shown titled ".:: Advertência ::.").
namespace DeviceWarnings {

// A serial port (or host:port) that is missing or busy.
QString portaIndisponivel(const QString &porta);

// An error while opening a network scale's connection.
QString erroSocket(const QString &host, int porta, const QString &erro);

QString dispositivoDesconhecido();

// The scale was not found on any serial port.
QString balancaNaoLocalizada();

} // namespace DeviceWarnings
