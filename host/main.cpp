// The ERP stand-in: opens the plant database connection the module will adopt.

#include "HostSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nivor-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host of the production label station module"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Settings file (ini)."),
                                            QStringLiteral("file"), HostSettings::defaultFile());
    parser.addOption(settingsOption);
    parser.process(app);

    QTextStream err(stderr);
    const HostSettings settings = HostSettings::load(parser.value(settingsOption));
    if (const QString missing = settings.missing(); !missing.isEmpty()) {
        err << "nivor-host: settings incomplete (" << missing << ") in "
            << parser.value(settingsOption) << " or the environment\n";
        return 2;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("NIVOR_HOST"));
    db.setHostName(settings.host);
    if (settings.port > 0)
        db.setPort(settings.port);
    db.setDatabaseName(settings.databaseName);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    if (!db.open()) {
        err << "nivor-host: cannot connect to " << settings.databaseName << " as " << settings.user
            << ": " << db.lastError().databaseText().trimmed() << "\n";
        return 1;
    }

    QTextStream(stdout) << "nivor-host: connected to " << settings.databaseName << " as "
                        << settings.user << "; the station module is not available yet\n";
    db.close();
    return 0;
}
