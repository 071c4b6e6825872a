/*
 * Turns the command line of decode-scale into a DecodeScaleOptions, or into a short reason why it
 * cannot. One option table serves both the parser and the help text. Parsing writes the default
 * scale settings first, then checks the mode, the model and the station, and last lets the flags
 * that are present overwrite their fields, so an absent flag keeps its default. The first failure
 * ends the parse, and partly filled options are not returned.
 */
#include "DecodeScaleOptions.h"

#include "devices/ScaleText.h"

#include <QCommandLineParser>

namespace {

// Reads typed values out of a command line that is already parsed. Each reader returns true and
// leaves its target untouched when the flag is absent, so calls can be chained over fields that
// hold their defaults. After a false result m_error has the reason.
class Parser
{
public:
    explicit Parser(QCommandLineParser &p)
        : m_p(p)
    { }

    bool integer(const char *name, int min, int max, int &out)
    {
        if (!m_p.isSet(name))
            return true;
        bool ok = false;
        const int v = m_p.value(name).toInt(&ok);
        // toInt gives 0 for text that is no number, so ok must be tested too: 0 is in range for
        // --buffer, and "abc" would otherwise pass as 0.
        if (!ok || v < min || v > max)
            return fail(QStringLiteral("--%1 wants a whole number from %2 to %3")
                            .arg(name)
                            .arg(min)
                            .arg(max));
        out = v;
        return true;
    }

    // Applies no range of its own, unlike integer(): what readDecimal accepts is stored.
    bool weight(const char *name, double &out)
    {
        if (!m_p.isSet(name))
            return true;
        const std::optional<double> v = readDecimal(m_p.value(name));
        if (!v)
            return fail(
                QStringLiteral("--%1 wants a weight in kg, with \".\" for decimals").arg(name));
        out = *v;
        return true;
    }

    bool character(const char *name, QString &out)
    {
        if (!m_p.isSet(name))
            return true;
        const QString v = m_p.value(name);
        // size() counts UTF-16 units, so an empty value is refused, and so is a character that
        // needs two units.
        if (v.size() != 1)
            return fail(QStringLiteral("--%1 wants one character").arg(name));
        out = v;
        return true;
    }

    bool fail(const QString &why)
    {
        // Returning false lets a reader record its reason and fail in one statement.
        m_error = why;
        return false;
    }

    QString m_error;

private:
    QCommandLineParser &m_p;
};

// An entry with a value name ("n", "kg") takes a value; one without it is a plain switch. The
// defaults quoted in the texts are only words here: a value such as weight position 2 is set in
// parseDecodeScaleOptions, so the two must be changed together.
const QList<QCommandLineOption> &options()
{
    static const QList<QCommandLineOption> list {
        { "decoder-only", "Run the generic decoder alone: weight=... stable=... processed=..." },
        { "routine", "G: the station's generic reader.", "G" },
        { "model", "LIDER, TOLEDO, LIBRATEK or DIGITRON: that model's reader.", "name" },
        { "station", "Load the scale settings of this station from the database.", "name" },
        { "company", "With --station: the company code.", "n" },
        { "item", "With --station: the scale item (default: the station's default scale).", "n" },
        { "socket",
            "Each line is socket text: frames are reassembled first (frame=... or frame=-)." },
        { "weight-pos", "1-based position of the weight field (default 2).", "n" },
        { "weight-len", "Length of the weight field (default 7).", "n" },
        { "decimals", "Implied decimal places (default 3).", "n" },
        { "stable-pos", "1-based position of the stability character (default 1).", "n" },
        { "stable-char", "Character of a stable weight (default E).", "c" },
        { "osc-char", "Character of an oscillating weight (default I).", "c" },
        { "stability", "char: by the stability character (default); count: by equal readings.",
            "char|count" },
        { "count", "Equal readings that make a weight stable (default 3).", "n" },
        { "buffer", "Exact string length, 0 for any (default 0); socket frame length.", "n" },
        { "request-mode", "Every decoded weight is stable." },
        { "start", "Character code that starts a frame (default 2).", "code" },
        { "end", "Character code that ends a frame (default 3).", "code" },
        { "parametrized",
            "1: the station has scale settings (default); 0: built-in frame and divisor.", "0|1" },
        { "limit", "The product's weight limit (limite_peso), kg.", "kg" },
        { "validate-limits", "The production lot validates weights." },
        { "tare", "The tare, kg.", "kg" },
        { "no-product", "No product chosen." },
    };
    return list;
}

} // namespace

QString decodeScaleHelp()
{
    QCommandLineParser p;
    p.addOptions(options());
    // Qt's own help opens with a usage line and a blank line. section(u'\n', 2) keeps the text
    // from the third line on, so the usage written here takes their place.
    return QStringLiteral(
               "Usage: etiquetas-diag decode-scale [options] < strings\n"
               "Reads scale strings from stdin, one per line, with escapes \\xHH \\r \\n \\t \\0 "
               "\\\\,\n"
               "and prints one line per string:\n"
               "  --decoder-only:  weight=<kg> stable=<0|1> processed=<0|1>\n"
               "  otherwise:       gross=<gross label> net=<net label> confirm=<on|off> "
               "armed=<0|1>\n"
               "The station starts with a product chosen, weighing active, a new weighing armed "
               "and\n"
               "automatic weighing off. --station reads the database named by NIVOR_DB_HOST, "
               "NIVOR_DB_PORT,\n"
               "NIVOR_DB_NAME, NIVOR_DB_USER, NIVOR_DB_PASSWORD (or the PG* variables).\n\n")
        + p.helpText().section(u'\n', 2);
}

