#pragma once

#include <memory>

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// Owner of the module's four lookup windows from library load to LibExit. While it lives,
// F_PesquisaGlobal5 points at the lookup in use; it is cleared again when the windows go.
// The windows are top-level without a Qt parent, so this is their only owner.
class LookupWindows
{
public:
    LookupWindows();
    ~LookupWindows();
    LookupWindows(const LookupWindows &) = delete;
    LookupWindows &operator=(const LookupWindows &) = delete;

    TF_PesquisaGlobal5 &pesquisaGlobal5() const { return *m_pesquisaGlobal5; }

private:
    std::unique_ptr<TF_PesquisaGlobal> m_pesquisaGlobal;
    std::unique_ptr<TF_PesquisaGlobal2> m_pesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal5> m_pesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5Report> m_pesquisaGlobal5Report;
};
