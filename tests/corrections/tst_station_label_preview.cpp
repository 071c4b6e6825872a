// The label preview at the station: the label chosen in "Últimas Etiquetas" and the box found in
// the reading dialog, drawn as the station's printer received it.

#include "CorrecoesDemo.h"
#include "labels/U_PreviaEtiqueta.h"
#include "support/LeitorCodigos.h"

#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>

class TestStationLabelPreview : public QObject
{
    Q_OBJECT

private slots:
    // The last box's label: the text the preview draws is the text the printer received, the
    // company's logo comes from the layout's graphics, and its bar codes read back with the box.
    void previewsTheLastLabelAsPrinted()
    {
        CorrecoesDemo s("preview_last_label");
        auto *botao = controle<QPushButton>(s.e, "B_PreviaEtiqueta");
        QVERIFY(!botao->isEnabled());
        QSignalSpy recebidas(&s.impressora, &PrinterEmulator::jobReceived);
        const QString numero = s.caixa("1011");
        QTRY_COMPARE_WITH_TIMEOUT(recebidas.size(), 1, 20000);
        QFile impresso(recebidas.first().first().toString());
        QVERIFY(impresso.open(QIODevice::ReadOnly));

        std::optional<PreviaEtiquetaCaixa> vista;
        QImage imagem;
        QString detalhe;
        bool mostrada = false;
        bool paginas = true;
        s.janelas = [&](const MessageRequest &r) {
            if (auto *janela = qobject_cast<TF_PreviaEtiqueta *>(r.window)) {
                vista = janela->previa();
                imagem = janela->imagem();
                mostrada = !janela->imgEtiqueta->pixmap().isNull();
                detalhe = janela->lblDetalhe->text();
                paginas = janela->btnProxima->isVisible();
            }
            return QMessageBox::Ok;
        };
        QTRY_VERIFY(botao->isEnabled());
        botao->click();
        QVERIFY(vista);
        QVERIFY(mostrada);
        QVERIFY2(
            detalhe.startsWith("Layout 2 - 8 pontos/mm - 100.0 x 150.0 mm"), qPrintable(detalhe));
        QVERIFY(!paginas);
        QCOMPARE(s.textos(), QStringList());
        QCOMPARE(vista->composta.paraImpressora(), impresso.readAll());
        QCOMPARE(imagem.size(), QSize(800, 1200));
        QCOMPARE(vista->previa.unknownCommands, 0);
        QCOMPARE(vista->previa.problems, QStringList());
        // The logo at its field, drawn from the package's graphic.
        int pretos = 0;
        for (int y = 30; y < 92; ++y)
            for (int x = 30; x < 158; ++x)
                pretos += qGray(imagem.pixel(x, y)) < 128;
        QVERIFY2(pretos > 500, qPrintable(QString::number(pretos)));
        QVERIFY2(leitorCodigosPresente(), "zbarimg is needed (scripts/install-deps.sh)");
        const QStringList codigos = codigosLidos(imagem);
        QVERIFY2(codigos.contains(numero), qPrintable(codigos.join(", ")));
        s.confereEtiquetas();
    }

    // The box the reading dialog found has its preview; before a box is found there is none,
    // and a box whose layout is gone is told, not drawn.
    void previewsTheBoxOfTheReadingDialog()
    {
        CorrecoesDemo s("preview_reading_dialog");
        const QString numero = s.caixa("1011");
        const QString outra = s.caixa("1011");
        QStringList vistas;
        bool desabilitadoAntes = false;
        QString achada;
        s.janelas = [&](const MessageRequest &r) -> QMessageBox::StandardButton {
            if (auto *janela = qobject_cast<TF_PreviaEtiqueta *>(r.window)) {
                vistas << codigosLidos(janela->imagem()).join(" ");
            } else if (auto *d = qobject_cast<TF_ImpressaoEtiquetasDetalhe *>(r.window)) {
                desabilitadoAntes = !d->btnPreviaEtiqueta->isEnabled();
                d->AdrockRadioButton2->click();
                d->Edit1->setText(numero);
                emit d->Edit1->editingFinished();
                achada = d->Label10->text();
                d->btnPreviaEtiqueta->click();
                d->SpeedButton1->click();
            }
            return r.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        };
        controle<QPushButton>(s.e, "B_Estorno")->click();
        QVERIFY(desabilitadoAntes);
        QCOMPARE(achada, numero);
        QCOMPARE(vistas.size(), 1);
        QVERIFY2(vistas.first().contains(numero) && !vistas.first().contains(outra),
            qPrintable(vistas.first()));
        QCOMPARE(s.valor("SELECT coalesce(estorno, 0) FROM nivor_pcp.lote_entrada "
                         "WHERE numero_caixa = :n",
                      { { "n", numero } })
                     .toInt(),
            0);

        // Neither the order item nor the material names a layout any more: the preview tells
        // why instead of drawing.
        Db::run(s.demo.admin(), "UPDATE nivor_pcp.item_tabela_pcp SET id_layout_exp = NULL");
        Db::run(s.demo.admin(), "UPDATE nivor_mat.material SET id_layout_exp = NULL");
        s.demo.mensagens.clear();
        vistas.clear();
        controle<QPushButton>(s.e, "B_PreviaEtiqueta")->click();
        QCOMPARE(vistas, QStringList());
        QVERIFY2(s.textos().join(" ").contains("Verifique a existência do Layout Informado(0)"),
            qPrintable(s.textos().join(" | ")));
        s.confereEtiquetas();
    }
};

QTEST_MAIN(TestStationLabelPreview)
#include "tst_station_label_preview.moc"
