// The station window's product entry: the codes typed or read into the product field, the
// loading of the product with its order item, pieces, lot, limits, tares, standard weight and
// print date, and the pieces field.

#include "devices/StationScales.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "labels/CarregaGrf.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/ConsultasOrdem.h"
#include "station/EstiloEstacao.h"
#include "station/RegrasEntrada.h"
#include "station/RetornoEtiquetaEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTimer>
#include <QToolButton>

using namespace EstiloEstacao;

// Builds the collaborators the product entry leans on. Each gets the controls or the narrow view
// of the window it works with, so those controls must already exist, and this has to run before
// the signals wired in conectaEntrada can reach m_data or m_pesoPadrao.
void TF_ImpressaoEtiquetas::criaEntrada()
{
    m_retorno = new RetornoEtiquetaEstacao(*this);
    // make_unique forwards exactly the type it is given, so the window is bound to the interface
    // first; the conversion then happens here, inside the class, where even a non-public base
    // would be reachable.
    OrdemProducaoTela &ordens = *this;
    m_ordens = std::make_unique<OrdemProducaoEstacao>(ordens, cmbPrioridadeOP, Q_OrdemProducao);
    m_data = std::make_unique<DataImpressaoEstacao>(
        ControlesData { AdrockDateTimeEdit1, Checkbox_Data, cbDataFixa, lblFixar });
    PesoPadraoTela &pesoPadrao = *this;
    m_pesoPadrao = std::make_unique<PesoPadraoEstacao>(pesoPadrao,
        ControlesPesoPadrao { CheckBox5, cbPesoPadraoVariavel, CheckBox2, CheckBox1, ndtPesoPadrao,
            lblPesoBruto, lblPesoLiq, BitBtn3, LedConfirma, b_Liga },
        estadoBalanca);
    criaPallets();
    criaLotes();
    criaCorrecoes();
}

// Wires the entry's controls to their handlers. The choice of signal matters: some fire for the
// operator alone, others for a value set in code too, and the handlers count on that difference.
void TF_ImpressaoEtiquetas::conectaEntrada()
{
    const auto guarda = [this](auto acao) { return ModuleGuard::slot(this, acao); };
    // activated comes only from the operator's choice, so code that moves a combo's index, such as
    // recusaProduto clearing the order, does not run these handlers.
    connect(DBLookupComboBox2, &QComboBox::activated, this,
        guarda([this](int) { DBLookupComboBox2CloseUp(); }));
    connect(cmbProcessoDetalhe, &QComboBox::activated, this,
        guarda([this](int) { cmbProcessoDetalheCloseUp(); }));
    connect(cmbPrioridadeOP, &QComboBox::activated, this, guarda([this](int) {
        cmbPrioridadeOPClick();
        cmbPrioridadeOPCloseUp();
    }));
    connect(edtEtiqueta, &QLineEdit::editingFinished, this, guarda([this] { edtEtiquetaExit(); }));
    connect(edtEtiqueta, &QLineEdit::returnPressed, this, [this] { Edit2->setFocus(); });
    connect(btnCarregarGRF, &QAbstractButton::clicked, this,
        guarda([this] { btnCarregarGRFClick(this, m_grf); }));
    connect(SpeedButton1, &QAbstractButton::clicked, this, guarda([this] { SpeedButton1Click(); }));
    // textEdited is silent for setText, so putting a product back or entering one from a label
    // does not pass through Edit2Change and pause the weighing.
    connect(
        Edit2, &QLineEdit::textEdited, this, guarda([this](const QString &) { Edit2Change(); }));
    // valueChanged also fires when code sets the value: resetting the pieces from 5 to 0 pauses
    // the weighing, while setting 0 over 0 emits nothing.
    connect(AdrockSpinEdit1, &QSpinBox::valueChanged, this,
        guarda([this](int) { AdrockSpinEdit1Change(); }));
    connect(AdrockSpinEdit1, &QSpinBox::editingFinished, this,
        guarda([this] { AdrockSpinEdit1Exit(); }));
    connect(AdrockDateTimeEdit1, &QDateEdit::editingFinished, this,
        guarda([this] { AdrockDateTimeEdit1Exit(); }));
    // A weight taken under one print date must not go on a label with another, so a date changed
    // by code or by hand stops the weighing and empties the buffers.
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, guarda([this](QDate) {
        estadoBalanca.pesagemAtiva = false;
        LimpaBuffersBalanca();
    }));
    connect(Checkbox_Data, &QAbstractButton::clicked, this,
        guarda([this] { m_data->Checkbox_DataClick(); }));
    connect(CheckBox5, &QAbstractButton::clicked, this, guarda([this] { CheckBox5Click(); }));
    connect(cbPesoPadraoVariavel, &QAbstractButton::clicked, this,
        guarda([this] { CheckBox5Click(); }));
    // toggled follows every change of the box, also those made in code, so pesagem.replicar stays
    // equal to what the box shows.
    connect(CheckBox1, &QAbstractButton::toggled, this,
        [this](bool marcada) { pesagem.replicar = marcada; });
    connect(ndtPesoPadrao, &QLineEdit::editingFinished, this,
        guarda([this] { m_pesoPadrao->ndtPesoPadraoExit(); }));
}

