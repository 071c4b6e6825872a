#pragma once

#include <QDateTime>
#include <QString>

// The generic scale string decoder: the weight field and the stability character sit at
// configured positions of each string. It keeps the last accepted weight and verdict between
// strings, so a string it cannot use repeats the previous reading.
class TBalanca
{
public:
    // Settings (the station copies them from its device settings).
    qint16 PosicaoCaracterEstabilizacao = 0;
    QString CaracterPesoEstavel;
    qint16 PosicaoInicioPeso = 0;
    qint16 TamanhoPeso = 0;
    qint16 CasasDecimaisPeso = 0;
    qint16 UtilizaEstabilizacaoBalanca = 0; // 1 = by character, 0 = by repeated equal readings
    qint16 QuantidadeVerificacoesPeso = 0;
    bool UtilizaProtocoloPrt1 = false; // request mode: every decoded weight is stable
    int CaracterInicioString = 0; // compared as a 16-bit character code
    qint16 TamanhoBuffer = 0; // exact string length, 0 = any; socket frame length
    QDateTime UltimaLeituraBalanca;

    // Selectors of decoding modes this system never uses; they stay 0 and are not consulted.
    qint16 ProtocoloCapturaPeso = 0;
    qint16 FormaEnvioPeso = 0;
    qint16 PosicaoInicioIndicadorPesagem = 0;
    qint16 TamanhoIndicadorPesagem = 0;

    double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    bool StringProcessada() const { return FStringProcessada; }

    void processarString(const QString &texto);

    // Appends a chunk of socket text to the reassembly buffer and returns the next complete
    // frame (the TamanhoBuffer characters after a start character, 25 when it is 0), or empty.
    QString geraStringLeitura(const QString &chunk);

    qsizetype reassemblyPending() const { return FStringSerial.size(); }

private:
    void restore();
    double weightField(const QString &texto) const;
    bool stableByCharacter(const QString &texto) const;

    double FPesoAnterior = 0;
    double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    QString FStringSerial;
    int QuantidadeVezesPesoVerificado = 0;
};
