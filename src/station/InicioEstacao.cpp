// The start-up when the window is shown: the working state, the line's context from the login,
// the parameters, and the steps of the devices, orders, lots, stops, products and summary.

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "labels/TrabalhadorEtiquetas.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/ConsultasEstacao.h"
#include "station/EstiloEstacao.h"
#include "station/OrigemLinha.h"
#include "station/RetornoEtiquetaEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/TransacaoAberta.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QToolButton>

using namespace EstiloEstacao;

void TF_ImpressaoEtiquetas::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Restoring a minimised window is no new start-up.
    if (event->spontaneous())
        return;
    bool iniciou = false;
    ModuleGuard::run(this, [&] {
        FormShow();
        iniciou = true;
    });
    if (!iniciou)
        abandonaInicio();
}

void TF_ImpressaoEtiquetas::abandonaInicio()
{
    tela.inicioAbandonado = true;
    // This runs inside show(): closing now would leave the caller's exec() loop running with no
    // window to end it. Closing as soon as the loop turns ends it.
    QMetaObject::invokeMethod(
        this, [this] { reject(); }, Qt::QueuedConnection);
}

void TF_ImpressaoEtiquetas::FormShow()
{
    reiniciaEstadoTrabalho();
    gbRastreabilidadePc->setVisible(false);
    Label22->clear();
    Edit2->clear();

    AdrockDateTimeEdit1->setDate(DataServidor().date());
    Label5->clear();
    Label14->setText(UsuarioAtual());

    Edit2->setEnabled(false);
    corDeBotao(Edit2);
    AdrockSpinEdit1->setEnabled(false);
    corDeBotao(AdrockSpinEdit1);
    SpeedButton1->setEnabled(false);
    Checkbox_Data->setEnabled(false);
    cbDataFixa->setEnabled(false);

    leConfiguracao();

    selecionaLinhaDoLogin();
    LimpaBuffersBalanca();

    const QVariant empresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    AbreParametros(empresa);

    PreparaBalancasEstacao();

    const QString origem = origemLogin();
    if (!origemConfirmaSemPesagem(origem)) {
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
    }

    aplicaOrigem();
    B_SegundaVia->setEnabled(true);
    B_UltimaEtiqueta->setEnabled(true);
    AplicaDireitosEstorno();

    if (origemDaLinha(origem))
        contexto.tipo_movimento = m_parametros.parametro(QStringLiteral("producao")).toDouble();

    aplicaPesoPadraoDoUsuario();

    verificaCodigoFabrica(empresa);

    AplicaDireitosEstorno();
    AbreOrdemProducao();
    contexto.nomeTerminal = NomeTerminal();

    ExibePainelLoteAbate();
    ReiniciaLoteAbate();

    edtEtiqueta->setEnabled(false);
    corDeBotao(edtEtiqueta);

    const bool controlaParadas
        = m_parametros.parametro(QStringLiteral("utiliza_controle_paradas")).toInt() == 1;
    pnlParar->setVisible(controlaParadas);
    if (controlaParadas)
        IniciaControleParadas();

    if (pnlProcesso->isVisibleTo(this))
        PreparaGradeProdutos();

    lblConfirmaPesagem->setAlignment(Qt::AlignCenter);
    lblConfirmaPesagem->setWordWrap(true);
    lblConfirmaPesagem->setText(QStringLiteral("Pesagem\nRealizada"));

    AtualizaTaraRecipienteProduto();

    btnLerPreEtiqueta->setEnabled(estadoBalanca.pesagemAtiva);
    AdrockSpinEdit1->setReadOnly(pesagem.vUtilizaPrePesagem);

    ConfirmaTransacaoAberta(Data_Base());

    const int ordem = cmbPrioridadeOP->currentIndex();
    const QVariant idOrdem = ordem >= 0
        ? Q_OrdemProducao->record(ordem).value(QStringLiteral("id_tabela_pcp"))
        : QVariant(0);
    BuscaResumoProducao(UsuarioAtual(), idOrdem);

    // The label worker's connection opens while the operator gets ready, not on the first box.
    TrabalhadorEtiquetas::preparaEstacao(m_retorno);

    // Once the window is up: boxes left without a confirmed label by a station or server that
    // went down are settled before the next box.
    agendaEtiquetasPendentes();
}

void TF_ImpressaoEtiquetas::reiniciaEstadoTrabalho()
{
    contexto.Operacao = QStringLiteral("PR");
    contexto.DataProducaoDataAbate = false;
    contexto.leituraEtiquetaPorcionado = false;

    pesagem.vUtilizaPrePesagem = false;
    pesagem.multiplas_etiquetas = false;
    pesagem.utilizaControlePC = false;
    estadoBalanca.pesagemAtiva = false;
    pesagem.replicar = false;
    pesagem.producao = false;
    pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    m_lotesAbate->esquecePecasLembradas();
    pesagem.codigoEAN13Lido.clear();
    pesagem.codigoEAN13LidoOld.clear();
    pesagem.numero_caixa.clear();

    correcoes = EstadoCorrecoes {};
    m_taras->reinicia();
}

