/*
 * Derives port settings from the station's record without touching a port. Scale and reader follow
 * the same rules but read different fields and rate lists; a rate or data bit count that is not
 * allowed becomes an empty optional, not the nearest match.
 */
#include "devices/SerialSettings.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kScaleRates { 110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400,
    56000, 57600, 115200, 128000, 256000 };
// A rate of 115200 is accepted for a scale but comes out empty for a reader.
constexpr std::array kReaderRates { 2400, 4800, 9600, 14400, 19200, 38400 };

template<std::size_t N> std::optional<int> oneOf(int value, const std::array<int, N> &allowed)
{
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end())
        return value;
    return std::nullopt;
}

std::optional<int> dataBitsFor(int bits)
{
    if (bits >= 5 && bits <= 8)
        return bits;
    return std::nullopt;
}

} // namespace

StopBitsChoice stopBitsFor(double bitsParada)
{
    // Exact comparison works because 1.0 and 1.5 have exact binary values.
    if (bitsParada == 1.0)
        return StopBitsChoice::One;
    if (bitsParada == 1.5)
        return StopBitsChoice::OneAndHalf;
    return StopBitsChoice::Two;
}

SerialSettings scaleSerialSettings(const TParametrizacaoPeriferico &p)
{
    // The values follow the member order of SerialSettings; the first two share a type, so
    // swapping them would still compile.
    return { oneOf(p.BitsSegundos, kScaleRates), dataBitsFor(p.BitsDados),
        stopBitsFor(p.BitsParada), p.Paridade, p.ControleFluxo };
}

SerialSettings readerSerialSettings(const TParametrizacaoPeriferico &p)
{
    return { oneOf(p.BitsSegundosLeitor, kReaderRates), dataBitsFor(p.BitsDadosLeitor),
        stopBitsFor(p.BitsParadaLeitor), p.ParidadeLeitor, p.ControleFluxoLeitor };
}
