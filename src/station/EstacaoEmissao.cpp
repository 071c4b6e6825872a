// The station window's weigh-and-label cycle: production start, the confirm with its checks,
// the box's label job, its layouts, the pallet label, the box summary and the shelves.

#include "devices/StationScales.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "labels/NumeroCaixa.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/ConsultasEmissao.h"
#include "station/EmissaoEtiqueta.h"
#include "station/EstiloEstacao.h"
#include "station/RegrasEmissao.h"
#include "station/RetornoEtiquetaEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_EtiquetasPendentes.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace EstiloEstacao;

namespace {

double numeroDoRotulo(const QLabel *rotulo)
{
    bool ok = false;
    const double valor = rotulo->text().toDouble(&ok);
    return ok ? valor : 0;
}

} // namespace

// Production start: the scale, the weighing armed and the product entry open.
void TF_ImpressaoEtiquetas::B_ProducaoClick()
{
    // The method can be called without a click, so the button's state is tested here. Since the
    // start disables the button further down, a second call does nothing until the button is
    // enabled again.
    if (!B_Producao->isEnabled())
        return;
    if (!CheckBox2->isChecked()) {
        b_Liga->setEnabled(true);
        b_Liga->liga(true);
    }
    contexto.Operacao = QStringLiteral("PR");
    pesagem.producao = true;
    m_ordens->defineCodigoProdutoNovo(QString());
    BuscaLote();
    IniciaBalancaProducao();
    estadoBalanca.Nova_Pesagem = true;
    estadoBalanca.pesagemAtiva = true;
    Habilita_Desabilita_Botoes(true);
    B_SegundaVia->setEnabled(true);
    Edit2->setFocus();
    // Set after Habilita_Desabilita_Botoes, so the start button ends up disabled whatever that
    // call does to it.
    B_Producao->setEnabled(false);
    edtEtiqueta->setEnabled(true);
    corBranca(edtEtiqueta);
    if (pnlProcesso->isVisibleTo(this))
        atualizaGradeProdutos();
    if (confirmaSolicitaPeso())
        AguardaPesagemSolicitada();
    AtualizaBotaoPreEtiqueta();
}

void TF_ImpressaoEtiquetas::BitBtn31Click()
{
    // The button stands as sender, never the scales, so on a scale that answers on request this
    // path asks for a weight instead of confirming a box.
    BitBtn31Click(BitBtn3);
}

// The confirm: a scale that answers on request is asked for the weight (its answer comes back
// with the scales as sender); otherwise the box is checked and its label job started.
void TF_ImpressaoEtiquetas::BitBtn31Click(QObject *sender)
{
    // The sender test ends the round trip: without it the scale's own answer would ask for another
    // weight and no box would be confirmed. CheckBox5 checked skips the request, and the confirm
    // goes on with the weight already shown.
    if (modoSolicitacao() && sender != m_balancas.get() && !CheckBox5->isChecked()) {
        estadoBalanca.Nova_Pesagem = true;
        m_balancas->SolicitaPeso();
        finalizaConfirmacao();
        return;
    }
    sinalizaAtividadeParadas();
    // Only a passed check in verificaPesoPadraoVariavel fills this field. Without the reset, the
    // real weight of an earlier box would travel in the record of the next one.
    pesagem.vPesoPadraoReal = 0;
    // Disabling the button is what blocks the confirm here, because the next condition requires it
    // enabled. A lot still waiting for b_confirmaLote therefore stops the box without a message.
    if (b_confirmaLote->isVisible() && b_confirmaLote->isEnabled())
        BitBtn3->setEnabled(false);
    if (BitBtn3->isEnabled() && !Edit2->text().trimmed().isEmpty())
        confirmaCaixa();
    // A refusal in confirmaCaixa returns normally, so the scale is rearmed after a refused box
    // too. A SilentAbort thrown on the way skips this step and the next.
    rearmaPesagem();
    finalizaConfirmacao();
}

