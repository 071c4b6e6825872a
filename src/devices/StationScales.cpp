/*
 * Links the scale picked on a station, over a serial port or a network connection, to the readers
 * that decode its frames. The settings of the current item choose the transport: serial devices
 * come from a list built for the station, and m_comPortBalanca points at the chosen one, while the
 * single network connection is created here. Frames from both end in despacha, which hands the
 * reader the display, the shared weighing state, the settings and the generic decoder.
 * PreparaBalancasEstacao has to run first, because opening a scale reads the items it loads.
 */
#include "devices/StationScales.h"

#include "devices/AbreDispositivoBalanca.h"
#include "devices/CarregaParametrizacaoPeriferico.h"
#include "devices/ConfiguraObjBalanca.h"
#include "devices/ConfirmaConexaoBalanca.h"
#include "devices/ConsultasDispositivos.h"
#include "devices/DetectaPortaBalanca.h"
#include "devices/DeviceConnection.h"
#include "devices/DeviceWarnings.h"
#include "devices/ReaderRules.h"
#include "devices/ScaleDispatch.h"
#include "devices/ScaleText.h"
#include "devices/StationReader.h"
#include "devices/StationScalesView.h"
#include "frame/MessageSeam.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTcpSocket>

namespace {

// Code 0 becomes empty text instead of a NUL character, so an unset delimiter stays distinct from
// a real one.
QString textoDoCodigo(int codigo)
{
    return codigo == 0 ? QString() : QString(charOfCode(codigo));
}

// The scale's frames lie between its start and end characters, either one absent when 0.
void delimitaQuadros(DeviceConnection &conexao, const TParametrizacaoPeriferico &p)
{
    conexao.setDelimiters(textoDoCodigo(p.CaracterInicio), textoDoCodigo(p.CaracterFim));
}

} // namespace

