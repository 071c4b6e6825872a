/*
 * Finds the production orders for a product and keeps the order picker in step with them.
 * LocalizaOrdemProducao asks for the default order first and the priority list second, files the
 * ids found under kChaveOrdensCandidatas, reloads the candidates and reports the outcome to the
 * window. The order in force is not stored apart: it is read from the picker's current row, so
 * anything that reloads the list must save the id first and select it again. The old and new
 * product and item values decide whether a reload is needed.
 */
#include "station/OrdemProducaoEstacao.h"

#include "frame/Database.h"
#include "frame/U_NIVOR.h"
#include "station/ConsultasOrdem.h"
#include "station/RegrasEntrada.h"

#include <QComboBox>
#include <QSqlQueryModel>

namespace {

// Copies the rows out, so that the first can be examined and all of them walked again later.
QList<QSqlRecord> linhas(QSqlQuery query)
{
    QList<QSqlRecord> resultado;
    while (query.next())
        resultado.append(query.record());
    return resultado;
}

bool mesmaOrdem(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}

} // namespace

OrdemProducaoEstacao::OrdemProducaoEstacao(
    OrdemProducaoTela &tela, QComboBox *cmbPrioridadeOP, QSqlQueryModel *Q_OrdemProducao)
    : m_tela(tela)
    , m_picker(cmbPrioridadeOP)
    , m_candidatas(Q_OrdemProducao)
{ }

void OrdemProducaoEstacao::reiniciaOrdens(const QString &descricaoLinha)
{
    m_picker->setEnabled(false);
    // Ids left from the last search are cleared before the reload, so that they do not carry over.
    LimpaClausulaIn(kChaveOrdensCandidatas);
    reabreCandidatas();
    m_picker->setCurrentIndex(-1);
    if (m_candidatas->rowCount() > 0)
        m_idItemNew = m_candidatas->record(0).value(QStringLiteral("id_item_tabela_pcp"));
    m_ultimaLinha = descricaoLinha;
    m_tela.ordensAbertas();
}

void OrdemProducaoEstacao::reabreCandidatas()
{
    const bool todas
        = m_tela.linhaDaOrdem().value(QStringLiteral("permite_selecionar_op")).toInt() == 1;
    m_candidatas->setQuery(Db::run(Data_Base(), textoOrdensCandidatas(todas),
        { { QStringLiteral("codigo_produto"), m_codigoProdutoNew } }));
    // QSqlQueryModel may load rows in batches. Without fetching them all, rowCount would be too
    // low and posiciona could miss an order further down.
    while (m_candidatas->canFetchMore())
        m_candidatas->fetchMore();
    // Looked up after the query is set, because the column's position comes from the fields of the
    // opened result.
    m_picker->setModelColumn(m_candidatas->record().indexOf(QStringLiteral("descricao")));
}