// The station works on the login's line and process. Its line list is the login's own; its
// process picker holds each process with its id, so that a process can be found by id.
void TF_ImpressaoEtiquetas::selecionaLinhaDoLogin()
{
    TF_ImpressaoEtiquetasLogin *login = F_ImpressaoEtiquetasLogin;
    if (!login)
        return;
    {
        const QSignalBlocker quieto(DBLookupComboBox2);
        DBLookupComboBox2->setModel(login->Q_Linha);
        DBLookupComboBox2->setModelColumn(
            login->Q_Linha->record().indexOf(QStringLiteral("descricao")));
        DBLookupComboBox2->setCurrentIndex(login->DBLookupComboBox2->currentIndex());
    }

    // The panel adjustment re-reads the line's processes and starts from the first; the
    // operator's choice at the login is what the station works on.
    const QVariant processoEscolhido = login->processoAtual().value(QStringLiteral("id_processo"));
    login->AjustaPainelProcessos();
    const bool etapas = linhaAtual().value(QStringLiteral("possui_etapas_producao")).toInt() == 1;

    const QSignalBlocker quieto(cmbProcessoDetalhe);
    cmbProcessoDetalhe->clear();
    if (!etapas)
        return;
    for (int row = 0; row < login->Q_Processo->rowCount(); ++row) {
        const QSqlRecord processo = login->Q_Processo->record(row);
        const QVariant id = processo.value(QStringLiteral("id_processo"));
        cmbProcessoDetalhe->addItem(
            processo.value(QStringLiteral("descricao_processo")).toString(), id);
        if (!processoEscolhido.isNull() && id == processoEscolhido) {
            login->cmbProcessos->setCurrentIndex(row);
            cmbProcessoDetalhe->setCurrentIndex(row);
        }
    }
}

// The line's factory code, printed into box numbers: a company that prints it needs it; without
// it the start-up or the change of line stops.
void TF_ImpressaoEtiquetas::verificaCodigoFabrica(const QVariant &codigoEmpresa)
{
    contexto.vEmpresaEtiqueta = linhaAtual().value(QStringLiteral("codigo_fabrica")).toString();
    AbreParametroNumeroEtiqueta(codigoEmpresa);
    if (!contexto.vEmpresaEtiqueta.isEmpty()
        || m_parametros.Q_ParametroNumeroEtiqueta().value(QStringLiteral("imprime_empresa")).toInt()
            != 1)
        return;
    askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
        QString::fromUtf8("É necessário preencher o Código de Fábrica no Cadastro de Linhas de "
                          "Produção!"),
        QMessageBox::Ok, QMessageBox::Ok });
    throw SilentAbort();
}

// The three weights of the weighing display back to zero.
void TF_ImpressaoEtiquetas::zeraPesos()
{
    for (QLabel *peso : { lblPesoBruto, lblTara, lblPesoLiq })
        peso->setText(QStringLiteral("0.000"));
}

void TF_ImpressaoEtiquetas::aplicaOrigem()
{
    if (const std::optional<OrigemLinha> origem = origemDaLinha(origemLogin())) {
        contexto.Origem = origem->origem;
        Label15->setText(origem->descricao);
    }
    B_Producao->setText(QString::fromUtf8("<F1> Pr&odução"));
}

void TF_ImpressaoEtiquetas::aplicaPesoPadraoDoUsuario()
{
    CheckBox5->setEnabled(false);
    ndtPesoPadrao->setVisible(false);
    if (const std::optional<bool> pesoPadrao
        = consultaUtilizaPesoPadrao(Data_Base(), UsuarioAtual()))
        CheckBox5->setVisible(*pesoPadrao);
}

void TF_ImpressaoEtiquetas::AbreParametros(const QVariant &codigoEmpresa)
{
    m_parametros.AbreParametros(codigoEmpresa);
}

void TF_ImpressaoEtiquetas::Q_ParametrosAfterOpen()
{
    m_parametros.Q_ParametrosAfterOpen();
}

void TF_ImpressaoEtiquetas::AbreParametroNumeroEtiqueta(const QVariant &codigoEmpresa)
{
    m_parametros.AbreParametroNumeroEtiqueta(codigoEmpresa);
}

void TF_ImpressaoEtiquetas::leConfiguracao()
{
    const QVariant rendimento = ValorConfiguracao(QStringLiteral("utiliza_rendimento"));
    contexto.utiliza_rendimento = rendimento.isNull() ? QVariant(0) : rendimento;
    contexto.v_permite_data_abate_impres_etq
        = ValorConfiguracao(QStringLiteral("permite_data_abate_impres_etq")).toInt() == 1;
}
