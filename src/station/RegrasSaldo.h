#pragma once

#include <QString>
#include <QStringList>

// The production balance rules of the station that need neither window nor database: what an
// order still has to produce, how far each product of a process has come, when an item is
// concluded, and the limits of a run of multiple labels.

// The sort orders of the products grid, in the order of cmbClassificar's items; each names the
// tagged sort section of the grid's statement.
enum class TOrdemProdutosProcesso { DESCRICAO, CODIGO_PRODUTO, MAIS_PRODUZIDO };

// cmbClassificar's index as a sort order (an index out of range sorts by description).
TOrdemProdutosProcesso ordemProdutosDoIndice(int indice);
QString nomeOrdemProdutos(TOrdemProdutosProcesso ordem);
// The grid's statement with only the chosen sort section switched on.
QString comOrdemProdutos(const QString &sql, TOrdemProdutosProcesso ordem);

// The balance window's three figures: boxes of unit items and kilograms of weight items are
// added up as the order's produced quantity.
struct SaldoProducao
{
    double quantidadeProduzir = 0;
    double quantidadeProduzida = 0;
    double faltaProduzir = 0;
};
SaldoProducao saldoProducao(
    double quantidadeProduzir, double produzidaUnidades, double produzidaPeso);
// The figures' display format "###,###,###,##0.000".
QString formataSaldo(double quantidade);

// A tile's progress: 100 for a concluded item whatever it produced, else the produced weight
// over the weight to produce in percent, two decimals (nothing to produce counts as 1 kg).
double percentualProduzido(const QString &situacaoItem, double pesoProduzido, double pesoProduzir);
// The text over a tile's progress bar: "produced / to produce KG", one decimal, grouped.
QString descricaoPercentual(double pesoProduzido, double pesoProduzir);

// An item is concluded once what it produced is not below what it was to produce (an item to
// produce 0 is concluded by its first box).
bool itemAtingiuQuantidade(double quantidadeProduzir, double quantidadeProduzida);

// A run of multiple labels asks for more than the company allows (a maximum of 0 allows any).
bool excedeMaximoEtiquetas(double quantidade, double maximo);