// Focus on the product field: the product before this entry is remembered.
void TF_ImpressaoEtiquetas::Edit2Enter()
{
    // Two forms are remembered: the resolved product, for the change test in Edit2Exit, and the
    // raw text, which decides whether the pieces are preset again. An empty field is stored as
    // "0", so the first code typed, say "123", counts as a change.
    const QString codigo = Edit2->text().trimmed();
    const QString produto = codigoProdutoDaEntrada();
    m_ordens->lembraProduto(produto.isEmpty() ? QStringLiteral("0") : produto);
    pesagem.codigo_produto_old_pecas = codigo.isEmpty() ? QStringLiteral("0") : codigo;
    pesagem.codigoEAN13Lido.clear();
    // Digits left over from an earlier reading would otherwise be joined to the next label and
    // spoil its length.
    m_entradaProduto.leitura.limpa();
    if (!detalhesProduto().isEmpty() && contexto.Origem != u"T")
        LocalizaOrdemProducao(m_entradaProduto.detalhe("codigo_produto").toString());
}

// Runs at each edit by the operator. Whatever was weighed belongs to the former code, so weighing
// stops here; Edit2Exit or AdrockSpinEdit1Exit starts it again when there is no scale file.
void TF_ImpressaoEtiquetas::Edit2Change()
{
    estadoBalanca.pesagemAtiva = false;
    cbDataFixa->setChecked(false);
    // Without the login form the parameter counts as off. When it is 1, the confirmation stays
    // disabled while the code is being changed; Edit2Exit enables it again for a balancaPrix scale
    // without standard weight.
    if (F_ImpressaoEtiquetasLogin
        && F_ImpressaoEtiquetasLogin->parametroPeriferico.trocarProdBalancaZerada == 1) {
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
        estadoBalanca.Nova_Pesagem = false;
    }
    LimpaBuffersBalanca();
    // Starting a running QTimer restarts its interval, so the timeout comes only after the
    // characters have stopped arriving.
    if (ProdutoIdentificadoPorCodigoBarras())
        TimerLeitorUSB->start();
}

