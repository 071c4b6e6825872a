#include "login/U_ImpressaoEtiquetasLogin.h"

#include "devices/CarregaParametrizacaoPeriferico.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"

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

CriaEstacao g_criaEstacao;

} // namespace

void defineCriaEstacao(CriaEstacao cria)
{
    g_criaEstacao = std::move(cria);
}

namespace {

const char *const kLinhas
    = "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO,\n"
      "       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ,\n"
      "       L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS,\n"
      "       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, "
      "L.IDENTIFICA_PRODUTO_PRODUZIR,\n"
      "       L.PERMITE_ALT_DT_IMPRES_SD_PRD, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA,\n"
      "       L.UTILIZA_ESTEIRA_AUTOMATIZADA, L.OBRIGA_ORDEM_RECEBIMENTO_OP, "
      "L.UTILIZA_PRE_ETQ_QUANTIDADE,\n"
      "       COALESCE(L.PRE_ETIQUETA_SAIDA_PRODUCAO, 0) PRE_ETIQUETA_SAIDA_PRODUCAO,\n"
      "       L.FORNECEDOR_ESTEIRA_AUTOMAT,\n"
      "       COALESCE(L.PRE_ETIQUETA_IDALFANUMERICO, 0) PRE_ETIQUETA_IDALFANUMERICO\n"
      "  FROM NIVOR_PCP.LINHA_PRODUCAO L, NIVOR_FIS.EMPRESA E, NIVOR_PCP.USUARIO_LINHA_PRODUCAO U\n"
      " WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
      "   AND L.ATIVA = 1\n"
      "   AND NIVOR.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
      "   AND L.ID_LINHA_PRODUCAO = U.ID_LINHA_PRODUCAO\n"
      "   AND U.USUARIO = TRIM(USER)\n"
      "   AND L.TIPO_PROCESSO IN (SELECT CARACTER FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 0)\n"
      " ORDER BY L.DESCRICAO";

const char *const kLinhaPadrao
    = "SELECT l.id_linha_producao, l.tipo_processo\n"
      "  FROM NIVOR_PCP.LINHA_PRODUCAO l, NIVOR_FIS.EMPRESA e, NIVOR_PCP.USUARIO_LINHA_PRODUCAO u\n"
      " WHERE l.codigo_empresa = e.codigo_empresa\n"
      "   AND NIVOR.PERMISSAO_EMPRESA(e.codigo_empresa) = 1\n"
      "   AND l.id_linha_producao = u.id_linha_producao\n"
      "   AND u.usuario = TRIM(USER)\n"
      "   AND l.tipo_processo IN (SELECT caracter FROM nivor.clausula_in WHERE chave = 0)\n"
      "   AND l.codigo_empresa = :codigo_empresa";

const char *const kProcessos
    = "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, P.ID_PROCESSO,\n"
      "       P.DESCRICAO DESCRICAO_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA,\n"
      "       CASE WHEN LP.PESAGEM_ENTRADA = 'A' THEN 'Automática' ELSE 'Manual' END "
      "DESCRICAO_ENTRADA,\n"
      "       LP.PESAGEM_SAIDA,\n"
      "       CASE WHEN LP.PESAGEM_SAIDA = 'A' THEN 'Automática' ELSE 'Manual' END "
      "DESCRICAO_SAIDA,\n"
      "       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO\n"
      "  FROM NIVOR_PCP.PROCESSO P\n"
      "  JOIN NIVOR_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO\n"
      " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "   AND LP.PESAGEM_SAIDA = 'M'\n"
      " ORDER BY LP.SEQUENCIA";

const char *const kOrdemAtiva
    = "SELECT DISTINCT H.ID_TABELA_PCP\n"
      "  FROM NIVOR_PCP.HISTORICO_HORAS_TABELA_PCP H\n"
      "  JOIN NIVOR_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP\n"
      " WHERE H.SITUACAO IN ('A','S')\n"
      "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
      "   AND T.DATA_ENCERRAMENTO IS NULL\n"
      "   AND H.DATA_FIM IS NULL";

// The rights a user needs to see the lines of each process type.
const struct
{
    const char *coluna;
    const char *tipo;
} kDireitos[] = { { "imprimir_etiqueta_desossa", "D" }, { "imprimir_etiqueta_miudos", "M" },
    { "imprimir_etiqueta_tendal", "T" }, { "imprimir_etiqueta_embutidos", "E" },
    { "imprimir_etiq_industrializado", "I" } };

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
    const auto mostra = [estacao](const char *name, bool visible) {
        if (QWidget *w = controle(estacao, name))
            w->setVisible(visible);
    };
    mostra("pnlProcesso", etapas);
    mostra("pnlProdutosProcessos", etapas);
    mostra("B_SaldoProducao", !etapas);
    mostra("pnlEtiqueta", localizaOpPorCodigo);
    if (auto *processos = controle<QComboBox>(estacao, "cmbProcessoDetalhe"); processos && etapas) {
        const int index = processos->findData(idProcesso);
        if (index >= 0)
            processos->setCurrentIndex(index);
    }
}

