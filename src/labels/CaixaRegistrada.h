#pragma once

#include "labels/TEtiqueta.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A box already registered, read back for printing its label again: the job record carries the
// box's data as registered and the layouts its label prints with (the order item's, else the
// material's).
struct CaixaRegistrada
{
    TEtiqueta etiqueta;
    bool layoutAtivo = false;
};

// The box of that number (the newest when a number repeats); nothing when there is none.
std::optional<CaixaRegistrada> leCaixaRegistrada(
    const QSqlDatabase &db, const QString &numeroCaixa);

// The box of that number; ModuleError "Caixa N não encontrada." when there is none.
CaixaRegistrada exigeCaixaRegistrada(const QSqlDatabase &db, const QString &numeroCaixa);

// The job that prints a pending box's label under its own number: it registers and validates
// nothing; the label is marked and recorded as a copy (without a reason), since the first one
// may have come out; its delivery clears the box's pending mark.
TEtiqueta reimpressaoPendente(
    const CaixaRegistrada &caixa, const QString &portaImpressora, const QString &nomeTerminal);
