#pragma once

#include <QString>

// How a box's label stands when its job is done with it without a confirmed delivery, in the
// operator's words, as the station's pending list shows it.
enum class Entrega {
    NaoEnviada, // no byte of its labels left
    EmParte, // an earlier label of the box left, a later one did not
    NaoConfirmada, // its bytes left, the printer did not confirm them
    FalhaInformada, // the printer answered, reporting a fault
};

QString situacaoEntrega(Entrega entrega, const QString &detalhe);
