// The label preview on its own: where field blocks put their lines, the boxes, ellipses and
// graphics it draws, what it does with commands it does not know, and its bar codes read back
// by an outside reader.

#include "labels/preview/ZplGraphic.h"
#include "labels/preview/ZplRenderer.h"
#include "support/LeitorCodigos.h"

#include <QTest>

namespace {

// A 100 x 50 mm label at 8 dots per millimetre around the fields given.
QImage desenha(const QByteArray &campos, ZplPreview *previa = nullptr)
{
    ZplRenderer renderer;
    const ZplPreview p = renderer.render("^XA^PW800^LL400" + campos + "^XZ");
    if (previa)
        *previa = p;
    return p.labels.value(0);
}

bool preto(const QImage &imagem, int x, int y)
{
    return qGray(imagem.pixel(x, y)) < 128;
}

// The smallest rectangle holding every black dot.
QRect tinta(const QImage &imagem)
{
    QRect caixa;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (preto(imagem, x, y))
                caixa |= QRect(x, y, 1, 1);
    return caixa;
}

} // namespace

class TestLabelPreview : public QObject
{
    Q_OBJECT

private slots:
    // Each text field against the box its ink must fill: -1 is "any"; edges within 3 dots.
    void fieldBlocksPlaceTheirLines_data()
    {
        QTest::addColumn<QByteArray>("campo");
        QTest::addColumn<int>("esquerda");
        QTest::addColumn<int>("direita");
        QTest::addColumn<int>("centro");
        QTest::addColumn<int>("topo"); // the ink's top, within 12 dots below it
        QTest::addColumn<int>("base");
        // A 30-dot font at y 50: capitals stand on the baseline, within the line's 30 dots.
        QTest::newRow("plain field at its origin")
            << QByteArray("^FO40,50^A0N,30,30^FDHEMI^FS") << 40 << -1 << -1 << 50 << -1;
        QTest::newRow("left in its block")
            << QByteArray("^FO40,50^A0N,30,30^FB300,1,0,L,0^FDHEMI^FS") << 40 << -1 << -1 << 50
            << -1;
        QTest::newRow("right in its block")
            << QByteArray("^FO40,50^A0N,30,30^FB300,1,0,R,0^FDHEMI^FS") << -1 << 340 << -1 << 50
            << -1;
        QTest::newRow("centred in its block")
            << QByteArray("^FO40,50^A0N,30,30^FB300,1,0,C,0^FDHEMI^FS") << -1 << -1 << 190 << 50
            << -1;
        QTest::newRow("home moves every field")
            << QByteArray("^LH20,10^FO40,50^A0N,30,30^FB300,1,0,R,0^FDHEMI^FS") << -1 << 360 << -1
            << 60 << -1;
        QTest::newRow("field typeset: the origin is the baseline")
            << QByteArray("^FT40,80^A0N,30,30^FDHEMI^FS") << 40 << -1 << -1 << 50 << 80;
        // Three words of about 55 dots in a 100-dot block: one word per line, three lines of
        // 30 dots from y 50, the last standing on 50 + 2 x 30 + the font's ascent (24).
        QTest::newRow("wrapped at word boundaries")
            << QByteArray("^FO40,50^A0N,30,30^FB100,3,0,L,0^FDHEMI HEMI HEMI^FS") << 40 << -1 << -1
            << 50 << 134;
        QTest::newRow("line spacing between wrapped lines")
            << QByteArray("^FO40,50^A0N,30,30^FB100,3,10,L,0^FDHEMI HEMI HEMI^FS") << 40 << -1 << -1
            << 50 << 154;
        QTest::newRow("lines beyond the block print over its last")
            << QByteArray("^FO40,50^A0N,30,30^FB100,1,0,L,0^FDHEMI HEMI HEMI^FS") << 40 << -1 << -1
            << 50 << 74;
        QTest::newRow("\\& breaks the line")
            << QByteArray("^FO40,50^A0N,30,30^FB300,2,0,L,0^FDHEMI\\&HEMI^FS") << 40 << -1 << -1
            << 50 << 104;
        // Justified: every line but a paragraph's last fills the block.
        QTest::newRow("justified fills the block")
            << QByteArray("^FO40,50^A0N,30,30^FB200,3,0,J,0^FDHEMI HE HEMI HE^FS") << 40 << 240
            << -1 << 50 << -1;
        QTest::newRow("a word wider than the block is broken")
            << QByteArray("^FO40,50^A0N,30,30^FB60,4,0,L,0^FDHEMIHEMIHEMI^FS") << 40 << -1 << -1
            << 50 << -1;
    }

