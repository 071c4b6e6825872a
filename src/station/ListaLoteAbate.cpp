#include "station/ListaLoteAbate.h"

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
    m_linhas.removeIf([](const LoteAbateLinha &l) { return l.quantidadePeca.toDouble() == 0; });
    m_atual = m_linhas.isEmpty() ? -1 : qMin(m_atual, count() - 1);
}

QList<TLoteAbate> ListaLoteAbate::lotesDaCaixa() const
{
    QList<TLoteAbate> lotes;
    for (const LoteAbateLinha &l : m_linhas)
        lotes.append({ l.idLoteAbate, l.quantidadePeca.toDouble() });
    return lotes;
}
