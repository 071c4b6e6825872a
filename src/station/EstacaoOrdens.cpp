// The station window's line, process and order: the pickers, the reset they bring, the order
// search's view of the window, the order label, the product search and the print date.

#include "devices/StationScales.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "station/CodigosEntrada.h"
#include "station/ConsultasOrdem.h"
#include "station/EstiloEstacao.h"
#include "station/ModoPesoPadrao.h"
#include "station/OrigemLinha.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace EstiloEstacao;

namespace {

const QString kSemMovimento = QString::fromUtf8(
    "É necessário informar os Tipos de Movimento no Cadastro de Parâmetros de Produção! "
    "Complete os dados para dar início à Pesagem");

} // namespace

// The line picker shows the login's lines; the login keeps the line the station works for.
void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    // With no login window this step is skipped and the rest still runs. The blocker keeps the
    // login's own combo from signalling the change, so handlers tied to it do not run a second
    // line change. The index is copied as it is, so both pickers must list the same lines in the
    // same order.
    if (TF_ImpressaoEtiquetasLogin *login = F_ImpressaoEtiquetasLogin) {
        const QSignalBlocker quieto(login->DBLookupComboBox2);
        login->DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->currentIndex());
        login->v_origem = linhaAtual().value(QStringLiteral("tipo_processo")).toString();
    }
    informaLinhaParadas();
    const QSqlRecord linha = linhaAtual();
    const QVariant empresa = linha.value(QStringLiteral("codigo_empresa"));
    AbreParametros(empresa);

    const QString descricao = linha.value(QStringLiteral("descricao")).toString();
    // Only a changed line restarts the candidate orders. The station reset below runs either way,
    // so closing the picker on the same line still clears the product entry.
    if (m_ordens->linhaMudou(descricao))
        m_ordens->reiniciaOrdens(descricao);
    aplicaOrigem();
    ReiniciaEstacao();

    // ReiniciaEstacao has just set replicar to false, so the line's origin decides here whether
    // confirming without weighing stays possible.
    if (!pesagem.replicar && !origemConfirmaSemPesagem(origemLogin())) {
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
    }
    // Standard weight is switched off and the weights zeroed before the user's default is applied
    // further down, so nothing is carried over from the previous line.
    if (CheckBox5->isChecked()) {
        m_pesoPadrao->desliga();
        zeraPesos();
    }

    // A missing parameter row and an empty movement type are treated alike: the method stops
    // before the movement type is stored and before the scales are prepared.
    const QVariant producao = m_parametros.parametro(QStringLiteral("producao"));
    if (m_parametros.Q_Parametros().isEmpty() || producao.toString().isEmpty()) {
        MensagemEstacao(kSemMovimento, 9, false, true);
        HabilitaControles(this, false);
        // Comes after the sweep over the whole window, which would otherwise leave the operator
        // without a way out.
        B_Sair->setEnabled(true);
        return;
    }
    contexto.tipo_movimento = producao.toDouble();

    estadoBalanca.pesagemAtiva = false;
    PreparaBalancasEstacao(true);

    aplicaPesoPadraoDoUsuario();

    verificaCodigoFabrica(empresa);
    AplicaDireitosEstorno();
    ExibePainelLoteAbate();
    edtEtiqueta->setEnabled(false);
    corDeBotao(edtEtiqueta);
    // isVisibleTo asks whether the panel is hidden within the window, so the answer also holds
    // while the window itself is not on screen yet.
    if (pnlProcesso->isVisibleTo(this))
        atualizaGradeProdutos();
    btnCarregarGRF->setVisible(false);
    AtualizaBotaoPreEtiqueta();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp()
{
    if (TF_ImpressaoEtiquetasLogin *login = F_ImpressaoEtiquetasLogin) {
        const QSignalBlocker quieto(login->cmbProcessos);
        login->cmbProcessos->setCurrentIndex(cmbProcessoDetalhe->currentIndex());
    }
    // Unlike the line picker, this restarts the orders without asking linhaMudou: a new process
    // leaves the line's description as it was, so that test could not notice the change.
    m_ordens->reiniciaOrdens(linhaAtual().value(QStringLiteral("descricao")).toString());
    aplicaOrigem();
    ReiniciaEstacao();
    B_Producao->setEnabled(true);
    m_entradaProduto.fechaDetalhes();
    edtEtiqueta->setEnabled(false);
    corDeBotao(edtEtiqueta);
    if (pnlProcesso->isVisibleTo(this))
        atualizaGradeProdutos();
}

