// Typing the box's slaughter lots: the two fields edit the current row of the lot list, the
// grid shows the list, and Up / Down move between rows the way a data-aware grid does.

#include "station/U_ImpressaoEtiquetas.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

void TF_ImpressaoEtiquetas::EditaLoteAbate()
{
    Q_LoteAbate.edita();
    Q_LoteAbate.buffer.sequencia = dbeNumeroLote->text();
    Q_LoteAbate.buffer.quantidadePeca = dbeQuantidadePecas->text();
    MostraLoteAbate();
}

void TF_ImpressaoEtiquetas::MoveLoteAbate(int key)
{
    if (Q_LoteAbate.estado() != ListaLoteAbate::Estado::Navegando) {
        // A row without pieces is not kept.
        if (!dbeQuantidadePecas->text().trimmed().isEmpty())
            Q_LoteAbate.grava();
        else
            Q_LoteAbate.cancela();
    }
    if (key == Qt::Key_Up) {
        if (!Q_LoteAbate.primeira())
            Q_LoteAbate.anterior();
    } else if (Q_LoteAbate.ultima()) {
        Q_LoteAbate.acrescenta();
        dbeNumeroLote->setFocus();
    } else {
        Q_LoteAbate.proxima();
    }
    MostraLoteAbate();
}

void TF_ImpressaoEtiquetas::MostraLoteAbate()
{
    const QList<LoteAbateLinha> &linhas = Q_LoteAbate.linhas();
    Q_LoteAbateGrade->setRowCount(static_cast<int>(linhas.size()));
    for (int row = 0; row < linhas.size(); ++row) {
        const LoteAbateLinha &linha
            = row == Q_LoteAbate.atual() ? Q_LoteAbate.buffer : linhas.at(row);
        Q_LoteAbateGrade->setItem(row, 0, new QStandardItem(linha.sequencia));
        Q_LoteAbateGrade->setItem(row, 1, new QStandardItem(linha.quantidadePeca));
    }
    if (Q_LoteAbate.atual() >= 0)
        DBCtrlGrid3->selectRow(Q_LoteAbate.atual());

    // The fields show the current row; writing them back is not an edit by the operator.
    const QSignalBlocker numero(dbeNumeroLote);
    const QSignalBlocker pecas(dbeQuantidadePecas);
    if (dbeNumeroLote->text() != Q_LoteAbate.buffer.sequencia)
        dbeNumeroLote->setText(Q_LoteAbate.buffer.sequencia);
    if (dbeQuantidadePecas->text() != Q_LoteAbate.buffer.quantidadePeca)
        dbeQuantidadePecas->setText(Q_LoteAbate.buffer.quantidadePeca);
}