void TF_ImpressaoEtiquetas::confirmaCaixa()
{
    m_ordens->reabreParaConfirmacao();
    abreDetalhesProduto(m_ordens->ordemParaDetalhes(), m_ordens->idItemTabelaPcp());

    // Shows the message, marks the box as not validated and puts the cursor back on the product.
    // It does not end the confirm itself, so a new check that uses it must return afterwards, as
    // the ones below do.
    const auto recusa = [this](const QString &mensagem, int tamanho) {
        ExibeMensagemPadrao(mensagem, tamanho, true);
        pesagem.validou = false;
        if (Edit2->isEnabled())
            Edit2->setFocus();
    };
    // ImprimeEtiqueta empties this list after a box of such a product, so internal labels read for
    // one box do not count for the next.
    if (pesagem.vProdutoExigeLeituraEtiqueta && m_entradaProduto.etiquetaInterna.isEmpty()) {
        recusa(QStringLiteral("É necessário informar as etiquetas Internas <F3> "), 18);
        return;
    }
    // The operands are in order of effect: confirmaLotesDaCaixa runs only when the product asks
    // for slaughter lots and the panel is shown. isVisibleTo answers for the panel relative to
    // this window, so a hidden window does not change the result.
    if (m_entradaProduto.detalhe("lote_abate_etiqueta").toInt() == 1
        && pnlLoteAbate->isVisibleTo(this) && !m_lotesAbate->confirmaLotesDaCaixa()) {
        recusa(QStringLiteral("É necessário confirmar os Lotes <F3> "), 18);
        return;
    }
    if (m_ordens->itemNovo().isNull() || m_ordens->itemAnterior().isNull()) {
        // If the lookup finds no row, value() yields an empty string, which differs from "C", and
        // the box goes on to the order check.
        const QSqlRecord item = consultaSituacaoItem(Data_Base(), m_ordens->itemAnterior());
        if (item.value(QStringLiteral("situacao")).toString() == u"C") {
            recusa(QStringLiteral("Item já concluído!"), 18);
            return;
        }
    }
    if (m_ordens->vIdTabelaPcP() <= 0) {
        recusa(QStringLiteral("Ordem de Produção inválida!\nVerifique se a OP existe e foi "
                              "iniciada pelo controle de Produção"),
            18);
        return;
    }

    // Set before the date and weight checks because these refuse by setting it back to false
    // without returning a result. Moved below them, it would wipe out their refusal and the label
    // would be issued.
    pesagem.validou = true;
    BitBtn3->setEnabled(false);
    // Has to precede emiteCaixa, since dadosEmissao copies controla_prateleira and tipo_prateleira
    // into the box's data.
    VerificaPrateleira();
    verificaJanelaDeProducao();

    m_data->lembraData();
    pesagem.p_quantidade = AdrockSpinEdit1->value();
    // The weight recorded is the one on the label at this moment, not a fresh scale reading.
    // verificaPesoPadraoVariavel may replace it below.
    estadoBalanca.Peso_Gravar = numeroDoRotulo(lblPesoLiq);
    if (estadoBalanca.Peso_Gravar < 0) {
        ExibeMensagemPadrao(
            QStringLiteral("Peso Líquido inválido!\nVerifique o peso para não ser negativo"), 18,
            true);
        return;
    }
    if (pesagem.vUtilizaPrePesagem && pesagem.vPreEtiquetasID == 0) {
        ExibeMensagemPadrao(QStringLiteral("É Necessário ler a Pré-Etiqueta!"), 18, true);
        return;
    }
    estadoBalanca.p_tara = numeroDoRotulo(lblTara);
    if (cbPesoPadraoVariavel->isChecked())
        verificaPesoPadraoVariavel();
    // A date or weight refusal arrives here with validou false, so no label is issued, yet the lot
    // is looked up again and the portioned product cleared just as after a printed box.
    if (pesagem.validou)
        emiteCaixa();
    BuscaLote();
    if (contexto.leituraEtiquetaPorcionado)
        limpaProdutoPorcionado();
}

