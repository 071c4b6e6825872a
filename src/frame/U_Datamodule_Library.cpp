/*
 * Ties the shared connection to the module's lifetime: the constructor loads the translation and
 * installs the handler for lost connections, and the destructor takes both back. When a statement
 * finds its connection gone, the handler reaches restabeleceConexao, which reopens Database1 if
 * the connection is its own. Database1AfterConnect prepares a connection in a fixed order, and
 * Data_Base gives the rest of the module access to it.
 */
#include "frame/U_Datamodule_Library.h"

#include "frame/ConnectionLostHandler.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/IniLocalizer.h"
#include "frame/SessionParameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(const QString &hostDir, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    DataModuleCreate(hostDir);
    Database1.onReopened = [this] { emit conexaoRestabelecida(); };
    Db::setConnectionLostHandler(
        [this](const QSqlDriver *driver) { return restabeleceConexao(driver); });
}

TDataModule_Library::~TDataModule_Library()
{
    // The handler captured this object, so it must go before the members it uses are destroyed.
    Db::setConnectionLostHandler({});
    if (m_localizer)
        QCoreApplication::removeTranslator(m_localizer.get());
}

void TDataModule_Library::DataModuleCreate(const QString &hostDir)
{
    const QString path = QDir(hostDir).filePath(QStringLiteral("traducaodevexpress.ini"));
    // The file is optional: without it m_localizer stays null and the destructor has no translator
    // to remove.
    if (!QFileInfo::exists(path))
        return;
    // The second language the file defines (lowered to the last when there is only one).
    m_localizer = std::make_unique<IniLocalizer>(IniLocalizer::readFile(path), 1);
    QCoreApplication::installTranslator(m_localizer.get());
}

void TDataModule_Library::Database1AfterConnect(const QSqlDatabase &db, const QStringList &params)
{
    // The plant's role carries the module's rights. PostgreSQL roles are granted, not enabled
    // with a password: a member already holds them, so the role is checked rather than set.
    if (!Db::scalar(db, QStringLiteral("SELECT pg_has_role(session_user, 'NIVOR_USER', 'MEMBER')"))
             .toBool())
        throw DatabaseError(
            QStringLiteral("O usuário não possui o papel NIVOR_USER no banco de dados."),
            QStringLiteral("SET ROLE NIVOR_USER"));
    // Reached only by a member of the role, as the exception above ends the set-up before any
    // session setting is made.
    Db::run(db, QStringLiteral("SELECT nivor.set_nls_parameters()"));
    Db::run(db, QStringLiteral("SELECT nivor.pkg_nivor_set_empresa(:empresa)"),
        { { QStringLiteral("empresa"), defaultCompanyParameter(params) } });
}

bool TDataModule_Library::restabeleceConexao(const QSqlDriver *driver)
{
    // A Qt database connection may be used only from the thread that holds it, so a call from
    // another thread is turned down before Database1 is touched.
    if (QThread::currentThread() != thread() || !Database1.owns(driver))
        return false;
    return Database1.reopen();
}

QSqlDatabase Data_Base()
{
    if (!DataModule_Library)
        throw ModuleError(QStringLiteral("O módulo não está carregado."));
    return DataModule_Library->Database1.connection();
}
