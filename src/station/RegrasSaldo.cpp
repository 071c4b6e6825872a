/*
 * Computes the figures and texts of production progress and picks the sort section of the products
 * grid's statement. An index becomes an enum value, the value a tag name, and the tag the one
 * section left on. The other functions are plain arithmetic and formatting on quantities passed
 * in.
 */
#include "station/RegrasSaldo.h"

#include "frame/TextoSQL.h"
#include "labels/NumeroCaixa.h"

#include <cmath>

namespace {

// Must stay in the enum's order, because nomeOrdemProdutos uses the enum value as the index into
// this list.
const QStringList kTagsOrdem = { QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"),
    QStringLiteral("MAIS_PRODUZIDO") };

} // namespace

TOrdemProdutosProcesso ordemProdutosDoIndice(int indice)
{
    switch (indice) {
    case 1:
        return TOrdemProdutosProcesso::CODIGO_PRODUTO;
    case 2:
        return TOrdemProdutosProcesso::MAIS_PRODUZIDO;
    default:
        return TOrdemProdutosProcesso::DESCRICAO;
    }
}

QString nomeOrdemProdutos(TOrdemProdutosProcesso ordem)
{
    return kTagsOrdem.at(static_cast<int>(ordem));
}

QString comOrdemProdutos(const QString &sql, TOrdemProdutosProcesso ordem)
{
    // The inner call switches all three sections off before the outer one switches the chosen one
    // on; the other way round, none would stay on.
    return AlternaTrechosSQL(
        AlternaTrechosSQL(sql, kTagsOrdem, false), { nomeOrdemProdutos(ordem) }, true);
}

SaldoProducao saldoProducao(
    double quantidadeProduzir, double produzidaUnidades, double produzidaPeso)
{
    SaldoProducao s;
    s.quantidadeProduzir = quantidadeProduzir;
    s.quantidadeProduzida = produzidaUnidades + produzidaPeso;
    // Goes negative on overproduction: 100 to produce with 60 and 50 produced leaves -10.
    s.faltaProduzir = quantidadeProduzir - s.quantidadeProduzida;
    return s;
}

QString formataSaldo(double quantidade)
{
    return formataPicture(quantidade, QStringLiteral("###,###,###,##0.000"));
}

double percentualProduzido(const QString &situacaoItem, double pesoProduzido, double pesoProduzir)
{
    if (situacaoItem == u"C")
        return 100;
    // Replacing 0 by 1 avoids a division by zero, so 3 kg against 0 gives 300. The result is not
    // capped: 12 of 10 gives 120, and 1 of 3 gives 33.33.
    const double base = pesoProduzir == 0 ? 1 : pesoProduzir;
    // Two decimals, halves away from zero, as the server rounds.
    return std::round(pesoProduzido / base * 100 * 100) / 100;
}

QString descricaoPercentual(double pesoProduzido, double pesoProduzir)
{
    const QString picture = QStringLiteral("###,##0.0");
    return formataPicture(pesoProduzido, picture) + QStringLiteral(" / ")
        + formataPicture(pesoProduzir, picture) + QStringLiteral(" KG");
}

bool itemAtingiuQuantidade(double quantidadeProduzir, double quantidadeProduzida)
{
    return !(quantidadeProduzir > quantidadeProduzida);
}

bool excedeMaximoEtiquetas(double quantidade, double maximo)
{
    // The maximum itself is still allowed: with 50, a run of 50 passes and 51 exceeds it.
    return maximo != 0 && quantidade > maximo;
}
