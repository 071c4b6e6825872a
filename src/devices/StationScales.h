#pragma once

#include "devices/DeviceConnection.h"
#include "devices/ParametrizacaoPeriferico.h"
#include "devices/U_RotinaBalanca.h"
#include "devices/WeighingState.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

class QSqlQueryModel;
class StationReader;
class StationScalesView;

// The station's scales: the station's scale items and the choice of one, opening it over a
// serial port or a network connection, its readings and its status, request mode and the
// scale file mode (StationScaleFile.cpp). It reaches the window only through its view; the
// weighing fields it keeps belong to the weighing cycle, which hands them over.
class StationScales : public QObject
{
    Q_OBJECT

public:
    StationScales(
        StationScalesView &view, WeighingState &estado, StationReader &leitor, QObject *parent);
    ~StationScales() override;

    // At show; on a change of line only when the new line is of another company.
    void PreparaBalancasEstacao(bool trocaDeLinha = false);
    void CriaListaDeBalanca();
    void AjustaComboBalanca();
    void AbreBalanca();
    void cmbBalancaClick();
    // The scale part of starting production.
    void IniciaBalancaProducao();
    void ComDataPacketBalancaPacket(const QString &pacote);
    void ssClientBalancaRead(const QString &quadro);
    void ssClientBalancaError();
    void Timer1Timer();
    void LimpaBuffersBalanca();
    void LiberaBalancas();
    // Concludes a stable weighing: under automatic weighing the confirm button is clicked.
    void DisparaPesagemAutomatica();

    // The scale file mode: the switch on and off, and the poll of the file.
    void Liga();
    void Desliga();
    void Timer2Timer();

    // Standard weight or a scale file: the scale's readings are not shown.
    bool leiturasIgnoradas() const;
    // The scale answers on request only (one command byte per confirm).
    bool modoSolicitacao() const;
    // A scale that answers on request, standard weight off and a product named: the next
    // confirm asks the scale for the weight.
    bool confirmaSolicitaPeso() const;
    // The waiting display of a scale that answers on request.
    void AguardaPesagemSolicitada();
    // Arms a new weighing and writes the request command byte to the scale's open port.
    void SolicitaPeso();

    // A reading of the chosen scale handed over already decoded: its gross weight and whether
    // it is stable, taken as the generic decoder takes its own (ReaderRules::decodedWeight).
    // Dropped, like any reading, while the weighing is paused, under standard weight or with a
    // scale file. For tools that stand in for the scale.
    void aplicaLeitura(double pesoBruto, bool estavel);

    // The station's scale items, the default first (qryBalanca).
    QSqlQueryModel *itens() const { return m_qryBalanca; }
    // The settings of the chosen scale item.
    const TParametrizacaoPeriferico &parametros() const { return m_parametroPeriferico; }
    // The chosen serial scale (ComPortBalanca with its splitter; none until one is chosen)
    // and the network scale's connection (ssClientBalanca).
    DeviceConnection *conexaoSerial() const { return m_comPortBalanca; }
    DeviceConnection &conexaoRede() const { return *m_ssClientBalanca; }

signals:
    // A frame of the scale went to its reader (a frame ignored is not reported).
    void leituraDespachada(const QString &quadro);

private:
    TParametrizacaoPeriferico parametrosItemAtual();
    // Takes the settings of the current item and opens its scale; false on a station without
    // device ports.
    bool abreBalancaDoItemAtual();
    void desligaSerial();
    void fechaPortasDaLista();
    void despacha(const QString &quadro);

    StationScalesView &m_view;
    WeighingState &m_estado;
    StationReader &m_leitor;
    QSqlQueryModel *m_qryBalanca = nullptr;
    TBalanca m_objBalanca;
    TParametrizacaoPeriferico m_parametroPeriferico;
    QPointer<DeviceConnection> m_comPortBalanca;
    DeviceConnection *m_ssClientBalanca = nullptr;
    // One device per distinct port of the station's scale items, at the item's INDICE; the
    // devices belong to the view's device owner. Made once.
    std::optional<QList<QPointer<DeviceConnection>>> m_listaDeBalanca;
    // While the scale changes, the serial scale's packets are dropped.
    bool m_semPacotes = false;
    int m_contador = 0; // the scale file's window of three readings
    double m_nPeso = 0; // the scale file's last reading
};
