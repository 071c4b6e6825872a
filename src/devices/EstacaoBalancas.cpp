// The station window's scales: the station's scale items, the choice of one, opening it over
// a serial port or a network connection, its readings and its status.

#include "devices/AbreDispositivoBalanca.h"
#include "devices/CarregaParametrizacaoPeriferico.h"
#include "devices/ConfiguraObjBalanca.h"
#include "devices/ConfirmaConexaoBalanca.h"
#include "devices/DetectaPortaBalanca.h"
#include "devices/DeviceWarnings.h"
#include "devices/FechaDispositivo.h"
#include "devices/PacketSplitter.h"
#include "devices/ScaleDispatch.h"
#include "devices/ScaleText.h"
#include "devices/U_RotinaBalanca.h"
#include "devices/VisorBalancaEstacao.h"
#include "frame/Database.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_NIVOR.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/EstiloEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The station's scale items, the default first. INDICE numbers the station's distinct devices
// (an item's serial port, or host:port for a network scale) from 0 in the order of port, TCP
// port and address.
const char kItensBalanca[] = R"(
SELECT PB.DESCRICAO_BALANCA, B.ID_BALANCA, PB.ID_PARAMETRO_BALANCA_ITEM, PB.PORTA,
       PB.ID_PARAMETRO_BALANCA, TMP.INDICE, PB.PADRAO, P.CODIGO_EMPRESA, B.NOME_MODELO_BALANCA
  FROM NIVOR_PCP.PARAMETRO_BALANCA_ITEM PB
  JOIN NIVOR_PCP.BALANCA B ON PB.ID_BALANCA = B.ID_BALANCA
  JOIN NIVOR_PCP.PARAMETRO_BALANCA P ON PB.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  JOIN (SELECT ROW_NUMBER() OVER (ORDER BY I.PORTA, I.IP_PORTA, I.IP) - 1 INDICE,
               COALESCE(I.PORTA, I.IP || COALESCE(':' || I.IP_PORTA, '')) DISPOSITIVO
          FROM NIVOR_PCP.PARAMETRO_BALANCA_ITEM I
          JOIN NIVOR_PCP.PARAMETRO_BALANCA P2 ON I.ID_PARAMETRO_BALANCA = P2.ID_PARAMETRO_BALANCA
         WHERE P2.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P2.ESTACAO = :NOME_ESTACAO
         GROUP BY I.PORTA, I.IP_PORTA, I.IP) TMP
    ON TMP.DISPOSITIVO IS NOT DISTINCT FROM COALESCE(PB.PORTA, PB.IP || COALESCE(':' || PB.IP_PORTA, ''))
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ESTACAO = :NOME_ESTACAO
 ORDER BY PB.PADRAO DESC NULLS LAST, PB.ID_PARAMETRO_BALANCA_ITEM)";

// One row per distinct serial port of the station's scale items.
const char kListaBalanca[] = R"(
SELECT ROW_NUMBER() OVER (ORDER BY PB.PORTA) - 1 INDICE, PB.PORTA,
       MIN(PB.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM
  FROM NIVOR_PCP.PARAMETRO_BALANCA_ITEM PB
  JOIN NIVOR_PCP.PARAMETRO_BALANCA P ON PB.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ESTACAO = :NOME_ESTACAO
 GROUP BY PB.PORTA ORDER BY PB.PORTA)";

// The two bind values that both scale queries share. The company goes through toInt, so a null one
// is bound as 0.
QVariantMap estacaoDaEmpresa(const QVariant &empresa)
{
    return { { QStringLiteral("CODIGO_EMPRESA"), empresa.toInt() },
        { QStringLiteral("NOME_ESTACAO"), NomeTerminal() } };
}

// Code 0 means that no delimiter is configured and gives an empty text, not a NUL character.
QString textoDoCodigo(int codigo)
{
    return codigo == 0 ? QString() : QString(charOfCode(codigo));
}

// The scale's frames lie between its start and end characters, either one absent when 0.
void delimitaQuadros(PacketSplitter &divisor, const TParametrizacaoPeriferico &p)
{
    divisor.setStartText(textoDoCodigo(p.CaracterInicio));
    divisor.setStopText(textoDoCodigo(p.CaracterFim));
}

} // namespace

