// The station window's pallets: the pallet panel handed to the pallet collaborator, what it
// reads of the window, the pallet label, and the window's events passed on to it.

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/ConsultasEmissao.h"
#include "station/RetornoEtiquetaEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QComboBox>

void TF_ImpressaoEtiquetas::criaPallets()
{
    // The reference narrows the window to the interface the collaborator works through, which
    // limits it to the calls declared there.
    PalletsTela &tela = *this;
    m_pallets = std::make_unique<PalletsEstacao>(tela,
        ControlesPallet { PnlPallet, lb_Pallet, lb_Programado, lb_Produzido, lb_Saldo,
            lb_UndProgramado, lb_UndProduzido, lb_UndSaldo, b_pallet, b_reabrirpallet,
            btnEtqPallet });
    // Connected after m_pallets exists, so the lambda never meets an empty pointer. The chosen
    // order is read when the signal arrives, not when the connection is made, and the connection
    // ends with the window.
    connect(cmbPrioridadeOP, &QComboBox::currentIndexChanged, this,
        [this] { m_pallets->ordemRolada(m_ordens->ordemEscolhida()); });
}

void TF_ImpressaoEtiquetas::habilitarPallet(int ativa)
{
    m_pallets->habilitarPallet(ativa);
}

void TF_ImpressaoEtiquetas::ordensAbertas()
{
    m_pallets->ordensAbertas(m_ordens->ordemEscolhida());
}

void TF_ImpressaoEtiquetas::b_palletClick()
{
    m_pallets->b_palletClick();
}

void TF_ImpressaoEtiquetas::b_reabrirpalletClick()
{
    m_pallets->b_reabrirpalletClick();
}

void TF_ImpressaoEtiquetas::ImprimeEtiquetaPallet(double idPallet)
{
    // The layout is settled before the job starts: an inactive one throws while the arguments are
    // evaluated, and no label job is created.
    iniciaEtiquetaPallet(idPallet,
        layoutEtiquetaPallet(
            m_ordens->ordemEscolhida().value(QStringLiteral("id_layout_etiqueta_pallet"))));
}

double TF_ImpressaoEtiquetas::layoutEtiquetaPallet(const QVariant &layoutDoItem)
{
    // The item's own layout wins. With 12 on the item, the company is not consulted; with null on
    // the item and 7 as the company's layout_pallet_homogeneo, 7 is checked and returned.
    const QVariant layout = layoutDoItem.isNull()
        ? layoutPalletDaEmpresa().value(QStringLiteral("layout_pallet_homogeneo"))
        : layoutDoItem;
    // A layout that is not found, or whose "ativo" is null, also reads as 0 and is refused like an
    // inactive one.
    if (consultaLayout(Data_Base(), layout).value(QStringLiteral("ativo")).toInt() == 0) {
        askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
            QStringLiteral("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                .arg(layout.toString()),
            QMessageBox::Ok, QMessageBox::Ok });
        // The operator has already been told, so the abort is silent. A caller that gets a number
        // back therefore has an active layout.
        throw SilentAbort();
    }
    return layout.toDouble();
}

// The pallet label runs on the station's label worker, after the box that filled the pallet.
QPointer<TGeraEtiquetaTesteira> TF_ImpressaoEtiquetas::iniciaEtiquetaPallet(
    double idPallet, double layout)
{
    TEtiqueta e;
    // Gives the job the station's return object, the same window-side receiver for whatever the
    // label reports.
    e.estacao = m_retorno;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    // Without a login window the printer port keeps the default of TEtiqueta.
    if (F_ImpressaoEtiquetasLogin)
        e.portaImpressora = F_ImpressaoEtiquetasLogin->portaImpressora().trimmed();
    e.idLinhaProducao = linhaAtual().value(QStringLiteral("id_linha_producao")).toDouble();
    e.idLayoutImpressao = layout;
    e.idPallet = idPallet;
    e.codigoEmpresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    // Fixed text in place of a box number, since this label stands for a pallet and not for one
    // box.
    e.numeroCaixa = QStringLiteral("ISENTO");
    // The QPointer turns null by itself once the job object is deleted, so a caller that keeps it
    // must test it before each use.
    return TGeraEtiquetaTesteira::CriarEtq(e, false);
}

QString TF_ImpressaoEtiquetas::produtoDosPallets() const
{
    return m_ordens->codigoProdutoNovo();
}

std::optional<QVariant> TF_ImpressaoEtiquetas::almoxarifadoProcesso() const
{
    // No value means that no process applies; a null QVariant inside the optional means that the
    // process has no warehouse filled in. Callers should keep the two apart.
    if (!pnlProcesso->isVisibleTo(this) || !F_ImpressaoEtiquetasLogin)
        return std::nullopt;
    return F_ImpressaoEtiquetasLogin->processoAtual().value(QStringLiteral("codigo_almoxarifado"));
}

QVariant TF_ImpressaoEtiquetas::almoxarifadoLinha() const
{
    return linhaAtual().value(QStringLiteral("codigo_almoxarifado_producao"));
}

QVariant TF_ImpressaoEtiquetas::desmontarPalletAutomatico() const
{
    return m_parametros.parametro(QStringLiteral("desmontar_pallet_ler_etq_exp"));
}

QString TF_ImpressaoEtiquetas::terminalDosPallets() const
{
    return contexto.nomeTerminal;
}

bool TF_ImpressaoEtiquetas::estornoEmCurso() const
{
    return correcoes.Estorno;
}

QSqlRecord TF_ImpressaoEtiquetas::layoutPalletDaEmpresa() const
{
    // Queried on every call for the current line's company, so a change of line takes effect
    // without any reset here.
    return consultaLayoutPallet(Data_Base(), linhaAtual().value(QStringLiteral("codigo_empresa")));
}

void TF_ImpressaoEtiquetas::semLayoutPallet()
{
    Habilita_Desabilita_Botoes(false);
}
