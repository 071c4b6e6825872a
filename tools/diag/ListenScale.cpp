/*
 * Opens a terminal's scale without a window and prints a line for each reading that is dispatched.
 * The options are parsed first, then message boxes are redirected to stderr, and only then are the
 * database and the devices touched. View, weighing state, reader and scales are wired together as
 * locals of one function, and the Qt event loop carries the readings until a timer or something
 * outside ends it. Readings go to stdout and messages to stderr, so the two can be separated.
 */
#include "ListenScale.h"

#include "ConexaoDiag.h"
#include "HeadlessStationView.h"
#include "devices/ConsultasDispositivos.h"
#include "devices/StationReader.h"
#include "devices/StationScales.h"
#include "frame/MessageSeam.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextStream>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// item and seconds stay empty when not given: the view's current scale is then kept, and listening
// has no time limit.
struct ListenOptions
{
    QString terminal;
    std::optional<int> item;
    std::optional<int> seconds;
};

// Reports failure only through *why. A bad value such as "0" or "-3" still returns its number, so
// the caller has to test *why and not the result.
std::optional<int> positive(const QCommandLineParser &p, const QString &name, QString *why)
{
    if (!p.isSet(name))
        return std::nullopt;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v <= 0)
        *why = QStringLiteral("--%1 wants a positive number").arg(name);
    return v;
}

std::optional<ListenOptions> parse(const QStringList &arguments, QString *why)
{
    QCommandLineParser p;
    p.addOptions(
        { { QStringLiteral("terminal"), QStringLiteral("The station."), QStringLiteral("name") },
            { QStringLiteral("item"), QStringLiteral("A scale item id."), QStringLiteral("n") },
            { QStringLiteral("seconds"), QStringLiteral("How long to listen."),
                QStringLiteral("s") } });
    if (!p.parse(QStringList { QStringLiteral("listen-scale") } + arguments)) {
        *why = p.errorText();
        return std::nullopt;
    }
    if (!p.positionalArguments().isEmpty()) {
        *why = QStringLiteral("unexpected ") + p.positionalArguments().join(u' ');
        return std::nullopt;
    }
    ListenOptions o;
    o.terminal = p.value(QStringLiteral("terminal")).trimmed();
    if (o.terminal.isEmpty()) {
        *why = QStringLiteral("--terminal NAME is required");
        return std::nullopt;
    }
    o.item = positive(p, QStringLiteral("item"), why);
    o.seconds = positive(p, QStringLiteral("seconds"), why);
    // A text in *why is what marks a failure here, so it must come in empty. If both numbers are
    // bad, the message about seconds replaces the one about item.
    if (!why->isEmpty())
        return std::nullopt;
    return o;
}

// The row of the scale item, or -1.
int linhaDoItem(const QSqlQueryModel &itens, int item)
{
    for (int row = 0; row < itens.rowCount(); ++row) {
        if (itens.record(row).value(QStringLiteral("id_parametro_balanca_item")).toInt() == item)
            return row;
    }
    return -1;
}

// Listens on the station's scale until the time is up; the exit status.
int escuta(const ListenOptions &o)
{
    const QSqlDatabase db = abreConexaoDiag(QStringLiteral("etiquetas-diag"));
    const QVariant empresa = empresaDaEstacao(db, o.terminal);
    if (empresa.isNull()) {
        err() << "etiquetas-diag: unknown terminal " << o.terminal << Qt::endl;
        return 1;
    }
    HeadlessStationView view(db, o.terminal, empresa.toInt());
    // Set before the scales are prepared, so that errors shown during that step reach stderr as
    // well.
    view.weighing.onError
        = [](const QString &text) { err() << "etiquetas-diag: " << text << Qt::endl; };
    // Locals are destroyed in reverse order: the scales go first, then the reader and the state,
    // and last the view they were given.
    WeighingState estado;
    StationReader leitor(view, nullptr);
    StationScales balancas(view, estado, leitor, nullptr);

    balancas.PreparaBalancasEstacao();
    if (balancas.itens()->rowCount() == 0) {
        err() << "etiquetas-diag: terminal " << o.terminal << " has no scale items" << Qt::endl;
        return 1;
    }
    if (o.item) {
        const int row = linhaDoItem(*balancas.itens(), *o.item);
        if (row < 0) {
            err() << "etiquetas-diag: terminal " << o.terminal << " has no scale item " << *o.item
                  << Qt::endl;
            return 1;
        }
        // The view holds a row of the item list, not an item id, hence the lookup.
        view.setCurrentScaleItem(row);
    }
    const QString descricao = balancas.itens()
                                  ->record(view.currentScaleItem())
                                  .value(QStringLiteral("descricao_balanca"))
                                  .toString();

    // Production starts: a new weighing is armed and the scale opened.
    estado.Nova_Pesagem = true;
    estado.pesagemAtiva = true;
    balancas.IniciaBalancaProducao();
    // Either connection counts as open. The serial one can be null and is tested for that first.
    const bool aberta = (balancas.conexaoSerial() && balancas.conexaoSerial()->isOpen())
        || balancas.conexaoRede().isOpen();
    if (!aberta) {
        err() << "etiquetas-diag: cannot reach the scale " << descricao << Qt::endl;
        balancas.LiberaBalancas();
        return 1;
    }
    err() << "listening to " << descricao << Qt::endl;

    QTextStream out(stdout);
    // The line is built from what the view's display holds when the signal arrives; stable= is its
    // confirm indicator. Qt::endl flushes, so a reading shows at once even through a pipe.
    QObject::connect(&balancas, &StationScales::leituraDespachada, &balancas, [&] {
        out << "weight=" << view.weighing.grossText
            << " stable=" << int(view.weighing.confirmIndicator) << Qt::endl;
    });
    // Without --seconds no timer is started, and exec() runs until something else quits it.
    if (o.seconds)
        QTimer::singleShot(*o.seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    balancas.LiberaBalancas();
    return 0;
}

} // namespace

int runListenScale(const QStringList &arguments)
{
    QString why;
    const std::optional<ListenOptions> o = parse(arguments, &why);
    if (!o) {
        err() << "etiquetas-diag listen-scale: " << why << Qt::endl;
        return 2;
    }
    // Device warnings go to stderr; nobody is there to answer them.
    setMessageAnswerer([](const MessageRequest &r) {
        err() << "etiquetas-diag: " << r.text << Qt::endl;
        return QMessageBox::Ok;
    });
    try {
        // A std::exception thrown while connecting, querying or listening is printed and ends as
        // status 1.
        return escuta(*o);
    } catch (const std::exception &e) {
        err() << "etiquetas-diag: " << e.what() << Qt::endl;
    }
    return 1;
}
