#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The statements of the label corrections: the box by its number, its pallet, and the
// reversal itself.

// Q_Produto: the box with its layout, origin, product and marks (id_lote_entrada,
// id_lote_anterior, id_tabela_pcp, id_item_tabela_pcp, id_item_pedido_lote, id_pallet,
// segunda_via, estorno, reprocessamento, id_idioma, expedido, id_layout_exp,
// id_layout_exp_secundario, origem, codigo_produto, qtde_min_pecas, qtde_max_pecas,
// utiliza_pre_pesagem, ativo, possui_pre_etiqueta). Empty when no box has that number.
QSqlRecord consultaCaixaCorrecao(const QSqlDatabase &db, const QString &numeroCaixa);

// The pallet of a box: situacao, id_pallet and qtde (the boxes on it); empty without one.
QSqlRecord consultaPalletDaCaixa(const QSqlDatabase &db, const QString &numeroCaixa);

// What a reversal frees and how the box is taken back.
struct Estorno
{
    QVariant idLoteEntrada;
    QVariant idMotivoEstorno;
    // The box came from automatic production: its pre-label row is freed too, with this text.
    bool producaoAutomatica = false;
    QString mensagemAutomatica;
};

// Frees the box's shelf position, process records, automatic production row and internal
// labels and has the server reverse the box (its mark, reason, user and time, and the
// counter-entries of its stock), all in one statement: when any step fails nothing is
// changed. The server refuses a box already reversed or shipped (also when another station
// reversed it a moment before) and an unknown reason; its error propagates.
void estornaCaixa(const QSqlDatabase &db, const Estorno &estorno);
