#pragma once

// The module's number format while a station window exists: "." decimal and "," thousands.
// Whatever the format was before, ending the station's use sets "," and "." again; the
// destructor does it too, so a station that fails half-way through its creation leaves the
// module's format as it should be.
class SeparadoresEstacao
{
public:
    SeparadoresEstacao() = default;
    ~SeparadoresEstacao();
    SeparadoresEstacao(const SeparadoresEstacao &) = delete;
    SeparadoresEstacao &operator=(const SeparadoresEstacao &) = delete;

    void ajusta();
    void restaura();

private:
    bool m_ajustado = false;
};
