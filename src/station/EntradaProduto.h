#pragma once

#include "reading/EtiquetaInterna.h"
#include "station/CodigosEntrada.h"
#include "station/ConsultasOrdem.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The slaughter destination's settings for the box in entry.
struct DestinoDaCaixa
{
    bool utilizaControlePC = false; // piece traceability is controlled
    bool DataProducaoDataAbate = false; // the production date is the slaughter date
};

// The product entry's state and statements: the product's details with its order item, the
// codes read into the product field (portioned-product bar codes, internal labels), the
// product's EAN, block and slaughter destination. The station window runs the entry's steps
// over its controls.
class EntradaProduto
{
public:
    // Q_DetalhesProduto, reopened for the product in entry; empty without a product.
    void abreDetalhes(const ParametrosDetalhes &parametros);
    void fechaDetalhes() { m_detalhes = QSqlRecord(); }
    const QSqlRecord &Q_DetalhesProduto() const { return m_detalhes; }
    QVariant detalhe(const char *campo) const;

    // Whether the product, its item, the GTIN or the internal code changed since the last
    // load; remembers the new ones.
    bool mudouDesdeUltimaCarga(const QString &codigoProduto, const QVariant &item,
        const QString &gtin, const QString &codigoInterno);
    // Forgets the last load, so that the same product loads again.
    void esqueceUltimaCarga() { m_ultimaCarga = {}; }

    // The product's EAN registration: nothing without one, else its pre-weighing flag.
    std::optional<bool> utilizaPrePesagem(const QString &codigoProduto) const;
    bool bloqueado(const QString &codigoProduto) const;
    // The slaughter destination of the product details' sales order (or the domestic one);
    // nothing controlled when it cannot be read.
    DestinoDaCaixa leDestino() const;

    // Takes the product field's text as the entry; a portioned-product bar code is decoded here,
    // once. False, and no entry, for a malformed portioned-product bar code.
    bool entra(const QString &texto);
    // The product code the field names: the entry's while the field holds the text entered, so
    // everything after the entry reads the product of a portioned-product bar code; a text not
    // entered yet as it stands (trimmed).
    QString codigoProduto(const QString &campo) const;
    // The portioned-product bar code of the entry, when it was one.
    const std::optional<EtiquetaPorcionado> &porcionado() const { return m_entrada.porcionado; }
    // The internal label being read key by key, and the labels read for the box.
    LeituraEtiquetaInterna leitura;
    // A whole internal label read in the product field, for the conference to take first.
    QString etiquetaInternaPendente;
    QString codigoProtudoEtiquetaInternaOLD;
    QList<TEtiquetaInterna> etiquetaInterna;
    int idioma_padrao = 0;

private:
    struct Carga
    {
        QString codigoProduto;
        QVariant item;
        QString gtin;
        QString codigoInterno;
        bool operator==(const Carga &) const = default;
    };

    QSqlRecord m_detalhes;
    std::optional<Carga> m_ultimaCarga;
    ProdutoDaEntrada m_entrada;
};
