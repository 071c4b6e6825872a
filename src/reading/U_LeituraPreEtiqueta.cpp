#include "reading/U_LeituraPreEtiqueta.h"

#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "reading/CodigoPreEtiqueta.h"
#include "reading/ConsultasLeitura.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

void aviso(const QString &texto)
{
    ExibeMensagemPadrao(texto, 15, false);
}

const QString kCorDeBotao = QStringLiteral("background: palette(button);");

} // namespace

TF_LeituraPreEtiqueta::TF_LeituraPreEtiqueta(PreEtiquetaTela &tela, QWidget *parent)
    : EnterKeyDialog(
        MultiLineText::MovesOn, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_tela(tela)
{
    setObjectName(QStringLiteral("F_LeituraPreEtiqueta"));
    setWindowTitle(QStringLiteral("Leitura de Pré-Etiqueta"));
    edtEtiqueta = new QLineEdit(this);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    edtQtdePecas = new QLineEdit(this);
    edtQtdePecas->setObjectName(QStringLiteral("edtQtdePecas"));
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : { btnConfirmar, btnCancelar })
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Pré-Etiqueta"), edtEtiqueta);
    campos->addRow(QStringLiteral("Quantidade Peças"), edtQtdePecas);
    layout->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    setMinimumWidth(380);

    // Leaving a box checks what it holds once, while the dialog is up: Qt reports the box left
    // again when a message or the dialog's closing takes the focus from it, and the refusal
    // would show again.
    const auto aoSair = [this](QLineEdit *campo, void (TF_LeituraPreEtiqueta::*verifica)()) {
        auto verificado = std::make_shared<bool>(false);
        connect(campo, &QLineEdit::textChanged, this, [verificado] { *verificado = false; });
        connect(campo, &QLineEdit::editingFinished, this, [this, verifica, verificado] {
            if (*verificado || !isVisible())
                return;
            *verificado = true;
            ModuleGuard::run(this, [&] { (this->*verifica)(); });
        });
    };
    aoSair(edtEtiqueta, &TF_LeituraPreEtiqueta::edtEtiquetaExit);
    aoSair(edtQtdePecas, &TF_LeituraPreEtiqueta::edtQtdePecasExit);
    connect(btnConfirmar, &QPushButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { btnConfirmarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { btnCancelarClick(); }); });
}

TF_LeituraPreEtiqueta::~TF_LeituraPreEtiqueta()
{
    detachHandlers();
}

bool TF_LeituraPreEtiqueta::lePecasDaEtiqueta() const
{
    return m_tela.linhaDaPreEtiqueta().value(QStringLiteral("utiliza_pre_etq_quantidade")).toInt()
        == 1;
}

void TF_LeituraPreEtiqueta::showEvent(QShowEvent *event)
{
    EnterKeyDialog::showEvent(event);
    if (event->spontaneous())
        return;
    edtEtiqueta->setFocus();
    const bool comQuantidade
        = m_tela.linhaDaPreEtiqueta().value(QStringLiteral("utiliza_pre_etq_quantidade")).toInt()
        != 0;
    edtQtdePecas->setEnabled(comQuantidade);
    if (!m_prePesagem)
        edtQtdePecas->setStyleSheet(comQuantidade ? QString() : kCorDeBotao);
}

void TF_LeituraPreEtiqueta::habilitaCamposPrePesagem(bool trava)
{
    m_prePesagem = trava;
    edtQtdePecas->setReadOnly(trava);
    edtQtdePecas->setStyleSheet(trava ? kCorDeBotao : QString());
}

