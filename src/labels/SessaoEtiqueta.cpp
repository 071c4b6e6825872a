#include "labels/SessaoEtiqueta.h"

#include "frame/Database.h"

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