    void fieldBlocksPlaceTheirLines()
    {
        QFETCH(QByteArray, campo);
        QFETCH(int, esquerda);
        QFETCH(int, direita);
        QFETCH(int, centro);
        QFETCH(int, topo);
        QFETCH(int, base);
        ZplPreview previa;
        const QImage imagem = desenha(campo, &previa);
        QCOMPARE(previa.unknownCommands, 0);
        const QRect caixa = tinta(imagem);
        QVERIFY(!caixa.isNull());
        const QString onde = QString("ink %1,%2 to %3,%4")
                                 .arg(caixa.left())
                                 .arg(caixa.top())
                                 .arg(caixa.right())
                                 .arg(caixa.bottom());
        const auto perto = [](int real, int esperado) { return qAbs(real - esperado) <= 3; };
        if (esquerda >= 0)
            QVERIFY2(perto(caixa.left(), esquerda), qPrintable(onde));
        if (direita >= 0)
            QVERIFY2(perto(caixa.right() + 1, direita), qPrintable(onde));
        if (centro >= 0)
            QVERIFY2(perto((caixa.left() + caixa.right() + 1) / 2, centro), qPrintable(onde));
        QVERIFY2(caixa.top() >= topo && caixa.top() <= topo + 12, qPrintable(onde));
        if (base >= 0)
            QVERIFY2(perto(caixa.bottom() + 1, base), qPrintable(onde));
        // A block never draws outside its width.
        if (const int largura = campo.indexOf("^FB"); largura >= 0) {
            const int bloco = campo.mid(largura + 3).split(',').first().toInt();
            const int x = campo.contains("^LH20") ? 60 : 40;
            QVERIFY2(caixa.right() < x + bloco, qPrintable(onde));
        }
        // The wrapped text breaks into lines: the ink is taller than one line.
        if (campo.contains("HEMIHEMI"))
            QVERIFY2(caixa.height() > 60, qPrintable(onde));
    }

    void turnedTextRunsDownTheLabel()
    {
        const QRect normal = tinta(desenha("^FO40,50^A0N,30,30^FDHEMIHEMI^FS"));
        const QRect virado = tinta(desenha("^FO40,50^A0R,30,30^FDHEMIHEMI^FS"));
        QVERIFY(normal.width() > normal.height());
        QVERIFY(virado.height() > virado.width());
        QCOMPARE(virado.height(), normal.width());
        QVERIFY(virado.left() >= 40 && virado.top() >= 50);
    }

    void boxesEllipsesAndLines()
    {
        // A 4-dot border: black on it, white inside.
        QImage imagem = desenha("^FO10,20^GB100,50,4^FS");
        QCOMPARE(tinta(imagem), QRect(10, 20, 100, 50));
        QVERIFY(preto(imagem, 12, 40) && preto(imagem, 60, 68) && !preto(imagem, 60, 45));
        // A border as thick as half the box fills it: how lines are drawn.
        imagem = desenha("^FO10,20^GB300,3,3^FS");
        QCOMPARE(tinta(imagem), QRect(10, 20, 300, 3));
        QVERIFY(preto(imagem, 150, 21));
        // A white box erases what is under it.
        imagem = desenha("^FO10,20^GB100,100,100^FS^FO30,40^GB20,20,20,W^FS");
        QVERIFY(!preto(imagem, 40, 50) && preto(imagem, 20, 30));
        // An ellipse: its ink fills its box, its middle stays white.
        imagem = desenha("^FO100,50^GE140,100,3^FS");
        const QRect elipse = tinta(imagem);
        QVERIFY2(qAbs(elipse.left() - 100) <= 1 && qAbs(elipse.right() - 239) <= 1
                && qAbs(elipse.top() - 50) <= 1 && qAbs(elipse.bottom() - 149) <= 1,
            qPrintable(QString("%1,%2 %3x%4")
                           .arg(elipse.left())
                           .arg(elipse.top())
                           .arg(elipse.width())
                           .arg(elipse.height())));
        QVERIFY(!preto(imagem, 170, 100) && !preto(imagem, 102, 52));
    }

