#include "labels/ValidacaoCaixa.h"

#include "labels/NumeroCaixa.h"
#include "labels/TextoValor.h"

namespace {

QString data(const QDate &dia, const FormatSettings &formato)
{
    return dia.toString(formato.shortDateFormat);
}

QString peso(double valor, const QString &picture, const FormatSettings &formato)
{
    return formataPicture(valor, picture, formato.decimalSeparator, formato.thousandSeparator);
}

} // namespace

QString mensagemPecasRastreabilidade(int qtdPC, double restante, const FormatSettings &formato)
{
    return QStringLiteral("Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada "
                          "(%1) ultrapassou a quantidade restante possível(%2) em Relação a "
                          "Matéria Prima que Entrou na Produção!")
        .arg(qtdPC)
        .arg(textoNumeroCurto(restante, formato.decimalSeparator));
}

QString mensagemCodigoFabrica(double idLinhaProducao, const FormatSettings &formato)
{
    return QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de "
                          "Produção! Linha código => ")
        + textoNumeroCurto(idLinhaProducao, formato.decimalSeparator);
}

QString mensagemQuantidadeMinima(int qtdPcMinima)
{
    return QStringLiteral(
        "Quantidade inferior à quantidade mínima exigida para cada caixa!\r( Mínimo: %1 )")
        .arg(qtdPcMinima);
}

QString mensagemQuantidadeMaxima(int qtdPcMaxima)
{
    return QStringLiteral(
        "Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )")
        .arg(qtdPcMaxima);
}

QString mensagemProducaoManual(
    const QString &codigoProduto, const QVariant &idTabelaPcp, const FormatSettings &formato)
{
    return QStringLiteral("Operação não permitida! Já existe lançamento de produção manual para "
                          "este produto %1 e OP %2 !")
        .arg(codigoProduto, textoDoValor(idTabelaPcp, formato));
}

QString mensagemFaixaPeso(double pesoMinimo, double pesoMaximo, const FormatSettings &formato)
{
    const QString picture = QStringLiteral("0.000 Kg");
    return QStringLiteral("Peso inválido!\rDeve estar entre %1 e %2")
        .arg(peso(pesoMinimo, picture, formato), peso(pesoMaximo, picture, formato));
}

QString mensagemDiasFuturosEstoque(
    const QDate &dataProducao, const QDate &maiorData, const FormatSettings &formato)
{
    return QStringLiteral("Data de Produção(%1) inválida!!\rA maior data possível setada nos "
                          "parâmetros de Materiais (parâmetro \"Dias Futuro Estoque\") é %2.\r"
                          "Altere o parâmetro ou modifique a data de produção na Ordem de "
                          "Produção.")
        .arg(data(dataProducao, formato), data(maiorData, formato));
}

QString mensagemValidade(const QDate &dataValidade, const FormatSettings &formato)
{
    return QStringLiteral("Data de Validade(%1) inválida!!").arg(data(dataValidade, formato));
}

QString mensagemRendimento(const QString &codigoProduto)
{
    return QStringLiteral("Rendimento ativado!!!\rProduto %1 não possui \"parâmetro de "
                          "rendimento\" cadastrado.\rProcesso abortado!")
        .arg(codigoProduto.trimmed());
}

QString mensagemSaldoRastreio(const TRastreioOrigem &saldo, const FormatSettings &formato)
{
    const QString picture = QStringLiteral("#####0.00");
    return QStringLiteral("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, "
                          "Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. "
                          "Rastreio: %5")
        .arg(peso(saldo.pesoRecepcionado, picture, formato),
            peso(saldo.pesoProduzido, picture, formato),
            textoNumeroCurto(saldo.idOrdemRecebimento, formato.decimalSeparator),
            data(saldo.dataRecebimento.date(), formato),
            textoNumeroCurto(saldo.idRastreioOrigem, formato.decimalSeparator));
}

bool concluiItemGenerico(
    const ProducaoItemGenerico &item, const QString &unidadeMedida, double pesoLiquido)
{
    if (item.situacao != u"A")
        return false;
    const double comCaixa = unidadeMedida == u"U" ? item.caixas + 1 : item.peso + pesoLiquido;
    return item.programado < comCaixa;
}

bool saldoRastreioInsuficiente(const TRastreioOrigem &saldo, double pesoLiquido)
{
    return pesoLiquido > saldo.saldoProduzir && saldo.unidadeMedida.toUpper() == u"KG";
}
