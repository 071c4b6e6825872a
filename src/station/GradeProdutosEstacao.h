#pragma once

#include "station/RegrasSaldo.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QListView;
class QStandardItemModel;

// What the products grid reads of the station window and asks of it.
class GradeProdutosTela
{
public:
    virtual ~GradeProdutosTela() = default;

    // The line works by production stages (pnlProcesso shows): only then is there a grid.
    virtual bool gradeAtiva() const = 0;
    virtual QString terminalDaGrade() const = 0;
    // The current order of the station's order list and the login's process (null or 0 when
    // there is none).
    virtual QVariant ordemDaGrade() const = 0;
    virtual QVariant processoDaGrade() const = 0;
    // A tile was clicked: the product entry of that code, when the product field is enabled.
    virtual void produtoDaGrade(const QString &codigoProduto) = 0;
};

struct ControlesGrade
{
    QComboBox *itens = nullptr; // cmbItens: 0 "Todos", 1 "Minha Estação"
    QComboBox *classificar = nullptr; // cmbClassificar: the sort order
    QListView *produtos = nullptr; // ctrlProdutos
};

// The products of the order in the current process, one tile each (description, code, boxes,
// a progress bar with its text), sorted and filtered by the operator's choice; the tile of the
// product that was current stays current through every refresh.
class GradeProdutosEstacao
{
public:
    // Item data of a tile besides its description (Qt::DisplayRole).
    enum Papel {
        CodigoProduto = Qt::UserRole + 1,
        Caixas,
        Percentual,
        DescricaoPercentual,
    };

    GradeProdutosEstacao(GradeProdutosTela &tela, ControlesGrade controles);
    ~GradeProdutosEstacao();

    // At start-up: the filter is "Minha Estação" when the station is linked to any product,
    // then the grid is filled.
    void prepara();
    void atualizarGridProdutosProcessos(const QString &terminal, TOrdemProdutosProcesso ordem,
        int filtro, const QVariant &idProcesso, const QVariant &idTabelaPcp);
    // Filled again with the window's current order, process, filter and sort.
    void atualiza();
    // The grid shows `linhas` tiles at its height.
    void ajustaLinhas(int linhas);

    // The tiles, for the window's tests.
    const QStandardItemModel &modelo() const { return *m_modelo; }

private:
    void tileClicado(const QModelIndex &indice);

    GradeProdutosTela &m_tela;
    ControlesGrade m_c;
    QStandardItemModel *m_modelo = nullptr; // owned by the list view
    class DesenhoTile *m_desenho = nullptr; // owned by the list view
};