// Internal labels are read digit by digit (framed by "=" and "&" when they come from a QR code);
// Enter after 22 digits names the label's product.
bool TF_ImpressaoEtiquetas::Edit2KeyPress(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A key event can carry no text or several characters, hence the loop. Returning false tells
    // the caller the key was not consumed here; each Enter path returns true.
    if (!enter) {
        for (const QChar c : event->text())
            m_entradaProduto.leitura.tecla(c);
        return false;
    }
    LeituraEtiquetaInterna &leitura = m_entradaProduto.leitura;
    if (leitura.completa()) {
        // A label that yields no product becomes 0. With labels already read it is then refused as
        // belonging to another product; with none read, "0" is entered and Edit2Exit takes it as
        // no product.
        const qlonglong produto = produtoDaEtiquetaInterna(leitura.digitos()).value_or(0);
        const QList<TEtiquetaInterna> &lidas = m_entradaProduto.etiquetaInterna;
        // The digits are kept before the reading is cleared; ConfereEtiquetasInternas later hands
        // them to the conference as its first label.
        m_entradaProduto.etiquetaInternaPendente = leitura.digitos();
        leitura.limpa();
        // The first label read fixes the product. With labels of product 100 in the list, one of
        // product 200 only brings a message and puts 100 back in the field, without running
        // Edit2Exit.
        if (!lidas.isEmpty() && qlonglong(lidas.first().CODIGO_PRODUTO) != produto) {
            ExibeMensagemPadrao(QStringLiteral("Etiqueta pertence ao produto (%1), diferente do "
                                               "produto da produção!")
                                    .arg(produto),
                20, false);
            Edit2->setText(QString::number(qlonglong(lidas.first().CODIGO_PRODUTO)));
            return true;
        }
        Edit2->setText(QString::number(produto));
        Edit2Exit();
        return true;
    }
    // An incomplete reading is treated as a typed code. The focus moves on to the pieces, or the
    // exit step is called directly when that field cannot take the focus.
    leitura.limpa();
    if (AdrockSpinEdit1->isVisible() && AdrockSpinEdit1->isEnabled())
        AdrockSpinEdit1->setFocus();
    else
        Edit2Exit();
    return true;
}