// The print date within DIAS_LIMITE_PRODUCAO days of today; without that parameter the confirm
// stops.
void TF_ImpressaoEtiquetas::verificaJanelaDeProducao()
{
    const int dias = consultaDiasLimiteProducao(
        Data_Base(), linhaAtual().value(QStringLiteral("codigo_empresa")));
    const auto alerta = [this](const QString &texto) {
        // The operator's answer is not used: OK and Cancel both leave the date refused.
        askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"), texto,
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
        if (AdrockDateTimeEdit1->isEnabled())
            AdrockDateTimeEdit1->setFocus();
        pesagem.validou = false;
    };
    if (dias == 0) {
        alerta(
            QStringLiteral("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de "
                           "parâmetro de produção, aba Pesagem Desossa"));
        // Stronger than the refusal below: the exception leaves the whole confirm, whereas a date
        // outside the window returns to confirmaCaixa, which finishes its remaining steps and then
        // skips the label because validou is false.
        throw SilentAbort();
    }
    const JanelaDatas janela = janelaDeImpressao(DataServidor().date(), dias);
    if (janela.contem(AdrockDateTimeEdit1->date()))
        return;
    // The arg call with two strings fills %1 and %2 together; the next one takes the lowest marker
    // left, %3, for the number of days.
    alerta(QStringLiteral("Data de Impressão não permitida! \nSão válidas apenas datas entre %1 e "
                          "%2 conforme limite de %3 dias configurado nos parametros de produção, "
                          "aba Pesagem Desossa!")
               .arg(QLocale().toString(janela.primeira, QLocale::ShortFormat),
                   QLocale().toString(janela.ultima, QLocale::ShortFormat))
               .arg(dias));
}

void TF_ImpressaoEtiquetas::verificaPesoPadraoVariavel()
{
    const FaixaPesoPadrao faixa
        = faixaPesoPadrao(m_entradaProduto.detalhe("peso_liquido").toDouble(),
            m_entradaProduto.detalhe("variacao_peso_padrao_minimo").toDouble(),
            m_entradaProduto.detalhe("variacao_peso_padrao_maximo").toDouble());
    if (faixa.contem(estadoBalanca.Peso_Gravar)) {
        // The real weight must be saved before Peso_Gravar is overwritten. With 10.120 on the
        // display and a standard weight of 10.000, an accepted box leaves vPesoPadraoReal at
        // 10.120 and Peso_Gravar at 10.000; in the reverse order the 10.120 would be lost.
        pesagem.vPesoPadraoReal = estadoBalanca.Peso_Gravar;
        estadoBalanca.Peso_Gravar
            = m_pesoPadrao->BuscaPesoLiquidoProduto(m_ordens->codigoProdutoNovo());
        return;
    }
    ExibeMensagemPadrao(
        QStringLiteral("Peso Líquido Inválido\nDeve estar entre %1 Kg e %2 Kg !")
            .arg(formataPicture(faixa.minimo, QStringLiteral("###,###,###,##0.000")),
                formataPicture(faixa.maximo, QStringLiteral("###,###,###,##0.000"))),
        20, true);
    // The refusal works through this flag: confirmaCaixa tests it right after the call and does
    // not reach emiteCaixa.
    pesagem.validou = false;
    if (CheckBox5->isEnabled() && CheckBox5->isVisible() && CheckBox5->isChecked())
        ndtPesoPadrao->setFocus();
}

// A single label: the pieces accepted, the scale read afresh, the label job started.
void TF_ImpressaoEtiquetas::emiteCaixa()
{
    AdrockSpinEdit1Exit();
    if (estadoBalanca.parametrizado) {
        LimpaBuffersBalanca();
        estadoBalanca.Nova_Pesagem = false;
    }
    // For this origin the confirm stays available after a box, undoing the disabling done in
    // confirmaCaixa. The LIDER case below can still switch it off again.
    if (contexto.Origem == u"T") {
        BitBtn3->setEnabled(true);
        LedConfirma->liga(true);
    }
    // The quantity window issues the labels in this case, so the pallet step and the scale
    // handling below belong to the single label alone.
    if (pesagem.replicar) {
        emiteMultiplasEtiquetas();
        return;
    }
    // Comes before the label because dadosEmissao reads nId_Pallet() while ImprimeEtiqueta runs;
    // closing a full pallet afterwards would be too late for this box.
    m_pallets->concluiPalletCheio();
    QString numero;
    // The empty second argument asks for a new box number; the number used comes back in numero.
    ImprimeEtiqueta(1, QString(), numero, false);
    if (!CheckBox2->isChecked() && !CheckBox5->isChecked()) {
        // toggled is emitted only on a change, so switching on a switch that is already on would
        // not run Liga. Passing through off runs Desliga and then Liga, which restarts the
        // weighing.
        b_Liga->liga(false);
        b_Liga->liga(true);
    }
    // The name is compared trimmed and in upper case, so " Lider " matches as well. Without a
    // scale file and without CheckBox5, such a scale ends the box with the confirm disabled.
    const bool lider = m_balancas->parametros().Balanca.trimmed().toUpper() == u"LIDER";
    if (lider && !temArquivoBalanca() && !CheckBox5->isChecked()) {
        if (!CheckBox2->isChecked())
            LimpaBuffersBalanca();
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
    }
    // With CheckBox5 checked the next box can be confirmed at once. The light and the button are
    // set here, after ImprimeEtiqueta, because that call turns LedConfirma off and confirmaCaixa
    // had disabled the button.
    if (CheckBox5->isChecked() && estadoBalanca.parametrizado) {
        b_Liga->liga(true);
        DisparaPesagemAutomatica();
        LedConfirma->liga(true);
        BitBtn3->setEnabled(true);
        m_pesoPadrao->ndtPesoPadraoExit();
    } else if (Edit2->isEnabled()) {
        Edit2->setFocus();
    }
}

