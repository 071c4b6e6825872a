// Steps of the station that are called from their places in the window's life and keys, and
// whose work comes with the station's devices, orders, lots, pallets, tares, balance,
// corrections, readings and stop control. Each stays here, empty or minimal, until its own
// source file takes it over.

#include "station/U_ImpressaoEtiquetas.h"

// Devices: the scales, the barcode reader and their ports.
void TF_ImpressaoEtiquetas::PreparaBalancasEstacao()
{ }

void TF_ImpressaoEtiquetas::LimpaBuffersBalanca()
{ }

void TF_ImpressaoEtiquetas::FechaLeitor()
{ }

void TF_ImpressaoEtiquetas::LiberaBalancas()
{ }

void TF_ImpressaoEtiquetas::Timer1Timer()
{ }

void TF_ImpressaoEtiquetas::Timer2Timer()
{ }

void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer()
{ }

// The station's own dialogs: tare, production balance, label quantity, stop control.
void TF_ImpressaoEtiquetas::CriaJanelasAuxiliares()
{ }

void TF_ImpressaoEtiquetas::LiberaJanelasAuxiliares()
{ }

// Orders, product entry and box confirmation.
void TF_ImpressaoEtiquetas::AbreOrdemProducao()
{ }

void TF_ImpressaoEtiquetas::BuscaResumoProducao(const QString &, const QVariant &)
{ }

void TF_ImpressaoEtiquetas::B_ProducaoClick()
{ }

void TF_ImpressaoEtiquetas::BitBtn31Click()
{ }

void TF_ImpressaoEtiquetas::TimerEtiquetaLidaTimer()
{ }

// Production and slaughter lots.
void TF_ImpressaoEtiquetas::ExibePainelLoteAbate()
{ }

void TF_ImpressaoEtiquetas::ReiniciaLoteAbate()
{
    Q_LoteAbate.esvazia();
    MostraLoteAbate();
}
void TF_ImpressaoEtiquetas::CarregaUltimosLotes()
{ }

void TF_ImpressaoEtiquetas::b_confirmaLoteClick()
{ }

void TF_ImpressaoEtiquetas::B_LoteClick()
{ }

// Pallets.
void TF_ImpressaoEtiquetas::b_palletClick()
{ }

void TF_ImpressaoEtiquetas::b_reabrirpalletClick()
{ }

// Tares and standard weight.
void TF_ImpressaoEtiquetas::AtualizaTaraRecipienteProduto()
{ }

void TF_ImpressaoEtiquetas::B_TaraClick()
{ }

// Production balance and the products grid.
void TF_ImpressaoEtiquetas::PreparaGradeProdutos()
{ }

void TF_ImpressaoEtiquetas::B_SaldoProducaoClick()
{ }

// Corrections: second copy, reversals, last-label reprint.
void TF_ImpressaoEtiquetas::B_SegundaViaClick()
{ }

void TF_ImpressaoEtiquetas::B_EstornoClick()
{ }

void TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick()
{ }

void TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick()
{ }

// Readings: internal labels and pre-labels. Without a product nothing demands internal labels.
bool TF_ImpressaoEtiquetas::ConfereEtiquetasInternas(bool)
{
    return pesagem.vProdutoExigeLeituraEtiqueta;
}
void TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick()
{ }

// Production stop control.
void TF_ImpressaoEtiquetas::IniciaControleParadas()
{ }

void TF_ImpressaoEtiquetas::b_pararClick()
{ }
