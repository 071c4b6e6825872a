#pragma once

#include "frame/Errors.h"

#include <memory>

class ConfirmacaoTardia;

// A label that did not reach its printer, or whose arrival the printer did not confirm. The step
// names which part of the send failed, so the print-file transport can tell the operator; the
// label text transport reports them all alike. Whether any byte of the label left decides what
// becomes of its box: a label none of whose bytes left cannot come out, so its box may go; one
// with bytes out may still print, so its box stays and waits as pending.
class ErroTransporte : public ModuleError
{
public:
    // Confirmacao: every byte left, and the printer's status answer did not come in time, or came
    // reporting a fault.
    enum Etapa { Abertura, Envio, Fechamento, Confirmacao };
    ErroTransporte(Etapa etapa, QString detalhe, bool saiuAlgumByte = false)
        : ModuleError(std::move(detalhe))
        , m_etapa(etapa)
        , m_saiuAlgumByte(saiuAlgumByte)
    { }
    Etapa etapa() const { return m_etapa; }
    bool saiuAlgumByte() const { return m_saiuAlgumByte; }

    // The same failure in other words: a caller's message for the operator over the detail.
    ErroTransporte comTexto(QString texto) const
    {
        ErroTransporte outro(m_etapa, std::move(texto), m_saiuAlgumByte);
        outro.m_falhaImpressora = m_falhaImpressora;
        outro.m_tardia = m_tardia;
        return outro;
    }

    // What the printer itself reported as wrong, in the operator's words ("em pausa", "sem
    // papel", "não respondeu"...); empty when the printer said nothing of itself (a refused
    // connection, a missing device).
    const QString &falhaImpressora() const { return m_falhaImpressora; }
    void defineFalhaImpressora(QString falha) { m_falhaImpressora = std::move(falha); }

    // A network exchange whose bytes all left but whose answer was still missing at the printer
    // timeout: kept open, so that an answer that comes later still confirms the label. Null
    // otherwise.
    const std::shared_ptr<ConfirmacaoTardia> &confirmacaoTardia() const { return m_tardia; }
    void defineConfirmacaoTardia(std::shared_ptr<ConfirmacaoTardia> tardia)
    {
        m_tardia = std::move(tardia);
    }

private:
    Etapa m_etapa;
    bool m_saiuAlgumByte = false;
    QString m_falhaImpressora;
    std::shared_ptr<ConfirmacaoTardia> m_tardia;
};