// Multiple labels: the weighing stops while the quantity window issues them; afterwards the
// station is back to a single label and the scale as it was.
void TF_ImpressaoEtiquetas::emiteMultiplasEtiquetas()
{
    b_Liga->setEnabled(false);
    LedConfirma->liga(false);
    Timer2->stop();
    const bool pesagemAtiva = estadoBalanca.pesagemAtiva;
    estadoBalanca.pesagemAtiva = false;
    // The three weights are copied from the screen before the quantity window opens, so they hold
    // the values shown when the operator confirmed.
    pesagem.peso_bruto_repl = numeroDoRotulo(lblPesoBruto);
    pesagem.peso_liq_repl = numeroDoRotulo(lblPesoLiq);
    pesagem.tara_repl = numeroDoRotulo(lblTara);
    {
        // The guard restores the station even if the window is left by an exception, such as the
        // SilentAbort that ImprimeEtiqueta throws when a number cannot be formed. The inner braces
        // matter: they make the restore happen before the switch is turned on again below. Until
        // then replicar stays true, as ImprimeEtiqueta and dadosEmissao test it.
        const auto restaura = qScopeGuard([&] {
            BitBtn3->setEnabled(false);
            LedConfirma->liga(false);
            pesagem.replicar = false;
            pesagem.peso_bruto_repl = pesagem.peso_liq_repl = pesagem.tara_repl = 0;
            CheckBox1->setChecked(false);
            estadoBalanca.pesagemAtiva = pesagemAtiva;
        });
        MostraQuantidadeEtiquetas();
    }
    if (!CheckBox2->isChecked() && estadoBalanca.parametrizado && temArquivoBalanca()) {
        b_Liga->setEnabled(true);
        b_Liga->liga(false);
        b_Liga->liga(true);
    }
    if (CheckBox5->isChecked() && estadoBalanca.parametrizado) {
        b_Liga->liga(true);
        m_pesoPadrao->ndtPesoPadraoExit();
    }
}

// After a portioned-product bar code the next box names its product again. The product, its
// load and its pieces are forgotten, so that the next code, even the same one, loads the
// product and presets the pieces from that code.
void TF_ImpressaoEtiquetas::limpaProdutoPorcionado()
{
    Edit2->setFocus();
    // Clearing the field fires textChanged, so the handler connected in criaDispositivos runs and
    // may start TimerLeitorUSB.
    Edit2->clear();
    AdrockSpinEdit1->setValue(0);
    m_ordens->esqueceProdutoAnterior();
    m_entradaProduto.esqueceUltimaCarga();
    pesagem.codigo_produto_old_pecas.clear();
    m_ordens->defineCodigoProdutoNovo(QString());
    AdrockSpinEdit1->setReadOnly(false);
    Checkbox_Data->setEnabled(true);
    Checkbox_Data->setChecked(false);
    zeraPesos();
    BuscaResumoProducao(UsuarioAtual(), m_ordens->idTabelaPcp());
    cbDataFixa->setChecked(false);
}

// The scale read afresh for the next box; a scale that answers on request shows the waiting
// display again after the label-read interval.
void TF_ImpressaoEtiquetas::rearmaPesagem()
{
    LimpaBuffersBalanca();
    // The mode is tested twice because it can change during the wait: now to decide whether to
    // schedule, and again when the timer fires. With this as context object, the call is dropped
    // if the window is destroyed first.
    if (confirmaSolicitaPeso())
        QTimer::singleShot(TimerEtiquetaLida->interval(), this, [this] {
            if (confirmaSolicitaPeso())
                AguardaPesagemSolicitada();
        });
    estadoBalanca.pesagemAtiva = true;
}