// Takes the code from text to a product ready to weigh: decode it, settle labels already read,
// find the order, load the product if something changed, then refresh tare, standard weight,
// destination and date. A refused code, a declined change or a missing order returns at once and
// leaves the remaining steps undone.
void TF_ImpressaoEtiquetas::Edit2Exit()
{
    const QString codigo = Edit2->text().trimmed();
    if (!entraCodigo(codigo))
        return;
    const QString produto = codigoProdutoDaEntrada();
    m_ordens->defineCodigoProdutoNovo(produto);
    pesagem.codigo_produto_new_pecas = codigo;

    // Empty and "0" both mean no product: the fields are reset and nothing is loaded, but the
    // steps after this branch still run.
    if (codigo.isEmpty() || codigo == u"0") {
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
    } else {
        // Labels read for one product cannot serve another. If product 100 has labels in the list
        // and 200 is typed, the operator must agree to lose them. The question is skipped when a
        // complete internal label is in the reading.
        if (produto != m_ordens->codigoProdutoAnterior() && !m_entradaProduto.leitura.completa()
            && !m_entradaProduto.etiquetaInterna.isEmpty()) {
            if (MensagemEstacao(QString::fromUtf8("Essa operação cancela todas as etiqueta lidas, "
                                                  "deseja continuar?"),
                    13, true)
                != TF_ImpressaoEtiquetasMensagem::kSim) {
                const QString anterior = m_ordens->codigoProdutoAnterior();
                // Any answer but yes makes the previous product the new one as well, so the next
                // comparison finds no change and the labels read are kept.
                m_ordens->defineCodigoProdutoNovo(anterior);
                // The previous product is the entry again, without the refused code's data.
                Edit2->setText(anterior);
                m_entradaProduto.entra(anterior);
                return;
            }
            AdrockSpinEdit1->setValue(0);
            m_entradaProduto.etiquetaInterna.clear();
        }

        LocalizaOrdemProducao(produto);
        // A null id converts to 0, so "no order" and "order 0" end alike. With AbortaProcesso set
        // the method still stops, only without the message.
        if (m_ordens->idTabelaPcp().toLongLong() == 0) {
            if (!pesagem.AbortaProcesso)
                askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
                    QString::fromUtf8("Não existe OP ativa ou usuário não tem permissão no turno "
                                      "da linha de produção ! Por Favor verifique!"),
                    QMessageBox::Ok, QMessageBox::Ok });
            return;
        }
        if (pnlProcesso->isVisibleTo(this))
            atualizaGradeProdutos();
        // Edit2Enter empties codigoEAN13Lido. If nothing has filled it since, codigoEAN13LidoOld
        // stands in, and that is the value the comparison below receives.
        if (pesagem.codigoEAN13Lido.isEmpty())
            pesagem.codigoEAN13Lido = pesagem.codigoEAN13LidoOld;

        // The load is repeated only when the product, the order item, the EAN or the label digits
        // differ from the last load. Leaving the field untouched therefore costs no new load, and
        // a disabled field never triggers one.
        if (Edit2->isEnabled()
            && m_entradaProduto.mudouDesdeUltimaCarga(m_ordens->codigoProdutoNovo(),
                m_ordens->idItemTabelaPcp(), pesagem.codigoEAN13Lido,
                m_entradaProduto.leitura.digitos()))
            carregaProduto();

        // These are refreshed even when the load was skipped as unchanged.
        Atualiza_Tara();
        AtualizaPesoPadrao();
        leDestinoAbate();
        AtualizaPermissaoData();
        // A portioned code goes straight to the standard weight step, and CheckBox2 then confirms
        // without the operator. click() does nothing while BitBtn3 is disabled.
        if (m_entradaProduto.porcionado()) {
            m_pesoPadrao->ndtPesoPadraoExit();
            if (CheckBox2->isChecked())
                BitBtn3->click();
        }
        if (!temArquivoBalanca())
            estadoBalanca.pesagemAtiva = true;
    }

    // An order that prints slaughter lots: the box's lots are typed next.
    if (!codigo.isEmpty() && m_entradaProduto.detalhe("lote_abate_etiqueta").toInt() == 1
        && pnlLoteAbate->isVisibleTo(this))
        dbeNumeroLote->setFocus();

    // With this scale and no standard weight, the confirmation is armed and the weight labels show
    // that a reading is awaited, so no weight of the former product stays on screen.
    if (!codigo.isEmpty() && balancaPrix() && !CheckBox5->isChecked()) {
        BitBtn3->setEnabled(true);
        LedConfirma->liga(true);
        lblPesoBruto->setText(QStringLiteral("Aguardando pesagem..."));
        lblPesoLiq->setText(QStringLiteral("0.000"));
    }

    // Cleared only now, because the change question and the comparison with the last load both use
    // the digits read.
    m_entradaProduto.leitura.limpa();
    // m_grf is kept in the window because the load button passes it on when it is clicked.
    m_grf = abreQ_GRF(m_ordens->idTabelaPcp().toDouble(), Data_Base());
    if (!m_grf.isEmpty()) {
        abreQ_CarregaGRF(m_ordens->idTabelaPcp().toDouble(), Data_Base());
        btnCarregarGRF->setVisible(true);
    }
    // A selection made in code sends no activated signal, so the tare and standard weight that
    // follow an order's choice are refreshed by hand.
    if (m_ordens->temCandidatas() && cmbPrioridadeOP->currentIndex() < 0) {
        m_ordens->selecionaPrimeiraSemChave();
        Atualiza_Tara();
        AtualizaPesoPadrao();
    }
    // Comes last because the button copies pesagemAtiva, which the steps above may have changed.
    AtualizaBotaoPreEtiqueta();
}

