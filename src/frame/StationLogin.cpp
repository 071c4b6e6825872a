/*
 * Keeps one replaceable window factory and runs the login window it makes. The window is created
 * before the clocks are read; only the modal path acts on their difference.
 */
#include "frame/StationLogin.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleLifetime.h"
#include "frame/TextoSQL.h"
#include "frame/U_NIVOR.h"

#include <QDialog>

#include <memory>

namespace {

StationLoginFactory &factory()
{
    // Built on first use, so a registration made during another unit's static initialisation
    // already finds it.
    static StationLoginFactory instance;
    return instance;
}

} // namespace

void registerStationLogin(StationLoginFactory newFactory)
{
    factory() = std::move(newFactory);
}

void runStationLogin(bool modal)
{
    if (!factory())
        throw ModuleError(QStringLiteral("A estação ainda não está disponível nesta versão."));
    QDialog *login = factory()(ModuleLifetime::applicationWindow());
    // Ownership is taken before the server is asked for its time, so a modal window is freed on
    // the early return and on an exception too.
    std::unique_ptr<QDialog> owned(modal ? login : nullptr);
    const QDateTime server = DataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        login->show();
        return;
    }
    if (RelogiosDivergem(server, local)) {
        askOperator({QMessageBox::Warning, QStringLiteral("Atenção"),
                     QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."),
                     QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    login->exec();
}