// Creates the device objects once and connects their signals through ModuleGuard. No port or
// connection is opened here: that waits for AbreLeitor and AbreBalanca, which need the station's
// parameters.
void TF_ImpressaoEtiquetas::criaDispositivos()
{
    // ComPortBalanca does not stay on this object: AbreBalanca points it at a port of
    // FListaDeBalanca when a serial scale is chosen.
    ComPortBalanca = new QSerialPort(QStringLiteral("COM1"), this);
    ComPortBalanca->setObjectName(QStringLiteral("ComPortBalanca"));
    ComDataPacketBalanca = new PacketSplitter(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    // Scale packets keep their start and end characters, because a reader such as LeituraDigitron
    // searches for them to cut out its frame. The barcode packets below go without them, as only
    // the code is wanted.
    ComDataPacketBalanca->setIncludeTexts(true);
    ssClientBalanca = new QTcpSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    ComPortLeitor = new QSerialPort(QStringLiteral("COM2"), this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    DataPacketLeitor = new PacketSplitter(this);
    DataPacketLeitor->setObjectName(QStringLiteral("DataPacketLeitor"));
    DataPacketLeitor->setIncludeTexts(false);
    qryBalanca = new QSqlQueryModel(this);
    m_visorBalanca = std::make_unique<VisorBalancaEstacao>(*this);

    connect(ComDataPacketBalanca, &PacketSplitter::packet, this,
        ModuleGuard::slot(
            this, [this](const QString &pacote) { ComDataPacketBalancaPacket(pacote); }));
    connect(ssClientBalanca, &QTcpSocket::readyRead, this,
        ModuleGuard::slot(this, [this] { ssClientBalancaRead(); }));
    connect(ssClientBalanca, &QTcpSocket::errorOccurred, this,
        ModuleGuard::slot(this, [this](QAbstractSocket::SocketError) { ssClientBalancaError(); }));
    connect(DataPacketLeitor, &PacketSplitter::packet, this,
        ModuleGuard::slot(this, [this](const QString &codigo) { DataPacketLeitorPacket(codigo); }));
    // activated is emitted only for a choice made by the user, so the setCurrentIndex in
    // PreparaBalancasEstacao does not open a scale through this slot.
    connect(cmbBalanca, &QComboBox::activated, this,
        ModuleGuard::slot(this, [this](int) { cmbBalancaClick(); }));
    connect(b_Liga, &QAbstractButton::toggled, this, ModuleGuard::slot(this, [this](bool ligado) {
        if (ligado)
            Liga();
        else
            Desliga();
    }));
    // Only the first change starts the timer, and later characters do not extend it. A reader's
    // whole burst therefore has to fit in one interval, counted from its first character.
    connect(Edit2, &QLineEdit::textChanged, this, ModuleGuard::slot(this, [this](const QString &) {
        if (ProdutoIdentificadoPorCodigoBarras() && !TimerLeitorUSB->isActive())
            TimerLeitorUSB->start();
    }));
}

// Loads the parameters of the chosen scale. The combo box shows qryBalanca itself, so its index is
// also the row of the record. With nothing chosen the index is -1, the record holds no values and
// the item id passed on is 0.
TParametrizacaoPeriferico TF_ImpressaoEtiquetas::parametrosItemAtual()
{
    const QSqlRecord item = qryBalanca->record(cmbBalanca->currentIndex());
    return CarregaParametrizacaoPeriferico(Data_Base(),
        linhaAtual().value(QStringLiteral("codigo_empresa")).toInt(), NomeTerminal(),
        item.value(QStringLiteral("id_parametro_balanca_item")).toInt());
}

// In this mode ComDataPacketBalancaPacket runs BitBtn31Click after each packet it dispatches, and
// the confirm button may be enabled before a weight has arrived.
bool TF_ImpressaoEtiquetas::modoSolicitacao() const
{
    return parametroPeriferico.protocoloBalancaPrix == 1;
}

// With a scale file configured the weight comes from Timer2Timer. Readings of the device are
// dropped then, as both sources would otherwise change the same estadoBalanca.
bool TF_ImpressaoEtiquetas::leiturasIgnoradas() const
{
    return CheckBox5->isChecked() || !arquivoBalanca().isEmpty();
}

bool TF_ImpressaoEtiquetas::confirmaSolicitaPeso() const
{
    return modoSolicitacao() && !CheckBox5->isChecked() && !Edit2->text().trimmed().isEmpty();
}

// Loads the station's scales and brings the combo box, the current parameters, the reader and the
// device list in line with them. With trocaDeLinha set it does this only if the new line belongs
// to another company than the loaded scales.
void TF_ImpressaoEtiquetas::PreparaBalancasEstacao(bool trocaDeLinha)
{
    const QVariant empresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    // All loaded rows belong to one company, so the first row is enough to compare. With no rows
    // this stays false, and a mere change of line then returns below without a new query.
    const bool outraEmpresa = qryBalanca->rowCount() > 0
        && qryBalanca->record(0).value(QStringLiteral("codigo_empresa")).toInt() != empresa.toInt();
    if (trocaDeLinha && !outraEmpresa)
        return;
    if (outraEmpresa) {
        // The splitter lets go of its port before the ports are closed, so it is not left attached
        // to a closing device.
        ComDataPacketBalanca->setDevice(nullptr);
        fechaPortasDaLista();
        FechaDispositivo(ComPortLeitor);
    }

    qryBalanca->setQuery(
        Db::run(Data_Base(), QString::fromLatin1(kItensBalanca), estacaoDaEmpresa(empresa)));
    cmbBalanca->setModel(qryBalanca);
    // QSqlRecord compares field names without regard to case, so the lower-case name finds
    // DESCRICAO_BALANCA.
    cmbBalanca->setModelColumn(qryBalanca->record().indexOf(QStringLiteral("descricao_balanca")));
    const bool temBalanca = qryBalanca->rowCount() > 0;
    if (!temBalanca)
        warnOperator(QString::fromUtf8(
            "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    B_Producao->setEnabled(temBalanca);

    // Row 0 is the default scale, as the query sorts by PADRAO first. An index of -1 leaves the
    // combo box without a choice when there are no scales.
    cmbBalanca->setCurrentIndex(temBalanca ? 0 : -1);
    AjustaComboBalanca();
    parametroPeriferico = parametrosItemAtual();
    delimitaQuadros(*ComDataPacketBalanca, parametroPeriferico);

    // A terminal without serial ports gets no reader, no device list and no file switch. Clearing
    // parametrizado also keeps DisparaPesagemAutomatica from turning the hidden switch on again.
    if (parametroPeriferico.TerminalSemPortaSerial != 0) {
        b_Liga->setVisible(false);
        estadoBalanca.parametrizado = false;
        return;
    }
    AbreLeitor();
    // The switch drives the polling of the scale file, so it is shown only when a file is
    // configured.
    b_Liga->setVisible(!arquivoBalanca().isEmpty());
    estadoBalanca.parametrizado = true;
    CriaListaDeBalanca();
}

void TF_ImpressaoEtiquetas::AjustaComboBalanca()
{
    const bool semPorta = parametroPeriferico.TerminalSemPortaSerial != 0;
    cmbBalanca->setVisible(!semPorta);
    lblBalanca->setVisible(!semPorta);
    if (semPorta)
        return;
    // With a single scale there is nothing to choose, so the box is disabled and takes the button
    // colour to look fixed.
    const bool unica = qryBalanca->rowCount() == 1;
    cmbBalanca->setEnabled(!unica);
    if (unica)
        EstiloEstacao::corDeBotao(cmbBalanca);
    else
        EstiloEstacao::corBranca(cmbBalanca);
}

// Creates one unopened device object for each row of the list query. AbreBalanca later picks one
// by its position, so the order of the rows matters. The list is built once and kept until
// LiberaBalancas resets it.
void TF_ImpressaoEtiquetas::CriaListaDeBalanca()
{
    if (FListaDeBalanca)
        return;
    FListaDeBalanca.emplace();
    const QVariant empresa = linhaAtual().value(QStringLiteral("codigo_empresa"));
    QSqlQuery lista
        = Db::run(Data_Base(), QString::fromLatin1(kListaBalanca), estacaoDaEmpresa(empresa));
    // The devices become children of the login window when there is one, so destroying the station
    // window does not delete them.
    QObject *dono = F_ImpressaoEtiquetasLogin ? static_cast<QObject *>(F_ImpressaoEtiquetasLogin)
                                              : static_cast<QObject *>(this);
    while (lista.next()) {
        const TParametrizacaoPeriferico item
            = CarregaParametrizacaoPeriferico(Data_Base(), empresa.toInt(), NomeTerminal(),
                lista.value(QStringLiteral("id_parametro_balanca_item")).toInt());
        QObject *dispositivo = nullptr;
        if (item.balancaComunicacao == u"S") {
            auto *porta = new QSerialPort(dono);
            // An unplugged adapter leaves the port unusable: closing it lets the status
            // show it and the next choice of the scale open it again.
            connect(
                porta, &QSerialPort::errorOccurred, porta, [porta](QSerialPort::SerialPortError e) {
                    if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                        && porta->isOpen())
                        porta->close();
                });
            dispositivo = porta;
        } else if (item.balancaComunicacao == u"I") {
            dispositivo = new QTcpSocket(dono);
        }
        // Other kinds keep their place empty, so that position k stays the device of INDICE k.
        FListaDeBalanca->append(dispositivo);
    }
}

// Opens the scale described by parametroPeriferico, which the caller must have loaded for the
// current combo box item. A serial scale first drops the network connection, and a network scale
// first closes the serial port, so that the two kinds do not deliver readings together.
void TF_ImpressaoEtiquetas::AbreBalanca()
{
    TParametrizacaoPeriferico p = parametroPeriferico;
    const QSqlRecord item = qryBalanca->record(cmbBalanca->currentIndex());
    if (p.balancaComunicacao == u"S") {
        FechaDispositivo(ssClientBalanca);
        const qsizetype indice = item.value(QStringLiteral("indice")).toInt();
        // A missing list, an index outside it and a place that holds no serial port all end as a
        // null pointer, which gives the operator a warning and leaves ComPortBalanca as it was.
        QSerialPort *porta = FListaDeBalanca && indice >= 0 && indice < FListaDeBalanca->size()
            ? qobject_cast<QSerialPort *>(FListaDeBalanca->at(indice).data())
            : nullptr;
        if (!porta) {
            warnOperator(DeviceWarnings::dispositivoDesconhecido());
            return;
        }
        // From here on the status lamp and LimpaBuffersBalanca work on the chosen port, as both go
        // through ComPortBalanca.
        ComPortBalanca = porta;
        ComDataPacketBalanca->setDevice(porta);
        delimitaQuadros(*ComDataPacketBalanca, p);
        AbreDispositivoBalanca(porta, p); // closes the port first
        // The item id is put only into the local copy handed to DetectaPortaBalanca;
        // parametroPeriferico stays as loaded.
        p.id_parametro_balanca_item = item.value(QStringLiteral("id_parametro_balanca_item"));
        DetectaPortaBalanca(p, *porta, Data_Base());
    } else if (p.balancaComunicacao == u"I"
        && ssClientBalanca->state() == QAbstractSocket::UnconnectedState) {
        FechaDispositivo(ComPortBalanca);
        AbreDispositivoBalanca(ssClientBalanca, p);
        ConfirmaConexaoBalanca(*ssClientBalanca);
    }
}

// Reloads the parameters before anything is opened, because AbreBalanca reads them from
// parametroPeriferico. It returns false, with nothing opened, for a terminal without serial ports,
// and the callers then skip their remaining steps.
bool TF_ImpressaoEtiquetas::abreBalancaDoItemAtual()
{
    parametroPeriferico = parametrosItemAtual();
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return false;
    // objBalanca has to be set up before the scale is opened, so that the first data to arrive
    // already meets the new settings.
    if (parametroPeriferico.TipoRotinaBalanca == u"G")
        ConfiguraObjBalanca(*objBalanca, parametroPeriferico);
    AbreBalanca();
    return true;
}

// Makes the confirm button available with no weight on display, since in request mode the operator
// asks for the weight.
void TF_ImpressaoEtiquetas::AguardaPesagemSolicitada()
{
    BitBtn3->setEnabled(true);
    LedConfirma->liga(true);
    lblPesoBruto->setText(QStringLiteral("Aguardando pesagem..."));
    lblPesoLiq->setText(QStringLiteral("0.000"));
}

void TF_ImpressaoEtiquetas::cmbBalancaClick()
{
    // The splitter delivers nothing while the scale changes; its packets come back whatever
    // happens below.
    ComDataPacketBalanca->setDevice(nullptr);
    const QSignalBlocker semPacotes(ComDataPacketBalanca);

    if (!abreBalancaDoItemAtual())
        return;
    // In request mode with a product entered, the button stays usable for the next request.
    // Otherwise the former scale's gross weight is wiped and confirming is blocked, so that its
    // reading cannot be confirmed for the new scale.
    if (confirmaSolicitaPeso()) {
        AguardaPesagemSolicitada();
    } else {
        lblPesoBruto->setText(QStringLiteral("0.00"));
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
    }
    DefineModoPesoPadrao(false);
}

// Starts production on the current scale. The device list has to exist before
// abreBalancaDoItemAtual, which looks the port up in it; after LiberaBalancas it is built again
// here.
void TF_ImpressaoEtiquetas::IniciaBalancaProducao()
{
    if (!CheckBox2->isChecked()) {
        b_Liga->setEnabled(true);
        b_Liga->liga(true);
    }
    CriaListaDeBalanca();
    ComDataPacketBalanca->setDevice(nullptr);
    if (!abreBalancaDoItemAtual())
        return;
    // A reader that is already open is left as it is, so entering production again does not
    // interrupt it.
    if (!ComPortLeitor->isOpen())
        AbreLeitor();
}

// Handles one packet of the serial scale. The decimal separators are set before the reader routine
// converts any number, and BitBtn31Click comes last because it needs the weight that this packet
// has just brought.
void TF_ImpressaoEtiquetas::ComDataPacketBalancaPacket(const QString &pacote)
{
    AjustaSeparadoresDecimais();
    if (leiturasIgnoradas())
        return;
    // The context is made anew for each packet, while estadoBalanca belongs to the window and
    // carries the earlier readings over to the next packet.
    ScaleReaderContext ctx { *m_visorBalanca, estadoBalanca, parametroPeriferico, *objBalanca };
    despachaLeitura(pacote, ctx);
    if (modoSolicitacao())
        BitBtn31Click(ComDataPacketBalanca);
}

// Network data does not pass through the splitter: objBalanca makes the frame from the received
// bytes, and a blank result is not dispatched. The time of the last reading is stored even then.
void TF_ImpressaoEtiquetas::ssClientBalancaRead()
{
    // Read in any case, so that dropped frames do not pile up in front of later ones.
    const QByteArray recebido = ssClientBalanca->readAll();
    if (leiturasIgnoradas())
        return;
    objBalanca->UltimaLeituraBalanca = QDateTime::currentDateTime();
    // Latin-1 turns each byte into the character of the same code, so control characters in the
    // frame survive the conversion.
    const QString quadro = objBalanca->geraStringLeitura(QString::fromLatin1(recebido));
    if (quadro.trimmed().isEmpty())
        return;
    ScaleReaderContext ctx { *m_visorBalanca, estadoBalanca, parametroPeriferico, *objBalanca };
    despachaLeitura(quadro, ctx);
}

void TF_ImpressaoEtiquetas::ssClientBalancaError()
{
    // Errors after the connection are not shown: the status lamp goes off when it drops.
}

// The lamp is lit by an open serial port or an established connection; a socket that is still
// connecting does not light it.
void TF_ImpressaoEtiquetas::Timer1Timer()
{
    const bool serial = ComPortBalanca && ComPortBalanca->isOpen() && ComDataPacketBalanca;
    StatusBalanca->liga(serial || ssClientBalanca->state() == QAbstractSocket::ConnectedState);
}

// Discards what is still waiting in the serial buffers. QSerialPort can clear only an open port,
// hence the check.
void TF_ImpressaoEtiquetas::LimpaBuffersBalanca()
{
    if (ComPortBalanca && ComPortBalanca->isOpen())
        ComPortBalanca->clear();
}

void TF_ImpressaoEtiquetas::fechaPortasDaLista()
{
    if (!FListaDeBalanca)
        return;
    for (QObject *dispositivo : std::as_const(*FListaDeBalanca)) {
        // The cast gives null for sockets and for empty places, so only serial ports are closed.
        // They stay in the list and AbreBalanca can open them again.
        if (auto *porta = qobject_cast<QSerialPort *>(dispositivo))
            FechaDispositivo(porta);
    }
}

// Detaches the splitter first, then closes the ports, and drops the list last because
// fechaPortasDaLista still needs it. The next CriaListaDeBalanca queries the devices again.
void TF_ImpressaoEtiquetas::LiberaBalancas()
{
    ComDataPacketBalanca->setDevice(nullptr);
    fechaPortasDaLista();
    FListaDeBalanca.reset();
    FechaDispositivo(ssClientBalanca);
}

// Called by Timer2Timer when a reading is stable. With CheckBox2 checked it also confirms the
// weighing without the operator; otherwise it at most runs VerificaQuantidadeProduzida.
void TF_ImpressaoEtiquetas::DisparaPesagemAutomatica()
{
    // The choice is read once, so the steps below agree even if the box changes meanwhile. Turning
    // the switch off stops the polling, which keeps another file reading from arriving in the
    // middle of the weighing.
    const bool automatica = CheckBox2->isChecked();
    if (automatica)
        b_Liga->liga(false);
    if (origemLogin() != u"T" && contexto.generica == 0)
        VerificaQuantidadeProduzida();
    if (!automatica)
        return;
    // click() does nothing on a disabled button; Timer2Timer has enabled it before calling here.
    BitBtn3->click();
    // Turning the switch on again runs Liga, which empties the window of readings and removes the
    // file, so the next box starts without this one's weight.
    if (estadoBalanca.parametrizado)
        b_Liga->liga(true);
}
