#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The codes that reach the product field or the order label field, typed or read by a reader.

// A portioned-product bar code: "F", product (8 digits), gross grams (6), net grams (6),
// pieces (3), production date ddMMyyyy (8); at least 32 characters after trimming.
struct EtiquetaPorcionado
{
    int codigoProduto = 0;
    double pesoBruto = 0; // kg
    double pesoLiquido = 0; // kg
    int quantidadePeca = 0;
    QDate dataProducao;
};

bool ehCodigoPorcionado(const QString &codigo); // trimmed code starts with "F"
// Nothing when shorter than 32 (trimmed), without the "F", or when a field is not a number or
// the date is not a day of the calendar. Characters after the 32nd are ignored.
std::optional<EtiquetaPorcionado> decodificaPorcionado(const QString &codigo);

// The product a text entered into the product field names: a portioned-product bar code names
// the product inside it (written as an integer), any other text is the product code itself.
struct ProdutoDaEntrada
{
    QString texto; // the field's text, trimmed
    QString codigoProduto;
    std::optional<EtiquetaPorcionado> porcionado; // set for a portioned-product bar code
};

// Nothing for a text that starts as a portioned-product bar code and is not a valid one.
std::optional<ProdutoDaEntrada> interpretaEntrada(const QString &texto);

// An internal label: exactly 22 digits; characters 11 to 18 (1-based) are the product.
// Nothing for anything else.
std::optional<qlonglong> produtoDaEtiquetaInterna(const QString &digitos);

// An order label: "OP" + 9 digits of the order + the product code; any other text is the order
// id alone.
struct EtiquetaOrdem
{
    QString tipo; // the first two characters
    QString idTabelaPcp; // "OP": characters 3..11; otherwise the whole trimmed text
    QString codigoProduto; // "OP": characters 12.. (may be empty); otherwise empty
};

EtiquetaOrdem decodificaEtiquetaOrdem(const QString &texto); // text is trimmed first

// The digits of an internal label typed or read key by key into the product field. "=" with no
// digits collected starts a frame, "&" ends it; a digit counts inside a frame, or always when no
// frame was ever started since the last limpa().
class LeituraEtiquetaInterna
{
public:
    void tecla(QChar c);
    const QString &digitos() const { return m_digitos; } // codigoProtudoEtiquetaInterna
    bool emQuadro() const { return m_emQuadro; } // v_lerQRCODE
    bool quadroUtilizado() const { return m_quadroUtilizado; } // v_utilizaQRCODE
    bool completa() const; // exactly 22 digits collected
    void limpa(); // drops digits and both flags

private:
    QString m_digitos;
    bool m_emQuadro = false;
    bool m_quadroUtilizado = false;
};
