/*
 * Runs the login from its first show until the station it opened has closed. FormShow turns the
 * user's rights into the process types of IN-list 0, loads the lines those types allow and selects
 * the default one; the context is then derived from linhaAtual(). Choosing another line refreshes
 * the origin, the production place mode and the process list. OK passes the password, the line
 * list and the active order in turn, saves the port and calls abreEstacao(). That step needs a
 * creator registered beforehand through defineCriaEstacao().
 */
#include "login/U_ImpressaoEtiquetasLogin.h"

#include "devices/CarregaParametrizacaoPeriferico.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "login/ConsultasLogin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TF_ImpressaoEtiquetasLogin> F_ImpressaoEtiquetasLogin;

namespace {

// Empty until defineCriaEstacao() is called; abreEstacao() throws while it is.
CriaEstacao g_criaEstacao;

} // namespace

void defineCriaEstacao(CriaEstacao cria)
{
    g_criaEstacao = std::move(cria);
}

namespace {

// The rights a user needs to see the lines of each process type.
const struct
{
    // Column of the rights row; only a value that reads as 1 grants the type, so null counts as no
    // right.
    const char *coluna;
    const char *tipo;
} kDireitos[] = { { "imprimir_etiqueta_desossa", "D" }, { "imprimir_etiqueta_miudos", "M" },
    { "imprimir_etiqueta_tendal", "T" }, { "imprimir_etiqueta_embutidos", "E" },
    { "imprimir_etiq_industrializado", "I" } };

// Searches the whole tree below the station by object name and type. The result is null when
// nothing matches, so callers test it before use.
template<typename T = QWidget> T *controle(QWidget *estacao, const char *name)
{
    return estacao->findChild<T *>(QLatin1String(name));
}

// The station's panels follow the line: the process row and the products grid for lines with
// production stages (the balance button otherwise), the order-label row for lines that find
// their order by bar code. The station's layouts take up the space the hidden rows leave.
void ajustaEstacao(
    QWidget *estacao, bool etapas, bool localizaOpPorCodigo, const QVariant &idProcesso)
{
    // A panel the station doesn't have is skipped.
    const auto mostra = [estacao](const char *name, bool visible) {
        if (QWidget *w = controle(estacao, name))
            w->setVisible(visible);
    };
    mostra("pnlProcesso", etapas);
    mostra("pnlProdutosProcessos", etapas);
    mostra("B_SaldoProducao", !etapas);
    mostra("pnlEtiqueta", localizaOpPorCodigo);
    // The station's own list is moved to the process chosen at login. findData() gives -1 for an
    // id the list doesn't hold, and the station's present choice then stays.
    if (auto *processos = controle<QComboBox>(estacao, "cmbProcessoDetalhe"); processos && etapas) {
        const int index = processos->findData(idProcesso);
        if (index >= 0)
            processos->setCurrentIndex(index);
    }
}

// Row -1, which a combo box reports when nothing is selected, gives an empty record. Its fields
// read as invalid values, hence 0 or an empty text, so callers can read a field without testing
// for a row first.
QSqlRecord recordAt(const QSqlQueryModel *model, int row)
{
    return row >= 0 && row < model->rowCount() ? model->record(row) : QSqlRecord();
}

} // namespace

