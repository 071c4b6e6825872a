#include "DecodeScale.h"

#include "DecodeScaleOptions.h"
#include "DiagDatabase.h"
#include "devices/CarregaParametrizacaoPeriferico.h"
#include "devices/ConfiguraObjBalanca.h"
#include "devices/EscapedText.h"
#include "devices/HeadlessWeighingDisplay.h"
#include "devices/ScaleDispatch.h"
#include "devices/ScaleText.h"
#include "frame/Errors.h"

#include <QFile>
#include <QStringBuilder>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The station's settings from the database; false (reason told) when there are none.
bool loadStation(DecodeScaleOptions &o)
{
    QString why;
    const QSqlDatabase db = openDiagDatabase(QStringLiteral("etiquetas-diag"), &why);
    if (!db.isValid()) {
        err() << "etiquetas-diag: cannot connect to the database: " << why << Qt::endl;
        return false;
    }
    try {
        o.parametros = CarregaParametrizacaoPeriferico(db, o.company, o.station, o.item);
    } catch (const ModuleError &e) {
        err() << "etiquetas-diag: " << e.message() << Qt::endl;
        return false;
    }
    if (!o.parametros.Parametrizado) {
        err() << "etiquetas-diag: no device settings for station " << o.station << " of company "
              << o.company << Qt::endl;
        return false;
    }
    return true;
}

class Session
{
public:
    explicit Session(const DecodeScaleOptions &o)
        : m_o(o)
        , m_ctx { m_display, m_state, m_o.parametros, m_balanca }
    {
        if (o.mode == DecodeScaleOptions::DecoderOnly
            || o.parametros.TipoRotinaBalanca == QLatin1String("G"))
            ConfiguraObjBalanca(m_balanca, o.parametros);
        m_state.pesagemAtiva = true;
        m_state.Nova_Pesagem = true;
        m_state.parametrizado = o.parametrized.value_or(o.parametros.TerminalSemPortaSerial == 0);
        m_state.p_tara = o.tare;
        m_state.validaPesoMinimoMaximo = o.validateLimits;
        m_display.limite = o.limit;
        if (o.noProduct) {
            m_display.product = QStringLiteral("-");
            m_display.productOpen = false;
        }
    }

    QString decode(const QString &text)
    {
        QString prefix;
        QString frame = text;
        if (m_o.socket) {
            frame = m_balanca.geraStringLeitura(text);
            if (trimBlanks(frame).isEmpty()
                && (m_o.mode == DecodeScaleOptions::StationReader || frame.isEmpty()))
                return QStringLiteral("frame=-");
            prefix = QStringLiteral("frame=%1 ").arg(encodeEscapes(frame));
        }
        if (m_o.mode == DecodeScaleOptions::DecoderOnly) {
            m_balanca.processarString(frame);
            return prefix % u"weight=" % formatWeight(m_balanca.Peso()) % u" stable="
                % QChar(m_balanca.PesoEstavel() ? u'1' : u'0') % u" processed="
                % QChar(m_balanca.StringProcessada() ? u'1' : u'0');
        }
        despachaLeitura(frame, m_ctx);
        for (const QString &e : std::as_const(m_display.errors))
            err() << "etiquetas-diag: " << e << Qt::endl;
        m_display.errors.clear();
        return prefix % u"gross=" % m_display.grossText % u" net=" % m_display.netText
            % u" confirm=" % QStringView(m_display.confirmIndicator ? u"on" : u"off") % u" armed="
            % QChar(m_state.Nova_Pesagem ? u'1' : u'0');
    }

private:
    DecodeScaleOptions m_o;
    HeadlessWeighingDisplay m_display;
    WeighingState m_state;
    TBalanca m_balanca;
    ScaleReaderContext m_ctx;
};

} // namespace

int runDecodeScale(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << decodeScaleHelp();
        return 0;
    }
    QString why;
    std::optional<DecodeScaleOptions> options = parseDecodeScaleOptions(arguments, &why);
    if (!options) {
        err() << "etiquetas-diag decode-scale: " << why << Qt::endl;
        return 2;
    }
    if (!options->station.isEmpty() && !loadStation(*options))
        return 1;

    // Read in blocks of what is there (a live pipe is answered line by line as it comes, a file
    // in few system calls), split into lines here.
    QFile input;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        err() << "etiquetas-diag decode-scale: cannot read stdin" << Qt::endl;
        return 2;
    }
    Session session(*options);
    QTextStream out(stdout);
    int lineNumber = 0;
    const auto decodeLine = [&](QByteArrayView line) {
        ++lineNumber;
        // Bytes are characters: a scale speaks 8-bit text.
        const std::optional<QString> text
            = decodeEscapes(QString::fromLatin1(line.data(), line.size()), &why);
        if (!text) {
            out.flush();
            err() << "etiquetas-diag decode-scale: line " << lineNumber << ": " << why << Qt::endl;
            return false;
        }
        out << session.decode(*text) << '\n';
        return true;
    };
    QByteArray pending;
    QByteArray block(1 << 16, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = input.read(block.data(), block.size())) > 0) {
        pending.append(block.constData(), n);
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            if (!decodeLine(QByteArrayView(pending).sliced(start, end - start)))
                return 2;
            start = end + 1;
        }
        pending.remove(0, start);
    }
    // The last line may come without its line end.
    if (n == 0 && !pending.isEmpty() && !decodeLine(pending))
        return 2;
    if (input.error() != QFileDevice::NoError) {
        out.flush();
        err() << "etiquetas-diag decode-scale: " << input.errorString() << Qt::endl;
        return 2;
    }
    return 0;
}