void TF_ImpressaoEtiquetas::finalizaConfirmacao()
{
    if (m_parametros.parametro(QStringLiteral("confirmar_produto_saida_prod")).toInt() == 1)
        Edit2->clear();
    // A line that reads a pre-label for every box asks for the next one once this confirm
    // (possibly a scale frame's handler) has returned.
    if (pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao)
        QMetaObject::invokeMethod(
            this, [this] { ModuleGuard::run(this, [this] { btnLerPreEtiquetaClick(); }); },
            Qt::QueuedConnection);
}

// The box's label job: its number, layouts and record, then the summary shows it first.
void TF_ImpressaoEtiquetas::ImprimeEtiqueta(
    int qtdEtq, const QString &numeroCaixa, QString &numeroUsado, bool somenteImpressao)
{
    // With no product nothing is issued, no number is drawn, and numeroUsado keeps the value the
    // caller gave it.
    const QString produto = codigoProdutoDaEntrada();
    if (produto.isEmpty())
        return;
    const QVariant empresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    AbreParametroNumeroEtiqueta(empresa);
    const QSqlRecord numeracao = m_parametros.Q_ParametroNumeroEtiqueta();
    // A number passed in is kept as it is, so "000000123" goes straight to the record. Only an
    // empty one draws the next sequence value and has it formatted.
    numeroUsado = numeroCaixa;
    if (numeroUsado.isEmpty()) {
        const double sequencia = ProximoValorSequencia(QStringLiteral("NIVOR_PCP.SQ_NUMERO_CAIXA"));
        try {
            numeroUsado = montaNumeroCaixa(sequencia,
                numeracao.value(QStringLiteral("formato_numero_caixa")).toString(),
                numeracao.value(QStringLiteral("imprime_empresa")).toInt() == 1,
                contexto.vEmpresaEtiqueta, QStringLiteral("000000000"));
        } catch (const NumeroCaixaExcedido &erro) {
            // No job, no box, no label: the plant could not read its number.
            ExibeMensagemPadrao(erro.message(), 20, true);
            throw SilentAbort();
        }
    }
    pesagem.numero_caixa = numeroUsado;
    // Must run before dadosEmissao, which takes the production and print dates from m_data.
    AtualizaDataImpressao();

    DadosEmissao d = dadosEmissao(produto);
    const TEtiqueta registro = registroDaCaixa(d, qtdEtq, numeroUsado, somenteImpressao, numeracao);
    // The pieces field is zeroed after the record is built; the count for the box was already
    // copied to p_quantidade in confirmaCaixa.
    if (d.atualizaLoteAbate)
        AdrockSpinEdit1->setValue(0);
    if (pnlProcesso->isVisibleTo(this))
        edtEtiqueta->clear();
    // Tests the pre-label's id, so it has to stay above the reset at the end of this method.
    if (pesagem.vPreEtiquetasID > 0)
        Edit2->setReadOnly(false);
    m_jobEmissao = TGeraEtiquetaTesteira::CriarEtq(registro, false);
    m_ultimaCaixaEmitida = numeroUsado;
    // The approval is spent with this box; the next one has to pass the checks in confirmaCaixa
    // again.
    pesagem.validou = false;

    pesagem.vProdutoExigeLeituraEtiqueta
        = m_entradaProduto.detalhe("exige_etiqueta_interna").toInt() == 1;
    if (pesagem.vProdutoExigeLeituraEtiqueta) {
        m_entradaProduto.etiquetaInterna.clear();
        m_entradaProduto.leitura.limpa();
        m_entradaProduto.codigoProtudoEtiquetaInternaOLD.clear();
    }
    BuscaResumoProducao(UsuarioAtual(), m_ordens->idTabelaPcp());
    // The refresh just above removes the rows and reads them again, so the new box has to be
    // inserted after it or it would be wiped.
    Q_Resumo->insertRow(0,
        { new QStandardItem(numeroUsado), new QStandardItem(registro.codigoProduto),
            new QStandardItem(
                formataPicture(registro.pesoLiquido, QStringLiteral("###,###,###,##0.000"))),
            new QStandardItem(QTime::currentTime().toString(QStringLiteral("HH:mm"))) });
    DBCtrlGrid1->setCurrentIndex(QModelIndex());
    correcoes.segunda_via = false;
    pesagem.numero_caixa.clear();
    LedConfirma->liga(false);
    // Collects the quoted numbers of a multiple issue. The separator is left out for the first:
    // after 000000001 and 000000002 the text is '000000001' , '000000002'.
    if (pesagem.replicar)
        pesagem.clausula_in += (pesagem.clausula_in.isEmpty() ? QString() : QStringLiteral(" , "))
            + u'\'' + numeroUsado + u'\'';
    if (isVisible() && Edit2->isEnabled())
        Edit2->setFocus();
    AtualizaPermissaoData();
    // Cleared last, once the record holds the pre-label's data. With vUtilizaPrePesagem set, an id
    // of 0 makes confirmaCaixa demand a new pre-label for the next box.
    pesagem.vPreEtiquetasID = 0;
    pesagem.vPreEtiquetasQtdePecas = 0;
    pesagem.vPreEtiquetasEtiqueta.clear();
}