// A product (or its item, GTIN or internal code) not loaded before: its container, the scale,
// the code read, its EAN and block, its details with the order item, pieces, lot and limits.
void TF_ImpressaoEtiquetas::carregaProduto()
{
    const QString produto = m_ordens->codigoProdutoNovo();
    m_taras->ExibeTaraRecipiente(produto);
    // Noted here because Edit2Exit clears the reading once the load is over.
    m_entradaProduto.codigoProtudoEtiquetaInternaOLD = m_entradaProduto.leitura.digitos();
    m_taras->BuscaUltimoRecipiente();
    m_taras->AtualizaTaraRecipiente();
    m_lotesAbate->esquecePecasLembradas();

    // The scale is switched on before the product is checked; recusaProduto switches it off again
    // if a check fails.
    ligaBalancaAutomatica(true);
    B_SaldoProducao->setEnabled(contexto.Origem != u"T");

    // Three outcomes: no value means the EAN setup is lacking and the product is refused, while
    // true or false becomes vUtilizaPrePesagem, which later locks the pieces field in
    // AtualizaBotaoPreEtiqueta.
    const std::optional<bool> prePesagem = m_entradaProduto.utilizaPrePesagem(produto);
    if (!prePesagem) {
        recusaProduto(
            QString::fromUtf8("É necessário configurar o código EAN no Cadastro de Produto!"), 15,
            true);
        return;
    }
    pesagem.vUtilizaPrePesagem = *prePesagem;
    if (m_entradaProduto.bloqueado(produto)) {
        recusaProduto(
            QString::fromUtf8("O Produto informado está bloqueado. Verifique!"), 15, false);
        return;
    }

    LocalizaOrdemProducao(produto);
    informaOrdemParadas();
    // Needs the order located just above, and must precede the calls to detalhe() below, which
    // read what it opens.
    abreDetalhesProduto(m_ordens->ordemParaDetalhes(), m_ordens->idItemTabelaPcp());
    ExibePainelLoteAbate();
    AbreLotesAbateOrdem();
    DefineModoPesoPadrao(true);
    m_entradaProduto.idioma_padrao = m_entradaProduto.detalhe("id_idioma").toInt();

    const bool semPortaSerial = F_ImpressaoEtiquetasLogin
        && F_ImpressaoEtiquetasLogin->parametroPeriferico.TerminalSemPortaSerial == 1;
    // A null permite_peso_padrao also converts to 0, so a product that never had the flag set gets
    // the warning on a terminal without a serial port.
    if (semPortaSerial && m_entradaProduto.detalhe("permite_peso_padrao").toInt() == 0) {
        ligaBalancaAutomatica(false);
        MensagemEstacao(QString::fromUtf8("Este terminal está configurado para não usar porta "
                                          "serial. É necessário informar um produto que permita "
                                          "peso padrão!!!"),
            10);
        Label22->clear();
        Label16->clear();
        Edit2->setFocus();
        m_ordens->esqueceProdutoAnterior();
    }

    // No details means that the product is not in this order. The operator may move on to the next
    // order or go back to the product field.
    if (detalhesProduto().isEmpty()) {
        if (temArquivoBalanca() && estadoBalanca.parametrizado)
            b_Liga->liga(false);
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
        const bool substitui
            = MensagemEstacao(QString::fromUtf8("Produto Inexistente nesta Ordem de Produção! "
                                                "Deseja substituí-la?"),
                  13, true)
            == TF_ImpressaoEtiquetasMensagem::kSim;
        // The queries are closed whatever the answer, so neither path goes on with this order's
        // rows.
        m_ordens->fechaConsultas();
        if (substitui)
            LocalizaProximaOrdem();
        else
            Edit2->setFocus();
        return;
    }
    carregaDetalhesDoProduto();
    BuscaLote();
}

// The code entered becomes the entry's product; a malformed portioned-product bar code is
// refused.
bool TF_ImpressaoEtiquetas::entraCodigo(const QString &codigo)
{
    const bool aceito = m_entradaProduto.entra(codigo);
    // Set before the result is tested, so a refused code also replaces the flag left by the
    // previous entry.
    contexto.leituraEtiquetaPorcionado = m_entradaProduto.porcionado().has_value();
    if (!aceito)
        recusaProduto(QString::fromUtf8("Código de Barras de Porcionados inválido!"), 15, true);
    return aceito;
}

// The field may hold a bar code, so comparisons with the previous product use this resolved code
// and not the text.
QString TF_ImpressaoEtiquetas::codigoProdutoDaEntrada() const
{
    return m_entradaProduto.codigoProduto(Edit2->text());
}

// The common end of a refused entry. Besides stopping the scale and clearing the labels, it
// forgets the previous product and the last load, so typing the same code again is checked and
// loaded from the start. semOrdem also drops the selected order.
void TF_ImpressaoEtiquetas::recusaProduto(const QString &mensagem, int tamanhoFonte, bool semOrdem)
{
    b_Liga->liga(false);
    MensagemEstacao(mensagem, tamanhoFonte);
    Label22->clear();
    Label16->clear();
    Edit2->setFocus();
    m_ordens->esqueceProdutoAnterior();
    m_entradaProduto.esqueceUltimaCarga();
    if (semOrdem)
        cmbPrioridadeOP->setCurrentIndex(-1);
}

