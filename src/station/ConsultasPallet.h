#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The statements of the station's pallets. Opening, concluding and reopening go through server
// functions that lock what they change, so stations on the same item never both do them.

// Which pallets of an item a station sees: the item's, or the terminal's own when the item keeps
// a pallet per station.
struct FiltroPallet
{
    QVariant idItemTabelaPcp;
    bool palletDistinto = false;
    QString nomeTerminal;
};

// Q_BuscaPallet: the item's open pallet (id_pallet, situacao, quantidade_programada,
// unidade_produzida_pallet, quantidade_produzida, saldo); empty when none is open.
QSqlRecord consultaPalletAberto(const QSqlDatabase &db, const FiltroPallet &filtro);
// Q_BuscaPalletAnterior: the item's latest pallet below `idPallet` that was not discarded
// (id_pallet, situacao, quantidade_produzida in boxes or kilograms); empty when none.
QSqlRecord consultaPalletAnterior(
    const QSqlDatabase &db, const FiltroPallet &filtro, const QVariant &idPallet, bool emCaixas);
// CriaPallet: the item's open pallet, opened when there is none; its id.
double abrePallet(const QSqlDatabase &db, const FiltroPallet &filtro, const QString &codigoProduto,
    const QVariant &codigoAlmoxarifado, const QVariant &desmontarAutomatico);
// ConcluirPallet: true when this call concluded the pallet (allocated when `enderecar`), its
// label then due from the terminal; false when it was no longer open.
bool concluiPallet(const QSqlDatabase &db, const QVariant &idPallet, bool enderecar,
    const QVariant &idEndereco, const QString &nomeTerminal);
// The previous pallet open again in place of the current empty one, discarded; false when
// another station changed either first.
bool reabrePallet(const QSqlDatabase &db, const QVariant &idAtual, const QVariant &idAnterior);

// A concluded pallet whose label the terminal has not seen delivered, with its item's layout.
struct EtiquetaPalletPendente
{
    double idPallet = 0;
    QVariant layoutDoItem; // null: the company's homogeneous-pallet layout
};
QList<EtiquetaPalletPendente> etiquetasPalletPendentes(
    const QSqlDatabase &db, const QString &nomeTerminal);
