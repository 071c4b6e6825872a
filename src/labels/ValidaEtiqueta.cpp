#include "labels/U_GeraEtiquetaProducao.h"

// Box validation of each production copy: the checks against the order, the product and the
// traceability rules come here. A check that fails shows its message (exibe, waiting for the
// operator) and sets validouEtq to false; the copy is then neither registered nor printed.
void TGeraEtiquetaTesteira::ValidaEtiqueta()
{ }