// What the station holds for the box's record.
DadosEmissao TF_ImpressaoEtiquetas::dadosEmissao(const QString &produto)
{
    // May be null. The process, printer port and production place are then left as DadosEmissao
    // initialises them, so uses of login below need their own test.
    TF_ImpressaoEtiquetasLogin *login = F_ImpressaoEtiquetasLogin;
    DadosEmissao d;
    d.retorno = m_retorno;
    d.progressoQuantidade = pesagem.replicar && F_ImpressaoEtiquetaQuantidade;
    d.codigoProduto = produto;
    d.linha = linhaAtual();
    d.detalhes = detalhesProduto();
    d.ordem = m_ordens->ordemEscolhida();
    d.origemLogin = origemLogin();
    d.Origem = contexto.Origem;
    d.Operacao = contexto.Operacao;
    d.reclassifica = correcoes.reclassifica;
    d.operacao_lote = lotes().operacao_lote.toString();
    // Looked up when first needed and then kept in contexto. A null setting is stored as 0, whose
    // text is "0" and not empty, so it is not looked up again for the next box.
    if (contexto.utiliza_rendimento.isNull() || contexto.utiliza_rendimento.toString().isEmpty()) {
        const QVariant rendimento = ValorConfiguracao(QStringLiteral("utiliza_rendimento"));
        contexto.utiliza_rendimento = rendimento.isNull() ? QVariant(0) : rendimento;
    }
    d.utilizaRendimento = contexto.utiliza_rendimento.toInt() == 1;
    d.vPreEtiquetasID = pesagem.vPreEtiquetasID;
    d.vPreEtiquetasQtdePecas = pesagem.vPreEtiquetasQtdePecas;
    d.vPreEtiquetasEtiqueta = pesagem.vPreEtiquetasEtiqueta;
    for (const TEtiquetaInterna &interna : std::as_const(m_entradaProduto.etiquetaInterna))
        d.etiquetasInternas.append(interna.ID);
    d.vEmpresaEtiqueta = contexto.vEmpresaEtiqueta;
    d.controla_prateleira = pesagem.controla_prateleira;
    d.tipo_prateleira = pesagem.tipo_prateleira;
    d.utilizaEstocagemProducao
        = m_parametros.parametro(QStringLiteral("utiliza_estocagem_producao")).toInt() == 1;
    d.utilizaEstocagemMiudos
        = m_parametros.parametro(QStringLiteral("utiliza_estocagem_miudos")).toInt() == 1;
    d.data_producao = m_data->data_producao().toDate();
    d.p_data = m_data->p_data();
    d.generica = ordemGenerica();
    d.Peso_Gravar = estadoBalanca.Peso_Gravar;
    // Stays 0 unless the variable standard weight check accepted this box; then Peso_Gravar holds
    // the product's weight and this the one from the display.
    d.vPesoPadraoReal = pesagem.vPesoPadraoReal;
    d.taraAgregada = estadoBalanca.taraAgregada;
    d.idioma_padrao = m_entradaProduto.idioma_padrao;
    d.valida_qtde_peca = lotes().valida_qtde_peca;
    d.peso_minimo = pesagem.peso_minimo;
    d.peso_maximo = pesagem.peso_maximo;
    d.parametro_lote = lotes().parametro_lote.toDouble();
    d.numeroLote = Label22->text();
    d.tipo_movimento = contexto.tipo_movimento;
    d.tipoMovimentoReprocessamento = m_parametros.parametro(QStringLiteral("reprocessamento"));
    d.tipoMovimentoReclassificacao = m_parametros.parametro(QStringLiteral("reclassificacao"));
    d.v_especieMovimento = m_parametros.v_especieMovimento();
    d.v_especieReprocessamento = m_parametros.v_especieReprocessamento();
    d.v_especieReclassificacao = m_parametros.v_especieReclassificacao();
    const ResultadoTara &taras = m_taras->resultado();
    d.p_tara = estadoBalanca.p_tara;
    d.p_pesoCarretilha = taras.carretilha;
    d.p_pesoGancheira = taras.gancheira;
    d.peso_embalagem_agregado = taras.pesoEmbalagemAgregado;
    d.tara_embalagem = m_taras->taraEmbalagem();
    d.peso_embalagem_externa = m_taras->pesoEmbalagemExterna();
    d.p_quantidade = pesagem.p_quantidade;
    d.utilizaControlePC = pesagem.utilizaControlePC;
    d.nomeTerminal = contexto.nomeTerminal;
    d.nId_Pallet = m_pallets->nId_Pallet();
    // Repeats the condition under which confirmaCaixa asked for the lots; the two should change
    // together. The flag also makes ImprimeEtiqueta zero the pieces field.
    if (m_entradaProduto.detalhe("lote_abate_etiqueta").toInt() == 1
        && pnlLoteAbate->isVisibleTo(this)) {
        d.atualizaLoteAbate = true;
        d.lotesAbate = m_lotesAbate->lotesDaCaixaEmitida();
    }
    if (pnlProcesso->isVisibleTo(this) && login)
        d.processo = login->processoAtual();
    if (pnlTaraRecipienteIndustrial->isVisibleTo(this)) {
        d.idRecipienteIndustrial
            = m_taras->recipienteEscolhido().value(QStringLiteral("id_recipiente_industrial"));
        d.pesoRecipiente = m_taras->recipienteEscolhido().value(QStringLiteral("peso")).toDouble();
    }
    d.vTaraTotalVara = m_taras->taraTotalVara();
    d.qtdeVara = edtVaras->value();
    if (login) {
        d.portaImpressora = login->portaImpressora();
        if (login->UsandoLocalProducao)
            d.idLocalProducao = login->ID_Local_Producao;
    }
    d.idLayoutImpressao = BuscaLayoutImpressao();
    d.idLayoutImpressaoSecundaria = buscaLayoutImpressaoSecundario();
    d.imprimeTesteira = ImprimirEtiqueta(produto);
    return d;
}

