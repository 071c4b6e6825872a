// The two toolbars: window actions on top, the operator's work buttons along the bottom.

#include "station/BotaoTrabalho.h"
#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace EstiloEstacao;

void TF_ImpressaoEtiquetas::montaBarraSuperior()
{
    ToolBar1->setStyleSheet(QStringLiteral("QToolButton { padding: 8px 16px; }"));
    fonte(ToolBar1, kFonteBase, true);

    // The station's own buttons sit in one group inside the toolbar, so that each can be
    // shown and hidden like any other control (a toolbar keeps its direct items visible).
    auto *grupo = cria<QWidget>(ToolBar1, "pnlBarraSuperior");
    auto *linha = new QHBoxLayout(grupo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    const auto botao = [&](const char *name, const QString &caption, const QString &hint) {
        auto *b = cria<QToolButton>(grupo, name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(b);
        return b;
    };
    B_SaldoProducao = botao("B_SaldoProducao", QString::fromUtf8("Saldo &Produção"),
        QString::fromUtf8("Saldo da Produção"));
    btnEtqPallet = botao("btnEtqPallet", QStringLiteral("Etq. Pallet"),
        QStringLiteral("Segunda via etiqueta pallet"));
    btnCarregarGRF
        = botao("btnCarregarGRF", QStringLiteral("&Carregar GRF"), QStringLiteral("Carregar GRF"));
    btnLerPreEtiqueta = botao("btnLerPreEtiqueta", QString::fromUtf8("<F9> &Ler Pré-Etiqueta"),
        QString::fromUtf8("Ler Pré-Etiqueta"));
    linha->addStretch(1);
    ToolBar1->addWidget(grupo);

    B_SaldoProducao->setEnabled(false);
    btnEtqPallet->setVisible(false);
    btnCarregarGRF->setVisible(false);
    btnLerPreEtiqueta->setEnabled(false);
}

QWidget *TF_ImpressaoEtiquetas::montaBarraInferior()
{
    pnlBotoes = painel(this, "pnlBotoes");
    auto *linha = new QHBoxLayout(pnlBotoes);
    linha->setContentsMargins(4, 4, 4, 4);
    linha->setSpacing(4);

    const auto botao = [&](const char *name, const QString &caption, const QString &hint) {
        auto *b = cria<BotaoTrabalho>(pnlBotoes, name, caption);
        botaoDeTrabalho(b, hint);
        fonte(b, kFonteBase + 1, true);
        linha->addWidget(b, 1);
        return b;
    };
    B_Producao = botao(
        "B_Producao", QString::fromUtf8("<F1> Pr&odução"), QString::fromUtf8("Iniciar a Produção"));
    btnProduto
        = botao("btnProduto", QStringLiteral("<F2> Produto"), QStringLiteral("Escolher o produto"));
    B_UltimaEtiqueta = botao("B_UltimaEtiqueta", QString::fromUtf8("<F8> Última Etq"),
        QString::fromUtf8("Imprimir de novo a última etiqueta"));
    B_SegundaVia = botao("B_SegundaVia", QString::fromUtf8("<F10>2ª &Via"),
        QString::fromUtf8("Segunda via de etiqueta"));
    B_Estorno = botao(
        "B_Estorno", QStringLiteral("<F11>&Estorno"), QStringLiteral("Estornar uma etiqueta"));
    b_EstornaUltimaEtiqueta
        = botao("b_EstornaUltimaEtiqueta", QString::fromUtf8("<Alt+F11>&Est. Última"),
            QString::fromUtf8("Estornar a última etiqueta"));
    B_Tara = botao(
        "B_Tara", QStringLiteral("<Alt+F6>Tara"), QStringLiteral("Alterar Tara Recipiente"));
    B_Lote = botao("B_Lote", QStringLiteral("<Alt+F9>&Lote"), QStringLiteral("Alterar o Lote"));
    B_Reprocessamento = botao("B_Reprocessamento", QStringLiteral("<F7>Repro&cessar"), QString());

    pnlParar = cria<QFrame>(pnlBotoes, "pnlParar");
    auto *parar = new QHBoxLayout(pnlParar);
    parar->setContentsMargins(0, 0, 0, 0);
    b_parar = cria<BotaoTrabalho>(pnlParar, "b_parar", QStringLiteral("<F12> Parar"));
    botaoDeTrabalho(b_parar, QString::fromUtf8("Registrar uma parada da produção"));
    QPalette vermelho = b_parar->palette();
    vermelho.setColor(QPalette::Active, QPalette::ButtonText, QColor(0xa0, 0, 0));
    vermelho.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0xa0, 0, 0));
    b_parar->setPalette(vermelho);
    parar->addWidget(b_parar);
    linha->addWidget(pnlParar, 1);

    // Nothing shows or enables reprocessing at this station: it only produces.
    B_Reprocessamento->setVisible(false);
    B_Reprocessamento->setEnabled(false);
    // Until a product is being entered.
    B_Tara->setEnabled(false);
    B_Lote->setEnabled(false);
    B_Estorno->setEnabled(false);
    b_EstornaUltimaEtiqueta->setEnabled(false);
    return pnlBotoes;
}
