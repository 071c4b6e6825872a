// The demo station's readings. The conference of a box's internal labels (fraldinha, order 1004,
// demands them): each code read checked against the order item, the product, the labels read and
// the boxes made; the labels confirmed go into the box's record; a cancel drops them; a QR code
// typed by a keyboard reader. The pre-label of a packed box of picanha (order 1001): read,
// refused (unknown, sample not collected, another order, already made into a box), its pieces,
// and bound to the box the station confirms next, once only, however many stations read it.

#include "corrections/CorrecoesDemo.h"
#include "frame/Database.h"
#include "reading/U_ImpressaoEtiquetaConferencia.h"
#include "reading/U_LeituraPreEtiqueta.h"

#include <QTableView>

namespace {

// The internal label of piece `peca` of fraldinha on order item 100401.
QString peca(int peca, const QString &item = "0000100401", const QString &produto = "00001013")
{
    return item + produto + QString("%1").arg(peca, 4, 10, QChar('0'));
}

const QString kPreEtiqueta5001 = "0000010110000005001";

struct Leituras : CorrecoesDemo
{
    explicit Leituras(const QString &proposito, const QStringList &ajustes = {})
        : CorrecoesDemo(proposito, ajustes)
    {
        janelas = [this](const MessageRequest &r) {
            if (auto *c = qobject_cast<TF_ImpressaoEtiquetaConferencia *>(r.window)) {
                ++conferencias;
                if (naConferencia)
                    naConferencia(c);
            } else if (auto *p = qobject_cast<TF_LeituraPreEtiqueta *>(r.window)) {
                ++preEtiquetas;
                if (naPreEtiqueta)
                    naPreEtiqueta(p);
            } else if (r.buttons.testFlag(QMessageBox::Yes)) {
                return resposta;
            }
            return QMessageBox::Ok;
        };
    }

    // The box on the scale confirmed as it stands (product, pieces and pre-label as read); its
    // label job ended. The box's number.
    QString confirma()
    {
        const QString anterior = e->ultimaCaixaEmitida();
        controle<QLabel>(e, "lblPesoLiq")->setText("20.000");
        controle<QPushButton>(e, "BitBtn3")->setEnabled(true);
        controle<QPushButton>(e, "BitBtn3")->click();
        esperaJob();
        return e->ultimaCaixaEmitida() == anterior ? QString() : e->ultimaCaixaEmitida();
    }

    QSpinBox *pecas() const { return controle<QSpinBox>(e, "AdrockSpinEdit1"); }
    QLineEdit *produto() const { return controle<QLineEdit>(e, "Edit2"); }

    int conferencias = 0;
    int preEtiquetas = 0;
    std::function<void(TF_ImpressaoEtiquetaConferencia *)> naConferencia;
    std::function<void(TF_LeituraPreEtiqueta *)> naPreEtiqueta;
};

// What a reader leaves in the conference's code box.
void le(TF_ImpressaoEtiquetaConferencia *c, const QString &codigo)
{
    c->edtCodBarManual->setText(codigo);
    emit c->edtCodBarManual->editingFinished();
}

// What a reader leaves in one of the pre-label dialog's boxes.
void digita(QLineEdit *campo, const QString &texto)
{
    campo->setText(texto);
    emit campo->editingFinished();
}

void lePreEtiqueta(TF_LeituraPreEtiqueta *p, const QString &codigo)
{
    digita(p->edtEtiqueta, codigo);
}

const QString kEtiquetaJaLida = "Etiqueta já Lida!";

} // namespace

