#pragma once

class QObject;

// Closes a scale or reader device: an open serial port stores its settings in PORT.INI first
// (a failure there does not keep it open); a network scale's connection is dropped. Anything
// else is left alone. Never throws.
void FechaDispositivo(QObject *dispositivo);
