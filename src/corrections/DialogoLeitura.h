#pragma once

#include <QString>

#include <memory>

class CorrecaoTela;
class TF_ImpressaoEtiquetasDetalhe;

// The label reading dialog of a correction: owned by the station window, titled, for the line's
// company, offering pre-labels as the station does and handing the language of a box read to
// the station.
std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> criaDialogoLeitura(
    CorrecaoTela &tela, const QString &titulo);
