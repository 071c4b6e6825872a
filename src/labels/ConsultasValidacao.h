#pragma once

#include "labels/SessaoEtiqueta.h"
#include "labels/U_RastreioOrigem.h"
#include "labels/ValidacaoCaixa.h"

#include <QString>
#include <QVariant>

#include <optional>

// The statements of the box validation, on the label job's connection. Product codes are
// compared as text, as the station compares them.

// The pieces the order item may still give for the product, counting every box and every
// deboning weighing of its order; 0 when the item does not exist.
double pecasRestantes(
    SessaoEtiqueta &sessao, const QVariant &idItemTabelaPcp, const QString &codigoProduto);

struct SituacaoItem
{
    QString situacao;
    double quantidadeProduzida = 0;
};

// The state of the order item when it is an item of the product.
std::optional<SituacaoItem> situacaoItem(
    SessaoEtiqueta &sessao, const QVariant &idItemTabelaPcp, const QString &codigoProduto);

// The generic order item and its boxes of the product; nothing before its first box.
std::optional<ProducaoItemGenerico> producaoItemGenerico(SessaoEtiqueta &sessao,
    const QVariant &idTabelaPcp, const QVariant &idItemTabelaPcp, const QString &codigoProduto);
void concluiItem(SessaoEtiqueta &sessao, const QVariant &idItemTabelaPcp, double sequencialProduto);

// The days ahead of today a production date may be, from the materials parameters of the
// company of the product's store; nothing when the product has no such store.
std::optional<int> diasFuturosEstoque(SessaoEtiqueta &sessao, const QString &codigoProduto);

// "Iniciada" while production control has the order running.
QString situacaoOrdem(SessaoEtiqueta &sessao, const QVariant &idTabelaPcp);

// Whether the product's group belongs to a yield family with raw materials that are products.
bool temParametroRendimento(SessaoEtiqueta &sessao, double sequencialProduto);

// Fills the record with the balance of the traced received item; leaves it at zero when the
// item is ignored or has no box.
void BuscaSaldoRastreio(
    SessaoEtiqueta &sessao, TRastreioOrigem &rastreio, const QVariant &idRastreioOrigem);