    void unknownCommandsAreSkippedAndCounted()
    {
        ZplPreview previa;
        const QImage imagem
            = desenha("^MNY^FO10,10^GB50,50,50^FS^ZZ1^MNW~JSO^FXcomment^PQ2^MMT", &previa);
        QCOMPARE(previa.unknownCommands, 4);
        QCOMPARE(previa.unknownCodes, QStringList({ "^MN", "^ZZ", "~JS" }));
        QVERIFY(previa.problems.isEmpty());
        QCOMPARE(tinta(imagem), QRect(10, 10, 50, 50));
    }

    void graphicsFromMemoryOrOutlined()
    {
        ZplRenderer renderer;
        // 2 bytes per row, 3 rows: a full row, a compressed row (F, then 0 three times), the row
        // before again. Kept for the label that follows, as a printer keeps it.
        QVERIFY(renderer.render("~DGR:SELO.GRF,6,2,FFFFFI0:").labels.isEmpty());
        ZplPreview previa = renderer.render("^XA^PW400^LL300^FO100,100^XGR:SELO.GRF,2,2^FS^XZ");
        QVERIFY(previa.problems.isEmpty());
        QImage imagem = previa.labels.value(0);
        // Magnified twice: 32 x 6 dots; the second row's first four dots only.
        QCOMPARE(tinta(imagem), QRect(100, 100, 32, 6));
        QVERIFY(preto(imagem, 107, 103) && !preto(imagem, 108, 103) && !preto(imagem, 120, 103));

        previa = renderer.render("^XA^PW400^LL300^FO50,50^XGE:LOGO.GRF,1,1^FS^XZ");
        QCOMPARE(previa.problems.size(), 1);
        QVERIFY(previa.problems.first().contains("LOGO"));
        imagem = previa.labels.value(0);
        // The outline at the field's origin, with the name inside it.
        const QRect caixa = tinta(imagem);
        QCOMPARE(caixa.topLeft(), QPoint(50, 50));
        QVERIFY(preto(imagem, 50, 80) && preto(imagem, 80, 50));
        QVERIFY(tinta(imagem.copy(caixa.adjusted(4, 4, -4, -4))).isValid());
    }

    void compressedGraphicData_data()
    {
        QTest::addColumn<QByteArray>("parametros");
        QTest::addColumn<QStringList>("linhas"); // in hexadecimal, as the data stands for
        QTest::newRow("plain") << QByteArray("R:A.GRF,4,2,F00F0FF0")
                               << QStringList { "F00F", "0FF0" };
        QTest::newRow("repeat counts G..Y")
            << QByteArray("A,4,2,JFHAB") << QStringList { "FFFF", "AAB0" };
        QTest::newRow("repeat counts g..z add up") << QByteArray(
            "A,22,11,gFH0,") << QStringList { "FFFFFFFFFFFFFFFFFFFF00", QString(22, '0') };
        QTest::newRow("rest of row blank, black, the row before")
            << QByteArray("A,6,2,F,0!:") << QStringList { "F000", "0FFF", "0FFF" };
        QTest::newRow("short data: blank rows")
            << QByteArray("A,4,2,FFFF") << QStringList { "FFFF", "0000" };
    }

    void compressedGraphicData()
    {
        QFETCH(QByteArray, parametros);
        QFETCH(QStringList, linhas);
        const ZplGraphic grafico = zplDownloadGraphic(parametros);
        QCOMPARE(grafico.image.size(), QSize(int(linhas.first().size()) * 4, int(linhas.size())));
        QStringList lidas;
        for (int y = 0; y < grafico.image.height(); ++y) {
            QString linha;
            for (int x = 0; x < grafico.image.width(); x += 4) {
                int digito = 0;
                for (int b = 0; b < 4; ++b)
                    digito = digito << 1 | grafico.image.pixelIndex(x + b, y);
                linha += QString::number(digito, 16).toUpper();
            }
            lidas << linha;
        }
        QCOMPARE(lidas, linhas);
        // Unreadable: a character that is no digit nor compression, rows that do not divide.
        QVERIFY(zplDownloadGraphic("A,4,2,FF?F").image.isNull());
        QVERIFY(zplDownloadGraphic("A,5,2,FFFF").image.isNull());
    }

