/*
 * Keeps the pallet panel in step with the database for the order item held in m_item.
 * habilitarPallet rebuilds the panel, and abreBuscaPallet reads the open pallet into m_aberto and
 * runs its after-open step. That step may conclude a full pallet, which calls habilitarPallet
 * again for the next one, so the two nest until the open pallet has room. A true result from
 * abreBuscaPallet therefore means the panel has already been rebuilt by the inner call. m_item
 * must be set first, since the filter, the layout and the flags are read from it.
 */
#include "station/PalletsEstacao.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "station/RegrasPallet.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

QVariant campo(const QSqlRecord &registro, const char *nome)
{
    return registro.value(QLatin1String(nome));
}

bool confirma(const QString &texto)
{
    return askOperator({ QMessageBox::Question, QStringLiteral("Confirmação"), texto,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No })
        == QMessageBox::Yes;
}

} // namespace

PalletsEstacao::PalletsEstacao(PalletsTela &tela, ControlesPallet controles)
    : m_tela(tela)
    , m_c(controles)
{ }

bool PalletsEstacao::imprimePallets() const
{
    return campo(m_item, "imprime_etiqueta_pallet").toInt() == 1;
}

// Built afresh on each call, so a query follows the item now in force.
FiltroPallet PalletsEstacao::filtro() const
{
    return { campo(m_item, "id_item_tabela_pcp"), campo(m_item, "pallet_distinto").toInt() == 1,
        m_tela.terminalDosPallets() };
}

// Without an open pallet the record is empty and this gives 0, which is how b_palletClick also
// refuses when there is nothing to close.
double PalletsEstacao::produzido() const
{
    return campo(m_aberto, "quantidade_produzida").toDouble();
}

double PalletsEstacao::saldo() const
{
    return campo(m_aberto, "saldo").toDouble();
}

double PalletsEstacao::programado() const
{
    return campo(m_aberto, "quantidade_programada").toDouble();
}

void PalletsEstacao::ordensAbertas(const QSqlRecord &item)
{
    // Replaced before anything else, because imprimePallets and habilitarPallet read m_item and
    // not the parameter.
    m_item = item;
    ordemRolada(item);
    if (!imprimePallets()) {
        habilitarPallet(0);
        // Cleared here because habilitarPallet only hides the panel and keeps the last pallet
        // number.
        m_idPallet = 0;
        return;
    }
    // The company's layout matters only when the item has none of its own. The abort comes before
    // habilitarPallet, so no pallet is created for an item that has no layout to print with.
    if (campo(item, "id_layout_etiqueta_pallet").isNull()) {
        const QSqlRecord layout = m_tela.layoutPalletDaEmpresa();
        if (campo(layout, "layout_pallet_homogeneo").isNull()
            || campo(layout, "ativo_homogeneo").toInt() == 0) {
            ExibeMensagemPadrao(
                QStringLiteral("Não existe Layout Pallet Homogêneo configurado nos parametros de "
                               "produção ou o mesmo encontra-se Inativo!"),
                15, false);
            m_tela.semLayoutPallet();
            throw SilentAbort();
        }
    }
    habilitarPallet(1);
}

// Skips the company layout check of ordensAbertas; a layout problem then surfaces in
// layoutEtiquetaPallet, when a label is due.
void PalletsEstacao::ordemEscolhida(const QSqlRecord &item)
{
    m_item = item;
    habilitarPallet(campo(item, "imprime_etiqueta_pallet").toInt());
}

void PalletsEstacao::ordemRolada(const QSqlRecord &item)
{
    m_c.etiquetaPallet->setVisible(campo(item, "imprime_etiqueta_pallet").toInt() == 1);
}

