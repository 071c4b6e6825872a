#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The small rules of the product entry: the working day, the weight limits, the pieces preset
// and its range, the size of the description.

// Working date: the server's day, the day before while the server time (HH:mm) compares lower
// than the day-start hour (HH:mm text; empty = no day-start hour).
QDate dataDeTrabalho(const QDateTime &agoraServidor, const QString &horaInicioDia);

// Weight limits of a product's box: the item's limits when positive, else the product's gross
// weight × 1.7 / × 0.7; a tendal (origin T) product always gross × 1.9 / × 0.9.
struct LimitesPeso
{
    double maximo = 0;
    double minimo = 0;
};

LimitesPeso limitesPeso(
    bool tendal, double pesoBruto, double limiteMinimoItem, double limiteMaximoItem);

// What decides the pieces preset when a product is loaded.
struct EntradaPecas
{
    bool tendal = false;
    bool exigeEtiquetaInterna = false;
    std::optional<int> pecasPorcionado; // set for a portioned bar code
    bool loteAbateComPainel = false; // LOTE_ABATE_ETIQUETA = 1 and the slaughter-lot panel visible
    bool informarQuantidadePecas = false; // line's INFORMAR_QTDE_PECAS
    int quantidadeEmbalagem = 0;
    int minimo = 0; // qtd_minima_pecas
    int maximo = 0; // qtd_maxima_pecas
};

struct PecasIniciais
{
    int pecas = 0;
    bool somenteLeitura = true;
};

// In this order: internal labels required → 1; portioned bar code → its pieces; slaughter lot
// printed with its panel visible → 0; line does not ask for pieces → 1; all read-only. Otherwise
// editable: the packaging quantity, or the common value when both limits are positive and equal.
// A tendal product: 1, read-only, on a line that does not ask for pieces; else 1 with internal
// labels or the packaging quantity, editable.
PecasIniciais pecasIniciais(const EntradaPecas &e);

// A pieces count is accepted when 0 or within [minimo, maximo] inclusive.
bool pecasNoIntervalo(int pecas, int minimo, int maximo);

// Font size of the product description: 24 up to 30 characters, 21 up to 40, 18 above.
int tamanhoFonteDescricao(const QString &descricao);
