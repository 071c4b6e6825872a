#include "station/CodigosEntrada.h"

#include "reading/EtiquetaInterna.h"

#include <algorithm>

namespace {

constexpr qsizetype kTamanhoPorcionado = 32;

// Only the digits a reader sends: a sign, blanks or a digit of another script make no code.
bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool soDigitos(QStringView texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), ehDigito);
}

// The field at 1-based position `inicio`, `tamanho` characters long, when it is all digits.
std::optional<int> campoNumerico(const QString &codigo, qsizetype inicio, qsizetype tamanho)
{
    const QStringView campo = QStringView(codigo).mid(inicio - 1, tamanho);
    if (!soDigitos(campo))
        return std::nullopt;
    return campo.toInt();
}

} // namespace

bool ehCodigoPorcionado(const QString &codigo)
{
    return codigo.trimmed().startsWith(u'F');
}

std::optional<EtiquetaPorcionado> decodificaPorcionado(const QString &codigo)
{
    const QString texto = codigo.trimmed();
    if (texto.size() < kTamanhoPorcionado || !texto.startsWith(u'F'))
        return std::nullopt;
    const auto produto = campoNumerico(texto, 2, 8);
    const auto bruto = campoNumerico(texto, 10, 6);
    const auto liquido = campoNumerico(texto, 16, 6);
    const auto pecas = campoNumerico(texto, 22, 3);
    const auto dia = campoNumerico(texto, 25, 2);
    const auto mes = campoNumerico(texto, 27, 2);
    const auto ano = campoNumerico(texto, 29, 4);
    if (!produto || !bruto || !liquido || !pecas || !dia || !mes || !ano)
        return std::nullopt;
    const QDate data(*ano, *mes, *dia);
    if (!data.isValid())
        return std::nullopt;
    return EtiquetaPorcionado { *produto, *bruto / 1000.0, *liquido / 1000.0, *pecas, data };
}

std::optional<ProdutoDaEntrada> interpretaEntrada(const QString &texto)
{
    ProdutoDaEntrada entrada { texto.trimmed(), texto.trimmed(), std::nullopt };
    if (!ehCodigoPorcionado(entrada.texto))
        return entrada;
    entrada.porcionado = decodificaPorcionado(entrada.texto);
    if (!entrada.porcionado)
        return std::nullopt;
    entrada.codigoProduto = QString::number(entrada.porcionado->codigoProduto);
    return entrada;
}

std::optional<qlonglong> produtoDaEtiquetaInterna(const QString &digitos)
{
    const std::optional<CodigoEtiquetaInterna> etiqueta = decodificaEtiquetaInterna(digitos);
    if (!etiqueta)
        return std::nullopt;
    return etiqueta->codigoProduto;
}

EtiquetaOrdem decodificaEtiquetaOrdem(const QString &texto)
{
    const QString etiqueta = texto.trimmed();
    EtiquetaOrdem r;
    r.tipo = etiqueta.left(2);
    if (r.tipo == u"OP") {
        r.idTabelaPcp = etiqueta.mid(2, 9);
        r.codigoProduto = etiqueta.mid(11);
    } else {
        r.idTabelaPcp = etiqueta;
    }
    return r;
}

void LeituraEtiquetaInterna::tecla(QChar c)
{
    if (c == u'=' && m_digitos.isEmpty()) {
        m_emQuadro = true;
        m_quadroUtilizado = true;
    } else if (c == u'&') {
        m_emQuadro = false;
    } else if (ehDigito(c) && (m_emQuadro || !m_quadroUtilizado)) {
        m_digitos.append(c);
    }
}

bool LeituraEtiquetaInterna::completa() const
{
    return m_digitos.size() == kTamanhoEtiquetaInterna;
}

void LeituraEtiquetaInterna::limpa()
{
    m_digitos.clear();
    m_emQuadro = false;
    m_quadroUtilizado = false;
}