void PalletsEstacao::habilitarPallet(int ativa)
{
    if (ativa != 1 || !imprimePallets()) {
        m_c.painel->setVisible(false);
        return;
    }
    imprimeEtiquetasPendentes();
    m_c.painel->setVisible(true);
    const QString unidade = campo(m_item, "unidade_produzida_pallet").toString();
    // Set before the quantities are formatted and the previous pallet is looked up, since both
    // depend on it.
    m_emCaixas = palletEmCaixas(unidade);
    for (QLabel *rotulo : { m_c.unidadeProgramado, m_c.unidadeProduzido, m_c.unidadeSaldo })
        rotulo->setText(unidade);
    m_c.programado->setText(formataQuantidadePallet(
        campo(m_item, "quantidade_produzida_pallet").toDouble(), m_emCaixas));

    // Forgets the previous item's offer; the after-open step sets it again if a pallet can be
    // reopened.
    m_idPalletAnterior = 0;
    // On true the inner habilitarPallet has already shown the next pallet, and going on would act
    // on it a second time.
    if (abreBuscaPallet())
        return;
    if (!m_aberto.isEmpty()) {
        // This is the one place that passes true, so an empty open pallet is swapped for the
        // previous one without asking only during the full set-up. m_idPallet changes only if the
        // swap succeeds, but the pallet is read again either way, so the panel shows what the
        // database holds.
        if (decideAnterior(true) == PalletAnterior::Retoma) {
            const double id = campo(m_anterior, "id_pallet").toDouble();
            if (reabrePallet(Data_Base(), m_idPallet, id))
                m_idPallet = id;
            if (abreBuscaPallet())
                return;
        }
    } else if (!m_tela.produtoDosPallets().isEmpty()) {
        // The has_value flag keeps a line without processes apart from a process whose warehouse
        // is null; value_or alone would make them look the same.
        const std::optional<QVariant> processo = m_tela.almoxarifadoProcesso();
        m_idPallet = CriaPallet(m_tela.produtoDosPallets(),
            almoxarifadoPallet(processo.has_value(), processo.value_or(QVariant()),
                m_tela.almoxarifadoLinha(), campo(m_item, "codigo_almoxarifado")),
            campo(m_item, "id_item_tabela_pcp"));
        // The figures come from the pallet read back: another station may have opened it first.
        if (abreBuscaPallet())
            return;
    } else {
        // No product yet: no pallet until one is entered.
        m_idPallet = 0;
        escondeAnterior();
    }
    m_c.pallet->setText(formataQuantidadePallet(m_idPallet, true));
}

// The item comes from the argument, while the terminal and the distinct-pallet flag still come
// from the filter of m_item.
double PalletsEstacao::CriaPallet(
    const QString &codigoProduto, const QVariant &almoxarifado, const QVariant &idItem)
{
    FiltroPallet f = filtro();
    f.idItemTabelaPcp = idItem;
    return abrePallet(
        Data_Base(), f, codigoProduto, almoxarifado, m_tela.desmontarPalletAutomatico());
}

bool PalletsEstacao::ConcluirPallet(double idPallet)
{
    return concluiPallet(Data_Base(), idPallet,
        campo(m_item, "enderecar_automaticamente").toInt() == 1,
        campo(m_item, "id_endereco_almoxarifado"), m_tela.terminalDosPallets());
}

// With no open pallet the after-open step is skipped, so the labels, m_idPallet and m_anterior
// keep their earlier values. False thus covers both no pallet and a pallet with room; callers look
// at m_aberto to tell them apart.
bool PalletsEstacao::abreBuscaPallet()
{
    m_aberto = consultaPalletAberto(Data_Base(), filtro());
    return !m_aberto.isEmpty() && Q_BuscaPalletAfterOpen();
}

// Shows the pallet just read, settles the reopen button, then concludes the pallet if it is full.
// For example, 40 programmed with a saldo of 5 stays open, 40 with a saldo of 0 is concluded, and
// 0 programmed stays open whatever the saldo.
bool PalletsEstacao::Q_BuscaPalletAfterOpen()
{
    m_idPallet = campo(m_aberto, "id_pallet").toDouble();
    m_c.pallet->setText(formataQuantidadePallet(m_idPallet, true));
    m_c.produzido->setText(formataQuantidadePallet(produzido(), m_emCaixas));
    m_c.saldo->setText(formataQuantidadePallet(saldo(), m_emCaixas));
    m_anterior = consultaPalletAnterior(Data_Base(), filtro(), m_idPallet, m_emCaixas);
    if (decideAnterior(false) == PalletAnterior::Nenhum)
        escondeAnterior();
    else
        ofereceAnterior();
    // A pallet without a programmed quantity is never full: it would be concluded the moment
    // it was opened, over and over.
    if (programado() <= 0 || saldo() > 0)
        return false;
    concluiEImprime(m_idPallet);
    return true;
}

PalletAnterior PalletsEstacao::decideAnterior(bool podeRetomar) const
{
    return decidePalletAnterior(
        { !m_anterior.isEmpty(), campo(m_anterior, "quantidade_produzida").toDouble(), produzido(),
            programado(), m_tela.estornoEmCurso(), podeRetomar });
}

