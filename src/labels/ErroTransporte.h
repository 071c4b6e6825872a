#pragma once

#include "frame/Errors.h"

// A label that did not reach its printer. The step names which part of the send failed, so the
// print-file transport can tell the operator; the label text transport reports them all alike.
class ErroTransporte : public ModuleError
{
public:
    enum Etapa { Abertura, Envio, Fechamento };
    ErroTransporte(Etapa etapa, QString detalhe)
        : ModuleError(std::move(detalhe))
        , m_etapa(etapa)
    { }
    Etapa etapa() const { return m_etapa; }

private:
    Etapa m_etapa;
};
