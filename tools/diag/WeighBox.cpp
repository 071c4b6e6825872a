#include "WeighBox.h"

#include "ConexaoDiag.h"
#include "StationDriver.h"
#include "module/ModuleExports.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

struct WeighOptions
{
    BoxRequest box;
    int copies = 1;
};

class Parser
{
public:
    explicit Parser(const QStringList &arguments)
    {
        const auto opcao = [](const char *nome, const char *descricao, const char *valor) {
            return QCommandLineOption(QString::fromLatin1(nome), QString::fromLatin1(descricao),
                QString::fromLatin1(valor));
        };
        m_p.addOptions({ opcao("terminal", "The station.", "name"),
            opcao("line", "The production line.", "id"),
            opcao("process", "The line's process (stage).", "id"),
            opcao("order", "The production order.", "id"),
            opcao("product",
                "The product as the operator enters it: its code or a portioned-product bar code.",
                "code"),
            opcao("weight", "The gross weight on the scale.", "kg"),
            opcao("pieces", "The pieces in the box.", "n"),
            opcao("slaughter-lot",
                "A slaughter lot of the box and its pieces, once for each lot (orders that print "
                "slaughter lots).",
                "seq:pieces"),
            opcao("copies", "Boxes to weigh, one after the other.", "k") });
        if (!m_p.parse(QStringList { QStringLiteral("weigh-box") } + arguments))
            m_erro = m_p.errorText();
        else if (!m_p.positionalArguments().isEmpty())
            m_erro = QStringLiteral("unexpected ") + m_p.positionalArguments().join(u' ');
    }

    QString texto(const char *nome)
    {
        const QString valor = m_p.value(QString::fromLatin1(nome)).trimmed();
        if (valor.isEmpty())
            falha(QStringLiteral("--%1 is required").arg(QLatin1String(nome)));
        return valor;
    }

    // A whole number of at least `minimo`; nothing when the option is optional and not given.
    std::optional<int> inteiro(const char *nome, int minimo, bool obrigatorio)
    {
        if (!obrigatorio && !m_p.isSet(QString::fromLatin1(nome)))
            return std::nullopt;
        bool ok = false;
        const int valor = texto(nome).toInt(&ok);
        if (!ok || valor < minimo)
            falha(QStringLiteral("--%1 wants a whole number of at least %2")
                      .arg(QLatin1String(nome))
                      .arg(minimo));
        return valor;
    }

    // Pairs of whole numbers of at least 1, written A:B, once for each time the option is given.
    QList<std::pair<int, int>> pares(const char *nome)
    {
        QList<std::pair<int, int>> lista;
        for (const QString &valor : m_p.values(QString::fromLatin1(nome))) {
            bool primeiro = false;
            bool segundo = false;
            const int a = valor.section(u':', 0, 0).toInt(&primeiro);
            const int b = valor.section(u':', 1).toInt(&segundo);
            if (!primeiro || !segundo || a < 1 || b < 1) {
                falha(QStringLiteral("--%1 wants two whole numbers of at least 1 such as 2:6")
                          .arg(QLatin1String(nome)));
                return {};
            }
            lista.append({ a, b });
        }
        return lista;
    }

    double peso(const char *nome)
    {
        bool ok = false;
        const double valor = texto(nome).toDouble(&ok);
        if (!ok)
            falha(QStringLiteral("--%1 wants a weight in kg such as 12.345")
                      .arg(QLatin1String(nome)));
        return valor;
    }

    const QString &erro() const { return m_erro; }

private:
    void falha(const QString &motivo)
    {
        if (m_erro.isEmpty())
            m_erro = motivo;
    }

    QCommandLineParser m_p;
    QString m_erro;
};

std::optional<WeighOptions> parse(const QStringList &arguments, QString *why)
{
    Parser p(arguments);
    WeighOptions o;
    if (p.erro().isEmpty()) {
        o.box.terminal = p.texto("terminal");
        o.box.line = p.inteiro("line", 1, true).value_or(0);
        o.box.process = p.inteiro("process", 1, false);
        o.box.order = p.inteiro("order", 1, true).value_or(0);
        o.box.product = p.texto("product");
        o.box.weight = p.peso("weight");
        o.box.pieces = p.inteiro("pieces", 0, false);
        o.box.slaughterLots = p.pares("slaughter-lot");
        o.copies = p.inteiro("copies", 1, false).value_or(1);
    }
    *why = p.erro();
    if (!why->isEmpty())
        return std::nullopt;
    return o;
}

// The boxes one after the other; the exit status.
int pesa(const WeighOptions &o)
{
    QTextStream out(stdout);
    int status = 0;
    StationDriver estacao(o.box);
    estacao.run([&] {
        for (int i = 0; i < o.copies; ++i) {
            const BoxOutcome caixa = estacao.weighBox();
            if (caixa.number.isEmpty()) {
                out << "refused: " << caixa.refusal << Qt::endl;
                status = 3;
                return;
            }
            out << "box=" << caixa.number << " net=" << QString::number(caixa.net, 'f', 3)
                << " tare=" << QString::number(caixa.tare, 'f', 3)
                << " printed=" << (caixa.printed ? "yes" : "no") << Qt::endl;
        }
    });
    return status;
}

} // namespace

int runWeighBox(const QStringList &arguments)
{
    QString why;
    const std::optional<WeighOptions> o = parse(arguments, &why);
    if (!o) {
        err() << "etiquetas-diag weigh-box: " << why << Qt::endl;
        return 1;
    }
    int status = 1;
    try {
        conectaModulo(QStringLiteral("etiquetas-diag"));
        status = pesa(*o);
    } catch (const std::exception &e) {
        err() << "etiquetas-diag weigh-box: " << QString::fromUtf8(e.what()) << Qt::endl;
    }
    LibExit();
    return status;
}
