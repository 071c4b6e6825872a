/*
 * Builds the reading dialog under the station's window and passes it to the caller, who must
 * destroy it before tela, because defineIdioma keeps a reference to tela.
 */
#include "corrections/DialogoLeitura.h"

#include "corrections/CorrecaoTela.h"
#include "reading/U_ImpressaoEtiquetasDetalhe.h"

std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> criaDialogoLeitura(
    CorrecaoTela &tela, const QString &titulo)
{
    auto dialogo = std::make_unique<TF_ImpressaoEtiquetasDetalhe>(tela.janelaDaCorrecao());
    dialogo->setWindowTitle(titulo);
    dialogo->empresaLinha = tela.empresaDaLinha();
    dialogo->oferecePreEtiqueta = tela.oferecePreEtiqueta();
    dialogo->defineIdioma = [&tela](const QVariant &idioma) { tela.idiomaDaCaixaLida(idioma); };
    return dialogo;
}
