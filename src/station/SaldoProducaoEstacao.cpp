/*
 * Opens the balance window for the product in entry and, on request, checks its order item against
 * the planned quantity. Both read the current product through SaldoProducaoTela at the time of the
 * call and keep no copy of it. The check writes through the database: first the item, then the
 * order.
 */
#include "station/SaldoProducaoEstacao.h"

#include "frame/U_Datamodule_Library.h"
#include "station/ConsultasSaldo.h"
#include "station/RegrasSaldo.h"
#include "station/U_ImpressaoEtiquetaSaldoProducao.h"

// The window gets a callback rather than a record, so it sees the details in force when it asks.
// The callback captures this object, which must stay alive and in place as long as the window may
// call it.
SaldoProducaoEstacao::SaldoProducaoEstacao(SaldoProducaoTela &tela, QWidget *janela)
    : m_tela(tela)
    , m_janela(new TF_ImpressaoEtiquetaSaldoProducao(
          [this] { return m_tela.detalhesDoSaldo(); }, janela))
{ }

void SaldoProducaoEstacao::B_SaldoProducaoClick()
{
    if (m_tela.codigoProdutoDaEntrada().isEmpty() || m_tela.detalhesDoSaldo().isEmpty())
        return;
    if (!m_janela->isVisible())
        m_janela->show();
}

void SaldoProducaoEstacao::VerificaQuantidadeProduzida()
{
    if (m_tela.codigoProdutoDaEntrada().isEmpty())
        return;
    const QSqlRecord &detalhes = m_tela.detalhesDoSaldo();
    const QVariant item = detalhes.value(QStringLiteral("id_item_tabela_pcp"));
    const QSqlRecord produzido = consultaQuantidadeProduzida(Data_Base(), item,
        detalhes.value(QStringLiteral("codigo_produto")).toString(),
        detalhes.value(QStringLiteral("tipo_unidade_medida")).toString() == u"U");
    // An empty result concludes nothing; 100 planned and 100 produced concludes the item.
    if (!produzido.isEmpty()
        && itemAtingiuQuantidade(produzido.value(QStringLiteral("quantidade_produzir")).toDouble(),
            produzido.value(QStringLiteral("quantidade_produzida")).toDouble()))
        concluiItem(Data_Base(), item, detalhes.value(QStringLiteral("sequencial_produto")));
    // Comes after the item's conclusion, because the order closes on the state of its items. It
    // runs even when this item was not concluded; a null order reads as 0 and is skipped.
    const QVariant ordem = m_tela.ordemDoSaldo();
    if (ordem.toDouble() != 0)
        encerraOrdemProducao(Data_Base(), ordem);
}
