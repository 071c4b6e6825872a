/*
 * Runs a plant load from start to summary. runLoad() owns the database connection; carrega()
 * checks the terminals, notes the highest box id, brings up the printer and the sampler, runs the
 * stations and fills the summary. Carga holds the stations and an event loop: each station signal
 * leads back to avanca(), which looks at the state of them all and moves the run on through
 * opening, go, end and quit. The highest id has to be read before the first box is registered, and
 * the sampler finished before its results are read.
 */
#include "LoadRun.h"

#include "ConnectionSampler.h"
#include "DiagDatabase.h"
#include "LoadQueries.h"
#include "LoadSummary.h"
#include "PrinterThread.h"
#include "StationChild.h"

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kConexao = QStringLiteral("etiquetas-load");
constexpr int kAmostragemMs = 100;

double segundos(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// One run of the station processes, on the calling thread. The stations work in parallel as
// processes, so the state here needs no lock.
class Carga
{
public:
    Carga(const LoadSettings &s, QString programa, quint16 portaImpressora)
        : m_s(s)
        , m_programa(std::move(programa))
        , m_portaImpressora(portaImpressora)
        , m_abrindoJuntas(qMax(1, QThread::idealThreadCount()))
    { }

    // Opens the stations, tells them to go and waits until every one has ended.
    void executa(LoadSummary &resumo)
    {
        for (int i = 0; i < m_s.stations; ++i) {
            // Spreads the first boxes over one interval: 4 stations at 2000 ms start at 0, 500,
            // 1000 and 1500 ms. The product is taken in 64 bits, as stations times interval can
            // exceed an int.
            const int atraso = int(qint64(i) * m_s.intervalMs / m_s.stations);
            QStringList argumentos { QStringLiteral("--station"), loadTerminal(i + 1),
                QStringLiteral("--boxes"), QString::number(m_s.boxes),
                QStringLiteral("--interval-ms"), QString::number(m_s.intervalMs),
                QStringLiteral("--offset-ms"), QString::number(atraso),
                QStringLiteral("--printer-port"), QString::number(m_portaImpressora) };
            if (m_s.labelJobs)
                argumentos << QStringLiteral("--label-jobs") << QStringLiteral("--copies")
                           << QString::number(m_s.copies);
            // The third argument is the number of reports to expect. With label jobs each copy
            // counts as one, so 50 boxes of 3 copies make 150.
            auto estacao = std::make_unique<StationChild>(m_programa, argumentos,
                m_s.boxes * (m_s.labelJobs ? m_s.copies : 1), atraso, m_s.intervalMs);
            estacao->setRestarts(m_s.restartStations);
            // Queued, so that avanca() runs from the event loop and is not entered again by a
            // signal raised while it is itself starting or ending a station.
            QObject::connect(
                estacao.get(), &StationChild::ready, &m_loop, [this] { avanca(); },
                Qt::QueuedConnection);
            QObject::connect(
                estacao.get(), &StationChild::done, &m_loop, [this] { avanca(); },
                Qt::QueuedConnection);
            QObject::connect(
                estacao.get(), &StationChild::ended, &m_loop, [this] { avanca(); },
                Qt::QueuedConnection);
            m_estacoes.push_back(std::move(estacao));
        }
        const Clock::time_point inicio = Clock::now();
        // Opens the first batch; after that, only station signals drive the run.
        avanca();
        m_loop.exec();
        resumo.stations = m_s.stations;
        resumo.openingS = segundos(m_partida - inicio);
        // Starting from the go keeps the elapsed time at 0 when no station reported a box.
        Clock::time_point ultima = m_partida;
        for (const auto &e : m_estacoes) {
            resumo.add(*e);
            // Without a report lastBoxAt() is still its default value and says nothing about this
            // run.
            if (!e->boxes().isEmpty())
                ultima = qMax(ultima, e->lastBoxAt());
        }
        resumo.elapsedS = segundos(ultima - m_partida);
        if (m_s.restartStations) {
            // Set to 0 first, so that the summary shows the count even when no process was
            // restarted; left empty, the line is not printed.
            resumo.restarts = 0;
            for (const auto &e : m_estacoes)
                *resumo.restarts += e->restartCount();
        }
    }

private:
    // Opens stations while fewer than m_abrindoJuntas are opening; once all are open (or have
    // failed) tells them to go; ends the loop when every station has ended.
    void avanca()
    {
        // Everything is counted afresh from the stations' state on each call, so several queued
        // signals arriving for one change do no harm.
        int abrindo = 0;
        bool todasAbertas = true;
        bool todasEncerradas = true;
        for (size_t i = 0; i < m_iniciadas; ++i) {
            const StationChild &e = *m_estacoes[i];
            // A station that failed while opening frees its place, otherwise a few failures could
            // block the rest from starting.
            if (!e.isReady() && !e.hasEnded())
                ++abrindo;
        }
        // With 8 processors and 50 stations, 8 open at first and another starts whenever one
        // becomes ready or ends.
        while (!m_partiu && m_iniciadas < m_estacoes.size() && abrindo < m_abrindoJuntas) {
            m_estacoes[m_iniciadas++]->start();
            ++abrindo;
        }
        for (const auto &e : m_estacoes) {
            // A station not started yet is neither ready nor ended, so it keeps both flags false.
            todasAbertas = todasAbertas && (e->isReady() || e->hasEnded());
            todasEncerradas = todasEncerradas && e->hasEnded();
        }
        if (!m_partiu && m_iniciadas == m_estacoes.size() && todasAbertas) {
            // Set before the loop, and never cleared: a station restarted later gets its go from
            // StationChild, not from here.
            m_partiu = true;
            m_partida = Clock::now();
            for (const auto &e : m_estacoes) {
                // A station that ended while the others were opening has no process left to tell.
                if (e->isReady() && !e->hasEnded())
                    e->go();
            }
        }
        // Checked after the go, so that a run whose stations all failed to open still has its
        // start time set when the loop ends.
        if (todasEncerradas) {
            m_loop.quit();
            return;
        }
        // Stations close together once every one has done its boxes.
        if (m_partiu && !m_encerrou
            && std::all_of(m_estacoes.cbegin(), m_estacoes.cend(),
                [](const auto &e) { return e->isDone(); })) {
            // Keeps the end from being sent again, which would restart each station's closing
            // limit on every later signal.
            m_encerrou = true;
            for (const auto &e : m_estacoes)
                e->end();
        }
    }

    const LoadSettings m_s;
    const QString m_programa;
    const quint16 m_portaImpressora;
    const int m_abrindoJuntas;
    std::vector<std::unique_ptr<StationChild>> m_estacoes;
    size_t m_iniciadas = 0;
    bool m_partiu = false;
    bool m_encerrou = false;
    Clock::time_point m_partida;
    // Declared last, so it is destroyed first: the connections made with it as context are gone
    // before the stations are.
    QEventLoop m_loop;
};

} // namespace

