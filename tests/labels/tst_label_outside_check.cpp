// The outside check of a printed label: a demo box goes through a label job to the printer
// emulator; the label it received is rendered by an independent ZPL renderer and its bar codes
// are read back by an independent reader.

#include "LabelJobFixture.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "support/ModuleSession.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestLabelOutsideCheck : public QObject
{
    Q_OBJECT

private slots:
    void demoBoxLabelRendersAndReadsBack()
    {
        QVERIFY2(!QStandardPaths::findExecutable("node").isEmpty(),
            "node is needed (scripts/install-deps.sh)");
        QVERIFY2(!QStandardPaths::findExecutable("zbarimg").isEmpty(),
            "zbarimg is needed (scripts/install-deps.sh)");
        QVERIFY2(QFile::exists(LABELS_SOURCE_DIR
                     "/tools/printer-emu/node_modules/zpl-renderer-js/package.json"),
            "the ZPL renderer is needed (tools/printer-emu/install-renderer.sh)");

        ModuleSession sessao("labels_outside");
        QTemporaryDir pasta;
        PrinterEmulator impressora(pasta.filePath("jobs"));
        impressora.setRenderer(LABELS_SOURCE_DIR "/tools/printer-emu/render.mjs");
        QVERIFY(impressora.listen(0));
        QSignalSpy renderizadas(&impressora, &PrinterEmulator::jobRendered);
        setPortMap(PortMap::fromText(QString("ETQ=tcp://127.0.0.1:%1").arg(impressora.port())));

        MessageRecorder operador;
        QVERIFY(rodaJob(caixaDemo("ETQ")));
        QCOMPARE(operador.texts(), QStringList());
        const QString numero
            = Db::scalar(sessao.host(), "SELECT numero_caixa FROM nivor_pcp.lote_entrada")
                  .toString();
        QCOMPARE(numero.size(), 12);

        QTRY_COMPARE_WITH_TIMEOUT(renderizadas.size(), 1, 60000);
        const QString png = renderizadas.first().at(0).toString();
        QVERIFY2(renderizadas.first().at(1).toBool(), "the renderer refused the label");
        const QImage imagem(png);
        // 101.6 x 152.4 mm at 8 dots per mm
        QVERIFY2(imagem.width() >= 800 && imagem.height() >= 1200,
            qPrintable(QString("%1x%2").arg(imagem.width()).arg(imagem.height())));
        // Text and lines were drawn: a good share of the label is black.
        int pretos = 0;
        for (int y = 0; y < imagem.height(); y += 4)
            for (int x = 0; x < imagem.width(); x += 4)
                pretos += qGray(imagem.pixel(x, y)) < 128;
        QVERIFY(pretos > 2000);

        QProcess leitor;
        leitor.start("zbarimg", { "-q", "--raw", png });
        QVERIFY(leitor.waitForFinished(60000));
        const QStringList codigos
            = QString::fromUtf8(leitor.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(codigos.contains(numero), qPrintable(codigos.join(", ")));
        // The box bar code: product (6), box number (12), grams (6), production date.
        const QString completo
            = "001011" + numero + "012345" + QDate::currentDate().toString("ddMMyy");
        QVERIFY2(codigos.contains(completo), qPrintable(codigos.join(", ")));
    }
};

QTEST_MAIN(TestLabelOutsideCheck)
#include "tst_label_outside_check.moc"
