// The outside check of a printed label: a demo box goes through a label job to the printer
// emulator; the label it received is rendered by an independent ZPL renderer and its bar codes
// are read back by an independent reader. The module's own preview of every demo label reads
// back as the independent renderer's does.

#include "LabelJobFixture.h"
#include "PrinterEmulator.h"
#include "devices/PortMap.h"
#include "frame/Database.h"
#include "frame/FormatSettings.h"
#include "labels/CaixaRegistrada.h"
#include "labels/MarcadoresModelo.h"
#include "labels/PreviaEtiquetaCaixa.h"
#include "support/LeitorCodigos.h"
#include "support/ModuleSession.h"
#include "support/VerificaEtiquetas.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const char kRenderizador[] = LABELS_SOURCE_DIR "/tools/printer-emu/render.mjs";

void exigeFerramentasExternas()
{
    QVERIFY2(!QStandardPaths::findExecutable("node").isEmpty(),
        "node is needed (scripts/install-deps.sh)");
    QVERIFY2(leitorCodigosPresente(), "zbarimg is needed (scripts/install-deps.sh)");
    QVERIFY2(QFile::exists(
                 LABELS_SOURCE_DIR "/tools/printer-emu/node_modules/zpl-renderer-js/package.json"),
        "the ZPL renderer is needed (tools/printer-emu/install-renderer.sh)");
}

// The bar codes the independent renderer draws of a label of that size in dots.
QStringList lidosNoRenderizadorExterno(const QByteArray &zpl, QSize pontos, double pontosPorMm)
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("etiqueta.zpl"));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(zpl) != zpl.size())
        return {};
    arquivo.close();
    const QString png = pasta.filePath("etiqueta.png");
    QProcess node;
    node.start("node",
        { kRenderizador, arquivo.fileName(), png, QString::number(pontos.width() / pontosPorMm),
            QString::number(pontos.height() / pontosPorMm), QString::number(pontosPorMm) });
    if (!node.waitForFinished(60000) || node.exitCode() != 0)
        return {};
    return codigosLidos(png);
}

} // namespace

class TestLabelOutsideCheck : public QObject
{
    Q_OBJECT

private slots:
    void demoBoxLabelRendersAndReadsBack()
    {
        exigeFerramentasExternas();
        ModuleSession sessao("labels_outside");
        QTemporaryDir pasta;
        PrinterEmulator impressora(pasta.filePath("jobs"));
        impressora.setRenderer(kRenderizador);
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

        const QStringList codigos = codigosLidos(png);
        QVERIFY2(codigos.contains(numero), qPrintable(codigos.join(", ")));
        // The box bar code: product (6), box number (12), grams (6), production date.
        const QString completo
            = "001011" + numero + "012345" + QDate::currentDate().toString("ddMMyy");
        QVERIFY2(codigos.contains(completo), qPrintable(codigos.join(", ")));
        verificaEtiquetas(sessao.admin(), sessao.inicio(), { impressora.folder() });
    }

    // Every bar code of the demo labels, drawn by the preview, reads back as the independent
    // renderer's drawing of the same text: the box label at the three printer resolutions, the
    // hanging-quarter register layout, the pallet label.
    void previewReadsAsTheOutsideRenderer()
    {
        exigeFerramentasExternas();
        ModuleSession sessao("labels_preview_outside");
        QTemporaryDir pasta;
        PrinterEmulator impressora(pasta.filePath("jobs"));
        QVERIFY(impressora.listen(0));
        setPortMap(PortMap::fromText(QString("ETQ=tcp://127.0.0.1:%1").arg(impressora.port())));
        MessageRecorder operador;
        QVERIFY(rodaJob(caixaDemo("ETQ")));
        const QString numero
            = Db::scalar(sessao.host(), "SELECT numero_caixa FROM nivor_pcp.lote_entrada")
                  .toString();
        const std::optional<CaixaRegistrada> caixa = leCaixaRegistrada(sessao.host(), numero);
        QVERIFY(caixa);
        // The station's resolution is read for the company the connection works for.
        Db::run(sessao.host(), "SELECT nivor.pkg_nivor_set_empresa(1)");

        struct Rotulo
        {
            QString nome;
            QByteArray zpl;
            ZplPreview previa;
            double pontosPorMm;
        };
        QList<Rotulo> rotulos;
        for (const auto &[layout, resolucao] :
            QList<std::pair<int, QString>> { { 2, "1" }, { 2, "2" }, { 2, "3" }, { 1, "1" } }) {
            Db::run(sessao.admin(),
                "UPDATE nivor_pcp.parametro_balanca SET resolucao_impressora_zebra = :r "
                "WHERE estacao = 'ESTACAO01'",
                { { "r", resolucao } });
            SessaoEtiqueta s;
            s.db = sessao.host();
            const PreviaEtiquetaCaixa previa = previaEtiquetaCaixa(s, caixa->etiqueta, layout);
            QCOMPARE(previa.pontosPorMm, dotsPerMmOfResolution(resolucao));
            rotulos << Rotulo { QString("layout %1 resolution %2").arg(layout).arg(resolucao),
                previa.composta.paraImpressora(), previa.previa, previa.pontosPorMm };
        }
        // The pallet label's three texts, filled as a pallet's data fills them.
        const QList<ColunaValor> pallet = { { "PALLET", "42" }, { "EMPRESA", "CAMPO VERDE" },
            { "SIF", "2741" }, { "DESCRICAO", "PICANHA" }, { "CODIGO_PRODUTO", "001011" },
            { "CAIXAS", "12" }, { "PESO_LIQUIDO", "135,540" }, { "DATA_PRODUCAO", "17/12/2026" },
            { "DATA_VALIDADE", "15/02/2027" }, { "ORDEM_PRODUCAO", "1001" },
            { "CODIGO_BARRAS", "000000000042" }, { "USUARIO", "OPERADOR" },
            { "DATA_ABERTURA", "17/12/2026" }, { "ESTACAO", "ESTACAO01" } };
        const QSqlRecord modelos = Db::firstRow(sessao.host(),
            "SELECT layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi "
            "FROM nivor_ven.layout_exp WHERE id_layout_exp = 3");
        for (int i = 0; i < 3; ++i) {
            const double pontosPorMm = QList<double> { 8, 12, 24 }.at(i);
            const QByteArray zpl
                = preencheModelo(modelos.value(i).toString(), pallet, formatSettings()).toUtf8();
            rotulos << Rotulo { QString("pallet at %1 dots/mm").arg(pontosPorMm), zpl,
                ZplRenderer(pontosPorMm).render(zpl), pontosPorMm };
        }

        for (const Rotulo &r : std::as_const(rotulos)) {
            QCOMPARE(r.previa.labels.size(), 1);
            QVERIFY2(r.previa.unknownCommands == 0, qPrintable(r.nome));
            const QStringList nossos = codigosLidos(r.previa.labels.first());
            const QStringList externos
                = lidosNoRenderizadorExterno(r.zpl, r.previa.labels.first().size(), r.pontosPorMm);
            QVERIFY2(!nossos.isEmpty() && nossos == externos,
                qPrintable(r.nome + ": " + nossos.join(", ") + " | " + externos.join(", ")));
        }
        verificaEtiquetas(sessao.admin(), sessao.inicio(), { impressora.folder() });
    }
};

QTEST_MAIN(TestLabelOutsideCheck)
#include "tst_label_outside_check.moc"
