// The window's frame: areas side by side, the work buttons along the bottom, and the timers.

#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace EstiloEstacao;

void TF_ImpressaoEtiquetas::montaTela()
{
    fonte(this, kFonteBase);
    // The station fills its terminal's screen; the areas take up what hidden panels leave.
    resize(1280, 1024);
    setWindowState(windowState() | Qt::WindowMaximized);

    montaBarraSuperior();

    auto *centro = new QWidget(this);
    auto *colunas = new QHBoxLayout(centro);
    colunas->setContentsMargins(6, 6, 6, 6);
    colunas->setSpacing(8);
    colunas->addWidget(montaPainelProdutos());

    auto *meio = new QVBoxLayout;
    meio->setSpacing(6);
    meio->addWidget(montaPainelLinha());
    meio->addWidget(montaPainelRastreabilidade());
    meio->addWidget(montaPainelProduto());
    meio->addWidget(montaPainelTaras());
    meio->addWidget(montaPainelPesos(), 1);
    meio->addWidget(montaPainelLoteAbate());
    colunas->addLayout(meio, 1);

    colunas->addWidget(montaPainelResumo());

    contentLayout()->addWidget(centro, 1);
    contentLayout()->addWidget(montaBarraInferior());
}

void TF_ImpressaoEtiquetas::criaTemporizadores()
{
    const auto timer = [this](const char *name, int interval) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        return t;
    };
    Timer1 = timer("Timer1", 500);
    Timer2 = timer("Timer2", 500);
    TimerLeitorUSB = timer("TimerLeitorUSB", 200);
    TimerEtiquetaLida = timer("TimerEtiquetaLida", 4000);
    // The scale status follows the port from the start; the others wait for their devices.
    Timer1->start();
}