void TF_LeituraPreEtiqueta::edtEtiquetaExit()
{
    const QString texto = edtEtiqueta->text();
    if (texto.trimmed().isEmpty())
        return;
    const CodigoPreEtiqueta codigo = cortaPreEtiqueta(texto);
    FProduto = codigo.produto;
    FNumeroCaixa = codigo.numero;
    const QSqlRecord linha = m_tela.linhaDaPreEtiqueta();
    if (linha.value(QStringLiteral("pre_etiqueta_idalfanumerico")).toInt() == 1) {
        const QSqlRecord alfa
            = consultaPreEtiquetaAlfanumerica(Data_Base(), chaveAlfanumerica(FNumeroCaixa));
        if (!alfa.isEmpty()) {
            FProduto = alfa.value(QStringLiteral("codigo_produto")).toString();
            FNumeroCaixa = alfa.value(QStringLiteral("id_pre_etiqueta")).toString();
        }
    }
    if (FProduto.trimmed().isEmpty() || FNumeroCaixa.trimmed().isEmpty())
        return;
    // A pre-label refused cannot be confirmed afterwards through the pieces box.
    const auto recusa = [this](const QString &mensagem) {
        FNumeroCaixa.clear();
        vID_PreEtiqueta = 0;
        atualizaConfirmar();
        aviso(mensagem);
    };
    const QSqlRecord pre
        = consultaPreEtiqueta(Data_Base(), numeroOuZero(FNumeroCaixa), numeroOuZero(FProduto));
    if (pre.isEmpty()) {
        recusa(
            QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"));
        return;
    }
    if (m_tela.coletaAmostraLote() && pre.value(QStringLiteral("amostra")).toString() == u"S"
        && pre.value(QStringLiteral("data_coleta_amostra")).isNull()) {
        recusa(QStringLiteral("Operação não permitida! Essa etiqueta ainda não foi apontada no "
                              "Controle de Coleta de Amostra!"));
        return;
    }
    const bool prePesagem = pre.value(QStringLiteral("utiliza_pre_pesagem")).toInt() == 1;
    m_tela.usaPrePesagem(prePesagem);
    habilitaCamposPrePesagem(prePesagem);
    m_tela.entraProdutoDaPreEtiqueta(pre.value(QStringLiteral("codigo_produto")).toString());
    const double ordem = pre.value(QStringLiteral("id_tabela_pcp")).toDouble();
    if (ordem != 0 && ordem != m_tela.ordemDaPreEtiqueta().toDouble()) {
        recusa(QStringLiteral("Operação não permitida! Pré Etiqueta pertente a OP ")
            + pre.value(QStringLiteral("id_tabela_pcp")).toString());
        return;
    }
    vID_PreEtiqueta = pre.value(QStringLiteral("id_pre_etiqueta")).toDouble();
    // A box the operator cannot type into shows the pre-label's pieces.
    if (edtQtdePecas->isReadOnly() || !edtQtdePecas->isEnabled())
        edtQtdePecas->setText(pre.value(QStringLiteral("pecas")).toString());
    if (preEtiquetaComCaixa(Data_Base(), pre.value(QStringLiteral("id_pre_etiqueta")))) {
        recusa(
            QStringLiteral("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)"));
        return;
    }
    if (!lePecasDaEtiqueta()) {
        FQtdePecas = edtQtdePecas->text();
        btnConfirmarClick();
        return;
    }
    edtQtdePecas->setFocus();
    atualizaConfirmar();
}

void TF_LeituraPreEtiqueta::edtQtdePecasExit()
{
    const bool editavel = edtQtdePecas->isEnabled() && !edtQtdePecas->isReadOnly();
    const QString texto = edtQtdePecas->text().trimmed();
    if (editavel && (texto.isEmpty() || texto == u"0")) {
        aviso(QStringLiteral("A quantidade de peças não pode ser zero."));
        return;
    }
    FQtdePecas = edtQtdePecas->text();
    atualizaConfirmar();
    if (m_prePesagem)
        btnConfirmarClick();
}

void TF_LeituraPreEtiqueta::atualizaConfirmar()
{
    btnConfirmar->setEnabled(podeConfirmarPreEtiqueta(FNumeroCaixa, FProduto, FQtdePecas));
}

void TF_LeituraPreEtiqueta::btnConfirmarClick()
{
    if (FNumeroCaixa.trimmed().isEmpty()) {
        aviso(QStringLiteral("A leitura da Pré-Etiqueta não foi realizada."));
        return;
    }
    if (FQtdePecas.trimmed().isEmpty()) {
        aviso(QStringLiteral("A leitura da etiqueta de quantidade de peças não foi realizada."));
        return;
    }
    accept();
}

void TF_LeituraPreEtiqueta::btnCancelarClick()
{
    m_tela.preEtiquetaCancelada();
    reject();
}

bool TF_LeituraPreEtiqueta::previewKey(QWidget *target, QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btnCancelar->click();
        return true;
    }
    return EnterKeyDialog::previewKey(target, event);
}