// The automatic weighing default of the line's origin, unless the scale answers only on
// request (Prix).
void TF_ImpressaoEtiquetas::ReiniciaEstacao()
{
    if (!balancaPrix())
        CheckBox2->setChecked(pesagemAutomaticaPadrao());
    pesagem.replicar = false;
    m_entradaProduto.idioma_padrao = 0;
    Label22->clear();
    Edit2->clear();
    B_SaldoProducao->setEnabled(false);
    // The print date goes back to the server's date, so the terminal's own clock has no say in it.
    AdrockDateTimeEdit1->setDate(DataServidor().date());
    Label5->clear();
    Label14->setText(UsuarioAtual());
    contexto.Operacao = QStringLiteral("PR");
    pesagem.numero_caixa.clear();
    // Replacing the whole struct drops every correction flag at once, including any added to it
    // later with a false default.
    correcoes = EstadoCorrecoes {};
    pesagem.producao = false;
    // Product, search button and piece count are locked and greyed together; a later step has to
    // enable them again before the operator can type.
    for (QWidget *campo :
        std::initializer_list<QWidget *> { Edit2, SpeedButton1, AdrockSpinEdit1 }) {
        campo->setEnabled(false);
        corDeBotao(campo);
    }
    // A null or absent field also converts to 0, so such a line gets one piece per box. When the
    // line asks for pieces, the count already in the field stays.
    if (linhaAtual().value(QStringLiteral("informar_qtde_pecas")).toInt() == 0)
        AdrockSpinEdit1->setValue(1);
    estadoBalanca.pesagemAtiva = false;
}

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const QString &codigoProduto)
{
    m_ordens->LocalizaOrdemProducao(codigoProduto);
}

// The next active order of the product (or of the product of the EAN typed).
void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    // Filled by the search when the entry was an EAN; the normal path below types it into the
    // product field.
    QString produtoDoEan;
    const std::optional<OrdemEncontrada> ordem
        = m_ordens->buscaProximaOrdem(codigoProdutoDaEntrada(), produtoDoEan);
    const QString encerrado
        = QString::fromUtf8("Produto encerrado e não existente em outra Ordem de Produção!");
    if (ordem) {
        // Outside replicar, the product goes through Edit2Exit just as if the operator had typed
        // it, and that path does the rest.
        if (!pesagem.replicar) {
            Edit2->setText(produtoDoEan);
            Edit2Exit();
            return;
        }
        // A database error is not passed on to the caller; the check on the product details that
        // follows chooses between showing the description and the closed-product message.
        try {
            abreDetalhesProduto(m_ordens->ordemParaDetalhes(), ordem->idItemTabelaPcp);
        } catch (const DatabaseError &) { }
        if (!detalhesProduto().isEmpty()) {
            Label5->setText(m_entradaProduto.detalhe("descricao").toString());
            return;
        }
        LedConfirma->liga(false);
        MensagemEstacao(encerrado, 11);
        return;
    }
    // No order was found. Only a multiple-labels run under replicar reacts: its quantity window is
    // closed, the entry and weights are cleared and the message appears. In other cases the method
    // ends silently.
    if (pesagem.replicar && pesagem.multiplas_etiquetas) {
        F_ImpressaoEtiquetaQuantidade->accept();
        LedConfirma->liga(false);
        Edit2->clear();
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        zeraPesos();
        Edit2->setFocus();
        MensagemEstacao(encerrado, 11);
    }
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    Edit2Enter();
    // The details are read again for the picked order's item. The print date is updated last
    // because situacaoData takes these details as its input.
    abreDetalhesProduto(m_ordens->ordemParaDetalhes(), m_ordens->idItemTabelaPcp());
    // The order picked decides the slaughter lots, not the one the product was found on.
    ExibePainelLoteAbate();
    AbreLotesAbateOrdem();
    AtualizaDataImpressao();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPCloseUp()
{
    if (pnlProcesso->isVisibleTo(this))
        atualizaGradeProdutos();
    m_pallets->ordemEscolhida(m_ordens->ordemEscolhida());
}

