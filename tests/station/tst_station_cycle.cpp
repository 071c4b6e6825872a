// The weigh-and-label cycle of the demo station: a weighed box confirmed, registered under a new
// number and its label sent to the printer; the station's refusals, which leave no box.

#include "EstacaoDemo.h"
#include "frame/Database.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

struct Ciclo
{
    explicit Ciclo(const QString &proposito, const QStringList &ajustes = {})
        : demo(proposito, kDiaDoCalendario + ajustes)
    {
        demo.escolheLinha(1);
        demo.login->ComboBox1->setEditText(pasta.filePath("etiquetas.prn"));
        e = demo.abreEstacao();
    }

    // The product entered and a box weighed as the scale leaves it: gross, tare, net.
    void pesa(const QString &produto, const QString &liquido)
    {
        auto *campo = controle<QLineEdit>(e, "Edit2");
        if (!campo->isEnabled())
            e->Habilita_Desabilita_Botoes(true);
        campo->setText(produto);
        emit campo->editingFinished();
        controle<QLabel>(e, "lblPesoLiq")->setText(liquido);
        controle<QPushButton>(e, "BitBtn3")->setEnabled(true);
    }

    void confirma()
    {
        controle<QPushButton>(e, "BitBtn3")->click();
        QTRY_VERIFY_WITH_TIMEOUT(e->jobEmissao().isNull(), 20000);
    }

    QString etiquetas() const
    {
        QFile f(pasta.filePath("etiquetas.prn"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    int caixas() const
    {
        return Db::scalar(demo.admin(), "SELECT count(*) FROM nivor_pcp.lote_entrada").toInt();
    }

    QStringList textos() const
    {
        QStringList lista;
        for (const MensagemRecebida &m : demo.mensagens)
            lista << m.texto.simplified();
        return lista;
    }

    QTemporaryDir pasta;
    EstacaoDemo demo;
    TF_ImpressaoEtiquetas *e = nullptr;
};

} // namespace

class TestStationCycle : public QObject
{
    Q_OBJECT

private slots:
    // A box of 1011 on order 1001: registered under a new number with its weights, pieces and
    // tare, its label at the printer, first in the station's summary.
    void confirmedBoxIsRegisteredAndPrinted()
    {
        Ciclo c("station_cycle_box");
        c.pesa("1011", "11.295");
        c.confirma();
        QCOMPARE(c.textos(), QStringList());
        const QSqlRecord caixa = Db::firstRow(c.demo.admin(),
            "SELECT numero_caixa, peso, quantidade, tara_total, id_tabela_pcp, id_item_tabela_pcp, "
            "nome_terminal, producao FROM nivor_pcp.lote_entrada");
        QVERIFY(!caixa.isEmpty());
        QCOMPARE(caixa.value("peso").toDouble(), 11.295);
        QCOMPARE(caixa.value("quantidade").toInt(), 10);
        QCOMPARE(caixa.value("tara_total").toDouble(), 1.050);
        QCOMPARE(caixa.value("id_tabela_pcp").toInt(), 1001);
        QCOMPARE(caixa.value("id_item_tabela_pcp").toInt(), 100101);
        QCOMPARE(caixa.value("nome_terminal").toString(), QString("ESTACAO01"));
        const QString numero = caixa.value("numero_caixa").toString();
        QCOMPARE(numero.size(), 12);
        QVERIFY(numero.endsWith("001"));
        QVERIFY(c.etiquetas().contains("^XA"));
        QVERIFY(c.etiquetas().contains(numero));
        auto *resumo
            = qobject_cast<QStandardItemModel *>(controle<QTableView>(c.e, "DBCtrlGrid1")->model());
        QVERIFY(resumo->rowCount() >= 1);
        QCOMPARE(resumo->item(0, 0)->text(), numero);
    }

    // The station's refusals: nothing registered, nothing printed.
    void refusedBoxLeavesNothing_data()
    {
        QTest::addColumn<QString>("liquido");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("negative net weight")
            << "-0.500" << QStringList {}
            << QString("Peso Líquido inválido! Verifique o peso para não ser negativo");
        QTest::newRow("pre-weighing without a pre-label")
            << "11.295"
            << QStringList { "UPDATE nivor_ven.produto SET utiliza_pre_pesagem = 1 "
                             "WHERE codigo_produto = 1011" }
            << QString("É Necessário ler a Pré-Etiqueta!");
    }
    void refusedBoxLeavesNothing()
    {
        QFETCH(QString, liquido);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensagem);
        Ciclo c("station_cycle_refused", ajustes);
        c.pesa("1011", liquido);
        c.confirma();
        QCOMPARE(c.textos(), QStringList { mensagem });
        QCOMPARE(c.caixas(), 0);
        QVERIFY(c.etiquetas().isEmpty());
    }

    // A print date beyond the production-day window is warned about and the box not issued.
    void printDateOutsideTheWindowIsWarned()
    {
        Ciclo c("station_cycle_date",
            { "UPDATE nivor_rh.funcionario SET permite_alterar_data_impressa = 1" });
        c.pesa("1011", "11.295");
        controle<QDateEdit>(c.e, "AdrockDateTimeEdit1")->setDate(QDate::currentDate().addDays(-4));
        c.confirma();
        QCOMPARE(c.textos().size(), 1);
        QVERIFY(c.textos().first().startsWith("Data de Impressão não permitida!"));
        QCOMPARE(c.caixas(), 0);
    }
};

QTEST_MAIN(TestStationCycle)
#include "tst_station_cycle.moc"
