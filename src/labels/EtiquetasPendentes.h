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
    // What the job that printed it said when it was done with it (null: it died first).
    QVariant enviada;
    QString situacao;

    // Some byte of its labels may have reached the printer, so a label of it may exist.
    bool podeTerSaido() const { return enviada.isNull() || enviada.toInt() != 0; }
};

// The terminal's pending labels, oldest first.
QList<EtiquetaPendente> etiquetasPendentes(const QSqlDatabase &db, const QString &nomeTerminal);

// Removes a box whose label was never delivered, in one transaction with the release of its
// shelf position: the box goes with its reason recorded, or stays whole. The reason keeps its
// first 4000 characters (what the record holds). A box whose label may have come out goes only
// with confirmadoSemEtiqueta: the caller has it from the operator that no label of it exists.
void cancelaCaixaSemEtiqueta(SessaoEtiqueta &sessao, const QVariant &idLoteEntrada,
    const QString &motivo, bool liberaPrateleira, bool confirmadoSemEtiqueta = false);

// The box's label was delivered: its pending mark goes.
void registraEtiquetaEntregue(SessaoEtiqueta &sessao, const QVariant &idLoteEntrada);
// The job is done with a box of its own whose label was not delivered: the mark keeps whether
// any byte of its labels left and what happened, and the box is listed at its station.
void registraEtiquetaNaoEntregue(
    SessaoEtiqueta &sessao, const QVariant &idLoteEntrada, bool enviada, const QString &situacao);

// The reason of a box the operator cancelled from the pending list; with confirmadoPor, the user
// who stated that no label of it exists.
QString motivoCancelamentoPendente(
    const QString &textoOperador, const QString &confirmadoPor = QString());
