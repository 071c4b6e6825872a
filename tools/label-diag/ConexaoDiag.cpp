/*
 * Opens the diagnostic connection through one helper that throws on failure, then either hands its
 * name to the module or runs the after-connect setup on the handle itself.
 */
#include "ConexaoDiag.h"

#include "DiagDatabase.h"
#include "frame/U_Datamodule_Library.h"
#include "module/ModuleExports.h"

#include <QSqlDatabase>

#include <stdexcept>

namespace {

QSqlDatabase abre(const QString &nomeConexao)
{
    QString motivo;
    QSqlDatabase db = openDiagDatabase(nomeConexao, &motivo);
    if (!db.isValid())
        throw std::runtime_error(("cannot connect: " + motivo).toStdString());
    return db;
}

} // namespace

QString conectaModulo(const QString &nomeConexao)
{
    // The returned handle is dropped at once; Qt keeps the open connection registered under its
    // name.
    abre(nomeConexao);
    DBSync(nullptr, nomeConexao.toUtf8().constData(), nullptr);
    return nomeConexao;
}

QSqlDatabase abreConexaoDiag(const QString &nomeConexao)
{
    QSqlDatabase db = abre(nomeConexao);
    TDataModule_Library::Database1AfterConnect(db, {});
    return db;
}