// Fills the window from the opened details, by one path for origin "T" and another for the rest.
// Both set the weight limits and end in the conference of internal labels.
void TF_ImpressaoEtiquetas::carregaDetalhesDoProduto()
{
    const QString origem = contexto.Origem;
    const double pesoBruto = m_entradaProduto.detalhe("peso_bruto").toDouble();
    if (origem == u"T") {
        if (m_entradaProduto.detalhe("origem").toString() != u"T") {
            MensagemEstacao(QString::fromUtf8("Este Produto não pertence à Linha de Produto Carne "
                                              "com Osso!"),
                11);
            Edit2->setFocus();
        } else {
            Label5->setText(m_entradaProduto.detalhe("descricao").toString());
            presetPecas();
        }
        // For origin "T" no configured limits are passed, only the gross weight.
        const LimitesPeso limites = limitesPeso(true, pesoBruto, 0, 0);
        pesagem.peso_maximo = limites.maximo;
        pesagem.peso_minimo = limites.minimo;
    } else {
        if (m_entradaProduto.detalhe("id_embalagem").isNull()) {
            if (temArquivoBalanca() && estadoBalanca.parametrizado)
                b_Liga->liga(false);
            MensagemEstacao(
                QString::fromUtf8("Este produto não possui embalagem! Favor rever o cadastro!"),
                13);
            Label22->clear();
            Label16->clear();
            Edit2->setFocus();
        }
        const QString descricao = m_entradaProduto.detalhe("descricao").toString();
        Label5->setText(descricao);
        // The font is copied, resized to suit the description's length and set back, as a label's
        // font cannot be altered in place.
        QFont fonte = Label5->font();
        fonte.setPointSize(tamanhoFonteDescricao(descricao));
        Label5->setFont(fonte);
        // Compares the raw codes. If "123" is entered again, for instance to load another item,
        // the pieces already typed are kept; going from "123" to "456" presets them.
        if (pesagem.codigo_produto_new_pecas != pesagem.codigo_produto_old_pecas)
            presetPecas();
        m_lotes->leLoteDoItem();
        const LimitesPeso limites = limitesPeso(false, pesoBruto,
            m_entradaProduto.detalhe("limite_minimo_peso").toDouble(),
            m_entradaProduto.detalhe("limite_maximo_peso").toDouble());
        pesagem.peso_maximo = limites.maximo;
        pesagem.peso_minimo = limites.minimo;
        AtualizaDataImpressao();
    }
    // Stays last: true opens the conference even with no label pending, and a confirmed one
    // replaces the preset pieces with the number of labels read.
    pesagem.vProdutoExigeLeituraEtiqueta = ConfereEtiquetasInternas(true);
}

// Collects what bears on the initial pieces and leaves the decision to pecasIniciais, which gives
// both the count and whether the operator may change it.
void TF_ImpressaoEtiquetas::presetPecas()
{
    EntradaPecas e;
    e.tendal = contexto.Origem == u"T";
    e.exigeEtiquetaInterna = m_entradaProduto.detalhe("exige_etiqueta_interna").toInt() == 1;
    // Filled only for a portioned bar code, whose own piece count is then available to the rule.
    if (const std::optional<EtiquetaPorcionado> &porcionado = m_entradaProduto.porcionado())
        e.pecasPorcionado = porcionado->quantidadePeca;
    e.loteAbateComPainel = m_entradaProduto.detalhe("lote_abate_etiqueta").toInt() == 1
        && pnlLoteAbate->isVisibleTo(this);
    e.informarQuantidadePecas
        = linhaAtual().value(QStringLiteral("informar_qtde_pecas")).toInt() == 1;
    e.quantidadeEmbalagem = m_entradaProduto.detalhe("quantidade_embalagem").toInt();
    e.minimo = m_entradaProduto.detalhe("qtd_minima_pecas").toInt();
    e.maximo = m_entradaProduto.detalhe("qtd_maxima_pecas").toInt();
    const PecasIniciais pecas = pecasIniciais(e);
    {
        // A preset is no operator's change: the weighing is not paused for it.
        const QSignalBlocker quieto(AdrockSpinEdit1);
        AdrockSpinEdit1->setValue(pecas.pecas);
    }
    // Set both ways on each preset, which also undoes a lock left by the previous product's labels
    // or pre-weighing.
    AdrockSpinEdit1->setReadOnly(pecas.somenteLeitura);
    if (pecas.somenteLeitura)
        corDeBotao(AdrockSpinEdit1);
    else
        corBranca(AdrockSpinEdit1);
}

