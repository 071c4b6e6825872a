#pragma once

#include <QString>

#include <optional>

// How a line's process type (the login's v_origem) shows at the station: the origin code the
// station writes into its boxes and the caption of Label15.
struct OrigemLinha
{
    QString origem;
    QString descricao;
};

// Nothing for a process type the station does not know.
std::optional<OrigemLinha> origemDaLinha(const QString &tipoProcesso);

// Deboning (D) and sausage (E) lines keep the confirm button between boxes; the others confirm
// only a weighed box.
bool origemConfirmaSemPesagem(const QString &tipoProcesso);
