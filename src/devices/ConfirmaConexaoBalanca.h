#pragma once

class QTcpSocket;

// Where AbreDispositivoBalanca asked the socket to connect (host text, port number).
inline constexpr char kScaleHostProperty[] = "nivorScaleHost";
inline constexpr char kScalePortProperty[] = "nivorScalePort";

// Gives a network scale's connection up to twice 300 ms to come up, letting pending events
// run meanwhile; true when connected, otherwise the missing-port warning with host:port.
bool ConfirmaConexaoBalanca(QTcpSocket &socket);