// An order label: "OP", the order and the product, or the order alone.
void TF_ImpressaoEtiquetas::edtEtiquetaExit()
{
    const QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty())
        return;
    const EtiquetaOrdem etiqueta = decodificaEtiquetaOrdem(texto);
    // Never returns: it ends in SilentAbort, which is why the code after each call can count on an
    // order having been found.
    const auto naoLocalizada = [this] {
        ExibeMensagemPadrao(
            QString::fromUtf8("Ordem de Produção não Localizada para a Etiqueta Lida!"), 15, false);
        Habilita_Desabilita_Botoes(false);
        edtEtiqueta->clear();
        throw SilentAbort();
    };
    const QSqlRecord ordem = consultaBuscaOP(Data_Base(), etiqueta.idTabelaPcp, processoDaOrdem(),
        etiqueta.tipo, etiqueta.codigoProduto);
    if (ordem.isEmpty())
        naoLocalizada();
    const QVariant idOrdem = ordem.value(QStringLiteral("id_tabela_pcp"));
    // While the product field is locked, its product stays and only the order is positioned.
    if (Edit2->isEnabled()) {
        QString produto = ordem.value(QStringLiteral("codigo_produto")).toString();
        // On an "OP" label whose order has possui_processo_agrupado at 1, the product comes from
        // the technical sheet. At 0 or null, the order's own codigo_produto stands.
        if (etiqueta.tipo == u"OP"
            && ordem.value(QStringLiteral("possui_processo_agrupado")).toInt() > 0)
            produto = consultaProdutoDaFichaTecnica(Data_Base(), produto);
        // The entry runs only for a different product, so reading a label of the product already
        // entered does not open it again.
        if (produto != Edit2->text().trimmed()) {
            Edit2->setText(produto);
            Edit2Exit();
        }
    }
    edtEtiqueta->clear();
    // An order that exists in the database may still not be among the candidates; that ends with
    // the same message and abort.
    if (!m_ordens->posiciona(idOrdem))
        naoLocalizada();
}

void TF_ImpressaoEtiquetas::SpeedButton1Click()
{
    // A pre-label being processed has already fixed the product, so the manual search is refused
    // until its ID is back to 0.
    if (pesagem.vPreEtiquetasID > 0) {
        ExibeMensagemPadrao(
            QString::fromUtf8("Produto informado pelo processo de Pré-Etiqueta"), 15, false);
        return;
    }
    Edit2->setFocus();
    const QSqlRecord linha = linhaAtual();
    // No value means no process is given to the search. With the panel visible but nothing picked,
    // processoDaOrdem gives 0, and 0 is passed on as the process.
    const std::optional<qlonglong> processo = pnlProcesso->isVisibleTo(this)
        ? std::optional<qlonglong>(processoDaOrdem().toLongLong())
        : std::nullopt;
    const QString sql
        = textoPesquisaProdutos(linha.value(QStringLiteral("codigo_empresa")).toLongLong(),
            linha.value(QStringLiteral("id_linha_producao")).toLongLong(), processo);
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant codigo;
    // Cancelling, or choosing a row without a code, leaves the product field untouched.
    if (!pesquisa.Open(sql, 1, codigo) || codigo.isNull())
        return;
    Edit2->setText(codigo.toString());
    // Stopped before the entry runs, so a pending timeout of the reader cannot fire on top of the
    // product handled here.
    TimerLeitorUSB->stop();
    Edit2Exit();
}

