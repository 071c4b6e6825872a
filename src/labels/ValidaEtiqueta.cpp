#include "labels/U_GeraEtiquetaProducao.h"

// Box validation of each production copy. A check that fails shows its message (exibe, waiting
// for the operator) and sets validouEtq to false; the copy is then neither registered nor printed.
void TGeraEtiquetaTesteira::ValidaEtiqueta()
{
    // Pending: the checks come with the box validation; until then every copy passes.
}
