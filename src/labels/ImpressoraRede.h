#pragma once

#include <QByteArray>
#include <QString>

// The exchanges with a network printer (tcp://host:port), each on a connection of its own and
// within the printer timeout. The port is the name the operator knows, for the messages.

// The label, then (when confirma) the host status request, whose answer is read: the label is
// delivered when the printer took it and can print it. See escreveNaPorta for the failures.
void enviaRede(const QString &porta, const QString &host, quint16 numero, const QByteArray &dados,
    bool confirma);

// The host status request alone, before a job (see verificaImpressora).
void verificaRede(const QString &porta, const QString &host, quint16 numero);
