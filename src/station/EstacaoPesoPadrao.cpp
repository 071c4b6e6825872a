// The station window's standard weight: the steps passed on to its collaborator and what the
// collaborator reads of the window.

#include "frame/NumEdit.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/CodigosEntrada.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QLineEdit>

// From the product entry the product (or its item) has just changed.
void TF_ImpressaoEtiquetas::DefineModoPesoPadrao(bool entradaProduto)
{
    // The one flag fills both parameters: this wrapper cannot express a case where they differ.
    m_pesoPadrao->DefineModoPesoPadrao(entradaProduto, entradaProduto);
}

void TF_ImpressaoEtiquetas::CheckBox5Click()
{
    m_pesoPadrao->CheckBox5Click();
}

void TF_ImpressaoEtiquetas::AtualizaPesoPadrao()
{
    m_pesoPadrao->AtualizaPesoPadrao();
}

QString TF_ImpressaoEtiquetas::codigoProdutoPadrao() const
{
    return m_ordens->codigoProdutoNovo();
}

bool TF_ImpressaoEtiquetas::produtoAberto() const
{
    // The product counts as open once its detail record has fields, whatever values they hold.
    return !detalhesProduto().isEmpty();
}

bool TF_ImpressaoEtiquetas::permitePesoPadrao() const
{
    // Only 1 allows it; a null or missing field converts to 0 and forbids standard weight.
    return m_entradaProduto.detalhe("permite_peso_padrao").toInt() == 1;
}

QString TF_ImpressaoEtiquetas::tipoPesoPadrao() const
{
    return m_entradaProduto.detalhe("tipo_peso_padrao").toString();
}

const std::optional<EtiquetaPorcionado> &TF_ImpressaoEtiquetas::porcionadoDaEntrada() const
{
    // A reference to the entry's own optional: its content changes with the entry, so copy it to
    // keep a reading.
    return m_entradaProduto.porcionado();
}

bool TF_ImpressaoEtiquetas::loteSobra() const
{
    return m_lotes->estado().loteSobra;
}

bool TF_ImpressaoEtiquetas::balancaPrix() const
{
    // False without a login window. When true, ReiniciaEstacao leaves the automatic weighing box
    // as the operator set it.
    return F_ImpressaoEtiquetasLogin
        && F_ImpressaoEtiquetasLogin->parametroPeriferico.protocoloBalancaPrix == 1;
}

QString TF_ImpressaoEtiquetas::tipoProcessoLinha() const
{
    return origemLogin();
}

bool TF_ImpressaoEtiquetas::pesagemAutomaticaPadrao() const
{
    const auto ligado = [this](const char *campo) {
        return m_parametros.parametro(QString::fromLatin1(campo)).toInt() == 1;
    };
    // The flags are matched by position: production, offal, tendal. Swapping two would give an
    // origin the default of another.
    return pesagemAutomaticaDaOrigem(origemLogin(),
        { ligado("impressao_automatica_producao"), ligado("impressao_automatica_miudos"),
            ligado("impressao_automatica_tendal") });
}

bool TF_ImpressaoEtiquetas::entradaHabilitada() const
{
    return Edit2->isEnabled();
}

void TF_ImpressaoEtiquetas::pesagemSemArquivo(bool ativa)
{
    // With a scale file nothing changes here. Without one, the buffers are cleared only when
    // weighing starts, so stopping keeps what they hold.
    if (temArquivoBalanca())
        return;
    estadoBalanca.pesagemAtiva = ativa;
    if (ativa)
        LimpaBuffersBalanca();
}

void TF_ImpressaoEtiquetas::atualizaTaras()
{
    Atualiza_Tara();
}

const ResultadoTara &TF_ImpressaoEtiquetas::tarasDaCaixa() const
{
    return m_taras->resultado();
}
