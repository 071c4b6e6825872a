/*
 * Gathers the weights that make up the tare, has calculaTara add them up, and publishes the result
 * to the shared WeighingState and the panel's labels. ExibeTaraRecipiente comes first for a new
 * product: it sets the rod tare and the panel visibility that the other container methods test.
 * AtualizaTaraRecipiente then turns the chosen container and rod count into one figure, which
 * Atualiza_Tara takes as one of its inputs. Picking a container in BuscaUltimoRecipiente does not
 * by itself call either of them.
 */
#include "station/TarasEstacao.h"

#include "devices/ScaleText.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "station/ConsultasEstacao.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>

namespace {

// A field that is missing or NULL reads as 0, so an empty record, from a query without a row or
// before the first calculation, counts as no weight and as flags switched off.
double valor(const QSqlRecord &registro, const char *campo)
{
    return registro.value(QLatin1String(campo)).toDouble();
}

} // namespace

TarasEstacao::TarasEstacao(TarasEstacaoTela &tela, ControlesTara controles, WeighingState &pesagem,
    QSqlQueryModel *recipientes)
    : m_tela(tela)
    , m_controles(controles)
    , m_pesagem(pesagem)
    , m_recipientes(recipientes)
{ }

// Inputs come from three places: the tare query, the product in entry and the company's production
// parameters. Trolley and hook rack are passed in both the product's and the parameters' version;
// choosing between them is left to calculaTara.
void TarasEstacao::Atualiza_Tara()
{
    const QSqlRecord &produto = m_tela.produtoEmEntrada();
    EntradaTara entrada;
    QSqlRecord taras;
    // Without a product, entrada keeps its defaults and taras stays empty; the container tare is
    // left out too, even if one is still held in m_taraTotalRecipiente.
    if (!produto.isEmpty()) {
        // No value means the field is disabled, and the last count goes on being used: after 12
        // pieces were read, the query still gets 12.
        if (const std::optional<int> pecas = m_tela.pecasInformadas())
            m_pecas = *pecas;
        taras = consultaTara(
            Data_Base(), m_tela.codigoProdutoDaEntrada(), m_tela.itemDaOrdem(), m_pecas);
        entrada.embalagemPlastica = valor(taras, "utiliza_embalagem_plastica") == 1;
        entrada.pesoEmbalagem = valor(taras, "peso_embalagem");
        entrada.pesoEmbalagemPlastica = valor(taras, "peso_embalagem_plastica");
        entrada.taraEmbalagemPrg = valor(taras, "tara_embalagem_prg");
        entrada.taraTotal = valor(taras, "tara_total");
        entrada.classificacaoCCO
            = produto.value(QStringLiteral("tipo_classificacao")).toString() == u"CCO";
        entrada.utilizaGancheira = valor(produto, "utiliza_gancheira") == 1;
        entrada.carretilhaProduto = valor(produto, "tara_carretilha");
        entrada.gancheiraProduto = valor(produto, "tara_gancheira");
        entrada.carretilhaParametro
            = m_tela.parametroProducao(QStringLiteral("tara_carretilha")).toDouble();
        entrada.gancheiraParametro
            = m_tela.parametroProducao(QStringLiteral("tara_gancheira")).toDouble();
        entrada.taraRecipiente = m_taraTotalRecipiente;
    }
    const ResultadoTara resultado = calculaTara(entrada);
    if (resultado.tara < 0) {
        askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"),
            QString::fromUtf8("O valor da tara não pode ser menor que zero! Verifique no cadastro "
                              "do produto os pesos das embalagens e taras cadastradas!"),
            QMessageBox::Ok, QMessageBox::Ok });
        // Thrown before the results are stored: p_tara, taraAgregada and the labels change only
        // below, so the readers keep the last accepted tare. Only m_pecas may already hold the new
        // count.
        throw SilentAbort();
    }
    // Result, packaging record and the weighing's fields are replaced together, so that the labels
    // and the accessors describe the same calculation as p_tara.
    m_resultado = resultado;
    m_tarasDaEmbalagem = taras;
    m_pesoEmbalagemExterna = entrada.pesoEmbalagem;
    m_pesagem.p_tara = resultado.tara;
    m_pesagem.taraAgregada = resultado.taraAgregada;
    m_pesagem.vUtilizaEmbalagemPlastica = entrada.embalagemPlastica ? 1 : 0;
    mostra();
}

void TarasEstacao::mostra()
{
    const ControlesTara &c = m_controles;
    c.embalagem->setText(formatWeight(m_pesoEmbalagemExterna));
    c.plastico->setText(formatWeight(valor(m_tarasDaEmbalagem, "peso_embalagem_plastica")));
    c.individual->setText(formatWeight(valor(m_tarasDaEmbalagem, "embalagem_individual")));
    c.coletiva->setText(formatWeight(valor(m_tarasDaEmbalagem, "embalagem_coletiva")));
    c.carretilha->setText(formatWeight(m_resultado.carretilha));
    c.gancheira->setText(formatWeight(m_resultado.gancheira));
    c.tara->setText(formatWeight(m_pesagem.p_tara));
    // The dialog's field is the one optional control here; the labels above are used without a
    // check and must be set.
    if (c.dialogoTara)
        c.dialogoTara->setValue(m_pesoEmbalagemExterna);
}