void OrdemProducaoEstacao::LocalizaOrdemProducao(const QString &codigoProduto)
{
    // Read before anything is reloaded, since the id comes from the picker's row and is lost when
    // the selection is reset.
    const QVariant anterior = idTabelaPcp();
    // -1 stands for no order found until one of the searches supplies an id.
    m_encontrada.vIdTabelaPcP = -1;
    m_padraoAberta = m_prioridadeAberta = false;

    const QSqlRecord linha = m_tela.linhaDaOrdem();
    // The default search gets the product code only when the entry field also names a product;
    // otherwise it gets "0".
    FiltroOrdem filtro { linha.value(QStringLiteral("id_linha_producao")),
        !m_tela.codigoProdutoDaEntrada().isEmpty() && !codigoProduto.isEmpty()
            ? codigoProduto
            : QStringLiteral("0"),
        m_tela.processoDaOrdem() };
    QList<QSqlRecord> fonte = linhas(
        consultaOrdemProducaoDefault(Data_Base(), linha.value(QStringLiteral("codigo_empresa")),
            filtro, dataDeTrabalho(DataServidor(), m_tela.horaInicioDia())));
    m_padraoAberta = !fonte.isEmpty();

    // The default order decides only if its first row has an id and the line's process is not "I".
    // Otherwise the priority list replaces its rows, even when there were some.
    const bool padraoDecide = !fonte.isEmpty()
        && !fonte.first().value(QStringLiteral("id_tabela_pcp")).isNull()
        && linha.value(QStringLiteral("tipo_processo")).toString() != u"I";
    if (!padraoDecide) {
        // The priority search uses the code as passed in, without the "0" substitute.
        filtro.codigoProduto = codigoProduto;
        fonte = linhas(consultaPrioridadeOP(Data_Base(), filtro));
        m_prioridadeAberta = !fonte.isEmpty();
    }
    if (!fonte.isEmpty()) {
        const QSqlRecord primeira = fonte.first();
        m_encontrada.generica = primeira.value(QStringLiteral("generica")).toDouble();
        m_encontrada.vIdTabelaPcP = primeira.value(QStringLiteral("id_tabela_pcp")).toDouble();
        m_encontrada.data_etiqueta_informada_op
            = !primeira.value(QStringLiteral("data_etiqueta")).isNull();
    } else if (!padraoDecide) {
        m_tela.LocalizaProximaOrdem();
    }

    // With the same product and item as last time the list is not reloaded, so an order picked by
    // hand survives repeated calls.
    const bool reaberta = (m_codigoProdutoNew != m_codigoProdutoOld || m_idItemNew != m_idItemOld)
        && !m_codigoProdutoNew.isEmpty();
    if (reaberta) {
        m_codigoProdutoOld = m_codigoProdutoNew;
        m_idItemOld = m_idItemNew;
        LimpaClausulaIn(kChaveOrdensCandidatas);
        for (const QSqlRecord &ordem : std::as_const(fonte))
            InsereClausulaIn(
                kChaveOrdensCandidatas, ordem.value(QStringLiteral("id_tabela_pcp")).toDouble());
        reabreCandidatas();
        m_picker->setCurrentIndex(-1);
        if (m_candidatas->rowCount() > 0)
            m_idItemNew = m_candidatas->record(0).value(QStringLiteral("id_item_tabela_pcp"));
        // The order picked before is selected again if it is still a candidate; otherwise the
        // first row is taken.
        if (m_picker->isEnabled() && !posiciona(anterior) && m_candidatas->rowCount() > 0)
            m_picker->setCurrentIndex(0);
    }

    leSituacaoOrdem(codigoProduto);

    m_picker->setEnabled(linha.value(QStringLiteral("permite_selecionar_op")).toInt() == 1);
    m_tela.ordemEmVigor(idTabelaPcp());

    // The window hears of a missing order only when the default search, the candidates and the
    // priority search are all empty.
    if (!m_padraoAberta && m_candidatas->rowCount() == 0 && !m_prioridadeAberta)
        m_tela.semOrdemAtiva(
            QString::fromUtf8("Não existe Ordem de Produção ativa para o Produto %1!")
                .arg(codigoProduto));
    else
        selecionaPrimeiraSemChave();
    // Announced last, when the picker's selection is settled.
    if (reaberta)
        m_tela.ordensAbertas();
}

// The order's state: an inactive order stops the station; an item that prints the slaughter
// date on reprocessing shows the slaughter-date panel.
void OrdemProducaoEstacao::leSituacaoOrdem(const QString &codigoProduto)
{
    // Reset first, so that each early return below leaves it off.
    m_imprimeDataAbateReprocesso = false;
    const QVariant ordem = idTabelaPcp();
    if (ordem.toLongLong() == 0)
        return;
    const QSqlRecord situacao = consultaSituacaoOrdem(Data_Base(), ordem, codigoProduto);
    if (situacao.isEmpty())
        return;
    if (situacao.value(QStringLiteral("situacao")).toString() == u"I") {
        m_tela.ordemInativa(
            QString::fromUtf8("A Ordem de Produção escolhida como padrão (%1) está Inativa! ")
                .arg(m_picker->currentText()));
        return;
    }
    const QVariant imprime = situacao.value(QStringLiteral("imprimir_data_abate_reprocesso"));
    // A value of 1 with permission shows the panel and 0 hides it. Null, or 1 without permission,
    // leaves the panel as it is.
    if (imprime.toInt() == 1 && m_permiteDataAbate) {
        std::optional<QDateTime> data;
        // The order's slaughter date is passed only when the code differs from the remembered
        // product; otherwise the panel is shown with no date.
        if (codigoProduto != m_codigoProdutoOld)
            data = situacao.value(QStringLiteral("data_abate")).toDateTime();
        m_imprimeDataAbateReprocesso = true;
        m_tela.painelDataAbate(true, data);
    } else if (!imprime.isNull() && imprime.toInt() == 0) {
        m_tela.painelDataAbate(false, std::nullopt);
    }
}

