/*
 * Keeps a box's lot rows in memory and edits one at a time through a buffer. Typing changes only
 * the buffer; storing it writes the row, and cancelling reloads it. Position, state and buffer
 * move together: index -1 means an empty list, and while browsing the buffer is a copy of the
 * current row.
 */
#include "station/ListaLoteAbate.h"

#include <QtMath>

#include <numeric>

// "2.6" gives 3; empty or unreadable text gives 0.
int LoteAbateLinha::pecas() const
{
    return qRound(quantidadePeca.trimmed().toDouble());
}

void ListaLoteAbate::edita()
{
    if (m_estado != Estado::Navegando)
        return;
    if (m_atual < 0) {
        acrescenta();
        return;
    }
    carregaBuffer();
    m_estado = Estado::Editando;
}

void ListaLoteAbate::acrescenta()
{
    if (m_estado != Estado::Navegando)
        grava();
    // New rows go at the end, which cancela relies on when it makes the last remaining row
    // current.
    m_linhas.append(LoteAbateLinha {});
    m_atual = count() - 1;
    m_estado = Estado::Inserindo;
    buffer = LoteAbateLinha {};
}

void ListaLoteAbate::grava()
{
    if (m_estado == Estado::Navegando)
        return;
    m_linhas[m_atual] = buffer;
    m_estado = Estado::Navegando;
}

void ListaLoteAbate::cancela()
{
    if (m_estado == Estado::Inserindo) {
        m_linhas.removeAt(m_atual);
        m_atual = count() - 1;
    }
    m_estado = Estado::Navegando;
    carregaBuffer();
}

void ListaLoteAbate::anterior()
{
    if (m_estado == Estado::Navegando && m_atual > 0) {
        --m_atual;
        carregaBuffer();
    }
}

void ListaLoteAbate::proxima()
{
    if (m_estado == Estado::Navegando && m_atual < count() - 1) {
        ++m_atual;
        carregaBuffer();
    }
}

void ListaLoteAbate::exclui()
{
    if (m_estado == Estado::Inserindo) {
        cancela();
        return;
    }
    if (m_atual < 0)
        return;
    m_linhas.removeAt(m_atual);
    // The next row slides into the freed index. Deleting index 2 of three rows gives min(2, 1) =
    // 1, and deleting the only row gives -1.
    m_atual = qMin(m_atual, count() - 1);
    m_estado = Estado::Navegando;
    carregaBuffer();
}

void ListaLoteAbate::esvazia()
{
    m_linhas.clear();
    m_atual = -1;
    m_estado = Estado::Navegando;
    buffer = LoteAbateLinha {};
}

void ListaLoteAbate::carregaBuffer()
{
    buffer = m_atual >= 0 ? m_linhas.at(m_atual) : LoteAbateLinha {};
}

void ListaLoteAbate::removeSemQuantidade()
{
    // Leaves the state alone, so call it while browsing.
    m_linhas.removeIf([](const LoteAbateLinha &l) { return l.pecas() == 0; });
    m_atual = m_linhas.isEmpty() ? -1 : qBound(0, m_atual, count() - 1);
    carregaBuffer();
}

int ListaLoteAbate::somaPecas() const
{
    return std::accumulate(m_linhas.cbegin(), m_linhas.cend(), 0,
        [](int soma, const LoteAbateLinha &l) { return soma + l.pecas(); });
}

QList<TLoteAbate> ListaLoteAbate::lotesDaCaixa() const
{
    QList<TLoteAbate> lotes;
    for (const LoteAbateLinha &l : m_linhas)
        lotes.append({ l.idLoteAbate, double(l.pecas()) });
    return lotes;
}
