#pragma once

#include <QString>

// The folder of the serial settings file PORT.INI: "BRENZOLA" in the temporary folder,
// created with its parents when missing. Ends in "/".
QString PastaArquivoPortas();