// The text is tried as an EAN first and used as a product code if that finds nothing.
// `produtoDoEan` is filled in even when no order follows.
std::optional<OrdemEncontrada> OrdemProducaoEstacao::buscaProximaOrdem(
    const QString &texto, QString &produtoDoEan)
{
    produtoDoEan = consultaProdutoDoEan(Data_Base(), texto);
    const FiltroOrdem filtro { m_tela.linhaDaOrdem().value(QStringLiteral("id_linha_producao")),
        produtoDoEan.isEmpty() ? texto : produtoDoEan, m_tela.processoDaOrdem() };
    QSqlQuery prioridade = consultaPrioridadeOP(Data_Base(), filtro);
    m_prioridadeAberta = prioridade.next();
    // Without a match m_encontrada keeps its earlier contents, so callers must go by the returned
    // nullopt.
    if (!m_prioridadeAberta)
        return std::nullopt;
    m_encontrada.generica = prioridade.value(QStringLiteral("generica")).toDouble();
    m_encontrada.vIdTabelaPcP = prioridade.value(QStringLiteral("id_tabela_pcp")).toDouble();
    m_encontrada.data_etiqueta_informada_op
        = !prioridade.value(QStringLiteral("data_etiqueta")).isNull();
    m_encontrada.idItemTabelaPcp = prioridade.value(QStringLiteral("id_item_tabela_pcp"));
    return m_encontrada;
}

void OrdemProducaoEstacao::fechaConsultas()
{
    m_padraoAberta = m_prioridadeAberta = false;
}

QSqlRecord OrdemProducaoEstacao::ordemEscolhida() const
{
    // With no selection, or an index beyond the rows, the result is an empty record, from which
    // the id getters read null.
    const int linha = m_picker->currentIndex();
    return linha >= 0 && linha < m_candidatas->rowCount() ? m_candidatas->record(linha)
                                                          : QSqlRecord();
}

QVariant OrdemProducaoEstacao::idTabelaPcp() const
{
    const QVariant id = ordemEscolhida().value(QStringLiteral("id_tabela_pcp"));
    // No order is reported as 0 rather than null.
    return id.isNull() ? QVariant(0) : id;
}

QVariant OrdemProducaoEstacao::idItemTabelaPcp() const
{
    return ordemEscolhida().value(QStringLiteral("id_item_tabela_pcp"));
}

QVariant OrdemProducaoEstacao::ordemParaDetalhes() const
{
    const QVariant id = idTabelaPcp();
    // Negative ids are also turned into 0 here.
    return id.toDouble() > 0 ? id : QVariant(0);
}

// Returns false without changing the selection when the order is not listed, which leaves the
// fallback to the caller.
bool OrdemProducaoEstacao::posiciona(const QVariant &idTabelaPcp)
{
    for (int linha = 0; linha < m_candidatas->rowCount(); ++linha) {
        if (mesmaOrdem(
                m_candidatas->record(linha).value(QStringLiteral("id_tabela_pcp")), idTabelaPcp)) {
            m_picker->setCurrentIndex(linha);
            return true;
        }
    }
    return false;
}

void OrdemProducaoEstacao::selecionaPrimeiraSemChave()
{
    // Fills in a missing selection only; an existing choice is kept.
    if (m_candidatas->rowCount() > 0 && m_picker->currentIndex() < 0)
        m_picker->setCurrentIndex(0);
}

bool OrdemProducaoEstacao::temCandidatas() const
{
    return m_candidatas->rowCount() > 0;
}

void OrdemProducaoEstacao::lembraProduto(const QString &codigoProduto)
{
    // The next LocalizaOrdemProducao compares against this code and skips the reload if neither
    // product nor item differs.
    m_codigoProdutoOld = codigoProduto;
}

void OrdemProducaoEstacao::reabreParaConfirmacao()
{
    // Saved before the reload resets the picker. If the order is no longer listed, the first
    // candidate takes its place.
    const QVariant escolhida = idTabelaPcp();
    reabreCandidatas();
    m_picker->setCurrentIndex(-1);
    if (m_candidatas->rowCount() > 0)
        m_idItemNew = m_candidatas->record(0).value(QStringLiteral("id_item_tabela_pcp"));
    if (!posiciona(escolhida))
        selecionaPrimeiraSemChave();
    m_tela.ordensAbertas();
}
