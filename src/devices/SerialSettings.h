#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <optional>

// What a scale or reader port is set to, decided from the station's settings before any port
// is touched. An empty optional leaves the port's current value as it is.

enum class StopBitsChoice { One, OneAndHalf, Two };

struct SerialSettings
{
    std::optional<int> baudRate;
    std::optional<int> dataBits;
    StopBitsChoice stopBits = StopBitsChoice::One;
    TParidadePeriferico parity = ppNenhum;
    TControleFluxo flowControl = cfNenhum;
};

// Exactly 1 is one stop bit, exactly 1.5 one and a half, anything else two.
StopBitsChoice stopBitsFor(double bitsParada);

// Scale ports take any rate of the full list (110 ... 256000).
SerialSettings scaleSerialSettings(const TParametrizacaoPeriferico &p);

// Reader ports take only 2400 ... 38400.
SerialSettings readerSerialSettings(const TParametrizacaoPeriferico &p);
