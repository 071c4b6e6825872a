#pragma once

#include <QString>

// Where the host finds the plant database. Read from a settings file (ini) and then from the
// environment, which wins; nothing is built in, so a missing value stays empty.
//
//   [database]            environment
//   host=                 NIVOR_DB_HOST      server name, or the folder of a Unix socket
//   port=                 NIVOR_DB_PORT
//   name=                 NIVOR_DB_NAME
//   user=                 NIVOR_DB_USER
//   password=             NIVOR_DB_PASSWORD
//   [session]
//   company=1             NIVOR_COMPANY      the session's company (DEFAULT COMPANY)
//   language=1            NIVOR_LANGUAGE     1 Portuguese, 2 Spanish, 3 English
struct HostSettings
{
    QString host;
    int port = 0;
    QString databaseName;
    QString user;
    QString password;
    int company = 1;
    int language = 1;

    // The file named by NIVOR_HOST_SETTINGS, else "nivor-host.ini" beside the executable.
    static QString defaultFile();
    static HostSettings load(const QString &file);

    // What is missing for a connection, as text for the user; empty when complete.
    QString missing() const;
};
