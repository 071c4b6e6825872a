#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QStringList>

#include <optional>

// What `etiquetas-diag decode-scale` was asked to do.
struct DecodeScaleOptions
{
    enum Mode { DecoderOnly, StationReader };
    Mode mode = StationReader;
    bool socket = false; // each line is a chunk of socket text, reassembled into frames first

    // Scale settings from the flags, or from the database with --station.
    TParametrizacaoPeriferico parametros;
    QString station;
    int company = 0;
    int item = 0;
    std::optional<bool> parametrized;

    // The station's context.
    double limit = 0;
    bool validateLimits = false;
    double tare = 0;
    bool noProduct = false;
};

// The options, or nullopt with the reason in *error (bad options exit with status 2).
std::optional<DecodeScaleOptions> parseDecodeScaleOptions(
    const QStringList &arguments, QString *error);

QString decodeScaleHelp();