bool TF_ImpressaoEtiquetas::ImprimirEtiqueta(const QString &codigoProduto)
{
    // The product's own setting has the last word: anything but 1, including no value, means no
    // label, whatever the process says.
    if (consultaImprimeEtiquetaProduto(Data_Base(), codigoProduto).toInt() != 1)
        return false;
    if (!pnlProcesso->isVisibleTo(this) || !F_ImpressaoEtiquetasLogin)
        return true;
    const QSqlRecord processo = F_ImpressaoEtiquetasLogin->processoAtual();
    // A process can only withhold a label the product allows. Product 1 with process 0 gives
    // false; product 1 with no process record gives true.
    return processo.isEmpty() || processo.value(QStringLiteral("imprimir_etiqueta")).toInt() == 1;
}

double TF_ImpressaoEtiquetas::BuscaLayoutImpressao()
{
    const QString produto = m_entradaProduto.detalhe("codigo_produto").toString();
    // The order's layout wins, and the material's is read only when the order has no record, so
    // the inactive warning below concerns the material's layout alone.
    const QSqlRecord ordem = consultaLayoutOrdem(
        Data_Base(), produto, m_entradaProduto.detalhe("id_tabela_pcp"), false);
    if (!ordem.isEmpty())
        return ordem.value(QStringLiteral("id_layout_exp")).toDouble();
    const QSqlRecord material = consultaLayoutMaterial(Data_Base(), produto);
    if (!material.isEmpty() && material.value(QStringLiteral("ativo")).toInt() == 0)
        MensagemEstacao(QStringLiteral("Layout (%1) encontra-se Inativo! Alterar o layout no "
                                       "Produto Origem para prosseguir com a copia!")
                            .arg(material.value(QStringLiteral("id_layout_exp")).toString()),
            12, false, true);
    // Without a material record the value is invalid and converts to 0, and no warning is shown.
    return material.value(QStringLiteral("id_layout_exp")).toDouble();
}

