#pragma once

#include "labels/TEtiqueta.h"

#include <QList>
#include <QString>
#include <QVariant>

// One slaughter lot of the box being weighed and the pieces taken from it.
struct LoteAbateLinha
{
    QString numeroLote;
    QVariant idLoteAbate;
    QString quantidadePeca;
    QString sequencia; // what the operator types as the lot number

    // The pieces as a whole number (0 when not a number).
    int pecas() const;
};

// The box's slaughter-lot list: rows kept in memory until the box is issued, edited one at a
// time through a buffer the way a data-aware grid edits a cached dataset. An appended row exists
// (provisionally) while it is being inserted; cancelling drops it again.
class ListaLoteAbate
{
public:
    enum class Estado { Navegando, Editando, Inserindo };

    int count() const { return static_cast<int>(m_linhas.size()); }
    // -1 while the list is empty.
    int atual() const { return m_atual; }
    Estado estado() const { return m_estado; }
    const LoteAbateLinha &linha(int indice) const { return m_linhas.at(indice); }
    const QList<LoteAbateLinha> &linhas() const { return m_linhas; }
    bool vazia() const { return m_linhas.isEmpty(); }
    // Drops the rows without pieces (before the box takes its lots).
    void removeSemQuantidade();
    // The pieces of every row stored.
    int somaPecas() const;
    // The lots of the box as its label job records them.
    QList<TLoteAbate> lotesDaCaixa() const;

    // The fields being typed; the current row itself while browsing.
    LoteAbateLinha buffer;

    bool primeira() const { return m_atual <= 0; }
    bool ultima() const { return m_atual >= count() - 1; }

    // Starts editing the current row; on an empty list it appends one instead.
    void edita();
    // Appends an empty row and makes it current, in insert state.
    void acrescenta();
    // Stores the buffer into the row being edited or inserted.
    void grava();
    // Drops the buffer; an inserted row goes away and the previous row is current again.
    void cancela();
    // Moves while browsing; nothing at either end.
    void anterior();
    void proxima();
    // Drops the current row (a row being inserted is cancelled); the next row, or the last,
    // is current then.
    void exclui();
    void esvazia();

private:
    void carregaBuffer();

    QList<LoteAbateLinha> m_linhas;
    int m_atual = -1;
    Estado m_estado = Estado::Navegando;
};
