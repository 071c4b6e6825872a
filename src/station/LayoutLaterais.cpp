// The side areas: the order's products on the left (lines with production stages), the last
// boxes, their slaughter lots and the open pallet on the right.

#include "station/BotaoTrabalho.h"
#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {

QTableView *grade(QWidget *parent, const char *name)
{
    auto *view = cria<QTableView>(parent, name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(30);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

} // namespace

QWidget *TF_ImpressaoEtiquetas::montaPainelProdutos()
{
    pnlProdutosProcessos = painel(this, "pnlProdutosProcessos");
    pnlProdutosProcessos->setFixedWidth(240);
    auto *coluna = new QVBoxLayout(pnlProdutosProcessos);
    coluna->setContentsMargins(6, 6, 6, 6);
    coluna->addWidget(
        rotulo(pnlProdutosProcessos, QString::fromUtf8("Produtos da Ordem"), kFonteTitulo, true));

    cmbItens = cria<QComboBox>(pnlProdutosProcessos, "cmbItens");
    cmbItens->addItems({ QStringLiteral("Todos"), QString::fromUtf8("Minha Estação") });
    cmbClassificar = cria<QComboBox>(pnlProdutosProcessos, "cmbClassificar");
    cmbClassificar->addItems({ QString::fromUtf8("Descrição"), QString::fromUtf8("Código Produto"),
        QString::fromUtf8("Mais Produzido") });
    for (QComboBox *combo : { cmbItens, cmbClassificar }) {
        combo->setMinimumHeight(kAlturaCampo);
        coluna->addWidget(combo);
    }
    ctrlProdutos = cria<QListView>(pnlProdutosProcessos, "ctrlProdutos");
    ctrlProdutos->setFocusPolicy(Qt::NoFocus);
    ctrlProdutos->setUniformItemSizes(true);
    coluna->addWidget(ctrlProdutos, 1);
    return pnlProdutosProcessos;
}

QWidget *TF_ImpressaoEtiquetas::montaPainelResumo()
{
    PnlResumo = painel(this, "PnlResumo");
    PnlResumo->setFixedWidth(300);
    auto *coluna = new QVBoxLayout(PnlResumo);
    coluna->setContentsMargins(6, 6, 6, 6);
    coluna->addWidget(
        rotulo(PnlResumo, QString::fromUtf8("Últimas Etiquetas"), kFonteTitulo, true));

    DBCtrlGrid1 = grade(PnlResumo, "DBCtrlGrid1");
    // The box summary: filled from its query, a box just issued put first until the job's
    // refresh.
    Q_Resumo = cria<QStandardItemModel>(this, "Q_Resumo", 0, 4);
    Q_Resumo->setHorizontalHeaderLabels({ QStringLiteral("Etiqueta"), QStringLiteral("Produto"),
        QStringLiteral("Peso"), QStringLiteral("Hora") });
    DBCtrlGrid1->setModel(Q_Resumo);
    coluna->addWidget(DBCtrlGrid1, 1);
    B_PreviaEtiqueta = cria<BotaoTrabalho>(
        PnlResumo, "B_PreviaEtiqueta", QString::fromUtf8("Prévia da Etiqueta"));
    botaoDeTrabalho(B_PreviaEtiqueta, QString::fromUtf8("A etiqueta escolhida, desenhada"));
    // Only while the grid lists a label.
    B_PreviaEtiqueta->setEnabled(false);
    const auto habilitaPrevia = [this] { B_PreviaEtiqueta->setEnabled(Q_Resumo->rowCount() > 0); };
    connect(Q_Resumo, &QStandardItemModel::rowsInserted, B_PreviaEtiqueta, habilitaPrevia);
    connect(Q_Resumo, &QStandardItemModel::rowsRemoved, B_PreviaEtiqueta, habilitaPrevia);
    connect(Q_Resumo, &QStandardItemModel::modelReset, B_PreviaEtiqueta, habilitaPrevia);
    coluna->addWidget(B_PreviaEtiqueta);

    pnlResumoLote = painel(PnlResumo, "pnlResumoLote");
    auto *lotes = new QVBoxLayout(pnlResumoLote);
    lotes->setContentsMargins(4, 4, 4, 4);
    grdResumoLote = grade(pnlResumoLote, "grdResumoLote");
    auto *colunasLote = cria<QStandardItemModel>(grdResumoLote, "DS_ResumoLoteVazio", 0, 2);
    colunasLote->setHorizontalHeaderLabels(
        { QStringLiteral("Lote Abate"), QStringLiteral("Quantidade") });
    grdResumoLote->setModel(colunasLote);
    grdResumoLote->setMaximumHeight(160);
    lotes->addWidget(grdResumoLote);
    pnlResumoLote->setVisible(false);
    coluna->addWidget(pnlResumoLote);

    PnlPallet = painel(PnlResumo, "PnlPallet");
    auto *pallet = new QGridLayout(PnlPallet);
    pallet->setContentsMargins(6, 6, 6, 6);
    const auto valor = [this](const char *name) {
        auto *label = cria<QLabel>(PnlPallet, name);
        fonte(label, kFonteTitulo, true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    lb_Pallet = valor("lb_Pallet");
    lb_Programado = valor("lb_Programado");
    lb_Produzido = valor("lb_Produzido");
    lb_Saldo = valor("lb_Saldo");
    lb_UndProgramado = cria<QLabel>(PnlPallet, "lb_UndProgramado");
    lb_UndProduzido = cria<QLabel>(PnlPallet, "lb_UndProduzido");
    lb_UndSaldo = cria<QLabel>(PnlPallet, "lb_UndSaldo");
    pallet->addWidget(rotulo(PnlPallet, QStringLiteral("Pallet")), 0, 0);
    pallet->addWidget(lb_Pallet, 0, 1);
    pallet->addWidget(rotulo(PnlPallet, QStringLiteral("Programado")), 1, 0);
    pallet->addWidget(lb_Programado, 1, 1);
    pallet->addWidget(lb_UndProgramado, 1, 2);
    pallet->addWidget(rotulo(PnlPallet, QStringLiteral("Produzido")), 2, 0);
    pallet->addWidget(lb_Produzido, 2, 1);
    pallet->addWidget(lb_UndProduzido, 2, 2);
    pallet->addWidget(rotulo(PnlPallet, QStringLiteral("Saldo")), 3, 0);
    pallet->addWidget(lb_Saldo, 3, 1);
    pallet->addWidget(lb_UndSaldo, 3, 2);
    b_pallet = cria<BotaoTrabalho>(PnlPallet, "b_pallet", QStringLiteral("<F4>Encerrar"));
    b_reabrirpallet
        = cria<BotaoTrabalho>(PnlPallet, "b_reabrirpallet", QStringLiteral("<F6> Reabrir "));
    botaoDeTrabalho(b_pallet, QStringLiteral("Encerrar o pallet"));
    botaoDeTrabalho(b_reabrirpallet, QStringLiteral("Reabrir o pallet anterior"));
    pallet->addWidget(b_pallet, 4, 0, 1, 3);
    pallet->addWidget(b_reabrirpallet, 5, 0, 1, 3);
    // Shown while the order item closes its boxes into pallets.
    PnlPallet->setVisible(false);
    coluna->addWidget(PnlPallet);
    return PnlResumo;
}
