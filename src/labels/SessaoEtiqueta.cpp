#include "labels/SessaoEtiqueta.h"

#include "frame/ConnectionWatchdog.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/U_NIVOR.h"

#include <QLoggingCategory>
#include <QSqlError>

namespace {

Q_LOGGING_CATEGORY(lcUsoLayout, "nivor.labels.layout")

} // namespace

QSqlQuery SessaoEtiqueta::run(const QString &sql, const QVariantMap &binds)
{
    ++statements;
    return Db::run(db, sql, binds);
}

QVariant SessaoEtiqueta::scalar(const QString &sql, const QVariantMap &binds)
{
    ++statements;
    return Db::scalar(db, sql, binds);
}

void SessaoEtiqueta::emTransacao(const std::function<void()> &fn)
{
    // The transaction's own statements are watched like any other, and their failure has words
    // also when the server gave none (a lost connection).
    const auto comando = [this](bool (QSqlDatabase::*passo)(), const char *nome) {
        const ConnectionWatchdog::Statement vigiado(db.driver());
        if ((db.*passo)())
            return;
        const QSqlError erro = db.lastError();
        throw DatabaseError(
            erro.databaseText().trimmed().isEmpty() ? erro.text().trimmed() : erro.databaseText(),
            QString::fromLatin1(nome));
    };
    comando(&QSqlDatabase::transaction, "BEGIN");
    try {
        fn();
        comando(&QSqlDatabase::commit, "COMMIT");
    } catch (...) {
        const ConnectionWatchdog::Statement vigiado(db.driver());
        db.rollback();
        throw;
    }
}

void SessaoEtiqueta::registraUsoLayout(double idLayout)
{
    if (m_layoutsRegistrados.contains(idLayout))
        return;
    m_layoutsRegistrados.insert(idLayout);
    try {
        RegistraUsoLayout(db.connectionName(), idLayout);
        conta();
    } catch (const std::exception &erro) {
        qCWarning(lcUsoLayout) << "the last use of layout" << idLayout
                               << "was not recorded:" << erro.what();
    }
}
