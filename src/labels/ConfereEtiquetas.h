#pragma once

#include "labels/EtiquetasRecebidas.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A box and its label go together. Given the boxes of a period, the boxes, cancelled boxes and
// pallets the received labels name, and those labels, the faults in the technician's words:
//   - a box registered in the period with no label received and no pending mark (unless its
//     product or line process prints no label);
//   - a label that names no registered box and is no pallet label (ISENTO, or a pallet's
//     number), or that names a cancelled box (removed while its label came out);
//   - a box whose labels outnumber its copies: one for a labelled box registered in the
//     period, one for each second copy or reprint recorded in the period, each copy a label per
//     layout the box prints with (its order item's primary and secondary).
// A label naming a registered box counts for it whatever else it names. A box numbered ISENTO
// has no number a label could show, and is left out.

struct CaixaConferida
{
    QString numero;
    bool noPeriodo = false; // registered in the period
    bool etiquetada = true; // its product and line process print its label
    bool doTerminal = true; // of the terminal looked at (or no terminal was named)
    bool pendente = false; // its label is not yet confirmed delivered
    int segundasVias = 0; // copies recorded in the period
    int layouts = 1; // labels per copy
};

struct DadosConferencia
{
    // The boxes of the period and every registered box a label names.
    QList<CaixaConferida> caixas;
    // Cancelled boxes (no longer registered) that a label names: number and reason.
    QHash<QString, QString> canceladas;
    // Pallet numbers a label names, without leading zeros.
    QSet<QString> pallets;
    QList<EtiquetaRecebida> etiquetas;
};

QStringList falhasEtiquetas(const DadosConferencia &dados);

// The number as a pallet's id is written, without leading zeros.
QString semZerosAEsquerda(const QString &numero);
