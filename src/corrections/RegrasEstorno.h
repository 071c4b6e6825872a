#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The rules of the reversal of labels that need no window and no database.

// How the reading dialog may identify the box, from the user's FORMA_LEITURA: "L" by the
// reader only, "M" by typing only, anything else both. Each mode offered is also checked.
struct ModosLeitura
{
    bool manual = false;
    bool leitor = false;
};
ModosLeitura modosLeitura(const QVariant &formaLeitura);

// A user without a reversal rights row has no FORMA_LEITURA at all.
bool semDireitosDeEstorno(const QVariant &formaLeitura);

// A box is reversed by a station of its own origin. Nothing when this station may reverse it;
// otherwise the refusal's text, empty for a box without origin (refused without a word).
std::optional<QString> recusaPorOrigem(
    const QString &origemCaixa, const QString &origemEstacao, const QString &numeroCaixa);

// A box already reversed, or shipped, is not reversed: the refusal's text.
std::optional<QString> recusaPorSituacao(
    const QVariant &estorno, const QVariant &expedido, const QString &numeroCaixa);

// The end of a free reversal: done at once (UTILIZA_WF_PRODUCAO 0) or sent for approval.
QString mensagemEstornoConcluido(const QVariant &utilizaWfProducao);

// A box on a concluded pallet that holds other boxes too: the pallet's label must be printed
// again, so the operator is asked first.
bool perguntaPalletConcluido(const QVariant &situacao, const QVariant &quantidade);

// The reversal's time limit for the last label, in seconds (5 when the parameter is not set).
int limiteTempoEstorno(const QVariant &parametro);
