#include "station/GradeProdutosEstacao.h"

#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "station/ConsultasSaldo.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyleOptionProgressBar>
#include <QStyledItemDelegate>

#include <algorithm>

// A tile: the description on top, the code and the boxes below it, the progress bar with its
// text across the bottom.
class DesenhoTile : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int altura = 72;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return { option.rect.width(), altura };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &indice) const override
    {
        painter->save();
        const QRect r = option.rect.adjusted(2, 2, -2, -2);
        const bool atual = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(atual ? option.palette.highlight() : option.palette.base());
        painter->drawRoundedRect(r, 4, 4);
        painter->setPen(atual ? option.palette.color(QPalette::HighlightedText)
                              : option.palette.color(QPalette::Text));

        const int linha = std::max(14, r.height() / 3);
        QFont negrito = option.font;
        negrito.setBold(true);
        painter->setFont(negrito);
        const QRect topo(r.left() + 6, r.top() + 2, r.width() - 12, linha);
        painter->drawText(topo, Qt::AlignLeft | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(
                indice.data(Qt::DisplayRole).toString(), Qt::ElideRight, topo.width()));
        painter->setFont(option.font);
        const QRect meio(r.left() + 6, topo.bottom(), r.width() - 12, linha);
        painter->drawText(meio, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Cód. ") + indice.data(GradeProdutosEstacao::CodigoProduto).toString());
        painter->drawText(meio, Qt::AlignRight | Qt::AlignVCenter,
            indice.data(GradeProdutosEstacao::Caixas).toString() + QStringLiteral(" CX"));

        QStyleOptionProgressBar barra;
        barra.rect = QRect(r.left() + 6, meio.bottom() + 1, r.width() - 12,
            std::max(12, r.bottom() - meio.bottom() - 3));
        barra.minimum = 0;
        barra.maximum = 100;
        barra.progress = std::clamp(
            static_cast<int>(indice.data(GradeProdutosEstacao::Percentual).toDouble()), 0, 100);
        barra.textVisible = true;
        barra.textAlignment = Qt::AlignCenter;
        barra.text = indice.data(GradeProdutosEstacao::DescricaoPercentual).toString();
        barra.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        barra.palette = option.palette;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &barra, painter);
        painter->restore();
    }
};

GradeProdutosEstacao::GradeProdutosEstacao(GradeProdutosTela &tela, ControlesGrade controles)
    : m_tela(tela)
    , m_c(controles)
    , m_modelo(new QStandardItemModel(m_c.produtos))
    , m_desenho(new DesenhoTile(m_c.produtos))
{
    m_modelo->setObjectName(QStringLiteral("Q_SaldoProducao"));
    m_c.produtos->setModel(m_modelo);
    m_c.produtos->setItemDelegate(m_desenho);
    m_c.produtos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_c.produtos->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(m_c.produtos, &QListView::clicked, m_c.produtos,
        ModuleGuard::slot(m_c.produtos, [this](const QModelIndex &i) { tileClicado(i); }));
    for (QComboBox *combo : { m_c.itens, m_c.classificar })
        QObject::connect(combo, &QComboBox::activated, combo, ModuleGuard::slot(combo, [this] {
            if (m_tela.gradeAtiva())
                atualiza();
        }));
}

GradeProdutosEstacao::~GradeProdutosEstacao() = default;

void GradeProdutosEstacao::prepara()
{
    const bool ligada = estacaoTemProdutos(Data_Base(), m_tela.terminalDaGrade());
    m_c.itens->setCurrentIndex(ligada ? 1 : 0);
    atualiza();
}

void GradeProdutosEstacao::atualiza()
{
    atualizarGridProdutosProcessos(m_tela.terminalDaGrade(),
        ordemProdutosDoIndice(m_c.classificar->currentIndex()), m_c.itens->currentIndex(),
        m_tela.processoDaGrade(), m_tela.ordemDaGrade());
}

void GradeProdutosEstacao::atualizarGridProdutosProcessos(const QString &terminal,
    TOrdemProdutosProcesso ordem, int filtro, const QVariant &idProcesso,
    const QVariant &idTabelaPcp)
{
    const QModelIndex atual = m_c.produtos->currentIndex();
    const QString lembrado = atual.isValid() ? atual.data(CodigoProduto).toString() : QString();

    m_c.produtos->setUpdatesEnabled(false);
    const auto retoma = qScopeGuard([this] { m_c.produtos->setUpdatesEnabled(true); });
    m_modelo->clear();

    FiltroGradeProdutos f;
    f.nomeComputador = terminal;
    f.ordem = ordem;
    f.filtroMinhaEstacao = filtro == 1 ? 1 : 0;
    f.idProcesso = idProcesso.isNull() ? QVariant(0) : idProcesso;
    f.idTabelaPcp = idTabelaPcp.isNull() ? QVariant(0) : idTabelaPcp;
    QSqlQuery grade = consultaGradeProdutos(Data_Base(), f);
    while (grade.next()) {
        const double produzido = grade.value(QStringLiteral("peso_produzido")).toDouble();
        const double produzir = grade.value(QStringLiteral("peso_produzir")).toDouble();
        auto *tile = new QStandardItem(grade.value(QStringLiteral("descricao")).toString());
        const QString codigo = grade.value(QStringLiteral("codigo_produto")).toString();
        tile->setData(codigo, CodigoProduto);
        tile->setData(grade.value(QStringLiteral("caixas")).toInt(), Caixas);
        tile->setData(percentualProduzido(grade.value(QStringLiteral("situacao_item")).toString(),
                          produzido, produzir),
            Percentual);
        tile->setData(descricaoPercentual(produzido, produzir), DescricaoPercentual);
        m_modelo->appendRow(tile);
        if (!lembrado.isEmpty() && codigo == lembrado)
            m_c.produtos->setCurrentIndex(tile->index());
    }
}

void GradeProdutosEstacao::ajustaLinhas(int linhas)
{
    m_desenho->altura = std::max(48, m_c.produtos->viewport()->height() / std::max(1, linhas));
    m_c.produtos->doItemsLayout();
}

void GradeProdutosEstacao::tileClicado(const QModelIndex &indice)
{
    if (indice.isValid())
        m_tela.produtoDaGrade(indice.data(CodigoProduto).toString());
}
