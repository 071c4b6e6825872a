// Print transport over real devices: a pty standing for a serial or parallel printer, files
// (and which of them a port may replace), network printers on loopback and the raw queues of
// the private CUPS instance.

#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "labels/Cp1252.h"
#include "labels/EnviaPorta.h"
#include "labels/ErroTransporte.h"
#include "labels/ImpressoraCups.h"
#include "labels/SaidaImpressora.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal whose slave path is given to a port as its device, while the test reads the
// master side. The object owns both descriptors and closes them at the end of its scope, so it
// must not be copied. If openpty fails, caminho stays empty, which a test can check before using
// it.
struct Pty
{
    int master = -1;
    // Held open although the tests never use it directly: once the sender closes its own
    // descriptor there must still be an open slave, or Linux makes reads on the master fail with
    // EIO.
    int slave = -1;
    QString caminho;
    Pty()
    {
        char nome[256] = {};
        termios modo {};
        // Raw mode stops the terminal layer from echoing or translating bytes. With output
        // processing on, a "\n" could come out as "\r\n" and the exact byte comparisons would
        // fail.
        cfmakeraw(&modo);
        if (::openpty(&master, &slave, nome, &modo, nullptr) == 0)
            caminho = QString::fromLocal8Bit(nome);
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }
    // Drains what has already arrived and does not wait for more, so it is called after the
    // blocking send has returned. Non-blocking mode makes the last read return -1 once the buffer
    // is empty, which ends the loop; in blocking mode that read would hang the test.
    QByteArray le()
    {
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        QByteArray dados;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            dados.append(buffer, n);
        return dados;
    }
};

// Replaces whatever the file held. The QFile is destroyed on return, which flushes and closes it,
// so the caller can hand the path to the code under test at once.
QByteArray escreveArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return conteudo;
}

// The job file of the emulator behind the CUPS queues that holds the marker.
QByteArray jobCom(const QString &marcador)
{
    const QDir pasta(qEnvironmentVariable("NIVOR_TEST_PRINTER_DIR"));
    QByteArray achado;
    // The spooler delivers on its own schedule, so the folder is scanned again until a file
    // contains the marker or 20 seconds pass. On timeout the result is empty, and the caller's
    // comparison then fails showing the expected text.
    const bool chegou = QTest::qWaitFor(
        [&] {
            for (const QString &nome : pasta.entryList({ "job-*.zpl" }, QDir::Files)) {
                QFile f(pasta.filePath(nome));
                if (f.open(QIODevice::ReadOnly)) {
                    const QByteArray dados = f.readAll();
                    if (dados.contains(marcador.toUtf8())) {
                        achado = dados;
                        return true;
                    }
                }
            }
            return false;
        },
        20000);
    return chegou ? achado : QByteArray();
}

// A transport failure as the job thread saw it: copied there without the late confirmation,
// whose connection belongs to that thread.
struct Falha
{
    ErroTransporte::Etapa etapa;
    // True once at least one byte of the label went out, which means that the label may have been
    // printed in spite of the failure.
    bool saiu;
    // The fault in the printer's own words, such as "em pausa"; empty when the connection failed
    // without the printer reporting anything.
    QString falhaImpressora;
    // Records just that a late confirmation existed. Keeping the pointer itself would carry its
    // connection out of the thread it belongs to.
    bool tardia;
};

std::optional<Falha> copia(const ErroTransporte &e)
{
    return Falha { e.etapa(), e.saiuAlgumByte(), e.falhaImpressora(), bool(e.confirmacaoTardia()) };
}

// Runs a blocking send as the label job's thread does, while this thread's event loop serves
// the emulator.
std::optional<Falha> noThreadDoJob(const std::function<void()> &envio)
{
    // Stays empty when the send ends without a transport error, so callers read an empty result as
    // success. The worker writes it and this thread reads it after the worker has finished; the
    // lambda's references stay valid because the function does not return before that.
    std::optional<Falha> falha;
    std::unique_ptr<QThread> job(QThread::create([&] {
        try {
            envio();
        } catch (const ErroTransporte &e) {
            falha = copia(e);
        }
    }));
    job->start();
    // qWaitFor keeps processing events, which the emulator needs to accept and answer. A plain
    // wait() here would block both sides until the sender's timeout. A send that outlasts 30
    // seconds aborts the whole run, since the thread could not be destroyed while still running.
    if (!QTest::qWaitFor([&] { return job->isFinished(); }, 30000))
        qFatal("the send did not end");
    return falha;
}

} // namespace