// Gathers into one value what the date rules need, so m_data works from a snapshot and not from
// the window's controls. dataPorcionado keeps its default when no portioned label was read.
SituacaoData TF_ImpressaoEtiquetas::situacaoData() const
{
    SituacaoData s;
    s.tendal = contexto.Origem == u"T";
    s.linhaPermiteAlterar
        = linhaAtual().value(QStringLiteral("permite_alt_dt_impres_sd_prd")).toInt() == 1;
    s.horaInicioDia = horaInicioDia();
    s.detalhes = detalhesProduto();
    s.dataEtiquetaInformada = m_ordens->dataEtiquetaInformada();
    s.dataProducaoDataAbate = contexto.DataProducaoDataAbate;
    if (const std::optional<EtiquetaPorcionado> &porcionado = m_entradaProduto.porcionado())
        s.dataPorcionado = porcionado->dataProducao;
    return s;
}

void TF_ImpressaoEtiquetas::AtualizaDataImpressao()
{
    // The parameters are opened for the current line's company first, because situacaoData reads
    // the start hour of the day from them.
    AbreParametros(linhaAtual().value(QStringLiteral("codigo_empresa")));
    m_data->AtualizaDataImpressao(situacaoData());
}

void TF_ImpressaoEtiquetas::AtualizaPermissaoData()
{
    mostraRastreabilidade();
    m_data->AtualizaPermissaoData(situacaoData());
}

void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1Exit()
{
    // Without a scale file, leaving the date field resumes weighing with cleared buffers, so
    // readings left from before are not taken for the next box.
    if (!temArquivoBalanca()) {
        estadoBalanca.pesagemAtiva = true;
        LimpaBuffersBalanca();
    }
    m_data->AdrockDateTimeEdit1Exit();
}

// --- What the order search sees of the window.

QSqlRecord TF_ImpressaoEtiquetas::linhaDaOrdem() const
{
    return linhaAtual();
}

// The value 0 stands for "no process", both when the panel is hidden and when nothing is picked.
// The label lookup and the products grid receive it as it is.
QVariant TF_ImpressaoEtiquetas::processoDaOrdem() const
{
    if (!pnlProcesso->isVisibleTo(this) || cmbProcessoDetalhe->currentIndex() < 0)
        return 0;
    return cmbProcessoDetalhe->currentData();
}

QString TF_ImpressaoEtiquetas::horaInicioDia() const
{
    return m_parametros.parametro(QStringLiteral("hora_inicio_dia")).toString();
}

void TF_ImpressaoEtiquetas::ordemInativa(const QString &mensagem)
{
    MensagemEstacao(mensagem, 13);
    Habilita_Desabilita_Botoes(false);
    // Reprints and reversals are blocked here too, which semOrdemAtiva does not do itself; that
    // one clears the current reading instead.
    for (QPushButton *botao : { B_SegundaVia, B_Estorno, b_EstornaUltimaEtiqueta })
        botao->setEnabled(false);
    pnlDataAbate->setVisible(false);
}

void TF_ImpressaoEtiquetas::semOrdemAtiva(const QString &mensagem)
{
    MensagemEstacao(mensagem, 13);
    Habilita_Desabilita_Botoes(false);
    m_entradaProduto.leitura.limpa();
}

void TF_ImpressaoEtiquetas::painelDataAbate(bool mostra, const std::optional<QDateTime> &data)
{
    // Without a date, only the visibility changes and the field keeps the date it had.
    if (data)
        cxDataAbateRep->setDate(data->date());
    pnlDataAbate->setVisible(mostra);
}

void TF_ImpressaoEtiquetas::ordemEmVigor(const QVariant &idTabelaPcp)
{
    BuscaResumoProducao(UsuarioAtual(), idTabelaPcp);
    ExibePainelLoteAbate();
    AbreLotesAbateOrdem();
}

// At show: the candidate orders of the line, none yet.
void TF_ImpressaoEtiquetas::AbreOrdemProducao()
{
    // Must come before the restart, so that the orders are already set up under the current
    // slaughter-date permission.
    m_ordens->permiteDataAbate(contexto.v_permite_data_abate_impres_etq);
    m_ordens->reiniciaOrdens(linhaAtual().value(QStringLiteral("descricao")).toString());
}
