/*
 * Cleans a typed lot number and decides who may change the lot, when slaughter lots are asked for
 * and how a box's pieces add up. Permission has two stages: the staff record may answer
 * PedeLiberacao, and the outcome of the login that follows is then judged by permissaoLiberada.
 */
#include "station/RegrasLote.h"

#include <algorithm>

namespace {

// Digits a double (the box record's lot number) holds exactly.
constexpr qsizetype kMaximoDigitos = 15;

} // namespace

std::optional<QString> normalizaNumeroLote(const QString &digitado)
{
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return QStringLiteral("0");
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts.
    if (!std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    qsizetype inicio = 0;
    // Stops before the last character, so "000" becomes "0" and not an empty text; "0012" becomes
    // "12".
    while (inicio < texto.size() - 1 && texto.at(inicio) == u'0')
        ++inicio;
    const QString numero = texto.mid(inicio);
    // Counted after the zeros are dropped, so a longer text passes if 15 digits or fewer remain.
    if (numero.size() > kMaximoDigitos)
        return std::nullopt;
    return numero;
}

PermissaoLote permissaoAlterarLote(const std::optional<DireitoAlterarLote> &funcionario)
{
    if (!funcionario)
        return PermissaoLote::Negada;
    // The right is checked before the password flag: a user without it is refused and never
    // offered the release.
    if (!funcionario->permiteAlterar)
        return PermissaoLote::NegadaComAviso;
    return funcionario->solicitaSenha ? PermissaoLote::PedeLiberacao : PermissaoLote::Concedida;
}

PermissaoLote permissaoLiberada(bool conectou, bool liberadorPermiteAlterar)
{
    if (!conectou)
        return PermissaoLote::Negada;
    return liberadorPermiteAlterar ? PermissaoLote::Concedida : PermissaoLote::NegadaComAviso;
}

bool buscaLoteDoItem(bool ordemProgramada, bool produtoAberto, bool produtoInformado)
{
    return ordemProgramada && produtoAberto && produtoInformado;
}

bool painelLoteAbateNecessario(const SituacaoLoteAbate &s)
{
    // The destination's setting counts only when the line consults it; otherwise the order's flag
    // is enough.
    return s.produtoAberto && s.ordemImprimeLoteAbate
        && (!s.linhaConsultaDestino || s.destinoImprimeLoteAbate);
}

int totalPecasAoGravar(int total, int pecasLembradas, bool edicao, int pecas)
{
    if (!edicao)
        return total + pecas;
    // Total 10 with 4 remembered and 6 new gives 12; with 12 remembered the difference stops at 0
    // and the result is 6.
    return std::max(0, total - pecasLembradas) + pecas;
}
