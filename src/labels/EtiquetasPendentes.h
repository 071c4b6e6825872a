#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct SessaoEtiqueta;

// A box whose label was never confirmed as delivered and whose job is gone.
struct EtiquetaPendente
{
    QVariant idLoteEntrada;
    QString numeroCaixa;
    QString codigoProduto;
    QString descricao;
    double peso = 0;
    int quantidade = 0;
    QDateTime dataRegistro;
};

// The terminal's pending labels, oldest first.
QList<EtiquetaPendente> etiquetasPendentes(const QSqlDatabase &db, const QString &nomeTerminal);

// Removes a box whose label was never delivered, in one transaction with the release of its
// shelf position: the box goes with its reason recorded, or stays whole. The reason keeps its
// first 4000 characters (what the record holds).
void cancelaCaixaSemEtiqueta(SessaoEtiqueta &sessao, const QVariant &idLoteEntrada,
    const QString &motivo, bool liberaPrateleira);

// The reason of a box the operator cancelled from the pending list.
QString motivoCancelamentoPendente(const QString &textoOperador);
