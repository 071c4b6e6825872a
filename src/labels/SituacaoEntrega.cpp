/*
 * Turns a delivery outcome and its detail into one line of operator text, folding line breaks and
 * repeated spaces in the detail before the outcome's prefix is added.
 */
#include "labels/SituacaoEntrega.h"

QString situacaoEntrega(Entrega entrega, const QString &detalhe)
{
    const QString texto = detalhe.simplified();
    switch (entrega) {
    case Entrega::NaoEnviada:
        return QStringLiteral("Não enviada: ") + texto;
    case Entrega::EmParte:
        return QStringLiteral("Enviada em parte: ") + texto;
    case Entrega::NaoConfirmada:
        return QStringLiteral("Enviada, não confirmada: ") + texto;
    case Entrega::FalhaInformada:
        return QStringLiteral("A impressora informou falha: ") + texto;
    }
    return texto;
}
