#include "labels/SessaoEtiqueta.h"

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
    if (!db.transaction())
        throw DatabaseError(db.lastError().databaseText(), QStringLiteral("BEGIN"));
    try {
        fn();
        if (!db.commit())
            throw DatabaseError(db.lastError().databaseText(), QStringLiteral("COMMIT"));
    } catch (...) {
        db.rollback();
        throw;
    }
}

void SessaoEtiqueta::registraUsoLayout(double idLayout)
{
    try {
        RegistraUsoLayout(db.connectionName(), idLayout);
        conta();
    } catch (const std::exception &erro) {
        qCWarning(lcUsoLayout) << "the last use of layout" << idLayout
                               << "was not recorded:" << erro.what();
    }
}
