/*
 * Opens a named PostgreSQL connection, prepares its session with two server calls and writes the
 * session parameters as rows of nivor.nivor_session. Every statement goes through run, which turns
 * a refusal into std::runtime_error with the server's text. The parameter rows go to the
 * connection passed in, so openHostConnection has to succeed first.
 */
#include "HostSession.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace {

void run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw std::runtime_error(query.lastError().databaseText().trimmed().toStdString());
}

} // namespace

QSqlDatabase openHostConnection(const HostSettings &settings, const QString &connectionName)
{
    // The name stays registered even when open fails below, so the caller removes the connection
    // by name in either case.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(settings.host);
    if (settings.port > 0)
        db.setPort(settings.port);
    db.setDatabaseName(settings.databaseName);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    if (!db.open())
        throw std::runtime_error(db.lastError().databaseText().trimmed().toStdString());
    run(db, QStringLiteral("SELECT nivor.set_nls_parameters()"));
    run(db, QStringLiteral("SELECT nivor.pkg_nivor_set_empresa(?)"), { settings.company });
    return db;
}

void leaveSessionParameters(const QSqlDatabase &db, const HostSettings &settings)
{
    const QList<std::pair<QString, QString>> parameters = {
        { QStringLiteral("LANGUAGE"), QString::number(settings.language) },
        { QStringLiteral("DEFAULT COMPANY"), QString::number(settings.company) },
        { QStringLiteral("SERVER NAME"), settings.host },
        { QStringLiteral("DATABASE NAME"), settings.databaseName },
        { QStringLiteral("USER NAME"), settings.user },
    };
    // Numbered from 1 in list order: the first row is stored as *BDE*LANGUAGE with n_value 1, the
    // last as *BDE*USER NAME with 5.
    int order = 0;
    for (const auto &[name, value] : parameters)
        run(db,
            QStringLiteral(
                "INSERT INTO nivor.nivor_session (name, c_value, n_value) VALUES (?, ?, ?)"),
            { QStringLiteral("*BDE*") + name, value, ++order });
}
