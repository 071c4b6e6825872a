#pragma once

#include "login/ConexaoSenha.h"
#include "lookup/C_Filter5.h"

#include <QPointer>

class QLabel;
class QLineEdit;

// "Login": any user and password, confirmed against the database before an operation that
// needs more rights than producing boxes. The caller reads Conectou and the text of Usuario.
class TF_VerificaSenha : public TFilter5
{
    Q_OBJECT

public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Usuario = nullptr; // letters in capitals
    QLabel *Label3 = nullptr;
    QLineEdit *Senha = nullptr; // letters in lower case

    bool Conectou = false;
    // The confirmed user's connection while the window exists: a right that user grants is
    // checked by the server on it.
    QSqlDatabase conexaoConfirmada() const { return Database_Login.conexao(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;
    void SpeedButton2Click() override;

private:
    ConexaoSenha Database_Login;
};

extern QPointer<TF_VerificaSenha> F_VerificaSenha;