void TF_ImpressaoEtiquetas::leDestinoAbate()
{
    // Both flags are lowered first, so an item whose operation is not "P" does not inherit them
    // from the product before.
    pesagem.utilizaControlePC = false;
    contexto.DataProducaoDataAbate = false;
    if (m_entradaProduto.detalhe("operacao").toString() != u"P")
        return;
    const DestinoDaCaixa destino = m_entradaProduto.leDestino();
    // The line can veto the piece control. A missing or null field reads as 0, which leaves the
    // destination's choice in force.
    pesagem.utilizaControlePC = destino.utilizaControlePC
        && linhaAtual().value(QStringLiteral("desativar_controle_pc_produz")).toInt() == 0;
    contexto.DataProducaoDataAbate = destino.DataProducaoDataAbate;
}

// The pieces traceability panel of an item whose destination controls pieces; the figures are
// left as they were when they cannot be read.
void TF_ImpressaoEtiquetas::mostraRastreabilidade()
{
    gbRastreabilidadePc->setVisible(pesagem.utilizaControlePC);
    if (!pesagem.utilizaControlePC)
        return;
    try {
        // Read in full before a label is touched, so a failed query leaves all four figures as
        // they were and never a mixture.
        const QSqlRecord pecas = consultaRastreabilidade(
            Data_Base(), m_ordens->idItemTabelaPcp(), m_ordens->codigoProdutoNovo());
        const auto mostra = [&](QLabel *rotulo, const char *campo) {
            rotulo->setText(pecas.value(QString::fromLatin1(campo)).toString());
        };
        mostra(lblPcProduzidas, "quantidade_pc_saida_produto");
        mostra(lblPcRestante, "quantidade_pc_restante");
        mostra(lblPcTotais, "quantidade_pc_entrada_conv");
        mostra(lblPcProduzidasGrupo, "quantidade_pc_saida_grupo");
    } catch (const DatabaseError &) { }
}

