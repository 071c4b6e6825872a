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
    // The station's terminal: a user who may reverse only the last label reverses its last box.
    QString nomeTerminal;
};

// Frees the box's shelf position, process records, automatic production row and internal
// labels and has the server reverse the box (its mark, reason, user and time, and the
// counter-entries of its stock), all in one statement: when any step fails nothing is
// changed. The server refuses a box already reversed or shipped (also when another station
// reversed it a moment before) and an unknown reason; its error propagates.
void estornaCaixa(const QSqlDatabase &db, const Estorno &estorno);

// The user's employee record allows second copies (PERMITE_IMPRESSAO_2_VIA) or reprints
// (PERMITE_REIMPRESSAO_ETIQUETAS); no record allows nothing.
bool permiteSegundaVia(const QSqlDatabase &db, const QString &usuario);
bool permiteReimpressao(const QSqlDatabase &db, const QString &usuario);

// One copy of the box released for `usuario`'s label job, on the connection of the user who
// confirmed it with a password: a second copy, or with `reimpressao` the last label's reprint.
// The server refuses it when that user's employee record does not allow it.
void liberaCopia(const QSqlDatabase &autorizador, const QVariant &idLoteEntrada,
    const QString &usuario, bool reimpressao);

// The second copies made of a box so far, those whose print failed included.
int quantidadeSegundasVias(const QSqlDatabase &db, const QVariant &idLoteEntrada);

// Q_UltimaEtiqueta: the newest production box labelled at the terminal for the order (any
// order of the origin when the order is 0) in the company: id_lote_entrada, ultima_etiqueta
// (the box number, "0" when none), id_item_tabela_pcp, id_tabela_pcp, data_etiqueta. A
// reversed box is not offered. Empty when there is none.
struct FiltroUltimaEtiqueta
{
    QVariant codigoEmpresa;
    QVariant idTabelaPcp;
    QString origem;
    QString nomeTerminal;
};
QSqlRecord consultaUltimaEtiqueta(const QSqlDatabase &db, const FiltroUltimaEtiqueta &filtro);
