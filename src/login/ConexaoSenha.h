#pragma once

#include <QSqlDatabase>
#include <QString>

// A second connection to the module's server and database as a typed user: the password is
// accepted exactly when the connection opens (a wrong password, an unknown or locked user and
// an unreachable server all count as refused). The connection stays open until close() or the
// next check; the password is forgotten as soon as the connection has been tried.
class ConexaoSenha
{
public:
    explicit ConexaoSenha(QString connectionName);
    ~ConexaoSenha();
    ConexaoSenha(const ConexaoSenha &) = delete;
    ConexaoSenha &operator=(const ConexaoSenha &) = delete;

    bool confere(const QString &usuario, const QString &senha);
    bool conectado() const;
    // The typed user's open connection, for what that user confirms on the server.
    QSqlDatabase conexao() const;
    void close();

private:
    QString m_name;
};
