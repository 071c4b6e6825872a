#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A label printer's answer to the host status request "~HS": three framed lines (STX fields
// ETX CR LF), whose flags say whether the printer can print and whether it has taken the
// format sent before the request.
struct StatusImpressora
{
    // Line 1.
    bool semPapel = false;
    bool pausada = false;
    int formatosNoBuffer = 0; // formats received and not yet printed
    bool bufferCheio = false;
    bool formatoParcial = false; // a format is still being received
    // Line 2.
    bool cabecaAberta = false;
    bool semRibbon = false;
    int etiquetasRestantes = 0; // labels still to print of the current batch

    // What stops the printer from printing, in the operator's words: "sem papel", "em pausa",
    // "com a cabeça aberta", "sem ribbon", "com o buffer de recepção cheio", joined by ", ";
    // empty when nothing does.
    QString falha() const;
    // The format sent before the request was taken whole and the printer can print it.
    bool recebeuFormato() const { return !formatoParcial && falha().isEmpty(); }
};

// Reads the three lines at the start of what the printer sent. Nothing while they are not all
// there yet; ModuleError when what came is not a status answer.
std::optional<StatusImpressora> leStatusImpressora(const QByteArray &resposta);
