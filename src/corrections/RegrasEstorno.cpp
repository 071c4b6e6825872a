/*
 * Turns field values of users, boxes, pallets and parameters into flags, refusal texts and
 * messages. The functions keep no state and do not call one another, so the caller chooses the
 * order. Codes are trimmed before they are compared, and a null value reads as empty text or zero,
 * which decides the branch it takes. In both refusals an empty optional lets the box pass.
 */
#include "corrections/RegrasEstorno.h"

ModosLeitura modosLeitura(const QVariant &formaLeitura)
{
    // " l " becomes "L" and gives manual false, leitor true; a blank or unknown code leaves both
    // true.
    const QString forma = formaLeitura.toString().trimmed().toUpper();
    return { forma != u"L", forma != u"M" };
}

bool semDireitosDeEstorno(const QVariant &formaLeitura)
{
    return formaLeitura.toString().trimmed().isEmpty();
}

std::optional<QString> recusaPorOrigem(
    const QString &origemCaixa, const QString &origemEstacao, const QString &numeroCaixa)
{
    const QString origem = origemCaixa.trimmed().toUpper();
    // An empty origin never matches, not even at a station whose own origin is empty.
    if (!origem.isEmpty() && origem == origemEstacao.trimmed().toUpper())
        return std::nullopt;
    QString onde;
    if (origem == u"M")
        onde = QStringLiteral(" deverá ser estornada pelo Miúdos!");
    else if (origem == u"P")
        onde = QStringLiteral(" deverá ser estornada pela Desossa!");
    else if (origem == u"E")
        onde = QStringLiteral(" deverá ser estornada pelo Embutidos!");
    else if (origem == u"I")
        onde = QStringLiteral(" deverá ser estornada pelo Industrializados!");
    else if (origem == u"T")
        onde = QStringLiteral(" deverá ser estornada pelo Tendal!");
    // Also reached by an origin code not listed above. The optional then holds an empty text,
    // which is still a refusal: test the optional, not the text.
    if (onde.isEmpty())
        return QString();
    return QStringLiteral("A Etiqueta ") + numeroCaixa + onde;
}

std::optional<QString> recusaPorSituacao(
    const QVariant &estorno, const QVariant &expedido, const QString &numeroCaixa)
{
    // Tested before shipping, so a box both reversed and shipped gets this text.
    if (estorno.toInt() != 0)
        return QStringLiteral("A Etiqueta ") + numeroCaixa
            + QStringLiteral(" já passou pelo Estorno!");
    if (expedido.toInt() != 0)
        return QStringLiteral("A Etiqueta ") + numeroCaixa + QStringLiteral(" já foi Expedida!");
    return std::nullopt;
}

QString mensagemEstornoConcluido(const QVariant &utilizaWfProducao)
{
    bool numero = false;
    // Blank or non-numeric text leaves `numero` false and so reads as sent for approval, not as 0.
    const int valor = utilizaWfProducao.toString().trimmed().toInt(&numero);
    return numero && valor == 0 ? QStringLiteral("Estorno de Etiqueta realizado com sucesso!")
                                : QStringLiteral("Estorno encaminhado para aprovação!");
}

bool perguntaPalletConcluido(const QVariant &situacao, const QVariant &quantidade)
{
    // With two boxes and any situation but "I", a null one included, the question is asked; with
    // one box it never is.
    return situacao.toString().trimmed() != u"I" && quantidade.toDouble() > 1;
}

int limiteTempoEstorno(const QVariant &parametro)
{
    bool numero = false;
    // " 10 " gives 10 and "0" stays 0; only text that is no whole number gives 5.
    const int limite = parametro.toString().trimmed().toInt(&numero);
    return numero ? limite : 5;
}
