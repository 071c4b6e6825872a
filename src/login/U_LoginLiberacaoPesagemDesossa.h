#pragma once

#include "login/C_Login.h"
#include "login/ConexaoSenha.h"

// "Login para Liberação": a user (the session's, editable) and password that release a lot
// change. The caller reads Conected.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login
{
    Q_OBJECT

public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);

    bool Conected = false;
    // The user whose password was accepted; empty while none was.
    const QString &usuarioLiberacao() const { return m_usuarioLiberacao; }

protected:
    bool event(QEvent *event) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    ConexaoSenha Database_Login;
    QString m_usuarioLiberacao;
};
