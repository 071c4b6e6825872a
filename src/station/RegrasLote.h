#pragma once

#include <QString>

#include <optional>

// The rules of the production lot and of the box's slaughter lots that need neither the
// windows nor the database.

// A production lot number as the operator typed it: blanks trimmed, an empty number is "0",
// leading zeros dropped. Nothing for anything but digits (a sign, a decimal point, letters) or
// for more digits than the box record's lot number keeps exactly.
std::optional<QString> normalizaNumeroLote(const QString &digitado);

// The operator's staff record as the lot change reads it (Q_Funcionario).
struct DireitoAlterarLote
{
    bool permiteAlterar = false; // PERMITE_ALTERAR_LOTE_IMP_EQTA = 1
    bool solicitaSenha = false; // SOLICITA_SENHA_ALTERA_LOTE = 1
};

enum class PermissaoLote {
    Negada, // nothing is said (no staff record, or no one logged in to release it)
    NegadaComAviso, // the operator is told the user may not change lots
    Concedida,
    PedeLiberacao, // a user and password must release the change first
};

// Whether the operator may change the lot; nothing for a user without a staff record.
PermissaoLote permissaoAlterarLote(const std::optional<DireitoAlterarLote> &funcionario);

// After the release login: refused quietly when no one logged in; otherwise the user who did
// must be allowed to change lots himself.
PermissaoLote permissaoLiberada(bool conectou, bool liberadorPermiteAlterar);

// The lot search takes the order item's own lot for an order with a programming date once its
// product is entered and loaded; otherwise (a generic order, no product) the lots of the
// operation that the user may use.
bool buscaLoteDoItem(bool ordemProgramada, bool produtoAberto, bool produtoInformado);

// What decides whether the box's slaughter lots are asked for.
struct SituacaoLoteAbate
{
    bool produtoAberto = false; // the product and its order item are loaded
    bool ordemImprimeLoteAbate = false; // the order's LOTE_ABATE_ETIQUETA = 1
    bool linhaConsultaDestino = false; // the line's LOTE_ABATE_ETIQUETA_OP_DESTINO = 1
    bool destinoImprimeLoteAbate = false; // the slaughter destination prints the lot
};

bool painelLoteAbateNecessario(const SituacaoLoteAbate &s);

// The box's pieces while a slaughter-lot row is stored: an edited row gives back the pieces it
// had (never below zero) and takes its new ones; a new row adds its pieces.
int totalPecasAoGravar(int total, int pecasLembradas, bool edicao, int pecas);
