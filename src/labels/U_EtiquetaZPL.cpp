/*
 * Composes every label of a layout before sending the first, so an exception while composing
 * leaves nothing printed.
 */
#include "labels/U_EtiquetaZPL.h"

#include "frame/U_NIVOR.h"
#include "labels/ComposicaoLayout.h"
#include "labels/EnviaPorta.h"

bool ImprimirLayoutZPL(const TParametrosEtiquetaList &parametros, const QString &porta,
    const QString &sqlAlternativa, const QString &resolucao, double idLayout,
    SessaoEtiqueta &sessao)
{
    const QStringList etiquetas
        = comporLayoutZPL(sessao, parametros, sqlAlternativa, resolucao, idLayout);
    for (const QString &texto : etiquetas) {
        EnviaTextoPorta(texto, porta);
        // Reached after each label, but the session runs the statement once per layout.
        sessao.registraUsoLayout(idLayout);
    }
    return true;
}
