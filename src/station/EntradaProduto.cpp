#include "station/EntradaProduto.h"

#include "frame/Errors.h"
#include "frame/U_Datamodule_Library.h"

void EntradaProduto::abreDetalhes(const ParametrosDetalhes &parametros)
{
    m_detalhes = consultaDetalhesProduto(Data_Base(), parametros);
}

QVariant EntradaProduto::detalhe(const char *campo) const
{
    return m_detalhes.value(QString::fromLatin1(campo));
}

bool EntradaProduto::entra(const QString &texto)
{
    const std::optional<ProdutoDaEntrada> entrada = interpretaEntrada(texto);
    m_entrada = entrada.value_or(ProdutoDaEntrada {});
    return entrada.has_value();
}

QString EntradaProduto::codigoProduto(const QString &campo) const
{
    const QString texto = campo.trimmed();
    return texto == m_entrada.texto ? m_entrada.codigoProduto : texto;
}

bool EntradaProduto::mudouDesdeUltimaCarga(const QString &codigoProduto, const QVariant &item,
    const QString &gtin, const QString &codigoInterno)
{
    const Carga carga { codigoProduto, item, gtin, codigoInterno };
    if (m_ultimaCarga && *m_ultimaCarga == carga)
        return false;
    m_ultimaCarga = carga;
    return true;
}

std::optional<bool> EntradaProduto::utilizaPrePesagem(const QString &codigoProduto) const
{
    const QSqlRecord ean = consultaEanDoProduto(Data_Base(), codigoProduto);
    if (ean.isEmpty())
        return std::nullopt;
    return ean.value(QStringLiteral("utiliza_pre_pesagem")).toInt() == 1;
}

bool EntradaProduto::bloqueado(const QString &codigoProduto) const
{
    return consultaProdutoBloqueado(Data_Base(), codigoProduto);
}

DestinoDaCaixa EntradaProduto::leDestino() const
{
    try {
        const QSqlRecord destino = consultaDestinoAbate(Data_Base(), detalhe("id_ordem_venda"));
        return { destino.value(QStringLiteral("utiliza_controle_peca")).toInt() == 1,
            destino.value(QStringLiteral("data_producao_data_abate")).toInt() == 1 };
    } catch (const DatabaseError &) {
        return {};
    }
}