    // Each symbol the labels use, drawn by the preview, read back by zbarimg.
    void barCodesReadBack_data()
    {
        QTest::addColumn<QByteArray>("campo");
        QTest::addColumn<QString>("lido");
        QTest::newRow("code 128, subset C invoked") << QByteArray(
            "^FO40,40^BY2,3.0,100^BCN,100,Y,N,N^FD>;001011000000001001011295171226^FS")
                                                    << "001011000000001001011295171226";
        QTest::newRow("code 128, text")
            << QByteArray("^FO40,40^BY2^BCN,80,N,N,N^FDCX-12/AB^FS") << "CX-12/AB";
        QTest::newRow("EAN-13 with its check digit")
            << QByteArray("^FO40,40^BY2,3.0,90^BEN,90,Y,N^FD789555501011^FS") << "7895555010115";
        QTest::newRow("interleaved 2 of 5 with a check digit")
            << QByteArray("^FO40,40^BY3,3.0,100^B2N,100,Y,N,Y^FD1234567^FS") << "12345670";
        QTest::newRow("QR code, automatic input")
            << QByteArray("^FO40,40^BQN,2,5^FDQA,CAIXA=000000001001&PESO=11,295^FS")
            << "CAIXA=000000001001&PESO=11,295";
        QTest::newRow("QR code, high correction")
            << QByteArray("^FO40,40^BQN,2,4^FDHA,FRALDINHA^FS") << "FRALDINHA";
    }

    void barCodesReadBack()
    {
        QFETCH(QByteArray, campo);
        QFETCH(QString, lido);
        QVERIFY2(leitorCodigosPresente(), "zbarimg is needed (scripts/install-deps.sh)");
        ZplPreview previa;
        const QImage imagem = desenha(campo, &previa);
        QVERIFY2(previa.problems.isEmpty(), qPrintable(previa.problems.join("; ")));
        QCOMPARE(codigosLidos(imagem), QStringList { lido });
    }

    void dataASymbolCannotHoldIsTold()
    {
        ZplPreview previa;
        const QImage imagem
            = desenha("^FO40,40^BEN,90,Y,N^FDPICANHA^FS^FO10,10^GB5,5,5^FS", &previa);
        QCOMPARE(previa.problems.size(), 1);
        QVERIFY(previa.problems.first().contains("PICANHA"));
        QCOMPARE(tinta(imagem), QRect(10, 10, 5, 5));
    }

    void eachLabelItsOwnImageAndSize()
    {
        ZplRenderer renderer(12);
        const ZplPreview previa = renderer.render(
            "^XA^PW1200^LL600^FO0,0^GB10,10,10^FS^XZ\r\n^XA^LL300^FO0,0^GB10,10,10^FS^XZ");
        QCOMPARE(previa.labels.size(), 2);
        QCOMPARE(previa.labels.at(0).size(), QSize(1200, 600));
        // The width stays set, as in the printer.
        QCOMPARE(previa.labels.at(1).size(), QSize(1200, 300));
        // Without a size, the default label at the resolution: 101.6 x 152.4 mm at 12 dots.
        QCOMPARE(ZplRenderer(12).render("^XA^FO0,0^GB1,1,1^FS^XZ").labels.value(0).size(),
            QSize(1219, 1829));
        // Text in the 8-bit code page until ^CI28 says UTF-8.
        QVERIFY(
            !tinta(ZplRenderer().render("^XA^FO0,0^A0N,30,30^FD\xC7\xC3O^FS^XZ").labels.value(0))
                 .isNull());
    }
};

QTEST_MAIN(TestLabelPreview)
#include "tst_label_preview.moc"