// *error is written only on failure and must not be null.
std::optional<DecodeScaleOptions> parseDecodeScaleOptions(
    const QStringList &arguments, QString *error)
{
    QCommandLineParser p;
    p.addOptions(options());
    auto fail = [&](const QString &why) -> std::optional<DecodeScaleOptions> {
        *error = why;
        return std::nullopt;
    };
    // parse() takes the first string for the program name and skips it, so the subcommand fills
    // that place. Unlike process(), it hands errors back instead of ending the program.
    if (!p.parse(QStringList { QStringLiteral("decode-scale") } + arguments))
        return fail(p.errorText());
    if (!p.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(p.positionalArguments().first()));

    DecodeScaleOptions o;
    TParametrizacaoPeriferico &s = o.parametros;
    // By the option texts, these defaults read "E0012345" as follows: position 1 holds E, the
    // stable character; the seven characters from position 2 are 0012345; three implied decimals
    // make that 12.345 kg.
    s.Parametrizado = true;
    s.TipoRotinaBalanca = QStringLiteral("G");
    s.CaracterInicio = 2;
    s.CaracterFim = 3;
    s.CaracterEstab = QStringLiteral("E");
    s.CaracterOsc = QStringLiteral("I");
    s.PosicoesInicioPeso = 2;
    s.TamanhoString = 7;
    s.NumeroDecimais = 3;
    s.PosicoesInicioEstab = 1;
    s.UtilizaEstabilizacaoBalanca = 1;
    s.QuantidadeVerificacaoPeso = 3;

    // Each mode flag counts as 1, so none (0) and two together (2) are both refused below.
    const int modes = int(p.isSet("decoder-only")) + int(p.isSet("routine")) + int(p.isSet("model"))
        + int(p.isSet("station"));
    if (modes != 1)
        return fail(QStringLiteral(
            "choose one of --decoder-only, --routine G, --model NAME and --station NAME"));
    o.mode = p.isSet("decoder-only") ? DecodeScaleOptions::DecoderOnly
                                     : DecodeScaleOptions::StationReader;
    o.socket = p.isSet("socket");

    // No assignment is needed for G, which the defaults above already hold. A lower-case "g"
    // passes too.
    if (p.isSet("routine") && p.value("routine").toUpper() != QLatin1String("G"))
        return fail(QStringLiteral("--routine takes only G; other scales are chosen with --model"));
    if (p.isSet("model")) {
        // Trimmed and upper-cased before the test, so "toledo" is accepted and stored as TOLEDO,
        // while the error quotes the text as typed.
        const QString model = p.value("model").trimmed().toUpper();
        if (model != QLatin1String("LIDER") && model != QLatin1String("TOLEDO")
            && model != QLatin1String("LIBRATEK") && model != QLatin1String("DIGITRON"))
            return fail(QStringLiteral("unknown model %1: LIDER, TOLEDO, LIBRATEK or DIGITRON")
                            .arg(p.value("model")));
        s.TipoRotinaBalanca = QStringLiteral("M");
        s.Balanca = model;
    }
    if (p.isSet("station")) {
        // --station needs the company, but the item may be left out and then stays 0.
        o.station = p.value("station");
        if (!p.isSet("company"))
            return fail(QStringLiteral("--station needs --company"));
    } else if (p.isSet("company") || p.isSet("item")) {
        return fail(QStringLiteral("--company and --item go with --station"));
    }

    Parser in(p);
    // 1 stands for stability by character, 0 for stability by equal readings.
    int stability = 1;
    if (p.isSet("stability")) {
        const QString v = p.value("stability").toLower();
        if (v != QLatin1String("char") && v != QLatin1String("count"))
            return fail(QStringLiteral("--stability is char or count"));
        stability = v == QLatin1String("char") ? 1 : 0;
    }
    s.UtilizaEstabilizacaoBalanca = stability;
    int parametrized = 1;
    // The chain stops at the first bad flag, so m_error has the first reason in this order. Fields
    // before it are already overwritten by then, which does no harm because o is dropped on
    // failure.
    const bool ok = in.integer("company", 0, 999999, o.company)
        && in.integer("item", 0, 999999999, o.item)
        && in.integer("weight-pos", -32768, 32767, s.PosicoesInicioPeso)
        && in.integer("weight-len", -32768, 32767, s.TamanhoString)
        && in.integer("decimals", -30, 30, s.NumeroDecimais)
        && in.integer("stable-pos", -32768, 32767, s.PosicoesInicioEstab)
        && in.integer("count", -32768, 32767, s.QuantidadeVerificacaoPeso)
        && in.integer("buffer", 0, 32767, s.TamanhoBuffer)
        && in.integer("start", 0, 65535, s.CaracterInicio)
        && in.integer("end", 0, 65535, s.CaracterFim)
        && in.integer("parametrized", 0, 1, parametrized)
        && in.character("stable-char", s.CaracterEstab) && in.character("osc-char", s.CaracterOsc)
        && in.weight("limit", o.limit) && in.weight("tare", o.tare);
    if (!ok)
        return fail(in.m_error);
    // Stays empty unless the flag was given, so that "not said" can be told from an explicit 0 or
    // 1.
    if (p.isSet("parametrized"))
        o.parametrized = parametrized == 1;
    s.protocoloBalancaPrix = p.isSet("request-mode") ? 1 : 0;
    o.validateLimits = p.isSet("validate-limits");
    o.noProduct = p.isSet("no-product");
    return o;
}
