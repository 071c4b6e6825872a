// The ERP stand-in: opens the plant database, leaves the session parameters, loads the station
// module, hands it the connection and offers the station until the user quits.

#include "HostSession.h"
#include "HostSettings.h"
#include "HostWindow.h"
#include "ModuleLibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTextStream>

#include <exception>
#include <memory>

namespace {

// One name serves to open the connection, to hand it to the module and to remove it at the end.
const QString kConnection = QStringLiteral("NIVOR_HOST");

int fail(const QString &text, bool headless)
{
    QTextStream(stderr) << "nivor-host: " << text << "\n";
    if (!headless)
        QMessageBox::critical(nullptr, QStringLiteral("NIVOR"), text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before the options are built: their defaults ask for the executable's folder.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nivor-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host of the production label station module"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
        QStringLiteral("Settings file (ini)."), QStringLiteral("file"),
        HostSettings::defaultFile());
    const QCommandLineOption moduleOption(QStringLiteral("module"),
        QStringLiteral("The station module library."), QStringLiteral("file"),
        ModuleLibrary::defaultPath());
    const QCommandLineOption cycleOption(QStringLiteral("cycle"),
        QStringLiteral("Load the module, hand it the connection, release it and quit."));
    parser.addOptions({ settingsOption, moduleOption, cycleOption });
    parser.process(app);
    const bool headless = parser.isSet(cycleOption);

    const HostSettings settings = HostSettings::load(parser.value(settingsOption));
    // Passing true keeps this message on standard error in both modes; no box opens.
    if (const QString missing = settings.missing(); !missing.isEmpty())
        return fail(QStringLiteral("settings incomplete (%1) in %2 or the environment")
                        .arg(missing, parser.value(settingsOption)),
            true);

    // The scope below ends the module and the local db handle before the connection is removed by
    // name, since Qt wants no handle in use by then.
    int status = 0;
    {
        std::unique_ptr<ModuleLibrary> module;
        try {
            const QSqlDatabase db = openHostConnection(settings, kConnection);
            leaveSessionParameters(db, settings);
            module = std::make_unique<ModuleLibrary>(parser.value(moduleOption));
            module->dbSync(kConnection);
        } catch (const std::exception &e) {
            status = fail(QString::fromUtf8(e.what()), headless);
        }
        // With --cycle the window is skipped and control goes straight to the release. The
        // window's own block ends before that, so its reference to the module stays valid.
        if (status == 0 && !headless) {
            HostWindow window(
                *module, QStringLiteral("%1 @ %2").arg(settings.user, settings.databaseName));
            window.show();
            status = QApplication::exec();
        }
        // Null when the connection or the loading failed. When dbSync threw, the pointer is
        // already set and the module is still released.
        if (module)
            module->release();
    }
    // The false keeps database from trying to open a connection that failed earlier. The temporary
    // handle is gone when this statement ends, before the name is removed.
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
    return status;
}
