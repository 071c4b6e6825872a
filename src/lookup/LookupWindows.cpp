/*
 * Creates the four windows together and publishes one of them through F_PesquisaGlobal5 for as
 * long as they live.
 */
#include "lookup/LookupWindows.h"

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"

LookupWindows::LookupWindows()
    : m_pesquisaGlobal(std::make_unique<TF_PesquisaGlobal>())
    , m_pesquisaGlobal2(std::make_unique<TF_PesquisaGlobal2>())
    , m_pesquisaGlobal5(std::make_unique<TF_PesquisaGlobal5>())
    , m_pesquisaGlobal5Report(std::make_unique<TF_PesquisaGlobal5Report>())
{
    F_PesquisaGlobal5 = m_pesquisaGlobal5.get();
}

// Freed in the order they were created.
LookupWindows::~LookupWindows()
{
    // Cleared first, so nothing reaches the window through the pointer during its destruction.
    F_PesquisaGlobal5 = nullptr;
    // Explicit resets are needed because members would otherwise be destroyed in reverse order.
    m_pesquisaGlobal.reset();
    m_pesquisaGlobal2.reset();
    m_pesquisaGlobal5.reset();
    m_pesquisaGlobal5Report.reset();
}
