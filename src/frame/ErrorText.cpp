/*
 * Chooses and assembles the error texts from the arguments alone, with no state kept between
 * calls.
 */
#include "frame/ErrorText.h"

#include "frame/Errors.h"

QString errorMessage(const std::exception &error)
{
    // DatabaseError derives from ModuleError, so the server's raw text comes out here too, without
    // a detour through UTF-8.
    if (const auto *moduleError = dynamic_cast<const ModuleError *>(&error))
        return moduleError->message();
    return QString::fromUtf8(error.what());
}

QString connectionLostText(bool restored)
{
    return restored
        ? QString::fromUtf8("A conexão com o banco de dados foi restabelecida. Repita a operação.")
        : QString::fromUtf8("A conexão com o banco de dados foi perdida e ainda não "
                            "pôde ser restabelecida. Aguarde e repita a operação.");
}

bool isAccountingError(const QString &message)
{
    return message.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive);
}

QString technicalInformation(const QString &shownMessage, const QString &technicalMessage)
{
    // Messages "A" and "B" give five lines: the first title, A, an empty line, the second title,
    // B.
    return QStringLiteral("****** Mensagem Exibida ******\n") + shownMessage + u'\n' + u'\n'
        + QString::fromUtf8("****** Mensagem Técnica ******\n") + technicalMessage + u'\n';
}
