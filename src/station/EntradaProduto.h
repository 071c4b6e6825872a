#pragma once

#include <QSqlRecord>
#include <QString>

// What the product entry sees of the station window.
class EntradaProdutoTela
{
public:
    virtual ~EntradaProdutoTela() = default;

    virtual QString produtoDigitado() const = 0; // Edit2
    virtual QString origemDaCaixa() const = 0; // the box origin of the line
    // Label5: the product's description, or empty while no product is known.
    virtual void mostraDescricaoProduto(const QString &descricao) = 0;
};

// The product entry: the product of the line's origin named in the product field, its
// description and the weight below which a new weighing is armed. Codes read from labels, the
// order item, pieces, lot, tares and print date come with the weighing cycle.
class EntradaProduto
{
public:
    explicit EntradaProduto(EntradaProdutoTela &tela)
        : m_tela(tela)
    { }

    void Edit2Exit();

    // The chosen product's details; empty while no product is entered.
    const QSqlRecord &Q_DetalhesProduto() const { return m_detalhes; }

private:
    EntradaProdutoTela &m_tela;
    QSqlRecord m_detalhes;
};
