#include "frame/ModuleConnection.h"

#include "frame/Errors.h"
#include "frame/SessionParameters.h"
#include "frame/U_Datamodule_Library.h"

#include <QSqlError>

void ModuleConnection::adopt(const QString &hostConnectionName)
{
    if (!QSqlDatabase::contains(hostConnectionName))
        throw ModuleError(QStringLiteral("Conexão \"%1\" não encontrada no programa hospedeiro.")
                              .arg(hostConnectionName));
    m_adopted = hostConnectionName;
}

void ModuleConnection::drop()
{
    m_adopted.clear();
}

bool ModuleConnection::connected() const
{
    return !m_adopted.isEmpty() && QSqlDatabase::contains(m_adopted)
        && QSqlDatabase::database(m_adopted, false).isOpen();
}

QSqlDatabase ModuleConnection::connection() const
{
    if (!connected())
        throw ModuleError(QStringLiteral("O módulo não está conectado ao banco de dados."));
    return QSqlDatabase::database(m_adopted, false);
}

QString ModuleConnection::param(const QString &name) const
{
    return parameterValue(m_params, name);
}

QSqlDatabase ModuleConnection::openOwn(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(connection(), name);
    if (!db.open()) {
        const QString text = db.lastError().databaseText().trimmed();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(text, QString());
    }
    TDataModule_Library::Database1AfterConnect(db, m_params);
    return db;
}