double TF_ImpressaoEtiquetas::buscaLayoutImpressaoSecundario()
{
    const QSqlRecord secundario = consultaLayoutSecundario(Data_Base(),
        m_entradaProduto.detalhe("codigo_produto").toString(),
        m_entradaProduto.detalhe("id_tabela_pcp"));
    // A missing secondary layout and an inactive one both give 0 without a message. A null ativo
    // converts to 0 and so counts as inactive.
    if (secundario.isEmpty() || secundario.value(QStringLiteral("ativo")).toInt() != 1)
        return 0;
    return secundario.value(QStringLiteral("id_layout_exp_secundario")).toDouble();
}

void TF_ImpressaoEtiquetas::MostraEtiquetasPendentes()
{
    TF_EtiquetasPendentes janela(contexto.nomeTerminal,
        F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->portaImpressora() : QString(), this);
    if (!janela.carrega())
        return;
    presentWindow(janela,
        { QMessageBox::Warning, janela.windowTitle(),
            QStringLiteral("%1 caixa(s) sem etiqueta confirmada.").arg(janela.pendentes().size()),
            QMessageBox::Ok, QMessageBox::Ok });
}

// The order's boxes issued at this station, latest first.
void TF_ImpressaoEtiquetas::BuscaResumoProducao(const QString &, const QVariant &vIdOp)
{
    // nullopt means the process panel is not shown, which is different from a shown panel whose
    // process value is null.
    const std::optional<QVariant> processo = pnlProcesso->isVisibleTo(this)
        ? std::optional<QVariant>(processoDaOrdem())
        : std::nullopt;
    // The order, the terminal and the process select the boxes; the user passed as first argument
    // has no name in the signature and plays no part. The query runs before the old rows are
    // removed, so an exception from it would leave the list as it was.
    QSqlQuery resumo
        = Db::run(Data_Base(), textoResumo(), bindsResumo(vIdOp, contexto.nomeTerminal, processo));
    Q_Resumo->removeRows(0, Q_Resumo->rowCount());
    while (resumo.next()) {
        auto *caixa = new QStandardItem(resumo.value(QStringLiteral("numero_caixa")).toString());
        // The box's record, for the lots of the box the operator picks.
        caixa->setData(resumo.value(QStringLiteral("id_lote_entrada")), Qt::UserRole);
        Q_Resumo->appendRow(
            { caixa, new QStandardItem(resumo.value(QStringLiteral("codigo_produto")).toString()),
                new QStandardItem(formataPicture(resumo.value(QStringLiteral("peso")).toDouble(),
                    QStringLiteral("###,###,###,##0.000"))),
                new QStandardItem(resumo.value(QStringLiteral("hora")).toString()) });
    }
    // Read again, the summary stands on its newest box until the operator picks another.
    DBCtrlGrid1->setCurrentIndex(QModelIndex());
}

void TF_ImpressaoEtiquetas::VerificaPrateleira()
{
    // Reset first, so that the previous product's result cannot survive the early returns.
    // tipo_prateleira is not reset and means something only while this flag is true.
    pesagem.controla_prateleira = false;
    const QString origem = origemLogin();
    // Each origin has its own parameter: "M" with only utiliza_estocagem_producao at 1 gives
    // false, and so does an origin other than "D", "E" or "M".
    const bool usa
        = ((origem == u"D" || origem == u"E")
              && m_parametros.parametro(QStringLiteral("utiliza_estocagem_producao")).toInt() == 1)
        || (origem == u"M"
            && m_parametros.parametro(QStringLiteral("utiliza_estocagem_miudos")).toInt() == 1);
    if (!usa)
        return;
    const QVariant sequencial = m_entradaProduto.detalhe("sequencial_produto");
    if (!consultaProdutoTemPrateleira(Data_Base(), sequencial, false))
        return;
    pesagem.controla_prateleira = true;
    // Reached only when the first lookup found a shelf. The second, with true, then chooses
    // between "P" and "A", so "A" does not stand for a product without a shelf.
    pesagem.tipo_prateleira = consultaProdutoTemPrateleira(Data_Base(), sequencial, true)
        ? QStringLiteral("P")
        : QStringLiteral("A");
}