// A product that is not found gives an empty record and so hides the panel, like one that does not
// use containers.
void TarasEstacao::ExibeTaraRecipiente(const QString &codigoProduto)
{
    const QSqlRecord produto = consultaRecipienteDoProduto(Data_Base(), codigoProduto);
    const bool usaRecipiente = valor(produto, "utiliza_recipiente_industrial") == 1;
    m_controles.painelRecipiente->setVisible(usaRecipiente);
    m_controles.botaoTara->setEnabled(usaRecipiente);
    // Zero for products without containers, so a rod count left in the field adds nothing. The
    // container total itself is renewed only by AtualizaTaraRecipiente.
    m_taraVara = usaRecipiente ? valor(produto, "tara_vara") : 0;
    if (!usaRecipiente)
        return;
    m_recipientes->setQuery(consultaRecipientesIndustriais(Data_Base()));
    m_controles.recipiente->setModel(m_recipientes);
    m_controles.recipiente->setModelColumn(1); // DESCRICAO
}

bool TarasEstacao::comRecipiente() const
{
    // Asks whether the panel itself is hidden, relative to its parent. isVisible() would also be
    // false while the station window is not on screen, and the container would then be dropped
    // from the tare.
    return m_controles.painelRecipiente->isVisibleTo(m_controles.painelRecipiente->parentWidget());
}

void TarasEstacao::BuscaUltimoRecipiente()
{
    if (!comRecipiente())
        return;
    const QSqlRecord ultimo = consultaUltimoRecipiente(
        Data_Base(), m_tela.linhaProducao(), m_tela.codigoProdutoDaEntrada());
    const QVariant recipiente = ultimo.value(QStringLiteral("id_recipiente_industrial"));
    if (recipiente.isNull()) {
        // With no earlier box to copy, a choice already made is kept; the first container is taken
        // only when none is selected.
        if (m_controles.recipiente->currentIndex() < 0 && m_recipientes->rowCount() > 0)
            m_controles.recipiente->setCurrentIndex(0);
        return;
    }
    m_controles.varas->setValue(valor(ultimo, "qtde_vara"));
    // The id is looked up because the list's row order says nothing about it. If the container is
    // no longer listed, the current selection stays, though the rod count above has already been
    // taken over.
    for (int row = 0; row < m_recipientes->rowCount(); ++row) {
        if (m_recipientes->record(row).value(QStringLiteral("id_recipiente_industrial"))
            == recipiente)
            m_controles.recipiente->setCurrentIndex(row);
    }
}

// Total is rods times rod tare plus the container's weight: 4 rods of 0.5 and a container of 12
// give 4 * 0.5 + 12 = 14.
void TarasEstacao::AtualizaTaraRecipiente()
{
    const int atual = m_controles.recipiente->currentIndex();
    const bool escolhido = comRecipiente() && atual >= 0 && atual < m_recipientes->rowCount();
    const double pesoRecipiente = escolhido ? valor(m_recipientes->record(atual), "peso") : 0;
    if (escolhido) {
        m_taraTotalRecipiente = m_controles.varas->value() * m_taraVara + pesoRecipiente;
    } else {
        m_taraTotalRecipiente = 0;
        // Clears the rods along with the total, so the rod label below shows zero as well.
        m_controles.varas->setValue(0);
    }
    m_controles.taraRecipiente->setText(formatWeight(pesoRecipiente));
    m_controles.taraVara->setText(formatWeight(m_controles.varas->value() * m_taraVara));
    // Must come last, as it reads m_taraTotalRecipiente. If it refuses a negative tare, the
    // container figures set above remain.
    Atualiza_Tara();
}

void TarasEstacao::B_TaraClick()
{
    if (m_controles.recipiente->isEnabled())
        m_controles.recipiente->setFocus();
}

void TarasEstacao::edtVarasKeyPress()
{
    if (m_controles.recipiente->isVisible() && m_controles.recipiente->isEnabled())
        m_controles.recipiente->setFocus();
    else
        AtualizaTaraRecipiente();
}

// Clears the result and the weighing's copies of it. The labels are not redrawn here; they follow
// at the next Atualiza_Tara.
void TarasEstacao::reinicia()
{
    m_resultado = ResultadoTara {};
    m_pesagem.p_tara = 0;
    m_pesagem.taraAgregada = 0;
    m_pesagem.vUtilizaEmbalagemPlastica = 0;
}

double TarasEstacao::taraEmbalagem() const
{
    return valor(m_tarasDaEmbalagem, "tara_embalagem");
}

// Gives an empty record when nothing is selected, so callers can read its fields but get no
// values.
QSqlRecord TarasEstacao::recipienteEscolhido() const
{
    const int linha = m_controles.recipiente->currentIndex();
    return linha >= 0 ? m_recipientes->record(linha) : QSqlRecord();
}

double TarasEstacao::taraTotalVara() const
{
    return comRecipiente() ? m_controles.varas->value() * m_taraVara : 0;
}