// The product comes from the orders' new code, so defineCodigoProdutoNovo must have run for the
// current entry.
void TF_ImpressaoEtiquetas::abreDetalhesProduto(const QVariant &ordem, const QVariant &item)
{
    m_entradaProduto.abreDetalhes({ ordem, item, m_ordens->codigoProdutoNovo(), contexto.Origem });
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Enter()
{
    if (!Edit2->text().trimmed().isEmpty())
        return;
    ExibeMensagemPadrao(QString::fromUtf8("Operação não permitida!\nInforme o produto que será "
                                          "produzido."),
        15, false);
    Edit2->setFocus();
}

// Also runs for counts set in code unless signals are blocked. Closed details are opened again
// here because the exit check takes the permitted range from them.
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Change()
{
    pausaPesagem();
    if (detalhesProduto().isEmpty() && !Edit2->text().trimmed().isEmpty())
        abreDetalhesProduto(m_ordens->ordemParaDetalhes(), m_ordens->idItemTabelaPcp());
}

// Checks the count, shows the standard weight and lets weighing go on. An empty product field
// makes it do nothing.
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Exit()
{
    if (Edit2->text().trimmed().isEmpty())
        return;
    // The tare comes first, as the net weight below is worked out from p_tara.
    Atualiza_Tara();
    const int pecas = AdrockSpinEdit1->value();
    const int minimo = m_entradaProduto.detalhe("qtd_minima_pecas").toInt();
    const int maximo = m_entradaProduto.detalhe("qtd_maxima_pecas").toInt();
    if (!pecasNoIntervalo(pecas, minimo, maximo) && lotes().valida_qtde_peca) {
        MensagemEstacao(QString::fromUtf8("A quantidade de peças informada está fora do intervalo "
                                          "configurado em Programação de Produção - Detalhes "
                                          "Programação de Produção - Aba - Produtos a Produzir "
                                          "(%1 a %2) !")
                            .arg(minimo)
                            .arg(maximo),
            13);
        // With slaughter lots on the label the count goes back to 0; otherwise it stays for
        // correction with the focus on it. Both return before weighing is resumed.
        if (m_entradaProduto.detalhe("lote_abate_etiqueta").toInt() != 0)
            AdrockSpinEdit1->setValue(0);
        else
            AdrockSpinEdit1->setFocus();
        return;
    }
    if (CheckBox5->isChecked()) {
        // A portioned code brings its own gross and net weights. Otherwise net is the standard
        // weight less the tare: 10.000 with a tare of 0.350 shows 9.650.
        if (const std::optional<EtiquetaPorcionado> &porcionado = m_entradaProduto.porcionado()) {
            lblPesoBruto->setText(QString::number(porcionado->pesoBruto, 'f', 3));
            lblPesoLiq->setText(QString::number(porcionado->pesoLiquido, 'f', 3));
        } else {
            const double padrao = ndtPesoPadrao->value();
            lblPesoBruto->setText(QString::number(padrao, 'f', 3));
            lblPesoLiq->setText(QString::number(padrao - estadoBalanca.p_tara, 'f', 3));
        }
        if (CheckBox2->isChecked() && !estadoBalanca.parametrizado)
            b_Liga->liga(true);
    }
    // Undoes the pause made while the count was changing; with a scale file this step leaves the
    // flag alone.
    if (!temArquivoBalanca())
        estadoBalanca.pesagemAtiva = true;
}

void TF_ImpressaoEtiquetas::AtualizaBotaoPreEtiqueta()
{
    // btnLerPreEtiquetaClick refuses to read while weighing is inactive, so the button follows the
    // same flag.
    if (btnLerPreEtiqueta->isVisibleTo(this))
        btnLerPreEtiqueta->setEnabled(estadoBalanca.pesagemAtiva);
    // Only locks. The field is freed again by the next presetPecas whose rule allows editing.
    if (pesagem.vUtilizaPrePesagem)
        AdrockSpinEdit1->setReadOnly(true);
}

void TF_ImpressaoEtiquetas::TimerEtiquetaLidaTimer()
{
    pnlEtiquetaExpedida->setVisible(false);
    TimerEtiquetaLida->stop();
}

// Stops weighing and drops what was already received, so an old weight is not taken up when
// weighing resumes.
void TF_ImpressaoEtiquetas::pausaPesagem()
{
    estadoBalanca.pesagemAtiva = false;
    LimpaBuffersBalanca();
}

// A login form that does not exist counts as having no scale file.
bool TF_ImpressaoEtiquetas::temArquivoBalanca() const
{
    return F_ImpressaoEtiquetasLogin && !F_ImpressaoEtiquetasLogin->arquivo_balanca.isEmpty();
}

// With automatic weighing on a parametrised scale fed by a scale file, the scale switch
// follows the product.
void TF_ImpressaoEtiquetas::ligaBalancaAutomatica(bool liga)
{
    // Switching off does not ask for CheckBox2, so the scale is released even if automatic
    // weighing was unchecked after it came on.
    if (!liga) {
        if (temArquivoBalanca() && estadoBalanca.parametrizado)
            b_Liga->liga(false);
        return;
    }
    if (CheckBox2->isChecked() && estadoBalanca.parametrizado && temArquivoBalanca()) {
        b_Liga->setEnabled(true);
        b_Liga->liga(true);
    }
}
