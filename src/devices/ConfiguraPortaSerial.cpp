/*
 * Builds a form with one combo box per line setting, preselected from the port, shows it through
 * presentWindow and copies the choices back on confirmation. Each entry carries its value as an
 * int beside its text, and the way back to the port goes through that number, so the displayed
 * words can change without touching the settings. Until the operator confirms, the port is only
 * read.
 */
#include "devices/ConfiguraPortaSerial.h"

#include "devices/SerialPortSetup.h"
#include "frame/MessageSeam.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPort>

namespace {

// Makes a box from pairs of text and value and selects the entry equal to atual. The box is a
// child of pai, which deletes it.
template<typename T>
QComboBox *escolhas(QWidget *pai, const QList<std::pair<QString, T>> &opcoes, T atual)
{
    auto *c = new QComboBox(pai);
    for (const auto &[texto, valor] : opcoes) {
        c->addItem(texto, QVariant::fromValue(int(valor)));
        // If no entry matches, the first stays selected, because Qt selects the first item added
        // to an empty box. A port at 14400 would show 1200, and confirming would set 1200.
        if (valor == atual)
            c->setCurrentIndex(c->count() - 1);
    }
    return c;
}

} // namespace

bool configuraPortaSerial(QSerialPort &porta, QWidget *parent)
{
    // The dialog lives on the stack and owns the boxes, so they last until this function returns
    // and their selections can still be read after the window has closed.
    QDialog janela(parent);
    janela.setObjectName(QStringLiteral("ConfiguraPortaSerial"));
    janela.setWindowTitle(QStringLiteral("Configuração da Porta %1").arg(logicalPortName(porta)));
    auto *campos = new QFormLayout(&janela);

    QList<std::pair<QString, int>> velocidades;
    for (int v : { 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 })
        velocidades.append({ QString::number(v), v });
    QComboBox *velocidade = escolhas(&janela, velocidades, int(porta.baudRate()));
    QComboBox *dados = escolhas<QSerialPort::DataBits>(&janela,
        { { QStringLiteral("5"), QSerialPort::Data5 }, { QStringLiteral("6"), QSerialPort::Data6 },
            { QStringLiteral("7"), QSerialPort::Data7 },
            { QStringLiteral("8"), QSerialPort::Data8 } },
        porta.dataBits());
    QComboBox *paridade = escolhas<QSerialPort::Parity>(&janela,
        { { QStringLiteral("Nenhuma"), QSerialPort::NoParity },
            { QStringLiteral("Par"), QSerialPort::EvenParity },
            { QStringLiteral("Ímpar"), QSerialPort::OddParity },
            { QStringLiteral("Marca"), QSerialPort::MarkParity },
            { QStringLiteral("Espaço"), QSerialPort::SpaceParity } },
        porta.parity());
    QComboBox *parada = escolhas<QSerialPort::StopBits>(&janela,
        { { QStringLiteral("1"), QSerialPort::OneStop },
            { QStringLiteral("1,5"), QSerialPort::OneAndHalfStop },
            { QStringLiteral("2"), QSerialPort::TwoStop } },
        porta.stopBits());
    QComboBox *fluxo = escolhas<QSerialPort::FlowControl>(&janela,
        { { QStringLiteral("Nenhum"), QSerialPort::NoFlowControl },
            { QStringLiteral("Hardware (RTS/CTS)"), QSerialPort::HardwareControl },
            { QStringLiteral("Software (XON/XOFF)"), QSerialPort::SoftwareControl } },
        porta.flowControl());
    campos->addRow(QStringLiteral("Velocidade"), velocidade);
    campos->addRow(QStringLiteral("Bits de dados"), dados);
    campos->addRow(QStringLiteral("Paridade"), paridade);
    campos->addRow(QStringLiteral("Bits de parada"), parada);
    campos->addRow(QStringLiteral("Controle de fluxo"), fluxo);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &janela);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    campos->addRow(botoes);

    // An answer returned by presentWindow decides; without one the dialog's own result does, which
    // the button box sets through accept and reject.
    const std::optional<QMessageBox::StandardButton> resposta = presentWindow(janela,
        { QMessageBox::NoIcon, janela.windowTitle(), QString(),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
    const bool confirmada
        = resposta ? *resposta == QMessageBox::Ok : janela.result() == QDialog::Accepted;
    if (!confirmada)
        return false;
    // currentData gives back the int stored by escolhas; the enum settings cast it to the type it
    // came from.
    porta.setBaudRate(velocidade->currentData().toInt());
    porta.setDataBits(QSerialPort::DataBits(dados->currentData().toInt()));
    porta.setParity(QSerialPort::Parity(paridade->currentData().toInt()));
    porta.setStopBits(QSerialPort::StopBits(parada->currentData().toInt()));
    porta.setFlowControl(QSerialPort::FlowControl(fluxo->currentData().toInt()));
    return true;
}
