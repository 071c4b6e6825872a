// The label job broken as a plant breaks it, with real station processes (etiquetas-diag
// weigh-box), the printer emulator on loopback and the test's PostgreSQL: a station killed while
// its printer hangs, a station whose database connections all drop between two copies. Whatever
// happens, every box has its label at the printer or is listed as pending at its terminal (or
// was cancelled with its reason), and no label names a box that does not exist.

#include "DiagEnvironment.h"
#include "PrinterEmulator.h"
#include "support/TestDatabase.h"
#include "support/VerificaEtiquetas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kCaixa = { "--terminal", "ESTACAO01", "--line", "1", "--process", "2", "--order",
    "1001", "--product", "1011", "--weight", "12.345" };

QVariant valor(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
    return q.next() ? q.value(0) : QVariant();
}

class Falhas
{
public:
    explicit Falhas(const QString &purpose)
        : m_db(purpose)
        , m_impressora(m_pasta.filePath("impressora"))
    {
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost);
        const quint16 portaMorta = fechado.serverPort();
        fechado.close();
        valor(admin(), "UPDATE nivor_pcp.parametros SET hora_inicio_dia = NULL");
        valor(admin(),
            QString("UPDATE nivor_pcp.parametro_balanca_item SET ip_porta = %1 "
                    "WHERE id_parametro_balanca_item = 1")
                .arg(portaMorta));
        if (!m_impressora.listen(0))
            qFatal("printer emulator: %s", qPrintable(m_impressora.errorString()));
        // Accepts connections (the kernel does) and never reads a byte: a hung printer.
        if (!m_travada.listen(QHostAddress::LocalHost))
            qFatal("hung printer: %s", qPrintable(m_travada.errorString()));
    }

    QSqlDatabase admin() const { return m_db.admin(); }

    // A station process weighing boxes, printing to the emulator or to the hung printer.
    std::unique_ptr<QProcess> estacao(const QStringList &extra, bool impressoraTravada)
    {
        QProcessEnvironment env = diagEnvironment(m_db);
        env.insert("TMPDIR", m_pasta.path());
        env.insert("NIVOR_PRINTER_TIMEOUT_MS", "60000");
        env.insert("NIVOR_PORT_MAP",
            QString("TSPRN=tcp://127.0.0.1:%1")
                .arg(impressoraTravada ? m_travada.serverPort() : m_impressora.port()));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(DIAG_PATH), QStringList { "weigh-box" } + kCaixa + extra);
        if (!p->waitForStarted())
            qFatal("etiquetas-diag did not start");
        return p;
    }

    // The printer emulator answers in this process: the events run while the station works,
    // and until the last job it received is kept.
    static void aguardaFim(QProcess &estacao)
    {
        QTRY_COMPARE_WITH_TIMEOUT(estacao.state(), QProcess::NotRunning, 90000);
        QTest::qWait(300);
    }

    int conta(const QString &sql) const { return valor(admin(), sql).toInt(); }

    // What `etiquetas-diag pending-labels` prints for the station.
    QStringList pendentes() const
    {
        QProcess p;
        p.setProcessEnvironment(diagEnvironment(m_db));
        p.start(QStringLiteral(DIAG_PATH), { "pending-labels", "--terminal", "ESTACAO01" });
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            qFatal("pending-labels: %s", p.readAllStandardError().constData());
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The printer emulator's jobs, as received.
    QStringList etiquetas() const
    {
        QStringList lista;
        const QDir pasta(m_impressora.folder());
        for (const QString &nome : pasta.entryList({ "job-*.zpl" }, QDir::Files, QDir::Name)) {
            QFile f(pasta.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                lista << QString::fromUtf8(f.readAll());
        }
        return lista;
    }

    // Every box has its label at the printer or is pending; no label without its box; a box
    // cancelled is recorded with its reason.
    void verificaInvariante() const
    {
        verificaEtiquetas(admin(), m_desde, { m_impressora.folder() });
        QCOMPARE(conta("SELECT count(*) FROM nivor_pcp.impressao_cancelada "
                       "WHERE coalesce(motivo, '') = ''"),
            0);
    }

private:
    QDateTime m_desde = QDateTime::currentDateTime();
    TestDatabase m_db;
    QTemporaryDir m_pasta;
    PrinterEmulator m_impressora;
    QTcpServer m_travada;
};

} // namespace

class TestLabelFaults : public QObject
{
    Q_OBJECT

private slots:
    // The station killed while its printer hangs, three times: each box stays registered with its
    // pending mark, and the support command lists them oldest first.
    void killedStationLeavesItsBoxesPending()
    {
        Falhas f("label_faults_killed");
        QStringList esperadas;
        for (int vez = 0; vez < 3; ++vez) {
            const auto estacao = f.estacao({}, true);
            QTRY_COMPARE_WITH_TIMEOUT(
                f.conta("SELECT count(*) FROM nivor_pcp.etiqueta_pendente"), vez + 1, 60000);
            estacao->kill();
            estacao->waitForFinished();
            esperadas << "box="
                    + valor(f.admin(),
                        "SELECT numero_caixa FROM nivor_pcp.lote_entrada "
                        "ORDER BY id_lote_entrada DESC LIMIT 1")
                          .toString();
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.pendentes(), esperadas, 10000);
        f.verificaInvariante();
    }

    // Every connection of the station dropped (as a server restart drops them) while it prints
    // two copies: whatever copy it was on, the invariant holds; the next station run works.
    void droppedConnectionsBetweenCopiesKeepBoxesAndLabelsTogether()
    {
        Falhas f("label_faults_dropped");
        const auto estacao = f.estacao({ "--copies", "2" }, false);
        QTRY_VERIFY_WITH_TIMEOUT(!f.etiquetas().isEmpty(), 60000);
        valor(f.admin(),
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
            "WHERE usename = 'OPERADOR' AND datname = current_database()");
        Falhas::aguardaFim(*estacao);
        f.verificaInvariante();

        const auto depois = f.estacao({}, false);
        Falhas::aguardaFim(*depois);
        QCOMPARE(depois->exitCode(), 0);
        f.verificaInvariante();
    }
};

QTEST_MAIN(TestLabelFaults)
#include "tst_label_faults.moc"
