// The common database chores against the demo plant.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/U_NIVOR.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// Runs the common functions as OPERADOR over one database and one connection, both opened once for
// the whole class. Changes such as the chosen company or the drawn sequence numbers are therefore
// not undone between slots, and the in-list tests keep apart by using keys 77 and 78.
class TestUNivor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>("u_nivor");
        m_operador = m_db->connectAsDemoUser("OPERADOR");
    }
    void cleanupTestCase()
    {
        // The handle is emptied before the database object goes, because Qt complains when a
        // connection is removed while a QSqlDatabase copy of it is still held.
        m_operador = QSqlDatabase();
        m_db.reset();
    }

    void clockUserAndCompany()
    {
        // The two clocks may differ by just under two minutes. secsTo is negative when the server
        // is ahead, hence the absolute value.
        QVERIFY(qAbs(DataServidor(m_operador).secsTo(QDateTime::currentDateTime())) < 120);
        QCOMPARE(UsuarioAtual(m_operador), QString("OPERADOR"));
        // EmpresaAtual has to give back the company set here over the same connection.
        Db::run(m_operador, "SELECT nivor.pkg_nivor_set_empresa(:e)", { { "e", 1 } });
        QCOMPARE(EmpresaAtual(m_operador), 1);
        QCOMPARE(NomeEmpresa(1, m_operador),
            Db::scalar(m_operador,
                "SELECT upper(razao_social) FROM nivor_fis.empresa WHERE codigo_empresa = 1")
                .toString());
        // An unknown company gives an empty name, not an exception.
        QCOMPARE(NomeEmpresa(999, m_operador), QString());
    }

    void allCompaniesNeedNoDatabase()
    {
        // A closed connection proves no statement is run.
        QCOMPARE(NomeEmpresa(0, QSqlDatabase()), QString("<Todas>"));
        QCOMPARE(NomeEmpresa(-1, QSqlDatabase()), QString("<Todas>"));
    }

    void sequences()
    {
        // Blanks around the name are dropped, so both calls draw from one sequence and the second
        // number follows the first. This holds as long as nothing else draws from it in between.
        const double first = ProximoValorSequencia("  NIVOR_PCP.SQ_PALLET  ", m_operador);
        QCOMPARE(ProximoValorSequencia("NIVOR_PCP.SQ_PALLET", m_operador), first + 1);
        // Gives the message of the ModuleError, or "accepted" if none was thrown, so a name that
        // wrongly goes through shows up as that word in the failed comparison.
        const auto refusal = [&](const QString &name) {
            try {
                ProximoValorSequencia(name, m_operador);
            } catch (const ModuleError &e) {
                return e.message();
            }
            return QString("accepted");
        };
        QCOMPARE(refusal(" NIVOR_PCP.SQ_NAO_EXISTE "),
            QString::fromUtf8("Sequence NIVOR_PCP.SQ_NAO_EXISTE não existe!"));
        // Text that is not an identifier is refused with the same message as a sequence that does
        // not exist, and the message repeats it unchanged.
        QCOMPARE(refusal("NIVOR_PCP.SQ_PALLET'); DROP TABLE x; --"),
            QString::fromUtf8("Sequence NIVOR_PCP.SQ_PALLET'); DROP TABLE x; -- não existe!"));
        QCOMPARE(refusal("NIVOR_PCP.SQ PALLET"),
            QString::fromUtf8("Sequence NIVOR_PCP.SQ PALLET não existe!"));
    }

    void configuration()
    {
        QCOMPARE(ValorConfiguracao("utiliza_wf_producao", m_operador).toInt(), 0);
        // This name has the form of a column, so it is the database that refuses it. The names in
        // the loop, with statement text, quotes or a blank, are no plain identifiers and raise
        // ModuleError.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, ValorConfiguracao("coluna_que_nao_existe", m_operador));
        for (const char *bad :
            { "arquivo_balanca FROM nivor.config_nivor; DELETE FROM nivor.clausula_in --",
                "\"arquivo_balanca\"", "arquivo balanca" })
            QVERIFY_THROWS_EXCEPTION(ModuleError, ValorConfiguracao(bad, m_operador));
    }

    void buscaValor()
    {
        const QVariant codigo
            = Db::scalar(m_operador, "SELECT min(codigo_produto) FROM nivor_ven.produto");
        const QVariant sequencial = Db::scalar(m_operador,
            "SELECT sequencial_produto FROM nivor_ven.produto "
            "WHERE codigo_produto = :c",
            { { "c", codigo } });
        QCOMPARE(BuscaValor("NIVOR_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", codigo, {},
                     m_operador),
            sequencial);
        // A null key gives a null value, not an exception.
        QVERIFY(BuscaValor(
            "NIVOR_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", QVariant(), {}, m_operador)
                    .isNull());
        // The fifth argument narrows the search further: with 1 = 0 the key that found the product
        // above finds nothing.
        QVERIFY(BuscaValor("NIVOR_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", codigo,
            "1 = 0", m_operador)
                    .isNull());
        // The key column may be wrapped in upper(), which the check on column names has to let
        // through.
        QVERIFY(!BuscaValor("NIVOR_PCP.PARAMETRO_BALANCA", "ID_PARAMETRO_BALANCA", "upper(ESTACAO)",
            "ESTACAO01", {}, m_operador)
                     .isNull());
        // A key value is data, never SQL.
        QVERIFY(BuscaValor("NIVOR_PCP.PARAMETRO_BALANCA", "ID_PARAMETRO_BALANCA", "ESTACAO",
            "x' OR '1'='1", {}, m_operador)
                    .isNull());
        // Table, result column and key column become part of the statement and cannot be bound
        // like the key. Each is refused in turn when it is more than a name: a second table, a
        // subquery, and text behind upper(...).
        QVERIFY_THROWS_EXCEPTION(ModuleError,
            BuscaValor("NIVOR_VEN.PRODUTO p, nivor_rh.funcionario f", "SEQUENCIAL_PRODUTO",
                "CODIGO_PRODUTO", codigo, {}, m_operador));
        QVERIFY_THROWS_EXCEPTION(ModuleError,
            BuscaValor(
                "NIVOR_VEN.PRODUTO", "(SELECT 1)", "CODIGO_PRODUTO", codigo, {}, m_operador));
        QVERIFY_THROWS_EXCEPTION(ModuleError,
            BuscaValor("NIVOR_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "upper(CODIGO_PRODUTO) OR 1",
                codigo, {}, m_operador));
    }

    void inLists_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        // The type of the value decides the column it is stored in: numbers in numero, a date-time
        // in data, text in caracter. The expected text is what PostgreSQL gives for that column
        // with ::text.
        QTest::newRow("integer") << QVariant(42) << "numero"
                                 << "42";
        QTest::newRow("small integer") << QVariant::fromValue<short>(7) << "numero"
                                       << "7";
        QTest::newRow("byte") << QVariant::fromValue<uchar>(9) << "numero"
                              << "9";
        QTest::newRow("double") << QVariant(12.5) << "numero"
                                << "12.5";
        QTest::newRow("date-time")
            << QVariant(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6))) << "data"
            << "2026-02-03 04:05:06";
        QTest::newRow("text") << QVariant(QString("D")) << "caracter"
                              << "D";
    }
    void inLists()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        // Key 77 serves every row, so it is emptied first; a value left over would make the query
        // below read the wrong one.
        LimpaClausulaIn(77, m_operador);
        InsereClausulaIn(77, value, m_operador);
        QCOMPARE(Db::scalar(m_operador,
                     QString("SELECT %1::text FROM nivor.clausula_in WHERE chave = 77").arg(column))
                     .toString(),
            stored);
        LimpaClausulaIn(77, m_operador);
        QCOMPARE(Db::scalar(m_operador, "SELECT count(*) FROM nivor.clausula_in WHERE chave = 77")
                     .toInt(),
            0);
    }

    void inListsRefuseOtherTypes()
    {
        // The 64-bit and unsigned short 5 are refused although the number itself would fit: the
        // type decides, not the value. A null has no accepted type either.
        for (const QVariant &value : { QVariant(true), QVariant(qlonglong(5)),
                 QVariant::fromValue<ushort>(5), QVariant() }) {
            try {
                InsereClausulaIn(78, value, m_operador);
                QFAIL(qPrintable(QString("accepted %1").arg(value.typeName())));
            } catch (const ModuleError &e) {
                QCOMPARE(e.message(), QString::fromUtf8("Tipo de dado inválido!"));
            }
        }
        QCOMPARE(Db::scalar(m_operador, "SELECT count(*) FROM nivor.clausula_in WHERE chave = 78")
                     .toInt(),
            0);
    }

    void layoutUse()
    {
        const double layout
            = Db::scalar(m_operador, "SELECT min(id_layout_exp) FROM nivor_ven.layout_exp")
                  .toDouble();
        // This function takes the name of the connection, not the handle.
        RegistraUsoLayout(m_operador.connectionName(), layout);
        QVERIFY(Db::scalar(m_operador,
            "SELECT data_ultima_utilizacao IS NOT NULL FROM nivor_ven.layout_exp "
            "WHERE id_layout_exp = :i",
            { { "i", layout } })
                    .toBool());
    }

    void habilitaControles()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *text = new QLineEdit;
        auto *masked = new QLineEdit;
        // The mask is what sets this field apart: a plain line edit becomes read-only and stays
        // enabled, so its text can still be selected, but a masked one is disabled.
        masked->setInputMask("99/99/9999");
        // The button and the check box sit inside the group box, so the function has to reach
        // nested widgets as well as direct children.
        auto *group = new QGroupBox;
        auto *inner = new QVBoxLayout(group);
        auto *button = new QPushButton("ok");
        auto *check = new QCheckBox;
        inner->addWidget(button);
        inner->addWidget(check);
        auto *combo = new QComboBox;
        auto *date = new QDateEdit;
        auto *grid = new QTableView;
        auto *label = new QLabel("x");
        for (QWidget *w :
            std::initializer_list<QWidget *> { text, masked, group, combo, date, grid, label })
            layout->addWidget(w);

        HabilitaControles(&window, false);
        QVERIFY(text->isReadOnly());
        QVERIFY(text->isEnabled());
        QVERIFY(!masked->isEnabled());
        QVERIFY(!button->isEnabled());
        QVERIFY(!check->isEnabled());
        QVERIFY(!combo->isEnabled());
        QVERIFY(!date->isEnabled());
        QVERIFY(!grid->isEnabled());
        // A child of a disabled widget counts as disabled too. The group still being enabled shows
        // that the button and the check box were disabled themselves.
        QVERIFY(group->isEnabled());
        QVERIFY(label->isEnabled());

        HabilitaControles(&window, true);
        QVERIFY(!text->isReadOnly());
        QVERIFY(
            masked->isEnabled() && button->isEnabled() && combo->isEnabled() && grid->isEnabled());
    }

private:
    // Declared before m_operador because members are destroyed in reverse order: the handle goes
    // before the database it belongs to.
    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_operador;
};

// The widgets of habilitaControles need a QApplication, which this macro creates.
QTEST_MAIN(TestUNivor)
#include "tst_u_nivor.moc"
