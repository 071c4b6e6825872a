// Which work buttons and fields the operator may use: waiting for an order, or entering and
// weighing a product; and the reversal rights.

#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/DireitosEstorno.h"
#include "station/EstiloEstacao.h"
#include "station/OrigemLinha.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace EstiloEstacao;

void TF_ImpressaoEtiquetas::Habilita_Desabilita_Botoes(bool situacao)
{
    AdrockDateTimeEdit1->setEnabled(Checkbox_Data->isChecked());
    B_Lote->setEnabled(situacao);
    B_UltimaEtiqueta->setEnabled(situacao);
    SpeedButton1->setEnabled(situacao);
    pesagem.AbortaProcesso = !situacao;

    if (situacao) {
        Edit2->setEnabled(true);
        ProdutoIdentificadoPorCodigoBarras();
        if (Edit2->isReadOnly())
            corDeBotao(Edit2);
        else
            corBranca(Edit2);
        const bool informaPecas
            = linhaAtual().value(QStringLiteral("informar_qtde_pecas")).toInt() == 1
            && !pesagem.vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setEnabled(informaPecas);
        if (informaPecas)
            corBranca(AdrockSpinEdit1);
        else
            corDeBotao(AdrockSpinEdit1);
        BitBtn3->setEnabled(true);
        AplicaDireitosEstorno();
        return;
    }

    // The pieces go first: the focus leaving the product must not land on them.
    AdrockSpinEdit1->setValue(0);
    AdrockSpinEdit1->setEnabled(false);
    corDeBotao(AdrockSpinEdit1);
    Edit2->clear();
    Edit2->setEnabled(false);
    corDeBotao(Edit2);
    Label5->clear();
    if (!pesagem.replicar && !origemConfirmaSemPesagem(origemLogin())) {
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
    }
    B_Estorno->setEnabled(false);
    b_EstornaUltimaEtiqueta->setEnabled(false);
    B_Producao->setEnabled(true);
    edtEtiqueta->setEnabled(true);
    corDeJanela(edtEtiqueta);
}

void TF_ImpressaoEtiquetas::AplicaDireitosEstorno()
{
    const QVariant tipo = F_ImpressaoEtiquetasLogin
        ? F_ImpressaoEtiquetasLogin->Q_DireitosUsuarioEstorno.value(
            QStringLiteral("tipo_permissao_estorno"))
        : QVariant();
    const DireitosEstorno direitos = direitosEstorno(tipo);
    B_Estorno->setEnabled(direitos.estorno);
    b_EstornaUltimaEtiqueta->setEnabled(direitos.estornoUltima);
}

bool TF_ImpressaoEtiquetas::ProdutoIdentificadoPorCodigoBarras()
{
    const QSqlRecord linha = linhaAtual();
    const bool porCodigoBarras
        = linha.value(QStringLiteral("localiza_op_said_prod_codbarra")).toInt() == 0
        && linha.value(QStringLiteral("identifica_produto_produzir")).toString() == u"B";
    if (porCodigoBarras) {
        const QString leitor = F_ImpressaoEtiquetasLogin
            ? F_ImpressaoEtiquetasLogin->parametroPeriferico.TipoLeitor
            : QString();
        // A serial reader delivers the code itself; a keyboard-wedge reader types it into the
        // field.
        Edit2->setReadOnly(leitor == u"S" || pesagem.vUtilizaPrePesagem);
    } else if (!pesagem.vUtilizaPrePesagem) {
        Edit2->setReadOnly(false);
    }
    return porCodigoBarras;
}