StationScales::StationScales(
    StationScalesView &view, WeighingState &estado, StationReader &leitor, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_estado(estado)
    , m_leitor(leitor)
    , m_qryBalanca(new QSqlQueryModel(this))
    , m_ssClientBalanca(new DeviceConnection(new QTcpSocket, this))
{
    m_ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    // Every read is taken, so that dropped frames do not pile up in front of later ones; the
    // decoder joins a frame cut across reads.
    m_ssClientBalanca->setReadFramer([this](const QString &recebido) {
        // The chunk is dropped before it reaches the decoder's buffer, and UltimaLeituraBalanca
        // keeps the time of the last reading that was taken.
        if (leiturasIgnoradas())
            return QString();
        m_objBalanca.UltimaLeituraBalanca = QDateTime::currentDateTime();
        return m_objBalanca.geraStringLeitura(recebido);
    });
    connect(m_ssClientBalanca, &DeviceConnection::frame, this,
        [this](const QString &quadro) { ssClientBalancaRead(quadro); });
    connect(m_ssClientBalanca, &DeviceConnection::errorOccurred, this,
        [this] { ssClientBalancaError(); });
}

// The serial devices belong to the view's device owner and are not closed here; LiberaBalancas
// does that. The network connection is a child of this object and goes with it.
StationScales::~StationScales() = default;

TParametrizacaoPeriferico StationScales::parametrosItemAtual()
{
    // With row -1 the record has the fields but no values, so the settings are asked for with id
    // 0.
    const QSqlRecord item = m_qryBalanca->record(m_view.currentScaleItem());
    return CarregaParametrizacaoPeriferico(m_view.database(), m_view.companyCode(),
        m_view.terminalName(), item.value(QStringLiteral("id_parametro_balanca_item")).toInt());
}

bool StationScales::modoSolicitacao() const
{
    return m_parametroPeriferico.protocoloBalancaPrix == 1;
}

bool StationScales::leiturasIgnoradas() const
{
    return m_view.standardWeight() || !m_view.scaleFile().isEmpty();
}

bool StationScales::confirmaSolicitaPeso() const
{
    return modoSolicitacao() && !m_view.standardWeight()
        && !m_view.productCode().trimmed().isEmpty();
}

// The pointer stays set after the detach, so the status and the buffer clearing still reach the
// same device. AbreBalanca is what attaches a serial device again.
void StationScales::desligaSerial()
{
    if (m_comPortBalanca)
        m_comPortBalanca->detach();
}

void StationScales::PreparaBalancasEstacao(bool trocaDeLinha)
{
    const int empresa = m_view.companyCode();
    // The company of the loaded items is read from their first row, so this test must come before
    // the query below replaces them.
    const bool outraEmpresa = m_qryBalanca->rowCount() > 0
        && m_qryBalanca->record(0).value(QStringLiteral("codigo_empresa")).toInt() != empresa;
    if (trocaDeLinha && !outraEmpresa)
        return;
    if (outraEmpresa) {
        desligaSerial();
        fechaPortasDaLista();
        m_leitor.fechaPorta();
    }

    m_qryBalanca->setQuery(itensBalancaEstacao(m_view.database(), empresa, m_view.terminalName()));
    m_view.showScaleItems(
        m_qryBalanca, m_qryBalanca->record().indexOf(QStringLiteral("descricao_balanca")));
    const bool temBalanca = m_qryBalanca->rowCount() > 0;
    if (!temBalanca)
        warnOperator(QString::fromUtf8(
            "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    m_view.setProductionEnabled(temBalanca);

    m_view.setCurrentScaleItem(temBalanca ? 0 : -1);
    AjustaComboBalanca();
    m_parametroPeriferico = parametrosItemAtual();
    // A device chosen earlier still cuts frames with the old characters until the new settings are
    // applied to it.
    if (m_comPortBalanca)
        delimitaQuadros(*m_comPortBalanca, m_parametroPeriferico);

    // Without device ports neither the reader nor the device list is set up, and parametrizado
    // stays false, which keeps DisparaPesagemAutomatica from turning the switch back on.
    if (m_parametroPeriferico.TerminalSemPortaSerial != 0) {
        m_view.setScaleSwitchVisible(false);
        m_estado.parametrizado = false;
        return;
    }
    m_leitor.AbreLeitor(m_parametroPeriferico);
    m_view.setScaleSwitchVisible(!m_view.scaleFile().isEmpty());
    m_estado.parametrizado = true;
    CriaListaDeBalanca();
}

void StationScales::AjustaComboBalanca()
{
    const bool semPorta = m_parametroPeriferico.TerminalSemPortaSerial != 0;
    m_view.setScalePickerVisible(!semPorta);
    if (!semPorta)
        m_view.setScalePickerFixed(m_qryBalanca->rowCount() == 1);
}

void StationScales::CriaListaDeBalanca()
{
    // The optional is set even when the station has no items, so an empty list also counts as
    // built and is not queried again until LiberaBalancas resets it.
    if (m_listaDeBalanca)
        return;
    m_listaDeBalanca.emplace();
    const int empresa = m_view.companyCode();
    QSqlQuery lista = listaBalancaEstacao(m_view.database(), empresa, m_view.terminalName());
    QObject *dono = m_view.deviceOwner();
    while (lista.next()) {
        const TParametrizacaoPeriferico item
            = CarregaParametrizacaoPeriferico(m_view.database(), empresa, m_view.terminalName(),
                lista.value(QStringLiteral("id_parametro_balanca_item")).toInt());
        DeviceConnection *conexao = nullptr;
        if (item.balancaComunicacao == u"S") {
            conexao = new DeviceConnection(new QSerialPort, dono);
            conexao->setIncludeDelimiters(true);
            // An unplugged adapter leaves the port unusable: closing it lets the status show
            // it and the next choice of the scale open it again.
            conexao->setClosesOnLoss(true);
            // Each serial device of the list is wired here, so the handler compares the sender
            // with the chosen one. The context object ends the connection with this station, which
            // matters because the devices can live longer than it.
            connect(conexao, &DeviceConnection::frame, this, [this, conexao](const QString &p) {
                if (conexao == m_comPortBalanca && !m_semPacotes)
                    ComDataPacketBalancaPacket(p);
            });
        } else if (item.balancaComunicacao == u"I") {
            conexao = new DeviceConnection(new QTcpSocket, dono);
        }
        // Other kinds keep their place empty, so that position k stays the device of INDICE k.
        m_listaDeBalanca->append(conexao);
    }
}

// Works from the settings already held in m_parametroPeriferico, which must belong to the current
// item; abreBalancaDoItemAtual loads them just before the call.
void StationScales::AbreBalanca()
{
    // A copy, because the item's id is written into it for the port detection while the held
    // settings stay as loaded.
    TParametrizacaoPeriferico p = m_parametroPeriferico;
    const QSqlRecord item = m_qryBalanca->record(m_view.currentScaleItem());
    if (p.balancaComunicacao == u"S") {
        m_ssClientBalanca->close();
        const qsizetype indice = item.value(QStringLiteral("indice")).toInt();
        // With two devices in the list, INDICE 0 and 1 find one, while 2 or -1 gives null and ends
        // in the warning.
        DeviceConnection *porta
            = m_listaDeBalanca && indice >= 0 && indice < m_listaDeBalanca->size()
            ? m_listaDeBalanca->at(indice).data()
            : nullptr;
        if (!porta || !porta->serialPort()) {
            warnOperator(DeviceWarnings::dispositivoDesconhecido());
            return;
        }
        m_comPortBalanca = porta;
        porta->attach();
        // The delimiters are set before the port opens, so the first bytes to arrive are already
        // cut by the right characters.
        delimitaQuadros(*porta, p);
        AbreDispositivoBalanca(porta->device(), p); // closes the port first
        p.id_parametro_balanca_item = item.value(QStringLiteral("id_parametro_balanca_item"));
        DetectaPortaBalanca(p, *porta->serialPort(), m_view.database(), m_view.terminalName());
    } else if (p.balancaComunicacao == u"I"
        && m_ssClientBalanca->socket()->state() == QAbstractSocket::UnconnectedState) {
        // Reached only while the socket is unconnected; a connection already made or still in
        // progress is kept.
        if (m_comPortBalanca)
            m_comPortBalanca->close();
        AbreDispositivoBalanca(m_ssClientBalanca->device(), p);
        ConfirmaConexaoBalanca(*m_ssClientBalanca->socket());
    }
}

bool StationScales::abreBalancaDoItemAtual()
{
    m_parametroPeriferico = parametrosItemAtual();
    if (m_parametroPeriferico.TerminalSemPortaSerial != 0)
        return false;
    // The decoder is configured before the scale opens, because the network framer cuts incoming
    // text with these settings from the first chunk on.
    if (m_parametroPeriferico.TipoRotinaBalanca == u"G")
        ConfiguraObjBalanca(m_objBalanca, m_parametroPeriferico);
    AbreBalanca();
    // True means that opening was attempted, not that it worked: AbreBalanca reports its problems
    // to the operator and returns nothing.
    return true;
}

void StationScales::AguardaPesagemSolicitada()
{
    m_view.display().setConfirmIndicator(true);
    m_view.display().setGrossText(QStringLiteral("Aguardando pesagem..."));
    m_view.display().setNetText(QStringLiteral("0.000"));
}

void StationScales::SolicitaPeso()
{
    // Armed before the command goes out, so the state is ready when the answer arrives. The
    // configured number is sent as one raw byte, not as digits: 5 would go out as 0x05.
    m_estado.Nova_Pesagem = true;
    if (m_comPortBalanca)
        m_comPortBalanca->write(
            QByteArray(1, static_cast<char>(m_parametroPeriferico.ComandoLeituraPrix)));
}

void StationScales::cmbBalancaClick()
{
    // The serial scale delivers nothing while the scale changes; its packets come back
    // whatever happens below.
    desligaSerial();
    const QScopedValueRollback semPacotes(m_semPacotes, true);

    if (!abreBalancaDoItemAtual())
        return;
    // A scale that answers on request has no weight to show yet, so the operator sees the waiting
    // text and an enabled confirm; otherwise the display starts from zero with confirm off.
    if (confirmaSolicitaPeso()) {
        AguardaPesagemSolicitada();
    } else {
        m_view.display().setGrossText(QStringLiteral("0.00"));
        m_view.display().setConfirmIndicator(false);
    }
    m_view.applyStandardWeightMode();
}

void StationScales::IniciaBalancaProducao()
{
    if (!m_view.display().automaticWeighing()) {
        m_view.setScaleSwitchEnabled(true);
        m_view.setScaleSwitch(true);
    }
    // Does nothing when the list exists; after LiberaBalancas it builds the list that the opening
    // below looks its device up in.
    CriaListaDeBalanca();
    desligaSerial();
    if (!abreBalancaDoItemAtual())
        return;
    if (!m_leitor.aberto())
        m_leitor.AbreLeitor(m_parametroPeriferico);
}

void StationScales::despacha(const QString &quadro)
{
    // The context is built anew for each frame, so changed settings apply from the next frame on.
    ScaleReaderContext ctx { m_view.display(), m_estado, m_parametroPeriferico, m_objBalanca };
    if (despachaLeitura(quadro, ctx))
        emit leituraDespachada(quadro);
}

void StationScales::aplicaLeitura(double pesoBruto, bool estavel)
{
    m_view.adjustDecimalSeparators();
    // This path does not go through despacha, so the paused state is tested here and
    // leituraDespachada is not emitted.
    if (!m_estado.pesagemAtiva || leiturasIgnoradas())
        return;
    ScaleReaderContext ctx { m_view.display(), m_estado, m_parametroPeriferico, m_objBalanca };
    ReaderRules::decodedWeight(ctx, pesoBruto, estavel);
}

void StationScales::ComDataPacketBalancaPacket(const QString &pacote)
{
    m_view.adjustDecimalSeparators();
    if (leiturasIgnoradas())
        return;
    // The reader gets the frame first, so that in request mode the confirm that follows finds the
    // weight it brought.
    despacha(pacote);
    if (modoSolicitacao())
        m_view.confirmRequestedWeighing();
}

void StationScales::ssClientBalancaRead(const QString &quadro)
{
    // Unlike the serial path there is no test for ignored readings here, because the read framer
    // has already dropped that input.
    despacha(quadro);
}

void StationScales::ssClientBalancaError()
{
    // Errors after the connection are not shown: the status lamp goes off when it drops.
}

void StationScales::Timer1Timer()
{
    m_view.setScaleStatus(
        (m_comPortBalanca && m_comPortBalanca->isOpen()) || m_ssClientBalanca->isOpen());
}

void StationScales::LimpaBuffersBalanca()
{
    if (m_comPortBalanca)
        m_comPortBalanca->clearBuffers();
}

void StationScales::fechaPortasDaLista()
{
    if (!m_listaDeBalanca)
        return;
    for (DeviceConnection *conexao : std::as_const(*m_listaDeBalanca)) {
        // An entry is null for an item of another kind or when its owner has destroyed the device,
        // which QPointer notices. Network entries are passed over.
        if (conexao && conexao->serialPort())
            conexao->close();
    }
}

void StationScales::LiberaBalancas()
{
    desligaSerial();
    fechaPortasDaLista();
    // Forgetting the list deletes no device, since the view's owner holds them; it only lets
    // CriaListaDeBalanca read the station again.
    m_listaDeBalanca.reset();
    m_ssClientBalanca->close();
}

void StationScales::DisparaPesagemAutomatica()
{
    // Read once, so that a box changed during the steps below cannot leave the switch turned off
    // without the matching turn on.
    const bool automatica = m_view.display().automaticWeighing();
    if (automatica)
        m_view.setScaleSwitch(false);
    // The quantity check also runs under manual weighing, and it comes before the confirm; process
    // type T and generic orders skip it.
    if (m_view.processOrigin() != u"T" && !m_view.genericOrder())
        m_view.checkProducedQuantity();
    if (!automatica)
        return;
    m_view.confirmWeighing();
    if (m_estado.parametrizado)
        m_view.setScaleSwitch(true);
}
