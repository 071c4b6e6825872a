// Second copies and the last-label reprint at the demo station: the password window, the
// employee's right, the reading dialog and its reason, the company's copy limit (also held by
// the server when two stations copy one box at once), the reprint of this terminal's own last
// box; a copy registers no box and changes none, and its label is the box's own (read back from
// the rendered label by an outside reader).

#include "CorrecoesDemo.h"
#include "frame/U_Datamodule_Library.h"
#include "login/U_VerificaSenha.h"
#include "support/LeitorCodigos.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// What the operator types: the user and password at the password window (cancelled when the
// user is empty), the box and the reason in the reading dialog.
struct Copia
{
    QString usuario;
    QString senha;
    QString caixa;
    QString motivo;
};

QString senhaDemo(const QString &usuario)
{
    return qEnvironmentVariable(qPrintable("NIVOR_DEMO_PASSWORD_" + usuario));
}

struct Copias : CorrecoesDemo
{
    explicit Copias(
        const QString &proposito, const QStringList &ajustes = {}, bool renderiza = false)
        : CorrecoesDemo(proposito, ajustes, "T", "A", renderiza)
    {
        janelas = [this](const MessageRequest &r) { return responde(r); };
    }

    QMessageBox::StandardButton responde(const MessageRequest &r)
    {
        if (auto *senha = qobject_cast<TF_VerificaSenha *>(r.window)) {
            ++senhas;
            if (copia.usuario.isEmpty()) {
                senha->SpeedButton1->click();
                return QMessageBox::Cancel;
            }
            senha->Usuario->setText(copia.usuario);
            senha->Senha->setText(copia.senha);
            senha->SpeedButton2->click();
            if (senha->isVisible())
                senha->SpeedButton1->click();
            return QMessageBox::Ok;
        }
        if (auto *d = qobject_cast<TF_ImpressaoEtiquetasDetalhe *>(r.window)) {
            ++dialogos;
            leNoDialogo(d, copia.caixa, d->Edit3, copia.motivo);
            return QMessageBox::Ok;
        }
        if (r.errorSound)
            ++sons;
        return QMessageBox::Ok;
    }

    QSqlRecord caixaRegistrada(const QString &numero) const
    {
        return Db::firstRow(demo.admin(),
            "SELECT id_lote_entrada, peso, segunda_via, "
            "(SELECT count(*) FROM nivor_pcp.segunda_via s "
            "  WHERE s.id_lote_entrada = l.id_lote_entrada) AS copias, "
            "(SELECT count(*) FROM nivor_pcp.lote_entrada) AS caixas "
            "FROM nivor_pcp.lote_entrada l WHERE numero_caixa = :n",
            { { "n", numero } });
    }

    Copia copia;
    int senhas = 0;
    int dialogos = 0;
    int sons = 0;
};

// Two earlier copies of the direct box, both printed or both failed.
QString copiasAnteriores(int id)
{
    return QString("INSERT INTO nivor_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, "
                   "estacao) VALUES (%1, 1, 'ESTACAO09'), (%1, 2, 'ESTACAO09')")
        .arg(id);
}

const QString kLimite = "A quantidade permitida de 2° Via para etiqueta \"" + numeroDireto(900001)
    + "\" foi atingida. Limite: ";

} // namespace