class TestStationReadings : public QObject
{
    Q_OBJECT

private slots:
    // Codes read one after the other in one conference of the fraldinha box: what the
    // operator is told and how many labels the box holds afterwards. Label 24 went into a box of
    // another station already.
    void conferenceChecks_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("lidas");
        QTest::newRow("right") << QStringList { peca(1), peca(2) } << QStringList() << 2;
        QTest::newRow("repeated") << QStringList { peca(1), peca(1) }
                                  << QStringList { kEtiquetaJaLida } << 1;
        QTest::newRow("other product") << QStringList { peca(1), peca(1, "0000100401", "00001011") }
                                       << QStringList { "Etiqueta pertence ao produto (00001011), "
                                                        "diferente do produto da produção!" }
                                       << 1;
        QTest::newRow("other order item")
            << QStringList { peca(1, "0000100101") }
            << QStringList { "Etiqueta Lida não pertence a ordem de Produção Selecionada !" } << 0;
        QTest::newRow("garbled")
            << QStringList { "000010040100001013A?01" }
            << QStringList { "Código de Barras Inválido, deverá possuir apenas números!" } << 0;
        QTest::newRow("short") << QStringList { peca(1).left(
            21) } << QStringList { "Código de Barras Inválido, deverá possuir 22 posições!" }
                               << 0;
        QTest::newRow("never printed")
            << QStringList { peca(99) } << QStringList { "Etiqueta Interna não encontrada!" } << 0;
        QTest::newRow("in an earlier box")
            << QStringList { peca(24) }
            << QStringList { "Etiqueta interna já foi lida já na montagem da caixa ( "
                   + numeroDireto(900001) + ")!" }
            << 0;
    }
    void conferenceChecks()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, textos);
        QFETCH(int, lidas);
        if (!m_conferencia) {
            m_conferencia = std::make_unique<Leituras>("readings_conference",
                QStringList { caixaDireta(900001, 100401),
                    "UPDATE nivor_pcp.etiqueta_interna SET id_lote_entrada = 900001 "
                    "WHERE id_etiqueta_interna = 24" });
            entraProduto(m_conferencia->e, "1013");
            m_conferencia->naConferencia
                = [](TF_ImpressaoEtiquetaConferencia *c) { c->SpeedButton1->click(); };
        }
        Leituras &s = *m_conferencia;
        s.demo.mensagens.clear();
        int naLista = -1;
        QString contador;
        s.naConferencia = [&](TF_ImpressaoEtiquetaConferencia *c) {
            QCOMPARE(c->lblLidas->text(), "000");
            for (const QString &codigo : codigos)
                le(c, codigo);
            naLista = c->grdEtq->model()->rowCount();
            contador = c->lblLidas->text();
            QVERIFY(c->edtCodBarManual->text().isEmpty());
            // Esc: the box keeps none of them.
            QTest::keyClick(c->edtCodBarManual, Qt::Key_Escape);
        };
        QVERIFY(s.e->ConfereEtiquetasInternas(true));
        QCOMPARE(s.textos(), textos);
        QCOMPARE(naLista, lidas);
        QCOMPARE(contador, QString("%1").arg(lidas, 3, 10, QChar('0')));
    }

    // Three labels read and confirmed with F5: the box's pieces are 3 and locked; the box
    // confirmed carries them in its record; read again for the next box, they are refused
    // with that box's number.
    void confirmedLabelsGoIntoTheBox()
    {
        Leituras s("readings_confirmed");
        s.naConferencia = [](TF_ImpressaoEtiquetaConferencia *c) {
            for (int n = 1; n <= 3; ++n)
                le(c, peca(n));
            QTest::keyClick(c->edtCodBarManual, Qt::Key_F5);
        };
        entraProduto(s.e, "1013");
        QCOMPARE(s.conferencias, 1);
        QCOMPARE(s.pecas()->value(), 3);
        QVERIFY(s.pecas()->isReadOnly());
        const QString numero = s.confirma();
        QVERIFY2(!numero.isEmpty(), qPrintable(s.textos().join(" | ")));
        QCOMPARE(s.valor("SELECT string_agg(i.codigo_barra, ',' ORDER BY i.codigo_barra) "
                         "FROM nivor_pcp.etiqueta_interna i JOIN nivor_pcp.lote_entrada l "
                         "ON l.id_lote_entrada = i.id_lote_entrada WHERE l.numero_caixa = :n",
                      { { "n", numero } })
                     .toString(),
            QStringList({ peca(1), peca(2), peca(3) }).join(','));
        QCOMPARE(s.valor("SELECT quantidade FROM nivor_pcp.lote_entrada WHERE numero_caixa = :n",
                      { { "n", numero } })
                     .toInt(),
            3);

        s.demo.mensagens.clear();
        s.naConferencia = [](TF_ImpressaoEtiquetaConferencia *c) {
            le(c, peca(2));
            QTest::keyClick(c->edtCodBarManual, Qt::Key_Escape);
        };
        s.e->ConfereEtiquetasInternas(true);
        QCOMPARE(s.textos(),
            QStringList {
                "Etiqueta interna já foi lida já na montagem da caixa ( " + numero + ")!" });
        s.confereEtiquetas();
    }

    // Three labels read, then "&ESC - Cancela": No keeps them and the dialog; Yes drops them,
    // the pieces go to 0 and the next conference starts empty.
    void cancelDropsTheLabels()
    {
        Leituras s("readings_cancel");
        bool abertoDepoisDoNao = false;
        int lidasDepoisDoNao = 0;
        s.naConferencia = [&](TF_ImpressaoEtiquetaConferencia *c) {
            for (int n = 1; n <= 3; ++n)
                le(c, peca(n));
            s.resposta = QMessageBox::No;
            c->SpeedButton1->click();
            abertoDepoisDoNao = c->isVisible();
            lidasDepoisDoNao = c->grdEtq->model()->rowCount();
            s.resposta = QMessageBox::Yes;
            c->SpeedButton1->click();
        };
        entraProduto(s.e, "1013");
        QVERIFY(abertoDepoisDoNao);
        QCOMPARE(lidasDepoisDoNao, 3);
        QVERIFY(s.textos().contains(
            "Essa operação cancela todas as etiqueta lidas, deseja continuar?"));
        QCOMPARE(s.pecas()->value(), 0);

        QString lidas;
        s.naConferencia = [&](TF_ImpressaoEtiquetaConferencia *c) {
            lidas = c->lblLidas->text();
            QTest::keyClick(c->edtCodBarManual, Qt::Key_Escape);
        };
        s.e->ConfereEtiquetasInternas(true);
        QCOMPARE(lidas, "000");
    }

    // A keyboard reader types a QR code: only the 22 digits between "=" and "&" reach the box,
    // whatever comes before or after them.
    void qrCodeFromAKeyboardReader()
    {
        Leituras s("readings_qr");
        QStringList lidas;
        s.naConferencia = [&](TF_ImpressaoEtiquetaConferencia *c) {
            QTest::keyClicks(c->edtCodBarManual, "https://q.br/e?c=" + peca(7) + "&l=55");
            emit c->edtCodBarManual->editingFinished();
            for (int row = 0; row < c->grdEtq->model()->rowCount(); ++row)
                lidas << c->grdEtq->model()->index(row, 0).data().toString();
            QTest::keyClick(c->edtCodBarManual, Qt::Key_F5);
        };
        entraProduto(s.e, "1013");
        QCOMPARE(s.textos(), QStringList());
        QCOMPARE(lidas, QStringList { peca(7) });
        QCOMPARE(s.pecas()->value(), 1);
    }

    // The pre-label of a packed box of picanha names the product and its 10 pieces; the box the
    // station confirms next is bound to it. Read again (at this station or another), the
    // pre-label is refused and the dialog stays open.
    void preLabelBoundToTheNextBox()
    {
        Leituras s("readings_prelabel");
        s.e->estadoBalanca.pesagemAtiva = true;
        s.naPreEtiqueta = [](TF_LeituraPreEtiqueta *p) { lePreEtiqueta(p, kPreEtiqueta5001); };
        controle<QToolButton>(s.e, "btnLerPreEtiqueta")->setEnabled(true);
        controle<QToolButton>(s.e, "btnLerPreEtiqueta")->click();
        QCOMPARE(s.preEtiquetas, 1);
        QCOMPARE(s.textos(), QStringList());
        QCOMPARE(s.produto()->text(), "1011");
        QVERIFY(s.produto()->isReadOnly());
        QCOMPARE(s.pecas()->value(), 10);
        QVERIFY(s.pecas()->isReadOnly());
        QCOMPARE(s.e->pesagem.vPreEtiquetasID, 5001.0);

        const QString numero = s.confirma();
        QVERIFY2(!numero.isEmpty(), qPrintable(s.textos().join(" | ")));
        const QSqlRecord automatica = Db::firstRow(s.demo.admin(),
            "SELECT a.id_tabela_pcp, a.string_plc, l.numero_caixa, l.quantidade "
            "FROM nivor_pcp.producao_automatica a JOIN nivor_pcp.lote_entrada l "
            "ON l.id_lote_entrada = a.id_lote_entrada WHERE a.id_pre_etiqueta = 5001");
        QCOMPARE(automatica.value("numero_caixa").toString(), numero);
        QCOMPARE(automatica.value("quantidade").toInt(), 10);
        QCOMPARE(automatica.value("id_tabela_pcp").toInt(), 1001);
        QVERIFY(automatica.value("string_plc").toString().startsWith(kPreEtiqueta5001));
        QCOMPARE(s.e->pesagem.vPreEtiquetasID, 0.0);
        QVERIFY(!s.produto()->isReadOnly());

        bool continuouAberto = false;
        s.naPreEtiqueta = [&](TF_LeituraPreEtiqueta *p) {
            lePreEtiqueta(p, kPreEtiqueta5001);
            continuouAberto = p->isVisible();
            QVERIFY(!p->btnConfirmar->isEnabled());
            QTest::keyClick(p->edtEtiqueta, Qt::Key_Escape);
        };
        controle<QToolButton>(s.e, "btnLerPreEtiqueta")->click();
        QVERIFY(continuouAberto);
        QVERIFY(s.textos().contains(
            "ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)"));
        QCOMPARE(s.e->pesagem.vPreEtiquetasID, 0.0);
        s.confereEtiquetas();
    }

    // A line that reads a pre-label for every box asks for the next one once a box is
    // confirmed; cancelling that reading ends the round.
    void automatedLineAsksForTheNextPreLabel()
    {
        Leituras s("readings_prelabel_auto",
            { "UPDATE nivor_pcp.linha_producao SET pre_etiqueta_saida_producao = 1 "
              "WHERE id_linha_producao = 1" });
        s.e->estadoBalanca.pesagemAtiva = true;
        s.naPreEtiqueta = [](TF_LeituraPreEtiqueta *p) { lePreEtiqueta(p, kPreEtiqueta5001); };
        s.e->btnLerPreEtiquetaClick();
        QVERIFY(s.e->pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao);
        s.naPreEtiqueta = [](TF_LeituraPreEtiqueta *p) { p->btnCancelar->click(); };
        QVERIFY2(!s.confirma().isEmpty(), qPrintable(s.textos().join(" | ")));
        QTRY_COMPARE(s.preEtiquetas, 2);
        QVERIFY(!s.e->pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao);
        s.confereEtiquetas();
    }

    // Pre-labels the dialog refuses, and the one it takes without an order: what the operator
    // is told and the pre-label the station keeps.
    void preLabelReadings_data()
    {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<double>("guardada");
        QTest::newRow("never packed")
            << QStringList() << "0000010110000009999"
            << QStringList { "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)" }
            << 0.0;
        QTest::newRow("a product other than the pre-label's")
            << QStringList() << "0000010120000005001"
            << QStringList { "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)" }
            << 0.0;
        QTest::newRow("a sample not collected yet")
            << QStringList { "UPDATE nivor_pcp.parametros SET utiliza_coleta_amostra_lote = 1" }
            << "0000010110000005005"
            << QStringList { "Operação não permitida! Essa etiqueta ainda não foi apontada no "
                             "Controle de Coleta de Amostra!" }
            << 0.0;
        QTest::newRow("a sample where the company collects none")
            << QStringList() << "0000010110000005005" << QStringList() << 5005.0;
        QTest::newRow("another order")
            << QStringList { "UPDATE nivor_pcp.pre_etiqueta SET id_tabela_pcp = 1002 "
                             "WHERE id_pre_etiqueta = 5002" }
            << "0000010110000005002"
            << QStringList { "Operação não permitida! Pré Etiqueta pertente a OP 1002" } << 0.0;
        QTest::newRow("no order")
            << QStringList { "UPDATE nivor_pcp.pre_etiqueta SET id_tabela_pcp = NULL "
                             "WHERE id_pre_etiqueta = 5002" }
            << "0000010110000005002" << QStringList() << 5002.0;
        QTest::newRow("an alphanumeric line: the key finds the pre-label")
            << QStringList { "UPDATE nivor_pcp.linha_producao SET pre_etiqueta_idalfanumerico = 1 "
                             "WHERE id_linha_producao = 1",
                   "UPDATE nivor_pcp.pre_etiqueta SET id_alfa = 'K7Q2M9X' "
                   "WHERE id_pre_etiqueta = 5003" }
            << "XXXXXXXXXXXK7Q2M9XZ" << QStringList() << 5003.0;
        QTest::newRow("an alphanumeric line: a key of no pre-label")
            << QStringList { "UPDATE nivor_pcp.linha_producao SET pre_etiqueta_idalfanumerico = 1 "
                             "WHERE id_linha_producao = 1" }
            << "XXXXXXXXXXXK7Q2M9XZ"
            << QStringList { "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)" }
            << 0.0;
    }
    void preLabelReadings()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, codigo);
        QFETCH(QStringList, textos);
        QFETCH(double, guardada);
        Leituras s("readings_prelabel_cases", ajustes);
        s.e->estadoBalanca.pesagemAtiva = true;
        s.naPreEtiqueta = [&](TF_LeituraPreEtiqueta *p) {
            lePreEtiqueta(p, codigo);
            if (p->isVisible())
                p->btnCancelar->click();
        };
        s.e->btnLerPreEtiquetaClick();
        QCOMPARE(s.preEtiquetas, 1);
        QCOMPARE(s.textos().join(" | "), textos.join(" | "));
        QCOMPARE(s.e->pesagem.vPreEtiquetasID, guardada);
    }

    // Without weighing on, the dialog does not open.
    void preLabelNeedsWeighing()
    {
        Leituras s("readings_prelabel_idle");
        s.e->btnLerPreEtiquetaClick();
        QCOMPARE(s.preEtiquetas, 0);
        QCOMPARE(s.textos(), QStringList { "Atenção! Pesagem não esta ativa!" });
    }

    // A line that reads the pieces from a quantity label: after the pre-label the pieces box
    // takes them; 0 is refused; 8 enables "&Confirmar", which the station takes as the box's
    // pieces.
    void piecesFromAQuantityLabel()
    {
        Leituras s("readings_prelabel_pieces",
            { "UPDATE nivor_pcp.linha_producao SET utiliza_pre_etq_quantidade = 1 "
              "WHERE id_linha_producao = 1" });
        s.e->estadoBalanca.pesagemAtiva = true;
        bool confirmaSemPecas = true;
        bool confirmaComPecas = false;
        s.naPreEtiqueta = [&](TF_LeituraPreEtiqueta *p) {
            QVERIFY(p->edtQtdePecas->isEnabled());
            lePreEtiqueta(p, kPreEtiqueta5001);
            QVERIFY(p->isVisible());
            confirmaSemPecas = p->btnConfirmar->isEnabled();
            digita(p->edtQtdePecas, "0");
            digita(p->edtQtdePecas, "8");
            confirmaComPecas = p->btnConfirmar->isEnabled();
            p->btnConfirmar->click();
        };
        s.e->btnLerPreEtiquetaClick();
        QCOMPARE(s.textos(), QStringList { "A quantidade de peças não pode ser zero." });
        QVERIFY(!confirmaSemPecas);
        QVERIFY(confirmaComPecas);
        QCOMPARE(s.pecas()->value(), 8);
        QCOMPARE(s.e->pesagem.vPreEtiquetasID, 5001.0);
    }

    // Two stations read the same pre-label before either confirmed: the second box to be
    // registered is refused by the label job, cancelled with its reason, and the pre-label
    // stays bound to the first box only.
    void preLabelTakenMeanwhileCancelsTheBox()
    {
        Leituras s("readings_prelabel_taken", { caixaDireta(900001, 100101) });
        s.e->estadoBalanca.pesagemAtiva = true;
        s.naPreEtiqueta = [](TF_LeituraPreEtiqueta *p) { lePreEtiqueta(p, kPreEtiqueta5001); };
        s.e->btnLerPreEtiquetaClick();
        QCOMPARE(s.e->pesagem.vPreEtiquetasID, 5001.0);
        Db::run(s.demo.admin(),
            "INSERT INTO nivor_pcp.producao_automatica (id_producao_automatica, id_pre_etiqueta, "
            "id_lote_entrada) VALUES (nextval('nivor_pcp.sq_producao_automatica'), 5001, "
            "900001)");

        s.confirma();
        QCOMPARE(s.valor("SELECT string_agg(id_lote_entrada::text, ',') "
                         "FROM nivor_pcp.producao_automatica WHERE id_pre_etiqueta = 5001")
                     .toString(),
            "900001");
        const QString motivo = s.valor("SELECT motivo FROM nivor_pcp.impressao_cancelada "
                                       "WHERE id_linha_producao = 1")
                                   .toString();
        QVERIFY2(motivo.startsWith("05-") && motivo.contains("ERROR_0005"), qPrintable(motivo));
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.etiqueta_pendente").toInt(), 0);
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.lote_entrada WHERE id_lote_entrada <> "
                         "900001 AND id_tabela_pcp = 1001")
                     .toInt(),
            0);
        s.confereEtiquetas();
    }

    // The label job's binding, by two stations at the same moment: one binds its box, the
    // other is refused.
    void twoStationsBindOnePreLabel()
    {
        Leituras s(
            "readings_prelabel_race", { caixaDireta(900001, 100101), caixaDireta(900002, 100101) });
        std::atomic<int> caixa { 900001 };
        const QStringList resultados
            = aoMesmoTempo(s.demo.operador(), 2, [&caixa](const QSqlDatabase &db) {
                  QSqlDatabase conexao = db;
                  conexao.transaction();
                  try {
                      Db::run(db, "SELECT nivor_pcp.pkg_pre_etiqueta_reserva(5001)");
                      Db::run(db,
                          "INSERT INTO nivor_pcp.producao_automatica (id_producao_automatica, "
                          "id_linha_producao, id_pre_etiqueta, id_lote_entrada) VALUES "
                          "(nextval('nivor_pcp.sq_producao_automatica'), 1, 5001, :caixa)",
                          { { "caixa", caixa++ } });
                      conexao.commit();
                  } catch (...) {
                      conexao.rollback();
                      throw;
                  }
              });
        QVERIFY2(resultados.count("ok") == 1, qPrintable(resultados.join(" | ")));
        QVERIFY(resultados.join(" ").contains("ERROR_0005"));
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.producao_automatica "
                         "WHERE id_pre_etiqueta = 5001")
                     .toInt(),
            1);
    }

    void cleanupTestCase() { m_conferencia.reset(); }

private:
    std::unique_ptr<Leituras> m_conferencia;
};

QTEST_MAIN(TestStationReadings)
#include "tst_station_readings.moc"
