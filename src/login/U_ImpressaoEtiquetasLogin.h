#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "login/C_Login.h"
#include "login/ConexaoSenha.h"

#include <QPointer>
#include <QSqlRecord>

#include <functional>

class QComboBox;
class QDialog;
class QSqlQueryModel;

// The station login ("Login"): the connected user's password, the production line, the
// line's process (lines with production stages) and the printer port. On success it opens the
// station window modally and closes when the station closes; while the station runs it is the
// station's context (line, processes, origin, reversal rights, printer port, user).
class TF_ImpressaoEtiquetasLogin : public TCF_Login
{
    Q_OBJECT

public:
    explicit TF_ImpressaoEtiquetasLogin(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasLogin() override;

    QLabel *Label4 = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr; // lines (Q_Linha), shows DESCRICAO
    QLabel *lblProcessos = nullptr;
    QComboBox *cmbProcessos = nullptr; // processes (Q_Processo), shows DESCRICAO_PROCESSO
    QComboBox *ComboBox1 = nullptr; // printer port, editable

    QSqlQueryModel *Q_Linha = nullptr;
    QSqlQueryModel *Q_Processo = nullptr;
    // The user's reversal rights in the line's company (empty record when none).
    QSqlRecord Q_DireitosUsuarioEstorno;

    TParametrizacaoPeriferico parametroPeriferico;
    bool UsandoLocalProducao = false;
    int ID_Local_Producao = -1;
    QString arquivo_balanca;
    QString v_origem;

    // The current row of the line list (empty record when the list is empty).
    QSqlRecord linhaAtual() const;
    // The current row of the process list (empty record when there is none).
    QSqlRecord processoAtual() const;
    QString portaImpressora() const;
    QString usuario() const;

    // Shows or hides the process picker and adapts the station window, when there is one, to
    // the current line (stages, order-label row, panel heights).
    void AjustaPainelProcessos();

    void B_OkClick();
    void B_CancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    void FormShow();
    void linhaEscolhida();
    bool producaoPorLocal(const QVariant &codigoEmpresa) const;
    bool localProducaoDoUsuario(const QVariant &codigoEmpresa);
    bool existeOrdemAtiva(const QVariant &idLinha) const;
    void abreEstacao();

    ConexaoSenha Database_Login;
};

// The login window while it runs (set by its creation, cleared when it goes).
extern QPointer<TF_ImpressaoEtiquetasLogin> F_ImpressaoEtiquetasLogin;

// Creates the station window, as a child of the login, named "F_ImpressaoEtiquetas". The
// station lives above the login, so the module hands the login this function when it loads.
using CriaEstacao = std::function<QDialog *(TF_ImpressaoEtiquetasLogin *login)>;
void defineCriaEstacao(CriaEstacao cria);