QSqlRecord recordAt(const QSqlQueryModel *model, int row)
{
    return row >= 0 && row < model->rowCount() ? model->record(row) : QSqlRecord();
}

} // namespace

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

void TF_ImpressaoEtiquetasLogin::showEvent(QShowEvent *event)
{
    TCF_Login::showEvent(event);
    ModuleGuard::run(this, [this] { FormShow(); });
}

void TF_ImpressaoEtiquetasLogin::FormShow()
{
    ID_Local_Producao = -1;

    LimpaClausulaIn(0);
    QSqlQuery direitos = Db::run(Data_Base(),
        QStringLiteral("SELECT imprimir_etiqueta_desossa, imprimir_etiqueta_miudos, "
                       "imprimir_etiqueta_tendal,\n"
                       "       imprimir_etiqueta_embutidos, imprimir_etiq_industrializado\n"
                       "  FROM NIVOR_RH.FUNCIONARIO WHERE username = USER"));
    if (direitos.next()) {
        for (const auto &direito : kDireitos) {
            if (direitos.value(QLatin1String(direito.coluna)).toInt() == 1)
                InsereClausulaIn(0, QString::fromLatin1(direito.tipo));
        }
    }

    {
        const QSignalBlocker quiet(DBLookupComboBox2);
        Q_Linha->setQuery(Db::run(Data_Base(), QString::fromUtf8(kLinhas)));
        DBLookupComboBox2->setModelColumn(Q_Linha->record().indexOf(QStringLiteral("descricao")));
        DBLookupComboBox2->setCurrentIndex(Q_Linha->rowCount() > 0 ? 0 : -1);
    }
    AjustaPainelProcessos();

    const QVariant empresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    UsandoLocalProducao = producaoPorLocal(empresa);

    if (!empresa.isNull()) {
        QSqlQuery padrao = Db::run(Data_Base(), QString::fromUtf8(kLinhaPadrao),
            { { QStringLiteral("codigo_empresa"), empresa } });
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

    v_origem = linhaAtual().value(QStringLiteral("tipo_processo")).toString();
    ComboBox1->setCurrentIndex(0);
    parametroPeriferico = CarregaParametrizacaoPadrao(
        Data_Base(), linhaAtual().value(QStringLiteral("codigo_empresa")).toInt(), NomeTerminal());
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

bool TF_ImpressaoEtiquetasLogin::producaoPorLocal(const QVariant &codigoEmpresa) const
{
    try {
        const QVariant value = Db::scalar(Data_Base(),
            QStringLiteral(
                "select coalesce(p.producao_por_local,0) as producao_por_local\n"
                "  from NIVOR_PCP.PARAMETROS p where p.codigo_empresa = :codigo_empresa"),
            { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
        return value.toInt() == 1;
    } catch (const ModuleError &) {
        return false;
    }
}

bool TF_ImpressaoEtiquetasLogin::localProducaoDoUsuario(const QVariant &codigoEmpresa)
{
    try {
        QSqlQuery q = Db::run(Data_Base(),
            QStringLiteral("select l.id_local_producao, l.id_local_producao || ' - ' || "
                           "l.descricao descricao\n"
                           "  from NIVOR_PCP.PARAMETROS p, NIVOR_PCP.LOCAL_PRODUCAO_USUARIO lu,\n"
                           "       NIVOR_PCP.LOCAL_PRODUCAO l\n"
                           " where p.Id_Parametros = lu.id_parametros\n"
                           "   and lu.Id_Local_Producao = l.Id_Local_Producao\n"
                           "   and p.codigo_empresa = :codigo_empresa\n"
                           "   and UPPER(lu.usuario) = UPPER(USER)\n"
                           " order by l.id_local_producao"),
            { { QStringLiteral("codigo_empresa"), codigoEmpresa } });
        if (q.next()) {
            ID_Local_Producao = q.value(0).toInt();
            return true;
        }
        ID_Local_Producao = -1;
        return false;
    } catch (const ModuleError &) {
        return false;
    }
}

bool TF_ImpressaoEtiquetasLogin::existeOrdemAtiva(const QVariant &idLinha) const
{
    return Db::run(Data_Base(), QString::fromUtf8(kOrdemAtiva),
        { { QStringLiteral("ID_LINHA_PRODUCAO"), idLinha } })
        .next();
}

void TF_ImpressaoEtiquetasLogin::AjustaPainelProcessos()
{
    const QSqlRecord linha = linhaAtual();
    const bool etapas = linha.value(QStringLiteral("possui_etapas_producao")).toInt() == 1;
    lblProcessos->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    if (etapas) {
        Q_Processo->setQuery(Db::run(Data_Base(), QString::fromUtf8(kProcessos),
            { { QStringLiteral("ID_LINHA_PRODUCAO"),
                linha.value(QStringLiteral("id_linha_producao")) } }));
        cmbProcessos->setModelColumn(
            Q_Processo->record().indexOf(QStringLiteral("descricao_processo")));
        cmbProcessos->setCurrentIndex(Q_Processo->rowCount() > 0 ? 0 : -1);
    }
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

void TF_ImpressaoEtiquetasLogin::B_OkClick()
{
    v_origem = linhaAtual().value(QStringLiteral("tipo_processo")).toString();
    UsandoLocalProducao = producaoPorLocal(linhaAtual().value(QStringLiteral("codigo_empresa")));

    // The printer port is kept for the station before the password is checked.
    Db::run(Data_Base(),
        QStringLiteral(
            "UPDATE NIVOR_PCP.PARAMETRO_BALANCA SET porta_impressora_1 = :porta_impressora_1\n"
            " WHERE id_parametro_balanca = :id_parametro_balanca"),
        { { QStringLiteral("porta_impressora_1"), ComboBox1->currentText() },
            { QStringLiteral("id_parametro_balanca"),
                parametroPeriferico.id_parametro_balanca.toInt() } });

    if (!Database_Login.confere(Edit1->text(), Edit2->text())) {
        askOperator({ QMessageBox::Critical, windowTitle(),
            QString::fromUtf8("Senha e usuário não combinam !"), QMessageBox::Ok,
            QMessageBox::Ok });
        Edit2->setFocus();
        return;
    }

    QSqlQuery estorno = Db::run(Data_Base(),
        QStringLiteral(
            "select p.codigo_empresa, p.tipo_permissao_estorno, p.forma_leitura, p.usuario\n"
            "  from NIVOR_PCP.PARAMETRO_USUARIO_ESTORNO p\n"
            " where upper(p.usuario) = upper(user) and p.codigo_empresa = :codigo_empresa"),
        { { QStringLiteral("codigo_empresa"),
            linhaAtual().value(QStringLiteral("codigo_empresa")) } });
    Q_DireitosUsuarioEstorno = estorno.next() ? estorno.record() : QSqlRecord();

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
    abreEstacao();
}

void TF_ImpressaoEtiquetasLogin::abreEstacao()
{
    // Whatever happens to the station, the window is freed and the login closes.
    QPointer<QDialog> estacao;
    const auto encerra = qScopeGuard([this, &estacao] {
        delete estacao.data();
        accept();
    });

    if (!g_criaEstacao)
        throw ModuleError(QStringLiteral("A janela da estação não está disponível."));
    estacao = g_criaEstacao(this);
    if (UsandoLocalProducao
        && !localProducaoDoUsuario(linhaAtual().value(QStringLiteral("codigo_empresa")))) {
        askOperator({ QMessageBox::Critical, windowTitle(),
            QString::fromUtf8("Nenhhum \"Local de Produção\" cadastrado para o usuário %1.\r"
                              " Informe o Local de Produção nos Parâmetros para continuar !")
                .arg(Edit1->text()),
            QMessageBox::Ok, QMessageBox::Ok });
        return;
    }
    estacao->exec();
}

void TF_ImpressaoEtiquetasLogin::B_CancelClick()
{
    Database_Login.close();
    reject();
}
