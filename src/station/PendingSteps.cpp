// Steps of the station that are called from their places in the window's life and keys, and
// whose work comes with the station's stop control. Each stays here, empty or minimal,
// until its collaborator takes it over; an empty body says which one.

#include "devices/StationScales.h"
#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Production stop control.
void TF_ImpressaoEtiquetas::IniciaControleParadas()
{
    // Pending: comes with the production stop control.
}

void TF_ImpressaoEtiquetas::b_pararClick()
{
    // Pending: comes with the production stop control.
}
