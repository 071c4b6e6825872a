/*
 * Runs the standard-weight mode, in which a box takes a typed or registered weight instead of a
 * scale reading. DefineModoPesoPadrao gathers the station's state and applies the resulting mode
 * to the check boxes; the standard-weight box then switches the scale, lamp and fields through
 * CheckBox5Click. AtualizaPesoPadrao fills in the weight, and leaving the field stores the net
 * weight in the shared WeighingState. The field holds a gross weight, so the tare in that state
 * must be current before it is filled or left.
 */
#include "station/PesoPadraoEstacao.h"

#include "devices/WeighingState.h"
#include "frame/NumEdit.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "station/CodigosEntrada.h"
#include "station/ConsultasEstacao.h"
#include "station/ConsultasOrdem.h"
#include "station/ToggleSwitch.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString peso(double valor)
{
    return QString::number(valor, 'f', 3);
}

// An unset marcada leaves the box as the operator had it; only its enabled and visible states
// change.
void aplica(QCheckBox *caixa, const EstadoCaixa &estado)
{
    if (estado.marcada)
        caixa->setChecked(*estado.marcada);
    caixa->setEnabled(estado.habilitada);
    caixa->setVisible(estado.visivel);
}

} // namespace

PesoPadraoEstacao::PesoPadraoEstacao(
    PesoPadraoTela &tela, ControlesPesoPadrao controles, WeighingState &estado)
    : m_tela(tela)
    , m_c(controles)
    , m_estado(estado)
{ }

void PesoPadraoEstacao::DefineModoPesoPadrao(bool entradaProduto, bool produtoOuItemMudou)
{
    EntradaModoPesoPadrao e;
    // A user without a stored permission counts as not allowed.
    e.usuarioPermite = consultaUtilizaPesoPadrao(Data_Base(), UsuarioAtual()).value_or(false);
    e.produtoAberto = m_tela.produtoAberto();
    e.permitePesoPadrao = m_tela.permitePesoPadrao();
    e.tipo = m_tela.tipoPesoPadrao();
    e.loteSobra = m_tela.loteSobra();
    e.entradaPorcionado = m_tela.porcionadoDaEntrada().has_value();
    e.prix = m_tela.balancaPrix();
    e.produtoOuItemMudou = produtoOuItemMudou;
    e.edit2Habilitado = m_tela.entradaHabilitada();
    e.entradaProduto = entradaProduto;
    e.padraoOrigem = m_tela.pesagemAutomaticaPadrao();
    e.tipoProcesso = m_tela.tipoProcessoLinha();
    const ModoPesoPadrao modo = defineModoPesoPadrao(e);
    // Checking a box runs its click handler, as the operator's click would.
    aplica(m_c.pesoPadrao, modo.pesoPadrao);
    // Applied after the standard-weight box, whose click handler also changes this one; the mode's
    // values must be written last.
    aplica(m_c.pesagemAutomatica, modo.pesagemAutomatica);
    aplica(m_c.multiplasEtiquetas, modo.multiplasEtiquetas);
    aplica(m_c.pesoPadraoVariavel, modo.pesoPadraoVariavel);
}

void PesoPadraoEstacao::CheckBox5Click()
{
    m_tela.atualizaTaras();
    if (m_c.pesoPadrao->isChecked()) {
        m_c.valor->setVisible(true);
        // Confirming stays blocked until ndtPesoPadraoExit sees a weight other than zero.
        m_c.confirma->setEnabled(false);
        m_c.balanca->liga(false);
        m_c.balanca->setEnabled(false);
        m_c.lampada->liga(false);
        m_c.pesagemAutomatica->setEnabled(false);
        m_c.pesagemAutomatica->setChecked(false);
        AtualizaPesoPadrao();
        m_tela.pesagemSemArquivo(false);
        // AtualizaPesoPadrao hides the field for a portioned label, so it can take the focus only
        // when still shown.
        if (m_c.valor->isVisible() && m_c.valor->isEnabled())
            m_c.valor->setFocus();
        return;
    }
    m_c.pesoBruto->setVisible(true);
    m_c.valor->setVisible(false);
    m_c.valor->clear();
    m_c.pesoBruto->setText(peso(0));
    m_c.pesoLiquido->setText(peso(0));
    m_c.balanca->setEnabled(true);
    m_c.balanca->liga(true);
    const bool prix = m_tela.balancaPrix();
    m_c.pesagemAutomatica->setEnabled(!prix);
    m_c.confirma->setEnabled(false);
    m_c.lampada->liga(false);
    m_tela.pesagemSemArquivo(true);
    // With a Prix scale the box stays unchecked whatever the line's default says.
    m_c.pesagemAutomatica->setChecked(!prix && m_tela.pesagemAutomaticaPadrao());
}

void PesoPadraoEstacao::AtualizaPesoPadrao()
{
    if (!m_c.pesoPadrao->isChecked() || !m_tela.produtoAberto())
        return;
    if (const std::optional<EtiquetaPorcionado> &porcionado = m_tela.porcionadoDaEntrada()) {
        const double bruto = porcionado->pesoLiquido + m_estado.p_tara;
        m_c.valor->setValue(bruto);
        m_c.valor->setVisible(false);
        m_c.pesoBruto->setText(peso(bruto));
        m_c.pesoLiquido->setText(peso(porcionado->pesoLiquido));
        return;
    }
    const double liquido = BuscaPesoLiquidoProduto(m_tela.codigoProdutoPadrao());
    m_c.valor->setVisible(true);
    m_c.valor->setValue(liquido + m_estado.p_tara);
    m_c.pesoBruto->setText(peso(liquido + m_estado.p_tara));
    m_c.pesoLiquido->setText(peso(liquido));
}

void PesoPadraoEstacao::ndtPesoPadraoEnter()
{
    m_c.confirma->setEnabled(false);
    m_c.lampada->liga(false);
}

void PesoPadraoEstacao::ndtPesoPadraoExit()
{
    const double valor = m_c.valor->value();
    m_c.lampada->liga(valor != 0);
    m_c.confirma->setEnabled(valor != 0);
    if (!m_c.pesoPadrao->isChecked() || valor <= 0)
        return;
    m_estado.Peso_Gravar = valor - m_estado.p_tara;
    m_c.pesoLiquido->setText(peso(m_estado.Peso_Gravar));
    // With plastic packaging the carton goes back onto the gross weight shown.
    const double bruto = m_estado.vUtilizaEmbalagemPlastica == 1
        ? valor - m_tela.tarasDaCaixa().pesoEmbalagemAgregado + m_estado.taraAgregada
        : valor;
    // For example, 10.500 typed with a pesoEmbalagemAgregado of 0.200 and a taraAgregada of 0.300
    // shows 10.600 gross, while the stored net still comes from the typed 10.500.
    m_c.pesoBruto->setText(peso(bruto));
}

void PesoPadraoEstacao::desliga()
{
    m_c.balanca->liga(false);
    m_c.lampada->liga(false);
    m_c.confirma->setEnabled(false);
    m_c.valor->clear();
    // Called directly so that the lamp and the confirm button follow the cleared field without
    // waiting for the focus to leave it.
    ndtPesoPadraoExit();
    m_c.pesoPadrao->setChecked(false);
}

// A failed query counts as 0, so the field then shows the tare alone and product entry goes on.
double PesoPadraoEstacao::BuscaPesoLiquidoProduto(const QString &codigoProduto) const
{
    try {
        return consultaPesoLiquidoProduto(Data_Base(), codigoProduto);
    } catch (const std::exception &) {
        return 0;
    }
}
