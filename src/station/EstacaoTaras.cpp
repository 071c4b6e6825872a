// The station window's tares: the tare panel and dialog handed to the tare collaborator, and
// the window's events and steps passed on to it.

#include "frame/ModuleGuard.h"
#include "frame/NumEdit.h"
#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/U_ImpressaoEtiquetasTara.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQueryModel>

using EstiloEstacao::cria;

void TF_ImpressaoEtiquetas::criaTaras()
{
    // Created before the control list because its NumEdit2 goes into that list. The window is its
    // parent and deletes it.
    auto *dialogo = new TF_ImpressaoEtiquetasTara(this);
    // Filled by position, so the order here must follow the struct's fields; labels swapped by
    // mistake would still compile.
    const ControlesTara controles { lblTaraEmbalagem, lblTaraPlastico, lblTaraIndividual,
        lblTaraColetiva, lblCarretilha, lblGancheira, lblTara, pnlTaraRecipienteIndustrial,
        cmbRecipienteIndustrial, lblTaraRecipiente, edtVaras, lblTaraVara, B_Tara,
        dialogo->NumEdit2 };
    TarasEstacaoTela &tela = *this;
    m_taras = std::make_unique<TarasEstacao>(
        tela, controles, estadoBalanca, cria<QSqlQueryModel>(this, "Q_RecipienteIndustrial"));

    const auto recipiente = ModuleGuard::slot(this, [this] { m_taras->AtualizaTaraRecipiente(); });
    // activated fires only on the operator's choice, so setting the index from code does not
    // recalculate the tare through this connection.
    connect(cmbRecipienteIndustrial, &QComboBox::activated, this, recipiente);
    connect(edtVaras, &QLineEdit::editingFinished, this, recipiente);
    // Enter emits both returnPressed and editingFinished, so the key step and the recalculation
    // both run.
    connect(edtVaras, &QLineEdit::returnPressed, this,
        ModuleGuard::slot(this, [this] { m_taras->edtVarasKeyPress(); }));
}

void TF_ImpressaoEtiquetas::Atualiza_Tara()
{
    m_taras->Atualiza_Tara();
}

// At show: the container and rods of the last box, and their tare.
void TF_ImpressaoEtiquetas::AtualizaTaraRecipienteProduto()
{
    // The last container has to be in place first, because the tare is then worked out from it.
    m_taras->BuscaUltimoRecipiente();
    m_taras->AtualizaTaraRecipiente();
}

void TF_ImpressaoEtiquetas::B_TaraClick()
{
    m_taras->B_TaraClick();
}

const QSqlRecord &TF_ImpressaoEtiquetas::produtoEmEntrada() const
{
    return detalhesProduto();
}

QVariant TF_ImpressaoEtiquetas::itemDaOrdem() const
{
    // The picker's index is used as the row of Q_OrdemProducao, so both must keep the same order.
    // With nothing picked, the index is -1 and the item is null.
    const int ordem = cmbPrioridadeOP->currentIndex();
    return ordem >= 0 ? Q_OrdemProducao->record(ordem).value(QStringLiteral("id_item_tabela_pcp"))
                      : QVariant();
}

std::optional<int> TF_ImpressaoEtiquetas::pecasInformadas() const
{
    // A locked field means that no pieces were informed, even though it may show the 1 that
    // ReiniciaEstacao puts there.
    if (!AdrockSpinEdit1->isEnabled())
        return std::nullopt;
    return AdrockSpinEdit1->value();
}

QVariant TF_ImpressaoEtiquetas::parametroProducao(const QString &campo) const
{
    return m_parametros.parametro(campo);
}

QVariant TF_ImpressaoEtiquetas::linhaProducao() const
{
    return linhaAtual().value(QStringLiteral("id_linha_producao"));
}