class TestStationSecondCopy : public QObject
{
    Q_OBJECT

private slots:
    // What the operator is told and whether a copy is printed: the copy's row and the box's
    // mark are the job's, the box and its weight stay as they were.
    void secondCopy_data()
    {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("senhaCerta");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("copias"); // rows of the box afterwards
        const QStringList caixa { caixaDireta(900001, 100101) };
        const auto com = [&caixa](const QStringList &mais) { return caixa + mais; };
        QTest::newRow("within the limit")
            << caixa << "SUPERVISOR" << true << "1" << QStringList() << 1;
        // The right is the authorising user's, not the station's: the supervisor releases the
        // copy that the operator's label job makes.
        QTest::newRow("released by the supervisor for an operator without the right")
            << com({ "UPDATE nivor_rh.funcionario SET permite_impressao_2_via = 0 "
                     "WHERE username = 'OPERADOR'" })
            << "SUPERVISOR" << true << "1" << QStringList() << 1;
        QTest::newRow("a wrong password") << caixa << "SUPERVISOR" << false << "1"
                                          << QStringList { "Senha e usuário não combinam !" } << 0;
        QTest::newRow("the password window cancelled")
            << caixa << "" << false << "1" << QStringList() << 0;
        QTest::newRow("an employee without the right")
            << com({ "UPDATE nivor_rh.funcionario SET permite_impressao_2_via = 0 "
                     "WHERE username = 'SUPERVISOR'" })
            << "SUPERVISOR" << true << "1"
            << QStringList { "Usuário sem permissão para emitir segunda via de etiqueta! Verifique "
                             "as permissões no cadastro de funcionário!" }
            << 0;
        QTest::newRow("a user without an employee record")
            << com({ "DELETE FROM nivor_rh.funcionario WHERE username = 'VISITANTE'" })
            << "VISITANTE" << true << "1"
            << QStringList { "Usuário sem permissão para emitir segunda via de etiqueta! Verifique "
                             "as permissões no cadastro de funcionário!" }
            << 0;
        QTest::newRow("no reason") << caixa << "SUPERVISOR" << true << ""
                                   << QStringList { "É necessário informar o motivo!" } << 0;
        QTest::newRow("the limit reached by printed copies")
            << com({ copiasAnteriores(900001),
                   "UPDATE nivor_pcp.lote_entrada SET segunda_via = 1 "
                   "WHERE id_lote_entrada = 900001" })
            << "SUPERVISOR" << true << "1" << QStringList { kLimite + "2" } << 2;
        QTest::newRow("the limit reached by copies that failed to print")
            << com({ copiasAnteriores(900001) }) << "SUPERVISOR" << true << "1"
            << QStringList { kLimite + "2" } << 3;
        QTest::newRow("a limit of 0")
            << com({ "UPDATE nivor_pcp.parametros SET quantidade_segunda_via = 0" }) << "SUPERVISOR"
            << true << "1" << QStringList { kLimite + "0" } << 1;
        QTest::newRow("a reversed box") << com(
            { "UPDATE nivor_pcp.lote_entrada SET estorno = 1 WHERE id_lote_entrada = 900001" })
                                        << "SUPERVISOR" << true << "1"
                                        << QStringList { "A Etiqueta " + numeroDireto(900001)
                                               + " já passou pelo Estorno!" }
                                        << 0;
    }
    void secondCopy()
    {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, usuario);
        QFETCH(bool, senhaCerta);
        QFETCH(QString, motivo);
        QFETCH(QStringList, textos);
        QFETCH(int, copias);
        Copias s("second_copy", ajustes);
        const QString numero = numeroDireto(900001);
        const QSqlRecord antes = s.caixaRegistrada(numero);
        const int anteriores = antes.value("copias").toInt();
        s.copia = { usuario, senhaCerta ? senhaDemo(usuario) : "errada", numero, motivo };
        controle<QPushButton>(s.e, "B_SegundaVia")->click();
        s.esperaJob();
        QCOMPARE(s.textos(), textos);
        QCOMPARE(s.senhas, 1);
        const QSqlRecord depois = s.caixaRegistrada(numero);
        QCOMPARE(depois.value("copias").toInt(), copias);
        const bool impressa = copias > anteriores;
        QCOMPARE(s.impressora.jobCount(), impressa ? 1 : 0);
        if (impressa) {
            QCOMPARE(depois.value("segunda_via").toInt(), 1);
            QCOMPARE(s.valor("SELECT estacao || '/' || id_motivo_segunda_via || '/' || "
                             "usuario_criacao FROM nivor_pcp.segunda_via "
                             "ORDER BY id_segunda_via DESC LIMIT 1")
                         .toString(),
                QString("ESTACAO01/1/%1")
                    .arg(Db::scalar(Data_Base(), "SELECT session_user").toString()));
        }
        QCOMPARE(depois.value("peso").toDouble(), antes.value("peso").toDouble());
        QCOMPARE(depois.value("caixas").toInt(), antes.value("caixas").toInt());
        QVERIFY(s.e->pesagem.producao);
        s.confereEtiquetas();
    }

    // The copy of a box weighed here is that box's label: its bar code, read back from the
    // rendered label, carries the box's number, and the label says it is a second copy.
    void theCopyIsTheBoxsLabel()
    {
        QVERIFY2(leitorCodigosPresente(), "zbarimg is needed (scripts/install-deps.sh)");
        Copias s("second_copy_label", {}, true);
        const QString numero = s.caixa("1011");
        QSignalSpy recebidas(&s.impressora, &PrinterEmulator::jobReceived);
        QSignalSpy renderizadas(&s.impressora, &PrinterEmulator::jobRendered);
        s.copia = { "SUPERVISOR", senhaDemo("SUPERVISOR"), numero, "3" };
        controle<QPushButton>(s.e, "B_SegundaVia")->click();
        s.esperaJob();
        QCOMPARE(s.textos(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(recebidas.size(), 1, 20000);
        QFile rotulo(recebidas.at(0).at(0).toString());
        QVERIFY(rotulo.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(rotulo.readAll()).contains("2ª VIA"));
        // The box's own label was rendered first; the copy's rendering is the last one.
        QTRY_COMPARE_WITH_TIMEOUT(renderizadas.size(), 2, 60000);
        QVERIFY(renderizadas.last().at(1).toBool());
        const QStringList codigos = codigosLidos(renderizadas.last().at(0).toString());
        QVERIFY2(codigos.contains(numero), qPrintable(codigos.join(", ")));
        QCOMPARE(s.caixaRegistrada(numero).value("caixas").toInt(), 1);
        s.confereEtiquetas();
    }

    // Two stations copy the same box at the same moment with one copy left, each released by
    // the operator (allowed to make second copies): one copy is recorded, the other is refused
    // by the server.
    void twoStationsCopyOneBox()
    {
        Copias s("second_copy_race",
            { caixaDireta(900001, 100101),
                "INSERT INTO nivor_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via) "
                "VALUES (900001, 1)",
                "UPDATE nivor_pcp.lote_entrada SET segunda_via = 1 WHERE id_lote_entrada = "
                "900001" });
        const QStringList resultados
            = aoMesmoTempo(s.demo.operador(), 2, [](const QSqlDatabase &db) {
                  Db::run(db, "SELECT nivor_pcp.pkg_segunda_via_libera(900001, session_user, 0)");
                  Db::run(db, "SELECT nivor_pcp.pkg_segunda_via_registra(900001, 1, 'ESTACAO')");
              });
        QVERIFY2(resultados.count("ok") == 1, qPrintable(resultados.join(" | ")));
        QVERIFY2(resultados.join(" ").contains(kLimite + "2"), qPrintable(resultados.join(" | ")));
        QCOMPARE(s.caixaRegistrada(numeroDireto(900001)).value("copias").toInt(), 2);
    }

    // Each station reprints its own last box: a newer box of the same order made at another
    // terminal is not it. The reprint is recorded as a copy of that box, without a reason.
    void lastLabelReprint()
    {
        Copias s("last_label_reprint");
        const QString minha = s.caixa("1011");
        Db::run(s.demo.admin(), caixaDireta(900001, 100101));
        Db::run(s.demo.admin(),
            "UPDATE nivor_pcp.lote_entrada SET data_etiqueta = localtimestamp(0) + interval '1 "
            "minute', id_linha_producao = 1 WHERE id_lote_entrada = 900001");
        QSignalSpy recebidas(&s.impressora, &PrinterEmulator::jobReceived);
        s.copia = { "OPERADOR", senhaDemo("OPERADOR"), {}, {} };
        controle<QPushButton>(s.e, "B_UltimaEtiqueta")->click();
        s.esperaJob();
        QCOMPARE(s.textos(), QStringList());
        QCOMPARE(s.dialogos, 0);
        QTRY_COMPARE_WITH_TIMEOUT(recebidas.size(), 1, 20000);
        QFile rotulo(recebidas.at(0).at(0).toString());
        QVERIFY(rotulo.open(QIODevice::ReadOnly));
        const QByteArray zpl = rotulo.readAll();
        QVERIFY(zpl.contains(minha.toLatin1()));
        QVERIFY(!zpl.contains(numeroDireto(900001).toLatin1()));
        QCOMPARE(s.valor("SELECT count(*) FROM nivor_pcp.lote_entrada").toInt(), 2);
        QCOMPARE(s.valor("SELECT s.estacao || '/' || coalesce(s.id_motivo_segunda_via::text, "
                         "'-') FROM nivor_pcp.segunda_via s JOIN nivor_pcp.lote_entrada l "
                         "ON l.id_lote_entrada = s.id_lote_entrada WHERE l.numero_caixa = :n",
                      { { "n", minha } })
                     .toString(),
            QString("ESTACAO01/-"));
        QVERIFY(!controle<QPushButton>(s.e, "BitBtn3")->isEnabled());
        QVERIFY(!controle<QLineEdit>(s.e, "Edit2")->isEnabled());
        s.confereEtiquetas();
    }

    // No reprint without the right (told with the error sound), or without a box of this
    // terminal.
    void lastLabelRefused()
    {
        {
            Copias s("last_label_no_right",
                { "UPDATE nivor_rh.funcionario SET permite_reimpressao_etiquetas = 0 "
                  "WHERE username = 'OPERADOR'" });
            s.caixa("1011");
            s.copia = { "OPERADOR", senhaDemo("OPERADOR"), {}, {} };
            controle<QPushButton>(s.e, "B_UltimaEtiqueta")->click();
            QCOMPARE(s.textos(),
                QStringList { "Usuário sem permissão para Reimprimir Etiquetas! Verificar "
                              "permissões no cadastro de Funcionários, aba \"Produção\"!" });
            QCOMPARE(s.sons, 1);
            QCOMPARE(s.impressora.jobCount(), 1);
            s.confereEtiquetas();
        }
        {
            Copias s("last_label_none");
            s.copia = { "OPERADOR", senhaDemo("OPERADOR"), {}, {} };
            controle<QPushButton>(s.e, "B_UltimaEtiqueta")->click();
            QCOMPARE(s.textos(), QStringList { "Etiqueta Inexistente!" });
            QVERIFY(controle<QPushButton>(s.e, "B_Producao")->isEnabled());
        }
    }
};

QTEST_MAIN(TestStationSecondCopy)
#include "tst_station_second_copy.moc"
