// `etiquetas-diag weigh-box`: the real station window, run offscreen by the command line against
// a test database, the label printer the printer emulator in this process: boxes registered with
// their label printed, the refusals of the station and of the label job, and what the command
// cannot do.

#include "DiagEnvironment.h"
#include "PrinterEmulator.h"
#include "support/TestDatabase.h"
#include "support/VerificaEtiquetas.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

namespace {

// A run of the command against a database of its own: the working day is the calendar day
// whatever the hour, and the station's network scale is a port nobody answers, so only the
// weights the command gives reach the station.
class Pesagem
{
public:
    Pesagem(const QString &purpose, const QStringList &ajustes)
        : m_db(purpose)
        , m_impressora(m_pasta.filePath("impressora"))
    {
        if (!m_impressora.listen(0))
            qFatal("printer emulator: %s", qPrintable(m_impressora.errorString()));
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost);
        m_portaMorta = fechado.serverPort();
        fechado.close();
        ajusta("UPDATE nivor_pcp.parametros SET hora_inicio_dia = NULL");
        ajusta(QString("UPDATE nivor_pcp.parametro_balanca_item SET ip_porta = %1 "
                       "WHERE id_parametro_balanca_item = 1")
                   .arg(m_portaMorta));
        for (const QString &sql : ajustes)
            ajusta(sql);
    }

    // The printer the station prints to: by default the emulator, "dead" a port nobody answers.
    QString impressora = QStringLiteral("emulator");

    int run(const QStringList &args)
    {
        QProcessEnvironment env = diagEnvironment(m_db);
        env.insert("TMPDIR", m_pasta.path());
        env.insert("NIVOR_LABEL_FOLDER", m_pasta.path());
        env.insert(
            "NIVOR_PORT_MAP", porta(impressora == u"dead" ? m_portaMorta : m_impressora.port()));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DIAG_PATH), QStringList { "weigh-box" } + args);
        if (!p.waitForStarted() || !terminou(p, 90000))
            return -1;
        out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Two stations weighing at the same moment: each run's output lines.
    QList<QStringList> runJuntos(const QStringList &args)
    {
        QProcessEnvironment env = diagEnvironment(m_db);
        env.insert("TMPDIR", m_pasta.path());
        env.insert("NIVOR_LABEL_FOLDER", m_pasta.path());
        QList<QStringList> saidas;
        std::array<QProcess, 2> estacoes;
        env.insert("NIVOR_PORT_MAP", porta(m_impressora.port()));
        for (QProcess &p : estacoes) {
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(DIAG_PATH), QStringList { "weigh-box" } + args);
        }
        for (QProcess &p : estacoes) {
            terminou(p, 120000);
            saidas << QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        }
        return saidas;
    }

    // Every job the printer received, in order.
    QString etiquetas() const
    {
        QString todas;
        const QDir pasta(m_impressora.folder());
        for (const QString &nome : pasta.entryList({ "job-*.zpl" }, QDir::Files, QDir::Name)) {
            QFile f(pasta.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                todas += QString::fromUtf8(f.readAll());
        }
        return todas;
    }

    void confereEtiquetas() const
    {
        verificaEtiquetas(m_db.admin(), m_desde, { m_impressora.folder() });
    }

    QSqlQuery consulta(const QString &sql)
    {
        QSqlQuery q(m_db.admin());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
        return q;
    }

    QStringList out;
    QString err;

private:
    void ajusta(const QString &sql) { consulta(sql); }
    static QString porta(quint16 porta) { return QString("TSPRN=tcp://127.0.0.1:%1").arg(porta); }
    // The printer emulator answers in this process: its events run while the station works.
    static bool terminou(QProcess &p, int limiteMs)
    {
        return QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, limiteMs);
    }

    QDateTime m_desde = QDateTime::currentDateTime();
    TestDatabase m_db;
    QTemporaryDir m_pasta;
    PrinterEmulator m_impressora;
    quint16 m_portaMorta = 0;
};

// The demo operator's box on the deboning line's stage "Desossa e Refile".
QStringList caixa(const QString &ordem, const QString &produto, const QString &peso)
{
    return { "--terminal", "ESTACAO01", "--line", "1", "--process", "2", "--order", ordem,
        "--product", produto, "--weight", peso };
}

} // namespace

