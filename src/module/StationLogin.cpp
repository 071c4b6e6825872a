/*
 * Opens the login window either modally, once the two clocks agree, or as a window that stays open
 * after the call.
 */
#include "module/StationLogin.h"

#include "frame/MessageSeam.h"
#include "frame/ModuleResources.h"
#include "frame/TextoSQL.h"
#include "frame/U_NIVOR.h"
#include "login/U_ImpressaoEtiquetasLogin.h"

#include <memory>

void runStationLogin(bool modal)
{
    auto *login = new TF_ImpressaoEtiquetasLogin(moduleApplicationWindow());
    // Only the modal window is owned here, so every way out frees it, the clock refusal included;
    // the other is left to its parent.
    std::unique_ptr<QDialog> owned(modal ? login : nullptr);
    const QDateTime server = DataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        login->show();
        return;
    }
    if (RelogiosDivergem(server, local)) {
        askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"),
            QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."),
            QMessageBox::Ok, QMessageBox::Ok });
        return;
    }
    login->exec();
}
