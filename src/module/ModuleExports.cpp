// The entry points the host calls, in this order: DBSync with its open connection, then
// Ex_F_ImpressaoEtiquetasLogin as often as the user opens the station, then LibExit before it
// unloads the library. All run on the host's user-interface thread. Errors of DBSync go back to
// the host as exceptions.

#include "module/ModuleExports.h"

#include "devices/ModulePortMap.h"
#include "frame/Database.h"
#include "frame/ErrorText.h"
#include "frame/Errors.h"
#include "frame/ModuleGuard.h"
#include "frame/ModuleResources.h"
#include "frame/SessionParameters.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "module/ModuleLifetime.h"
#include "module/StationLogin.h"

#include <QSqlQuery>

namespace {

const char kSessionParameters[] = R"(
select * from nivor.nivor_session where name like '*BDE*%' order by n_value)";

const char kDropSessionParameters[] = R"(
delete from nivor.nivor_session where name like '*BDE*%')";

QStringList consumeSessionParameters(const QSqlDatabase &db)
{
    QSqlQuery rows = Db::run(db, QString::fromUtf8(kSessionParameters));
    QList<SessionRow> session;
    while (rows.next())
        session.append({ rows.value(QStringLiteral("name")).toString(),
            rows.value(QStringLiteral("c_value")).toString() });
    Db::run(db, QString::fromUtf8(kDropSessionParameters));
    return sessionParameterLines(session);
}

} // namespace

extern "C" {

void DBSync(void *, const char *connection, void *)
{
    ModuleLifetime::ensureLoaded();
    moduleApplicationWindow();
    instalaMapaPortas();
    // What escapes an event handler of the module goes to the error window from now on.
    ModuleGuard::setHandler([](QObject *sender, const std::exception &error) {
        if (!F_Erro)
            throw ModuleError(errorMessage(error));
        F_Erro->Translate(sender, error);
    });
    const QString name = QString::fromUtf8(connection ? connection : "");
    ModuleConnection &database1 = DataModule_Library->Database1;
    database1.drop();
    database1.adopt(name);
    const QStringList params = consumeSessionParameters(database1.connection());
    database1.drop();
    database1.setParams(params);
    database1.adopt(name);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(languageParameter(params));
}

void Ex_F_ImpressaoEtiquetasLogin(void *, unsigned char modal)
{
    ModuleLifetime::ensureLoaded();
    runStationLogin(modal != 0);
}

void LibExit()
{
    // A label job stops after the copy it is printing (box record and label, never one without
    // the other) before the library that holds its code goes away.
    TGeraEtiquetaTesteira::aguardaTodos(30000);
    ModuleLifetime::unload();
}

} // extern "C"