QString loadTerminal(int i)
{
    // The width is a minimum: 7 gives CARGA0007, and 12345 gives CARGA12345.
    return QStringLiteral("CARGA%1").arg(i, 4, 10, QLatin1Char('0'));
}

namespace {

// The run over the tool's own connection, which stays closed while the stations work, so that
// the connections counted are theirs.
int carrega(QSqlDatabase &db, const LoadSettings &s, const QString &programa)
{
    QStringList terminais;
    for (int i = 1; i <= s.stations; ++i)
        terminais << loadTerminal(i);
    double antes = 0;
    try {
        // Relies on the query returning each known terminal once; 50 names with 48 known leave 2
        // missing.
        const qsizetype faltam = terminais.size() - terminaisConhecidos(db, terminais).size();
        if (faltam > 0) {
            fprintf(stderr,
                "etiquetas-load: %lld of the terminals %s to %s are not in the database "
                "(tools/load/prepare-database.sql adds them)\n",
                static_cast<long long>(faltam), qPrintable(terminais.first()),
                qPrintable(terminais.last()));
            return 1;
        }
        antes = ultimaCaixa(db);
    } catch (const std::exception &e) {
        fprintf(stderr, "etiquetas-load: %s\n", e.what());
        return 1;
    }
    db.close();

    // Declared before the printer, so that the folder is removed only after the printer's thread
    // has ended.
    QTemporaryDir pasta;
    std::unique_ptr<PrinterThread> impressora;
    quint16 porta = s.printerPort;
    if (porta == 0) {
        impressora = std::make_unique<PrinterThread>(pasta.filePath(QStringLiteral("jobs")));
        if (QString erro; !impressora->begin(&erro)) {
            fprintf(stderr, "etiquetas-load: printer emulator: %s\n", qPrintable(erro));
            return 1;
        }
        if (!impressora->priorityProblem().isEmpty())
            fprintf(stderr,
                "etiquetas-load: the printer emulator runs at the stations' priority (%s): a "
                "busy machine slows its answers down too\n",
                qPrintable(impressora->priorityProblem()));
        porta = impressora->port();
    }
    LoadSummary resumo;
    ConnectionSampler amostra(kAmostragemMs);
    amostra.start();
    // Blocks until the last station process has ended, with the sampler running beside it.
    Carga(s, programa, porta).executa(resumo);
    amostra.finish();
    resumo.mostConnections = amostra.most();
    resumo.connectionsProblem = amostra.problem();
    try {
        // Reopens the same connection with its earlier settings. A failure here does not discard
        // the measurements: the summary is still printed, with the reason in place of the count.
        if (!db.open())
            throw std::runtime_error(db.lastError().databaseText().trimmed().toStdString());
        resumo.duplicates = numerosDuplicados(db, terminais, antes);
    } catch (const std::exception &e) {
        resumo.duplicatesProblem = QString::fromUtf8(e.what());
    }
    resumo.print();
    return resumo.exitStatus();
}

} // namespace

int runLoad(const LoadSettings &s, const QString &program)
{
    // The inner block destroys the handle before removeDatabase(), which expects no handle of that
    // connection to be in use.
    int status = 1;
    {
        QString motivo;
        QSqlDatabase db = openDiagDatabase(kConexao, &motivo);
        if (db.isValid())
            status = carrega(db, s, program);
        else
            fprintf(stderr, "etiquetas-load: cannot connect: %s\n", motivo.toUtf8().constData());
    }
    QSqlDatabase::removeDatabase(kConexao);
    return status;
}