// Each test sets the port map it needs and then sends through the public entry points. The
// temporary folder is shared by all the tests of the class, so file and folder names inside it
// have to differ where leftovers would matter; the warnings are shared too, but cleared before
// each run.
class TestLabelTransport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    QStringList m_avisos;
    // The callback appends to m_avisos in whichever thread calls it. Where the send runs in a job
    // thread, the list may be read only after that thread has ended.
    std::function<void(const QString &)> avisa()
    {
        return [this](const QString &t) { m_avisos << t; };
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so a warning from one
    // row cannot satisfy or break the next.
    void init() { m_avisos.clear(); }

    void printFileReachesADeviceAsOneLine()
    {
        Pty pty;
        QVERIFY(!pty.caminho.isEmpty());
        setPortMap(PortMap::fromText("LPT1=" + pty.caminho));
        const QString arquivo = m_pasta.filePath("etiqueta_1");
        escreveArquivo(arquivo, paraCp1252("^XA^FDAÇÃO\r\n^FS\r\n^XZ\r\n"));
        // EnviaArquivoPorta returns true on failure, hence the negation for success here and in
        // the other tests.
        QVERIFY(!EnviaArquivoPorta(arquivo, "LPT1", avisa()));
        // The line breaks inside the file are gone and one CR LF closes the label. The accented
        // letters keep their single code page bytes, C7 and C3: a file sent to a device is not
        // recoded.
        QCOMPARE(pty.le(), QByteArray("^XA^FDA\xC7\xC3O^FS^XZ\r\n"));
        QCOMPARE(m_avisos, QStringList());

        // Label text goes as UTF-8.
        EnviaTextoPorta("^XA^FDÇ^XZ", "LPT1");
        // The same letter Ç sent as text takes two bytes, C3 87, in contrast to the C7 of the
        // print file above.
        QCOMPARE(pty.le(), QByteArray("^XA^FD\xC3\x87^XZ\r\n"));
    }

    void blankTextSendsNothing()
    {
        const QString saida = m_pasta.filePath("branco.txt");
        // The port points to a file that does not exist yet. Opening it for writing would create
        // it, so its absence afterwards shows that the port was not even opened.
        setPortMap(PortMap::fromText("ETQ=" + saida));
        EnviaTextoPorta(" \r\n\t", "ETQ");
        QVERIFY(!QFile::exists(saida));
        const QString vazio = m_pasta.filePath("etiqueta_vazia");
        escreveArquivo(vazio, "\r\n\r\n");
        // A file holding nothing but line breaks counts as success, not as a failure to read.
        QVERIFY(!EnviaArquivoPorta(vazio, "ETQ", avisa()));
        QVERIFY(!QFile::exists(saida));
    }

    void failuresOfEachStep()
    {
        const QString arquivo = m_pasta.filePath("etiqueta_2");
        escreveArquivo(arquivo, "^XA^XZ\r\n");
        // A missing print file is a silent failure.
        QVERIFY(EnviaArquivoPorta(m_pasta.filePath("nao_existe"), "LPT1", avisa()));
        QCOMPARE(m_avisos, QStringList());

        // A device that is not there is not created; nothing of the label left.
        setPortMap(PortMap::fromText("LPT2=/dev/nivor-nao-existe"));
        // Receives the transport error next to the true result, so a caller can tell which step
        // failed and whether part of the label went out.
        std::optional<ErroTransporte> falha;
        QVERIFY(EnviaArquivoPorta(arquivo, "LPT2", avisa(), &falha));
        // takeFirst also empties the list, so the next step of this test sees its own warning
        // first.
        QCOMPARE(m_avisos.takeFirst(), QString("Problemas ao abrir a porta LPT2 da impressora !"));
        QVERIFY(!QFile::exists("/dev/nivor-nao-existe"));
        QVERIFY(falha && falha->etapa() == ErroTransporte::Abertura && !falha->saiuAlgumByte());

        // A printer that does not take its data fails after the printer timeout, with the part
        // it took out.
        Pty cheio;
        // Shortens the wait to 300 ms, because the sends to the full pty below have to run into
        // this limit before they fail.
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "300");
        setPortMap(PortMap::fromText("COM1=" + cheio.caminho));
        // 1 << 20 is 1,048,576 bytes, far more than a pty buffers. Nobody reads the master, so the
        // device takes the beginning and then stops: some bytes have left, but not all.
        escreveArquivo(arquivo, QByteArray(1 << 20, 'x'));
        // Clears the error left by the LPT2 step, so that what is checked next can come only from
        // this call.
        falha.reset();
        QVERIFY(EnviaArquivoPorta(arquivo, "COM1", avisa(), &falha));
        QCOMPARE(m_avisos.takeFirst(), QString("Problemas ao enviar dados para a impressora !"));
        QVERIFY(falha && falha->etapa() == ErroTransporte::Envio && falha->saiuAlgumByte());
        // Full before the label: none of it left.
        try {
            // The same pty is still full from the send above, so not one byte of this label gets
            // in. The step is still Envio, but the message is the one for a failed connection,
            // since nothing left.
            EnviaTextoPorta("^XA^XZ", "COM1");
            QFAIL("a full device took the label");
        } catch (const ErroTransporte &erro) {
            QVERIFY(erro.etapa() == ErroTransporte::Envio && !erro.saiuAlgumByte());
            QCOMPARE(erro.message(),
                QString("Problemas ao abrir conexão com a porta COM1 da impressora !"));
        }
        qunsetenv("NIVOR_PRINTER_TIMEOUT_MS");

        // A print file that cannot be read sends nothing: no transport failure.
        falha.reset();
        // The result is true, as for a failed send, but the optional stays empty: the file could
        // not be read, so the port played no part. The reset just above is what makes the empty
        // value meaningful.
        QVERIFY(EnviaArquivoPorta(m_pasta.filePath("nao_existe"), "COM1", avisa(), &falha));
        QVERIFY(!falha);
    }

    // A port naming an existing regular file replaces it only under the label folder; what is
    // not there yet, devices and fifos are written as before.
    void existingFilesOnlyInTheLabelFolder()
    {
        // One scene with its expected outcome. Paths are relative to a temporary folder created
        // for that case, and the loop below makes them absolute.
        struct Caso
        {
            const char *nome;
            QString pasta; // NIVOR_LABEL_FOLDER, relative to the scene; empty: unset
            QString porta; // the port's file, relative to the scene
            // Builds the files and links of the scene after its "etq" and "fora" folders exist.
            std::function<void(const QDir &)> prepara;
            bool recusado;
            QString conferido; // the file that must hold the label, or keep its content
        };
        // Returns a setup step that creates the parent folder and a file holding "antigo", the
        // mark by which a refused file is recognised as untouched. The name is captured by value
        // because the step runs later, from the list of cases.
        const auto arquivo = [](const QString &nome) {
            return [nome](const QDir &d) {
                QVERIFY(d.mkpath(QFileInfo(d.filePath(nome)).path()));
                escreveArquivo(d.filePath(nome), "antigo");
            };
        };
        // Creates the target file first and then a symbolic link to it. QFile::link takes the
        // target before the link's name; swapping them would put the link in the wrong place.
        const auto link = [arquivo](const QString &nome, const QString &alvo) {
            return [=](const QDir &d) {
                arquivo(alvo)(d);
                QVERIFY(QFile::link(d.filePath(alvo), d.filePath(nome)));
            };
        };
        const auto nada = [](const QDir &) {};
        // The cases together require the decision to rest on where the file really is. A link
        // counts by its target, in both directions; "etq/../fora" counts as "fora"; and "etq2" is
        // not inside "etq" although the text of its path starts the same way. With no folder set,
        // an existing regular file is refused, while a new file is accepted with or without one.
        const QList<Caso> casos {
            { "existing file outside", "etq", "fora/a.prn", arquivo("fora/a.prn"), true,
                "fora/a.prn" },
            { "existing file inside", "etq", "etq/a.prn", arquivo("etq/a.prn"), false,
                "etq/a.prn" },
            { "inside a subfolder", "etq", "etq/sub/a.prn", arquivo("etq/sub/a.prn"), false,
                "etq/sub/a.prn" },
            { "new file outside", "etq", "fora/novo.prn", nada, false, "fora/novo.prn" },
            { "new file, no folder", "", "fora/novo.prn", nada, false, "fora/novo.prn" },
            { "link inside to a file outside", "etq", "etq/link.prn",
                link("etq/link.prn", "fora/a.prn"), true, "fora/a.prn" },
            { "link outside to a file inside", "etq", "fora/link.prn",
                link("fora/link.prn", "etq/a.prn"), false, "etq/a.prn" },
            { "climbing out of the folder", "etq", "etq/../fora/a.prn", arquivo("fora/a.prn"), true,
                "fora/a.prn" },
            { "a folder named alike", "etq", "etq2/a.prn", arquivo("etq2/a.prn"), true,
                "etq2/a.prn" },
            { "existing file, no folder", "", "etq/a.prn", arquivo("etq/a.prn"), true,
                "etq/a.prn" },
            { "folder given through a link", "etq-link", "etq/a.prn",
                [arquivo](const QDir &d) {
                    arquivo("etq/a.prn")(d);
                    // Here the folder setting itself is a link while the port uses the real path,
                    // so both sides have to be resolved before they are compared.
                    QVERIFY(QFile::link(d.filePath("etq"), d.filePath("etq-link")));
                },
                false, "etq/a.prn" },
        };
        for (const Caso &c : casos) {
            // A new folder for each case, removed at the end of the iteration, so "antigo" or a
            // label from one case cannot be mistaken for the result of another.
            QTemporaryDir cena;
            const QDir d(cena.path());
            // Both folders are made up front, so that the "new file" cases do not fail merely
            // because the parent folder is missing.
            QVERIFY(d.mkpath("etq") && d.mkpath("fora"));
            c.prepara(d);
            if (c.pasta.isEmpty())
                qunsetenv("NIVOR_LABEL_FOLDER");
            else
                qputenv("NIVOR_LABEL_FOLDER", QFile::encodeName(d.filePath(c.pasta)));
            // QDir::filePath joins the parts without removing "..", so the climbing case reaches
            // the code under test just as it is written.
            setPortMap(PortMap::fromText("ETQ=" + d.filePath(c.porta)));
            // Stays empty when the write is accepted; the branches below use it to tell acceptance
            // from refusal.
            QString erro;
            try {
                escreveNaPorta("ETQ", "^XA^XZ\r\n");
            } catch (const ErroTransporte &e) {
                QCOMPARE(e.etapa(), ErroTransporte::Abertura);
                erro = e.message();
            }
            QFile f(d.filePath(c.conferido));
            QVERIFY2(f.open(QIODevice::ReadOnly), c.nome);
            const QByteArray conteudo = f.readAll();
            if (c.recusado) {
                QCOMPARE(erro,
                    QString("A porta de impressão \"ETQ\" indica um arquivo existente fora da "
                            "pasta de etiquetas."));
                // The old content must survive, so the refusal has to come before the file is
                // opened with truncation.
                QVERIFY2(conteudo == "antigo", c.nome);
            } else {
                QVERIFY2(erro.isEmpty(), qPrintable(QString(c.nome) + ": " + erro));
                // An exact match shows that the old content was replaced, not appended to:
                // "antigo" must not remain in front of the label.
                QVERIFY2(conteudo == "^XA^XZ\r\n", c.nome);
            }
        }
        qunsetenv("NIVOR_LABEL_FOLDER");

        // A fifo with a reader takes the label as a device does.
        QTemporaryDir cena;
        const QString fila = cena.filePath("fila");
        // The fifo already exists and no label folder is set, a combination that gets a regular
        // file refused. It must pass here because the rule covers regular files alone.
        QCOMPARE(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
        // The reader must be open before the send: opening a fifo for writing without a reader
        // either blocks or fails. O_NONBLOCK lets this open return although there is no writer
        // yet.
        const int leitor = ::open(QFile::encodeName(fila).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        setPortMap(PortMap::fromText("ETQ=" + fila));
        escreveNaPorta("ETQ", "^XA^XZ\r\n");
        // Zero-filled and longer than the label, so the bytes read are followed by a terminator
        // when the buffer is turned into a QByteArray below.
        char lido[16] = {};
        // "^XA^XZ" is six bytes and CR LF two more, eight in all. They fit in the fifo's buffer,
        // so the send can finish before anything is read.
        QCOMPARE(::read(leitor, lido, sizeof lido), ssize_t(8));
        ::close(leitor);
        QCOMPARE(QByteArray(lido), QByteArray("^XA^XZ\r\n"));
    }

    void networkPrinter()
    {
        PrinterEmulator impressora(m_pasta.filePath("rede"));
        // Port 0 lets the system pick a free one; the actual number is then read back for the port
        // map.
        QVERIFY(impressora.listen(0));
        setPortMap(PortMap::fromText(
            QString("REDE=tcp://127.0.0.1:%1;MORTA=tcp://127.0.0.1:1").arg(impressora.port())));
        // The job thread's blocking send, as a label job makes it.
        QThread *envio = QThread::create([] { EnviaTextoPorta("^XA^FDrede^XZ", "REDE"); });
        envio->start();
        // This wait runs the event loop that the emulator lives on; the wait() after it does not.
        // The job therefore has to be received before this thread blocks.
        QTRY_COMPARE(impressora.jobCount(), 1);
        QVERIFY(envio->wait(5000));
        delete envio;
        QFile job(impressora.folder() + "/job-000001.zpl");
        QVERIFY(job.open(QIODevice::ReadOnly));
        QCOMPARE(job.readAll(), QByteArray("^XA^FDrede^XZ\r\n"));

        try {
            // Runs in this thread, unlike the send above, because no emulator has to answer:
            // nothing is expected to listen on port 1.
            EnviaTextoPorta("^XA^XZ", "MORTA");
            QFAIL("a dead printer took the label");
        } catch (const ErroTransporte &erro) {
            QCOMPARE(erro.message(),
                QString("Problemas ao abrir conexão com a porta MORTA da impressora !"));
        }
    }

    // The emulator's own preview: a graphic downloaded by one job is in memory for the next,
    // as in a printer; each label is drawn at the job's size.
    void networkPrinterPreviewsItsJobs()
    {
        PrinterEmulator impressora(m_pasta.filePath("previa"));
        impressora.setPreview(8);
        QVERIFY(impressora.listen(0));
        // Connected before the send starts, so that no preview signal can be missed.
        QSignalSpy desenhos(&impressora, &PrinterEmulator::jobPreviewed);
        setPortMap(PortMap::fromText(QString("REDE=tcp://127.0.0.1:%1").arg(impressora.port())));
        QThread *envio = QThread::create([] {
            // Six bytes in all at two per row make three rows of 16 dots. The first four digits,
            // FFFF, fill the first row with black.
            EnviaTextoPorta("~DGR:SELO.GRF,6,2,FFFFFI0:", "REDE");
            // A second send, and so a second job, which recalls the graphic by name at position
            // 10,10. It draws something only if the emulator kept the download from the first job.
            EnviaTextoPorta("^XA^PW200^LL100^FO10,10^XGR:SELO.GRF,1,1^FS^MNY^XZ", "REDE");
        });
        envio->start();
        QTRY_COMPARE(desenhos.size(), 2);
        QVERIFY(envio->wait(5000));
        delete envio;
        // The download job contains no label, so its signal arrives with an empty image path.
        QCOMPARE(desenhos.at(0).at(0).toString(), QString());
        const QString png = desenhos.at(1).at(0).toString();
        QCOMPARE(png, impressora.folder() + "/job-000002-preview.png");
        QCOMPARE(desenhos.at(1).at(1).toInt(), 1);
        const QImage imagem(png);
        // ^PW200 and ^LL100 give the image its size, one pixel per dot.
        QCOMPARE(imagem.size(), QSize(200, 100));
        // The first row of the graphic is black from x = 10 to x = 25. Pixel 10 must therefore be
        // dark, and pixel 30, to the right of it, light.
        QVERIFY(qGray(imagem.pixel(10, 10)) < 128 && qGray(imagem.pixel(30, 10)) > 128);
    }

    void networkPrinterConfirmsDelivery_data()
    {
        QTest::addColumn<QString>("impressora");
        QTest::addColumn<QByteArray>("pedeStatus");
        QTest::addColumn<bool>("entregue");
        QTest::newRow("printer answers") << "answers" << QByteArray() << true;
        // The system completes the connection and buffers the small label even though the printer
        // never reads, so the missing answer is the one sign that it was not delivered.
        QTest::newRow("printer hung: never reads") << "stalled" << QByteArray() << false;
        QTest::newRow("peer reads and hangs up") << "hangs up" << QByteArray() << false;
        // The same peer as in the row above, now with status checking switched off by "0": handing
        // over the bytes is enough for success.
        QTest::newRow("not asked: the send is all") << "hangs up" << QByteArray("0") << true;
    }
    void networkPrinterConfirmsDelivery()
    {
        QFETCH(QString, impressora);
        QFETCH(QByteArray, pedeStatus);
        QFETCH(bool, entregue);
        // The row's name gives each emulator its own folder, so job-000001.zpl from one row is not
        // found by another. It is constructed in the "hangs up" rows too, but does not listen
        // there.
        PrinterEmulator emulador(m_pasta.filePath(QTest::currentDataTag()));
        QTcpServer desliga;
        if (impressora == "hangs up") {
            QVERIFY(desliga.listen(QHostAddress::LocalHost));
            // This peer takes the bytes and closes without a word. To the sender the write looks
            // successful, which is the case the confirmation has to catch.
            connect(&desliga, &QTcpServer::newConnection, &desliga, [&desliga] {
                QTcpSocket *socket = desliga.nextPendingConnection();
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->disconnectFromHost();
                });
            });
        } else {
            QVERIFY(emulador.listen(0));
            if (impressora == "stalled")
                emulador.stall();
        }
        // Just one of the two servers listens in each row, and that one provides the port.
        const quint16 porta = desliga.isListening() ? desliga.serverPort() : emulador.port();
        setPortMap(PortMap::fromText(QString("REDE=tcp://127.0.0.1:%1").arg(porta)));
        const QString arquivo = m_pasta.filePath("etiqueta_entrega");
        escreveArquivo(arquivo, "^XA\r\n^FDentrega^FS\r\n^XZ\r\n");
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "500");
        qputenv("NIVOR_PRINTER_STATUS", pedeStatus);

        // The job thread's blocking send; the printer side runs in this thread's event loop.
        bool falhou = false;
        qint64 duracao = 0;
        // The worker writes falhou, duracao and, through avisa(), m_avisos. This thread reads them
        // after isFinished(), so they need no lock.
        std::unique_ptr<QThread> envio(QThread::create([&] {
            QElapsedTimer relogio;
            relogio.start();
            falhou = EnviaArquivoPorta(arquivo, "REDE", avisa());
            duracao = relogio.elapsed();
        }));
        envio->start();
        QTRY_VERIFY_WITH_TIMEOUT(envio->isFinished(), 30000);
        // Both variables are restored before the comparisons, because a failed QCOMPARE returns at
        // once and would leave them set for the tests that follow.
        qunsetenv("NIVOR_PRINTER_TIMEOUT_MS");
        qunsetenv("NIVOR_PRINTER_STATUS");

        QCOMPARE(!falhou, entregue);
        if (!entregue) {
            QCOMPARE(m_avisos, QStringList({ "Problemas ao enviar dados para a impressora !" }));
            // Far below the default limit: the printer timeout bounds the whole exchange.
            QVERIFY2(duracao < 4000, qPrintable(QString::number(duracao)));
            return;
        }
        QCOMPARE(m_avisos, QStringList());
        if (impressora == "answers") {
            // The status request is the printer's business, not part of the job kept.
            QTRY_COMPARE(emulador.jobCount(), 1);
            QFile job(emulador.folder() + "/job-000001.zpl");
            QVERIFY(job.open(QIODevice::ReadOnly));
            QCOMPARE(job.readAll(), QByteArray("^XA^FDentrega^FS^XZ\r\n"));
        }
    }

    // What each state of the printer makes of a label, and of the status asked before a job.
    void networkPrinterStates_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<bool>("entregue");
        QTest::addColumn<QString>("falha"); // the label's falhaImpressora
        QTest::addColumn<int>("jobs"); // jobs the printer kept
        QTest::addColumn<QString>("falhaAntes"); // verificaImpressora's; "-": passes
        const QString etiqueta = "^XA^FDestado^XZ";
        QTest::newRow("ready") << "ok" << etiqueta << true << "" << 1 << "-";
        // The printer keeps the job and still reports a fault, so the label counts as not
        // delivered although one job exists. The other fault rows work in the same way.
        QTest::newRow("paused") << "paused" << etiqueta << false << "em pausa" << 1 << "em pausa";
        QTest::newRow("paper out")
            << "paper-out" << etiqueta << false << "sem papel" << 1 << "sem papel";
        QTest::newRow("head open") << "head-open" << etiqueta << false << "com a cabeça aberta" << 1
                                   << "com a cabeça aberta";
        QTest::newRow("ribbon out")
            << "ribbon-out" << etiqueta << false << "sem ribbon" << 1 << "sem ribbon";
        QTest::newRow("two faults") << "paused,paper-out" << etiqueta << false
                                    << "sem papel, em pausa" << 1 << "sem papel, em pausa";
        // The label lacks its ^XZ, so the printer goes on waiting for the rest. The check before
        // the job passes, since the fault lies in the label and not in the printer.
        QTest::newRow("a format left open")
            << "ok"
            << "^XA^FDaberto" << false << "recebeu a etiqueta incompleta" << 1 << "-";
        // Nothing is read from the connection, so no job is kept, and both the earlier check and
        // the label end in a timeout.
        QTest::newRow("stalled") << "stall" << etiqueta << false << "não respondeu" << 0
                                 << "não respondeu";
        // A hang-up is the connection's failure, not the printer's word.
        QTest::newRow("hangs up") << "hangup-after 0" << etiqueta << false << "" << 0 << "-";
    }
    void networkPrinterStates()
    {
        QFETCH(QString, estado);
        QFETCH(QString, etiqueta);
        QFETCH(bool, entregue);
        QFETCH(QString, falha);
        QFETCH(int, jobs);
        QFETCH(QString, falhaAntes);
        PrinterEmulator impressora(m_pasta.filePath(QTest::currentDataTag()));
        QVERIFY(impressora.listen(0));
        // The parse result is dereferenced without a check, so the state names in the table must
        // be ones that PrinterState::parse accepts; several are joined by commas.
        impressora.setState(*PrinterState::parse(estado));
        setPortMap(PortMap::fromText(QString("REDE=tcp://127.0.0.1:%1").arg(impressora.port())));
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "300");

        const std::optional<Falha> antes = noThreadDoJob([] { verificaImpressora("REDE"); });
        // "-" means that the check raised nothing. The "hangs up" row is among these: a connection
        // dropped during the earlier check does not stop the job, and the failure shows up when
        // the label is sent.
        if (falhaAntes == "-") {
            QVERIFY(!antes);
        } else {
            QVERIFY(antes);
            QCOMPARE(antes->etapa, ErroTransporte::Abertura);
            // The check comes before the label, so no byte of it has left and there is no label
            // whose answer could still come.
            QVERIFY(!antes->saiu && !antes->tardia);
            QCOMPARE(antes->falhaImpressora, falhaAntes);
        }

        const std::optional<Falha> envio
            = noThreadDoJob([etiqueta] { EnviaTextoPorta(etiqueta, "REDE"); });
        qunsetenv("NIVOR_PRINTER_TIMEOUT_MS");
        QCOMPARE(!envio, entregue);
        if (envio) {
            // Every byte left in all of these: the box's label may still come out.
            QVERIFY(envio->saiu);
            QCOMPARE(envio->falhaImpressora, falha);
            // Only silence leaves the answer awaited.
            QCOMPARE(envio->tardia, estado == "stall");
            // The hang-up may be noticed while the label is being written or while the answer is
            // awaited, depending on timing, so both steps are accepted.
            if (estado == "hangup-after 0")
                QVERIFY(envio->etapa == ErroTransporte::Confirmacao
                    || envio->etapa == ErroTransporte::Envio);
            else
                QCOMPARE(envio->etapa, ErroTransporte::Confirmacao);
        }
        // The status request alone leaves no job.
        QTest::qWait(50);
        // QTRY_COMPARE stops at the first match, so an expected 0 would pass immediately. The
        // pause before it gives an unwanted extra job time to be counted.
        QTRY_COMPARE(impressora.jobCount(), jobs);
        if (jobs == 1) {
            QFile job(impressora.folder() + "/job-000001.zpl");
            QVERIFY(job.open(QIODevice::ReadOnly));
            // The job is kept exactly as sent, closing line break included, even when the format
            // was left open.
            QCOMPARE(job.readAll(), etiqueta.toUtf8() + "\r\n");
        }
    }

    // A printer that stalls past the timeout and then comes back answers on the label's own
    // connection, which the failure kept for the job thread to look at later.
    void lateAnswerSettlesTheLabel_data()
    {
        QTest::addColumn<QString>("depois"); // the state the printer comes back in
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<int>("jobs");
        QTest::newRow("comes back ready") << "ok" << int(ConfirmacaoTardia::Entregue) << "" << 1;
        QTest::newRow("comes back paused")
            << "paused" << int(ConfirmacaoTardia::ComFalha) << "em pausa" << 1;
        // The connection ends without an answer, so the outcome of the label stays unknown:
        // neither delivered nor reported as a fault.
        QTest::newRow("comes back and hangs up")
            << "hangup-after 0" << int(ConfirmacaoTardia::Perdida) << "" << 0;
    }
    void lateAnswerSettlesTheLabel()
    {
        QFETCH(QString, depois);
        QFETCH(int, resultado);
        QFETCH(QString, falha);
        QFETCH(int, jobs);
        PrinterEmulator impressora(m_pasta.filePath(QTest::currentDataTag()));
        QVERIFY(impressora.listen(0));
        // Stalled before the send begins, so the label's own confirmation has to run into the
        // timeout.
        impressora.stall();
        setPortMap(PortMap::fromText(QString("REDE=tcp://127.0.0.1:%1").arg(impressora.port())));
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "300");

        // The two flags order the threads. The job sets esperando after writing envio and
        // primeiro, so this thread may read those once it sees the flag; this thread sets voltou
        // after changing the printer's state. final and falhaFinal are read after the job has
        // finished.
        std::atomic<bool> esperando { false };
        std::atomic<bool> voltou { false };
        std::optional<Falha> envio;
        int primeiro = -1;
        int final = -1;
        QString falhaFinal;
        std::unique_ptr<QThread> job(QThread::create([&] {
            try {
                EnviaTextoPorta("^XA^FDtarde^XZ", "REDE");
            } catch (const ErroTransporte &e) {
                envio = copia(e);
                // Taken and used inside the job thread because the connection belongs to it; this
                // thread gets just the copied results.
                const std::shared_ptr<ConfirmacaoTardia> tardia = e.confirmacaoTardia();
                if (!tardia)
                    return;
                // The printer is still stalled at this point, so the first look has to find the
                // answer pending and must return without waiting for it.
                primeiro = tardia->verifica();
                esperando = true;
                // Holds the thread, and with it the connection, until the printer has been given
                // its new state.
                while (!voltou)
                    QThread::msleep(5);
                // Shorter than the 15 seconds this job is given below, so an answer that never
                // comes ends as a wrong result in the comparison and not as a thread still
                // running.
                const QDeadlineTimer limite(10000);
                while (tardia->verifica() == ConfirmacaoTardia::Aguardando && !limite.hasExpired())
                    QThread::msleep(10);
                // Asked once more after the loop, so a settled result must stay the same when it
                // is read again.
                final = tardia->verifica();
                falhaFinal = tardia->falha();
            }
        }));
        job->start();
        // A failed check returns early while the job may still be waiting for voltou. The guard
        // releases and joins it; being declared after job, it runs before the QThread is
        // destroyed, which would abort the program if the thread were still running.
        const auto libera = qScopeGuard([&] {
            voltou = true;
            job->wait();
        });
        // Also stops when the job has ended, which happens if the send succeeded or left no late
        // confirmation. The check of envio below then fails at once instead of after ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(esperando || job->isFinished(), 10000);
        qunsetenv("NIVOR_PRINTER_TIMEOUT_MS");
        QVERIFY(envio && envio->tardia);
        QCOMPARE(envio->etapa, ErroTransporte::Confirmacao);
        QCOMPARE(primeiro, int(ConfirmacaoTardia::Aguardando));
        // The send has already failed, yet the printer has kept nothing: the label's bytes are
        // still waiting on the connection.
        QCOMPARE(impressora.jobCount(), 0);

        // The state is changed before voltou is set, so the job does not start its second look
        // while the printer is still stalled.
        impressora.setState(*PrinterState::parse(depois));
        voltou = true;
        QTRY_VERIFY_WITH_TIMEOUT(job->isFinished(), 15000);
        QCOMPARE(final, resultado);
        QCOMPARE(falhaFinal, falha);
        QTest::qWait(50);
        QTRY_COMPARE(impressora.jobCount(), jobs);
    }

    // The state read again from the control file on each connection.
    void controlFileSetsTheState()
    {
        PrinterEmulator impressora(m_pasta.filePath("controle"));
        const QString controle = m_pasta.filePath("controle.txt");
        impressora.setControlFile(controle);
        QVERIFY(impressora.listen(0));
        setPortMap(PortMap::fromText(QString("REDE=tcp://127.0.0.1:%1").arg(impressora.port())));
        // Returns "-" when the check passes. This keeps a pass apart from a failure without a
        // printer message, which would give an empty string.
        const auto estadoAntes = [] {
            const std::optional<Falha> f = noThreadDoJob([] { verificaImpressora("REDE"); });
            return f ? f->falhaImpressora : QString("-");
        };
        QCOMPARE(estadoAntes(), QString("-")); // no file: the healthy printer
        escreveArquivo(controle, "head-open\n");
        QCOMPARE(estadoAntes(), QString("com a cabeça aberta"));
        // A stalled printer takes no connection: the file is watched until the stall ends.
        escreveArquivo(controle, "stall");
        qputenv("NIVOR_PRINTER_TIMEOUT_MS", "300");
        // With the printer silent, the check ends through the 300 ms limit set above.
        QCOMPARE(estadoAntes(), QString("não respondeu"));
        qunsetenv("NIVOR_PRINTER_TIMEOUT_MS");
        escreveArquivo(controle, "ok");
        // Waits until the emulator has noticed the new file content. Without this, the next check
        // could still meet the stalled printer and fail.
        QTRY_VERIFY(!impressora.state().stalled);
        QCOMPARE(estadoAntes(), QString("-"));
    }

    void statusBeforeAJobIsForNetworkPrintersOnly()
    {
        Pty pty;
        // A device that exists, one that does not and a name meant for the spooler: none of them
        // may raise an error in the check, not even the missing device, whose absence comes out
        // when a label is sent.
        setPortMap(PortMap::fromText(
            "LPT1=" + pty.caminho + ";LPT2=/dev/nivor-nao-existe;MORTA=tcp://127.0.0.1:1"));
        verificaImpressora("LPT1");
        verificaImpressora("LPT2");
        verificaImpressora("generic");
        QCOMPARE(pty.le(), QByteArray()); // nothing of the label or the request
        try {
            verificaImpressora("MORTA");
            QFAIL("an unreachable printer passed");
        } catch (const ErroTransporte &erro) {
            QCOMPARE(erro.etapa(), ErroTransporte::Abertura);
            QVERIFY(!erro.saiuAlgumByte());
            // The connection was refused, so there is no printer message to report, just the
            // failed opening.
            QCOMPARE(erro.falhaImpressora(), QString());
        }
        qputenv("NIVOR_PRINTER_STATUS", "0");
        // With "0" the check is skipped for a network printer too: the same unreachable address
        // now passes, and an exception here would fail the test.
        verificaImpressora("MORTA");
        qunsetenv("NIVOR_PRINTER_STATUS");
    }

    void genericGoesToTheFirstMatchingQueue()
    {
        // The expected queues exist just in the private instance, so elsewhere the test is skipped
        // instead of printing to a real queue.
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER")
            || qEnvironmentVariableIsEmpty("NIVOR_TEST_PRINTER_DIR"))
            QSKIP("the private CUPS instance runs under scripts/test.sh");
        QCOMPARE(destinosCups(), QStringList({ "Alpha_Label", "Thermal_Generic" }));
        // The starting point for the check after the send: "generic" must move the current printer
        // from Alpha_Label to Thermal_Generic.
        QCOMPARE(impressoraAtual(), QString("Alpha_Label"));
        // A new marker for each send, so that job files already in the folder cannot match.
        const QString marcador = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString texto = "^XA^FDAÇÃO " + marcador + "^XZ";
        EnviaTextoPorta(texto, "generic");
        // The text must arrive without a closing CR LF, unlike the send through TSPRN further
        // down, which has one.
        QCOMPARE(jobCom(marcador), texto.toUtf8()); // the raw job: the text alone, in UTF-8
        QCOMPARE(impressoraAtual(), QString("Thermal_Generic"));

        // A print file in the 8-bit code page reaches the queue in UTF-8, as one line.
        const QString outro = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString arquivo = m_pasta.filePath("etiqueta_cups");
        escreveArquivo(arquivo, paraCp1252("^XA\r\n^FDÇ " + outro + "\r\n^XZ"));
        // The name in capitals reaches the queue as the lower-case one did. The Ç goes in as one
        // code page byte and comes out as two in UTF-8, whereas the pty test above gets a file's
        // bytes unchanged.
        QVERIFY(!EnviaArquivoPorta(arquivo, "GENERIC", avisa()));
        QCOMPARE(jobCom(outro), QString("^XA^FDÇ " + outro + "^XZ").toUtf8());

        // The current printer now is the one the spooler send chose.
        const QString terceiro = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // TSPRN follows the current printer, so this result depends on the "generic" sends before
        // it and the order of these steps matters.
        EnviaTextoPorta("^XA" + terceiro + "^XZ", "TSPRN");
        QCOMPARE(jobCom(terceiro), QString("^XA" + terceiro + "^XZ\r\n").toUtf8());
        QCOMPARE(impressoraAtual(), QString("Thermal_Generic"));
    }
};

// Runs the tests on a QCoreApplication: the sockets get their event loop and no display is needed.
QTEST_GUILESS_MAIN(TestLabelTransport)
#include "tst_label_transport.moc"
