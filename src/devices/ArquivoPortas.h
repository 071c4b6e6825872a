#pragma once

#include <QString>

class QSerialPort;

inline const QString kArquivoPortas = QStringLiteral("PORT.INI");

// Stores the port's current settings (its plant name, rate, data bits, stop bits, parity,
// flow control) in folder/fileName; a blank folder means PastaArquivoPortas. The folder is
// created when missing. Throws ModuleError when the file cannot be written.
void GravaConfiguracaoPorta(const QSerialPort &port, const QString &pasta, const QString &arquivo);

// Loads what GravaConfiguracaoPorta stored; settings missing from the file stay as they are.
void CarregaConfiguracaoPorta(QSerialPort &port, const QString &pasta, const QString &arquivo);
