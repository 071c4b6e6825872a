/*
 * Swaps the module's separators to "." and "," and back; a flag makes the destructor restore them
 * only when an ajusta is still in force.
 */
#include "station/SeparadoresEstacao.h"

#include "frame/FormatSettings.h"

SeparadoresEstacao::~SeparadoresEstacao()
{
    if (m_ajustado)
        restaura();
}

void SeparadoresEstacao::ajusta()
{
    formatSettings().decimalSeparator = u'.';
    formatSettings().thousandSeparator = u',';
    m_ajustado = true;
}

void SeparadoresEstacao::restaura()
{
    formatSettings().decimalSeparator = u',';
    formatSettings().thousandSeparator = u'.';
    m_ajustado = false;
}