void PalletsEstacao::ofereceAnterior()
{
    m_idPalletAnterior = campo(m_anterior, "id_pallet").toDouble();
    m_c.reabrir->setText(
        QStringLiteral("<F6> Reabrir ") + formataQuantidadePallet(m_idPalletAnterior, true));
    m_c.reabrir->setVisible(true);
}

void PalletsEstacao::escondeAnterior()
{
    m_idPalletAnterior = 0;
    m_c.reabrir->setVisible(false);
}

// Reading again is enough while the pallet is still open, since the after-open step redraws the
// figures and concludes it when full.
void PalletsEstacao::reabreBuscaPallet()
{
    if (!imprimePallets())
        return;
    if (!abreBuscaPallet() && m_aberto.isEmpty())
        // Concluded elsewhere: the item's next pallet.
        habilitarPallet(1);
}

// Judges by m_aberto as last read, without a new query.
void PalletsEstacao::concluiPalletCheio()
{
    if (imprimePallets() && !m_aberto.isEmpty() && programado() > 0 && saldo() <= 0)
        concluiEImprime(m_idPallet);
}

bool PalletsEstacao::concluiEImprime(double idPallet)
{
    const double layout = m_tela.layoutEtiquetaPallet(campo(m_item, "id_layout_etiqueta_pallet"));
    const bool concluiu = ConcluirPallet(idPallet);
    // Only the station whose call concluded the pallet prints, so two stations that see the same
    // full pallet do not both label it.
    if (concluiu)
        imprime(idPallet, layout);
    // Needed on failure too: the pallet on the panel is closed by then, and the next one has to
    // take its place.
    habilitarPallet(1);
    return concluiu;
}

// The QPointer turns null once the job object is destroyed, which is how imprimeEtiquetasPendentes
// learns that the job is gone.
void PalletsEstacao::imprime(double idPallet, double layout)
{
    m_etiquetas.insert(idPallet, m_tela.iniciaEtiquetaPallet(idPallet, layout));
}

// Labels due from this terminal whose job is gone (the station was closed or killed, the
// printer refused it) are printed again; a layout that cannot print leaves them due.
void PalletsEstacao::imprimeEtiquetasPendentes()
{
    for (const EtiquetaPalletPendente &pendente :
        etiquetasPalletPendentes(Data_Base(), m_tela.terminalDosPallets())) {
        // Skips labels whose job still exists, which would otherwise print twice. An id this run
        // never started yields a null pointer, so labels left from an earlier run go through.
        if (!m_etiquetas.value(pendente.idPallet).isNull())
            continue;
        // Caught inside the loop, so one unusable layout neither holds back the other due labels
        // nor stops habilitarPallet.
        try {
            imprime(pendente.idPallet, m_tela.layoutEtiquetaPallet(pendente.layoutDoItem));
        } catch (const SilentAbort &) { }
    }
}

void PalletsEstacao::b_palletClick()
{
    if (produzido() <= 0) {
        ExibeMensagemPadrao(QStringLiteral("Atenção! Não é possível encerrar um pallet que "
                                           "ainda não começou a ser produzido!"),
            15, false);
        throw SilentAbort();
    }
    if (!confirma(QStringLiteral("Deseja encerrar o Pallet: ") + m_c.pallet->text()
            + QStringLiteral(" e emitir a etiqueta do mesmo?")))
        return;
    // Copied first because concluiEImprime moves m_idPallet on to the next pallet, and the message
    // must name the one being closed.
    const double id = m_idPallet;
    if (!concluiEImprime(id))
        ExibeMensagemPadrao(QStringLiteral("O Pallet %1 já foi encerrado em outra estação!")
                                .arg(formataQuantidadePallet(id, true)),
            15, false);
}

void PalletsEstacao::b_reabrirpalletClick()
{
    const QString anterior = formataQuantidadePallet(m_idPalletAnterior, true);
    if (!confirma(QStringLiteral("Deseja reabrir o Pallet: ") + anterior + QStringLiteral(" ?")))
        return;
    if (!reabrePallet(Data_Base(), m_idPallet, m_idPalletAnterior)) {
        ExibeMensagemPadrao(QStringLiteral("O Pallet %1 não pode mais ser reaberto: os pallets "
                                           "deste item foram alterados em outra estação!")
                                .arg(anterior),
            15, false);
        // The ids on the panel are out of date after a refusal, so everything is read again.
        habilitarPallet(1);
        return;
    }
    m_idPallet = m_idPalletAnterior;
    abreBuscaPallet();
}
