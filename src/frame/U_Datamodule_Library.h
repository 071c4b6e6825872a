#pragma once

#include "frame/LanguageDispatcher.h"
#include "frame/ModuleConnection.h"

#include <QObject>

#include <memory>

class IniLocalizer;

// The module's one shared, non-visual container: the connection every query runs on, the
// language dispatcher and the localiser of Qt's own texts. While it lives, a statement that
// finds Database1 gone has it opened again (Db's connection-lost handler).
class TDataModule_Library : public QObject
{
    Q_OBJECT

public:
    // Creating it runs DataModuleCreate: the localisation file beside the host's executable
    // (hostDir) is loaded when present; a file that cannot be read throws ModuleError.
    explicit TDataModule_Library(const QString &hostDir, QObject *parent = nullptr);
    ~TDataModule_Library() override;

    ModuleConnection Database1;
    LanguageDispatcher siLangDispatcher_Main;

    // Set-up of a connection the module opened itself: the role, the national-language
    // settings and the session's company (DEFAULT COMPANY, 1 when missing or not a number).
    static void Database1AfterConnect(const QSqlDatabase &db, const QStringList &params);

    bool localizerActive() const { return m_localizer != nullptr; }

signals:
    // Database1 was opened again after its server went away; what the station keeps from the
    // database may want a fresh look.
    void conexaoRestabelecida();

private:
    void DataModuleCreate(const QString &hostDir);
    // A statement found the connection behind driver gone: Database1 is opened again when it is
    // that connection and this is the main thread (where it belongs).
    bool restabeleceConexao(const QSqlDriver *driver);

    std::unique_ptr<IniLocalizer> m_localizer;
};

// The module-wide data module, between library load and LibExit.
extern TDataModule_Library *DataModule_Library;

// The connection every query of the module names ("Data_Base"): the adopted host connection.
// ModuleError when the module is not connected.
QSqlDatabase Data_Base();
