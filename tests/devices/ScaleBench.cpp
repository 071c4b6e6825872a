/*
 * Builds a weighing station without a screen for tests and runs scale frames through it. The
 * constructor fills the settings from a preset, arms the weighing state and then configures the
 * decoder from those settings. applyContext() afterwards adjusts only the state and the display,
 * and read() passes each frame to the reader dispatch through ctx, which ties the same members
 * together. loadFrames() supplies such frames from fixture files.
 */
#include "ScaleBench.h"

#include "devices/ConfiguraObjBalanca.h"
#include "devices/EscapedText.h"
#include "devices/ScaleDispatch.h"

#include <QFile>

#include <stdexcept>

namespace {

// A name that matches no branch is not refused: it becomes the scale's name with routine "M". The
// GENERIC variants first take the common generic values and then override some of them.
TParametrizacaoPeriferico preset(const QString &name)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("M");
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.CaracterEstab = QStringLiteral("E");
    p.CaracterOsc = QStringLiteral("I");
    p.NumeroDecimais = 3;
    p.balancaComunicacao = QStringLiteral("S");
    if (name.startsWith(QLatin1String("GENERIC"))) {
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.Balanca = QStringLiteral("TOLEDO");
        // Positions count from 1. In STX "E012.345" ETX the status "E" is at 2 and the weight
        // "012.345" fills 3 to 9.
        p.PosicoesInicioEstab = 2;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 7;
        p.UtilizaEstabilizacaoBalanca = 1;
        p.QuantidadeVerificacaoPeso = 3;
        if (name == QLatin1String("GENERIC-COUNT")) {
            p.PosicoesInicioPeso = 1;
            p.TamanhoString = 9;
            p.UtilizaEstabilizacaoBalanca = 0;
        } else if (name == QLatin1String("GENERIC-REQUEST")) {
            p.PosicoesInicioPeso = 1;
            p.TamanhoString = 8;
            p.protocoloBalancaPrix = 1;
        } else if (name == QLatin1String("GENERIC-BUFFER")) {
            // STX, one status character, seven of weight and ETX add up to 10.
            p.TamanhoBuffer = 10;
        }
    } else if (name == QLatin1String("DIGITRON")) {
        p.Balanca = name;
        p.PosicoesInicioEstab = 2;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 7;
    } else {
        p.Balanca = name;
    }
    return p;
}

} // namespace

ScaleBench::ScaleBench(const QString &name)
    : parametros(preset(name))
{
    state.pesagemAtiva = true;
    state.Nova_Pesagem = true;
    state.parametrizado = true;
    ConfiguraObjBalanca(balanca, parametros);
}

// Items are applied from left to right, so a repeated key keeps its last value. A missing or
// unreadable number counts as 0, while an unknown key throws, so a misspelt item can't pass
// unnoticed.
void ScaleBench::applyContext(const QString &context)
{
    for (const QString &item : context.split(u';', Qt::SkipEmptyParts)) {
        const QString key = item.section(u'=', 0, 0);
        const QString value = item.section(u'=', 1);
        if (key == QLatin1String("tare")) {
            state.p_tara = value.toDouble();
        } else if (key == QLatin1String("limit")) {
            display.limite = value.toDouble();
        } else if (key == QLatin1String("validate")) {
            state.validaPesoMinimoMaximo = true;
        } else if (key == QLatin1String("auto")) {
            display.automatic = true;
        } else if (key == QLatin1String("noproduct")) {
            display.product = QStringLiteral("-");
            display.productOpen = false;
        } else if (key == QLatin1String("param")) {
            // Only "1" turns this on; "param=0" and a bare "param" both turn it off.
            state.parametrizado = value == QLatin1String("1");
        } else if (key == QLatin1String("ligou")) {
            state.ligou = 1;
        } else if (key == QLatin1String("plastic")) {
            state.vUtilizaEmbalagemPlastica = 1;
            state.taraAgregada = value.toDouble();
        } else {
            throw std::invalid_argument("unknown context item: " + item.toStdString());
        }
    }
}

// The state is not reset between frames or calls, so counts of equal readings run on. With the
// indicator lit only after the third of three frames the result is "001".
QString ScaleBench::read(const QStringList &frames)
{
    QString indicators;
    for (const QString &frame : frames) {
        despachaLeitura(frame, ctx);
        indicators += display.confirmIndicator ? u'1' : u'0';
    }
    return indicators;
}

QStringList loadFrames(const QString &fileName)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/scale/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read fixture " + fileName.toStdString());
    QStringList frames;
    // Splitting comes before decoding, so a line feed written as an escape stays inside its frame.
    // Empty lines, such as the one after the final line feed, give no frame.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QString error;
        const std::optional<QString> frame = decodeEscapes(QString::fromLatin1(line), &error);
        if (!frame)
            throw std::runtime_error(fileName.toStdString() + ": " + error.toStdString());
        frames << *frame;
    }
    return frames;
}
