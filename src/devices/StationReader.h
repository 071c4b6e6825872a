#pragma once

#include "devices/ParametrizacaoPeriferico.h"

#include <QObject>
#include <QString>

class DeviceConnection;
class StationReaderView;

// The station's barcode reader: a serial reader delivers whole codes; a keyboard-wedge reader
// types them into the product box, where only a burst of digits ended by Enter within 200 ms
// counts as a reading. It reaches the window only through its view.
class StationReader : public QObject
{
    Q_OBJECT

public:
    StationReader(StationReaderView &view, QObject *parent);

    // Opens, or closes, a serial reader of the settings (TipoLeitor "S").
    void AbreLeitor(const TParametrizacaoPeriferico &p);
    void FechaLeitor(const TParametrizacaoPeriferico &p);
    // Closes the reader's port whatever the kind of reader.
    void fechaPorta();
    bool aberto() const;

    void DataPacketLeitorPacket(const QString &codigo);
    void ProcessaLeituraCodigo();
    void LocalizaProdutoPorGTIN(const QString &gtin);

    // A key in the product box (its key code and text); true when it goes no further.
    bool teclaLeitorTeclado(int tecla, const QString &texto);
    // The 200 ms of a burst of keys are up: typed input is thrown away.
    void TimerLeitorUSBTimer();

    // The serial reader's port and splitter (ComPortLeitor with DataPacketLeitor).
    DeviceConnection &conexao() const { return *m_comPortLeitor; }

private:
    StationReaderView &m_view;
    DeviceConnection *m_comPortLeitor = nullptr;
    QString m_dadosEntrada; // the code a reader delivered, while it is processed
};