class TestWeighBox : public QObject
{
    Q_OBJECT

private slots:
    // Each box a line with the number, net weight and tare registered, its label at the printer.
    void registersBoxes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("pecas");
        QTest::newRow("two boxes of today's order, less the carton's tare")
            << caixa("1001", "1011", "12.345") + QStringList { "--pieces", "12", "--copies", "2" }
            << QStringList {} << 1001 << "net=11.295 tare=1.050 printed=yes" << 12;
        QTest::newRow("yesterday's order picked among two, at its standard weight, two boxes of "
                      "its slaughter lots")
            << caixa("1002", "1031", "12.345")
                + QStringList { "--slaughter-lot", "1:1", "--copies", "2" }
            << QStringList {} << 1002 << "net=20.000 tare=1.200 printed=yes" << 1;
        // F, product 1011, gross and net grams, 12 pieces, today: the box is 1011's, with its
        // tare, the code's pieces and its label, box after box.
        const QString porcionado
            = "F00001011012345011000012" + QDate::currentDate().toString("ddMMyyyy");
        QTest::newRow("two boxes of a portioned-product bar code")
            << caixa("1001", porcionado, "12.345") + QStringList { "--copies", "2" }
            << QStringList {} << 1001 << "net=11.295 tare=1.050 printed=yes" << 12;
        QTest::newRow("a product whose label is not printed")
            << caixa("1001", "1011", "12.345")
            << QStringList { "UPDATE nivor_ven.produto SET imprimir_etiqueta_producao = 0 "
                             "WHERE codigo_produto = 1011" }
            << 1001 << "net=11.295 tare=1.050 printed=no" << 10;
    }
    void registersBoxes()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, ajustes);
        QFETCH(int, ordem);
        QFETCH(QString, linha);
        QFETCH(int, pecas);
        Pesagem p("weigh_box", ajustes);
        QCOMPARE(p.run(args), 0);
        const int copias = args.contains("--copies") ? 2 : 1;
        QCOMPARE(p.out.size(), copias);
        QStringList numeros;
        for (const QString &saida : std::as_const(p.out)) {
            const QRegularExpressionMatch m
                = QRegularExpression("^box=(\\d{12}) (.*)$").match(saida);
            QVERIFY2(m.hasMatch(), qPrintable(saida));
            QCOMPARE(m.captured(2), linha);
            numeros << m.captured(1);
        }
        QSqlQuery caixas
            = p.consulta("SELECT numero_caixa, id_tabela_pcp, quantidade, nome_terminal "
                         "FROM nivor_pcp.lote_entrada ORDER BY id_lote_entrada");
        QStringList registradas;
        while (caixas.next()) {
            registradas << caixas.value(0).toString();
            QCOMPARE(caixas.value(1).toInt(), ordem);
            QCOMPARE(caixas.value(2).toInt(), pecas);
            QCOMPARE(caixas.value(3).toString(), QString("ESTACAO01"));
        }
        QCOMPARE(registradas, numeros);
        // Each box's label is at the printer.
        if (linha.endsWith("printed=yes")) {
            QVERIFY(p.etiquetas().startsWith("^XA"));
            for (const QString &numero : std::as_const(numeros))
                QVERIFY2(p.etiquetas().contains(numero), qPrintable(numero));
        } else {
            QVERIFY(p.etiquetas().isEmpty());
        }
        p.confereEtiquetas();
    }

    // The first line of what the station or the label job said; no box is left, no label.
    // Two stations confirming at the same moment never share a box number.
    void simultaneousStationsGetDistinctNumbers()
    {
        Pesagem p("weigh_box_two_stations", {});
        const QList<QStringList> saidas
            = p.runJuntos(caixa("1001", "1011", "12.345") + QStringList { "--copies", "5" });
        QSet<QString> numeros;
        for (const QStringList &linhas : saidas) {
            QCOMPARE(linhas.size(), 5);
            for (const QString &linha : linhas) {
                QVERIFY2(linha.startsWith("box="), qPrintable(linha));
                numeros.insert(linha.section(' ', 0, 0).mid(4));
            }
        }
        QCOMPARE(numeros.size(), 10);
        QSqlQuery q = p.consulta("SELECT count(DISTINCT numero_caixa), count(*) "
                                 "FROM nivor_pcp.lote_entrada");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 10);
        QCOMPARE(q.value(1).toInt(), 10);
        p.confereEtiquetas();
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("impressora");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("a product outside the order, of no order of the line")
            << caixa("1001", "2011", "12.345") << QStringList {} << "emulator"
            << QString::fromUtf8("Não existe Ordem de Produção ativa para o Produto 2011!");
        // The lots validate no weights here: under one that does, the confirm stays off for such
        // a box.
        QTest::newRow("a box lighter than its carton")
            << caixa("1001", "1011", "0.500")
            << QStringList { "UPDATE nivor_pcp.parametro_lote SET valida_peso = 0" } << "emulator"
            << QString::fromUtf8("Peso Líquido inválido!");
        QTest::newRow("the printer does not answer: the job cancels the box")
            << caixa("1001", "1011", "12.345") << QStringList {} << "dead"
            << QString::fromUtf8("Problemas ao abrir conexão com a porta TSPRN da impressora !");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, impressora);
        QFETCH(QString, recusa);
        Pesagem p("weigh_box_refused", ajustes);
        p.impressora = impressora;
        QCOMPARE(p.run(args + QStringList { "--copies", "2" }), 3);
        QCOMPARE(p.out, QStringList { "refused: " + recusa });
        QSqlQuery caixas = p.consulta("SELECT count(*) FROM nivor_pcp.lote_entrada");
        QVERIFY(caixas.next());
        QCOMPARE(caixas.value(0).toInt(), 0);
        QVERIFY(p.etiquetas().isEmpty());
        p.confereEtiquetas();
    }

    // Nothing weighed: the reason on stderr.
    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("no weight")
            << caixa("1001", "1011", "12.345").mid(0, 10) << "--weight is required";
        QTest::newRow("an order that prints slaughter lots, none given") << caixa("1002", "1031",
            "12.345") << "the order asks for the box's slaughter lots (--slaughter-lot)";
        QTest::newRow("a slaughter lot without pieces")
            << caixa("1002", "1031", "12.345") + QStringList { "--slaughter-lot", "1" }
            << "--slaughter-lot wants two whole numbers of at least 1 such as 2:6";
        QTest::newRow("pieces not a number")
            << caixa("1001", "1011", "12.345") + QStringList { "--pieces", "dez" }
            << "--pieces wants a whole number of at least 0";
        QStringList terminal = caixa("1001", "1011", "12.345");
        terminal[1] = "NENHUMA";
        QTest::newRow("unknown terminal") << terminal << "unknown terminal NENHUMA";
        QTest::newRow("an order the station does not offer for the product") << caixa(
            "1001", "1022", "12.345") << "the station does not offer order 1001 for product 1022";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, motivo);
        Pesagem p("weigh_box_failed", {});
        QCOMPARE(p.run(args), 1);
        QVERIFY2(p.err.contains("etiquetas-diag weigh-box: " + motivo), qPrintable(p.err));
        QVERIFY(p.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWeighBox)
#include "tst_weigh_box.moc"