// Creates the controls and leaves both models without a query; the data arrives in FormShow(),
// once the window is shown.
TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(QWidget *parent)
    : TCF_Login(parent)
    , Database_Login(QStringLiteral("Database_Login_Etiqueta"))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasLogin"));
    F_ImpressaoEtiquetasLogin = this;
    SpeedButton2->setToolTip(QString::fromUtf8("Loga o usuário"));
    SpeedButton1->setToolTip(QStringLiteral("Fecha a tela"));

    auto *form = new QFormLayout;
    form->setContentsMargins(12, 0, 12, 8);
    Label4 = new QLabel(QStringLiteral("Linha"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    Q_Linha = new QSqlQueryModel(this);
    Q_Linha->setObjectName(QStringLiteral("Q_Linha"));
    DBLookupComboBox2->setModel(Q_Linha);
    form->addRow(Label4, DBLookupComboBox2);

    lblProcessos = new QLabel(QStringLiteral("Processo"), this);
    lblProcessos->setObjectName(QStringLiteral("lblProcessos"));
    cmbProcessos = new QComboBox(this);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    Q_Processo = new QSqlQueryModel(this);
    Q_Processo->setObjectName(QStringLiteral("Q_Processo"));
    cmbProcessos->setModel(Q_Processo);
    form->addRow(lblProcessos, cmbProcessos);
    contentLayout()->addLayout(form);

    auto *group = new QGroupBox(QStringLiteral("Porta Impressora"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto *groupLayout = new QVBoxLayout(group);
    ComboBox1 = new QComboBox(group);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable so that FormShow() can show the station's configured port even when it isn't one of
    // the listed names.
    ComboBox1->setEditable(true);
    ComboBox1->addItems(
        { "TSPRN", "GENERIC", "PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3" });
    groupLayout->addWidget(ComboBox1);
    contentLayout()->addWidget(group);

    // Choosing another line (list closed up or left) re-reads the line's context.
    connect(DBLookupComboBox2, &QComboBox::currentIndexChanged, this,
        ModuleGuard::slot(this, [this](int) { linhaEscolhida(); }));
}

TF_ImpressaoEtiquetasLogin::~TF_ImpressaoEtiquetasLogin() = default;

// The combo box shows Q_Linha directly, so its index is also the model's row. A sorting proxy
// between them would break this.
QSqlRecord TF_ImpressaoEtiquetasLogin::linhaAtual() const
{
    return recordAt(Q_Linha, DBLookupComboBox2->currentIndex());
}

QSqlRecord TF_ImpressaoEtiquetasLogin::processoAtual() const
{
    return recordAt(Q_Processo, cmbProcessos->currentIndex());
}

QString TF_ImpressaoEtiquetasLogin::portaImpressora() const
{
    return ComboBox1->currentText();
}

QString TF_ImpressaoEtiquetasLogin::usuario() const
{
    return Edit1->text();
}

// Every show event reloads the data, so a login shown again doesn't keep the lines or rights of
// the time before.
void TF_ImpressaoEtiquetasLogin::showEvent(QShowEvent *event)
{
    TCF_Login::showEvent(event);
    ModuleGuard::run(this, [this] { FormShow(); });
}

// The order matters: the rights fill the list that the line query depends on, and the company used
// for the default line comes from the first line loaded.
void TF_ImpressaoEtiquetasLogin::FormShow()
{
    ID_Local_Producao = -1;

    // Emptied first, or types granted at an earlier show would remain in the list.
    LimpaClausulaIn(0);
    QSqlQuery direitos = direitosEtiquetaDoUsuario(Data_Base());
    if (direitos.next()) {
        for (const auto &direito : kDireitos) {
            // With 1 for desossa and tendal and 0 for the rest, the list receives "D" and "T".
            if (direitos.value(QLatin1String(direito.coluna)).toInt() == 1)
                InsereClausulaIn(0, QString::fromLatin1(direito.tipo));
        }
    }

    {
        // Loading the model moves the combo box's index, which would run linhaEscolhida() on a
        // half-prepared list. The blocker ends with this block, so the default line selected
        // further down does signal.
        const QSignalBlocker quiet(DBLookupComboBox2);
        Q_Linha->setQuery(linhasDoUsuario(Data_Base()));
        DBLookupComboBox2->setModelColumn(Q_Linha->record().indexOf(QStringLiteral("descricao")));
        DBLookupComboBox2->setCurrentIndex(Q_Linha->rowCount() > 0 ? 0 : -1);
    }
    // Called by hand because the selection above was made with signals blocked.
    AjustaPainelProcessos();

    const QVariant empresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    UsandoLocalProducao = producaoPorLocal(empresa);

    // Without lines the company is null and there is no default to look for.
    if (!empresa.isNull()) {
        QSqlQuery padrao = linhaPadraoDaEmpresa(Data_Base(), empresa);
        if (padrao.next()) {
            const QVariant id = padrao.value(0);
            for (int row = 0; row < Q_Linha->rowCount(); ++row) {
                if (Q_Linha->record(row).value(QStringLiteral("id_linha_producao")) == id) {
                    DBLookupComboBox2->setCurrentIndex(row);
                    break;
                }
            }
        }
    }

    // Set here as well, since no signal comes when the default is the first row.
    v_origem = linhaAtual().value(QStringLiteral("tipo_processo")).toString();
    ComboBox1->setCurrentIndex(0);
    // Kept beyond the port: B_OkClick() saves the typed port under this record's
    // id_parametro_balanca.
    parametroPeriferico = CarregaParametrizacaoPadrao(
        Data_Base(), linhaAtual().value(QStringLiteral("codigo_empresa")).toInt(), NomeTerminal());
    // Must follow the index change above, which would otherwise put the first listed name back
    // over the configured port.
    ComboBox1->setEditText(parametroPeriferico.portaImpressora1);
    arquivo_balanca = ValorConfiguracao(QStringLiteral("arquivo_balanca")).toString();

    Edit1->setText(UsuarioAtual());
    Edit2->setFocus();
}

void TF_ImpressaoEtiquetasLogin::linhaEscolhida()
{
    v_origem = linhaAtual().value(QStringLiteral("tipo_processo")).toString();
    UsandoLocalProducao = producaoPorLocal(linhaAtual().value(QStringLiteral("codigo_empresa")));
    AjustaPainelProcessos();
}

// A ModuleError counts as no, and the login then goes on as for a company without production
// places.
bool TF_ImpressaoEtiquetasLogin::producaoPorLocal(const QVariant &codigoEmpresa) const
{
    try {
        return empresaProduzPorLocal(Data_Base(), codigoEmpresa);
    } catch (const ModuleError &) {
        return false;
    }
}

// Stores the place found as well as reporting it: a place 12 gives true and ID 12, none gives
// false and -1. On a ModuleError the ID keeps its previous value, which FormShow() had set to -1.
bool TF_ImpressaoEtiquetasLogin::localProducaoDoUsuario(const QVariant &codigoEmpresa)
{
    try {
        const std::optional<int> local = primeiroLocalProducaoDoUsuario(Data_Base(), codigoEmpresa);
        ID_Local_Producao = local.value_or(-1);
        return local.has_value();
    } catch (const ModuleError &) {
        return false;
    }
}

// Errors aren't caught here, unlike in the two methods above: a failed query stops the opening of
// the station and isn't taken for a missing order.
bool TF_ImpressaoEtiquetasLogin::existeOrdemAtiva(const QVariant &idLinha) const
{
    return linhaTemOrdemAtiva(Data_Base(), idLinha);
}

// With no current line the flags read as 0, so the process picker is hidden.
void TF_ImpressaoEtiquetasLogin::AjustaPainelProcessos()
{
    const QSqlRecord linha = linhaAtual();
    const bool etapas = linha.value(QStringLiteral("possui_etapas_producao")).toInt() == 1;
    lblProcessos->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    if (etapas) {
        Q_Processo->setQuery(
            processosDaLinha(Data_Base(), linha.value(QStringLiteral("id_linha_producao"))));
        // The column is looked up after the query has run, as the model has no field names before
        // that.
        cmbProcessos->setModelColumn(
            Q_Processo->record().indexOf(QStringLiteral("descricao_processo")));
        cmbProcessos->setCurrentIndex(Q_Processo->rowCount() > 0 ? 0 : -1);
    }
    // Finds the station only while it is a direct child of the login under exactly this name;
    // before it is created there is nothing to adapt.
    if (QWidget *estacao
        = findChild<QWidget *>(QStringLiteral("F_ImpressaoEtiquetas"), Qt::FindDirectChildrenOnly))
        ajustaEstacao(estacao, etapas,
            linha.value(QStringLiteral("localiza_op_said_prod_codbarra")).toInt() == 1,
            processoAtual().value(QStringLiteral("id_processo")));
}

void TF_ImpressaoEtiquetasLogin::SpeedButton2Click()
{
    B_OkClick();
}

void TF_ImpressaoEtiquetasLogin::SpeedButton1Click()
{
    B_CancelClick();
}

// Each refusal returns with the login still open, so the operator can correct the entry and try
// again. The port is written last, after every check has passed.
void TF_ImpressaoEtiquetasLogin::B_OkClick()
{
    v_origem = linhaAtual().value(QStringLiteral("tipo_processo")).toString();
    UsandoLocalProducao = producaoPorLocal(linhaAtual().value(QStringLiteral("codigo_empresa")));

    if (!Database_Login.confere(Edit1->text(), Edit2->text())) {
        askOperator({ QMessageBox::Critical, windowTitle(),
            QString::fromUtf8("Senha e usuário não combinam !"), QMessageBox::Ok,
            QMessageBox::Ok });
        Edit2->setFocus();
        return;
    }
    // The password is all it was opened for: kept, it would hold a server connection for as long
    // as the station is open.
    Database_Login.close();

    // Read for the company of the line selected now, which may differ from the one the window
    // started with.
    Q_DireitosUsuarioEstorno = direitosEstornoDoUsuario(
        Data_Base(), linhaAtual().value(QStringLiteral("codigo_empresa")));

    if (Q_Linha->rowCount() == 0) {
        askOperator({ QMessageBox::Warning, windowTitle(),
            QString::fromUtf8("O Usuário sem permissão para esta operação ! "), QMessageBox::Ok,
            QMessageBox::Ok });
        return;
    }

    const QSqlRecord linha = linhaAtual();
    if (!existeOrdemAtiva(linha.value(QStringLiteral("id_linha_producao")))) {
        ExibeMensagemPadrao(
            QString::fromUtf8(
                "Não é possível iniciar a pesagem! \rNão existe Ordem de Produção ativa  "
                "para a linha %1 - %2 !")
                .arg(linha.value(QStringLiteral("id_linha_producao")).toString(),
                    linha.value(QStringLiteral("descricao")).toString()),
            27, true);
        return;
    }
    // Kept only for a user whose password was accepted, as the station opens with it. A port
    // the server refuses (an address, a path or another station's, for a user without the
    // right to configure stations) goes to the error window in the server's words, and the
    // login stays open for the operator to choose one of the listed ports.
    gravaPortaImpressora(Data_Base(), ComboBox1->currentText(),
        parametroPeriferico.id_parametro_balanca.toInt(), NomeTerminal());
    abreEstacao();
}

void TF_ImpressaoEtiquetasLogin::abreEstacao()
{
    // Whatever happens to the station, the window is freed and the login closes.
    QPointer<QDialog> estacao;
    // The guard holds the pointer by reference, so the pointer is declared before it and outlives
    // it. If creation failed or the station is already gone, the pointer is null and the delete
    // does nothing.
    const auto encerra = qScopeGuard([this, &estacao] {
        delete estacao.data();
        accept();
    });

    if (!g_criaEstacao)
        throw ModuleError(QStringLiteral("A janela da estação não está disponível."));
    estacao = g_criaEstacao(this);
    // The place is queried only for companies that use one, and its ID is set before the station
    // starts to run.
    if (UsandoLocalProducao
        && !localProducaoDoUsuario(linhaAtual().value(QStringLiteral("codigo_empresa")))) {
        askOperator({ QMessageBox::Critical, windowTitle(),
            QString::fromUtf8("Nenhhum \"Local de Produção\" cadastrado para o usuário %1.\r"
                              " Informe o Local de Produção nos Parâmetros para continuar !")
                .arg(Edit1->text()),
            QMessageBox::Ok, QMessageBox::Ok });
        return;
    }
    // Blocks until the station closes; the guard then frees it and accepts the login.
    estacao->exec();
}

void TF_ImpressaoEtiquetasLogin::B_CancelClick()
{
    Database_Login.close();
    reject();
}
