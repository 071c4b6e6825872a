#include "login/ConexaoSenha.h"

#include "frame/Errors.h"
#include "frame/U_Datamodule_Library.h"

ConexaoSenha::ConexaoSenha(QString connectionName)
    : m_name(std::move(connectionName))
{ }

ConexaoSenha::~ConexaoSenha()
{
    close();
}

bool ConexaoSenha::confere(const QString &usuario, const QString &senha)
{
    close();
    QSqlDatabase module;
    try {
        module = Data_Base();
    } catch (const ModuleError &) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::cloneDatabase(module, m_name);
    db.setUserName(usuario);
    db.setPassword(senha);
    db.open();
    db.setPassword(QString());
    return db.isOpen();
}

bool ConexaoSenha::conectado() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase ConexaoSenha::conexao() const
{
    return QSqlDatabase::database(m_name, false);
}

void ConexaoSenha::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}
