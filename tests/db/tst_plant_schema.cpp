// The plant database as the module finds it: every table, column and sequence it uses, the
// privileges of an operator, and the demo plant answering the station's first questions.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {

// One data line of the table file, for example "S.A,S.B", a tab, then "X Y". Every table named
// must exist, while a column passes as soon as one of the row's tables has it.
struct CatalogueRow
{
    QStringList tables;
    // Empty when the line has no second cell; then the row checks only that its tables exist.
    QStringList columns;
};

// Returns the table rows and appends the names from SEQUENCE lines to the caller's list, which
// must not be null.
QList<CatalogueRow> catalogue(QStringList *sequences)
{
    QFile file(TEST_DATA_DIR "/module-tables.tsv");
    // qFatal ends the program, so a file that cannot be opened never looks like an empty catalogue
    // to the caller.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<CatalogueRow> rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // split returns at least one part, so cells[0] exists. The second cell may be absent,
        // because trimming also removes a trailing tab; value(1) then gives an empty string
        // instead of reading past the end.
        const QStringList cells = line.split('\t');
        if (cells[0] == "SEQUENCE")
            *sequences << cells.value(1);
        else
            rows << CatalogueRow { cells[0].split(','),
                cells.value(1).split(' ', Qt::SkipEmptyParts) };
    }
    return rows;
}

// The line list of the station login for the session's user, after the user's label rights
// have been put into IN-list 0 as the login does.
QStringList linhasDoLogin(const QSqlDatabase &db)
{
    // Letters left under key 0 would widen the IN list of the last query and let in lines the user
    // has no right to.
    Db::run(db, "DELETE FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 0");
    // The column order must match letras below, since right i is stored as letter i. USER is the
    // role of this connection, so every statement here has to run on the same one.
    QSqlQuery direitos = Db::run(db,
        "SELECT imprimir_etiqueta_desossa, imprimir_etiqueta_miudos, "
        "imprimir_etiqueta_tendal, imprimir_etiqueta_embutidos, "
        "imprimir_etiq_industrializado FROM NIVOR_RH.FUNCIONARIO WHERE username = USER");
    // Without an employee row list 0 stays empty, and the line query then returns nothing.
    if (direitos.next()) {
        const char *letras[] = { "D", "M", "T", "E", "I" };
        for (int i = 0; i < 5; ++i) {
            // A NULL right reads as 0 and therefore counts as not granted.
            if (direitos.value(i).toInt() == 1)
                Db::run(db,
                    "INSERT INTO NIVOR.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :CHAVE , :DADOS )",
                    { { "CHAVE", 0 }, { "DADOS", letras[i] } });
        }
    }
    // A line must be active, belong to a permitted company, be assigned to the user and have its
    // process type in list 0. Passing three of the four is not enough.
    QSqlQuery linhas = Db::run(db,
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO "
        "FROM NIVOR_PCP.LINHA_PRODUCAO L, NIVOR_FIS.EMPRESA E, NIVOR_PCP.USUARIO_LINHA_PRODUCAO U "
        "WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND L.ATIVA = 1 "
        "AND NIVOR.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 "
        "AND L.ID_LINHA_PRODUCAO = U.ID_LINHA_PRODUCAO AND U.USUARIO = TRIM(USER) "
        "AND L.TIPO_PROCESSO IN (SELECT CARACTER FROM NIVOR.CLAUSULA_IN WHERE CHAVE = 0) "
        "ORDER BY L.DESCRICAO");
    QStringList result;
    // Each entry is type and id, such as "D:12". The tests match the type as a prefix and cut the
    // id off after the colon.
    while (linhas.next())
        result << linhas.value(3).toString() + ":" + linhas.value(0).toString();
    return result;
}

} // namespace

// Every slot creates a TestDatabase under a name of its own, so none depends on rows or roles
// another slot has changed.
class TestPlantSchema : public QObject
{
    Q_OBJECT

private slots:
    // Missing names are gathered first and reported in one failure, so a single run shows the full
    // list.
    void everyTableColumnAndSequenceOfTheModuleExists()
    {
        TestDatabase db("schema_catalogue");
        QStringList sequences;
        const QList<CatalogueRow> rows = catalogue(&sequences);
        // A truncated table file would leave the loops below with little to check and let them
        // pass.
        QVERIFY(rows.size() > 60);
        QCOMPARE(sequences.size(), 7);

        // The comma-joined table names become an array, and the count covers the column in any of
        // them: 0 means that none has it. Names are lowered because PostgreSQL stores unquoted
        // identifiers in lower case.
        const QString columnExists
            = "SELECT count(*) FROM information_schema.columns WHERE table_schema || '.' || "
              "table_name = "
              "ANY (string_to_array(lower(:tables), ',')) AND column_name = lower(:column)";
        QStringList missing;
        for (const CatalogueRow &row : rows) {
            const QString tables = row.tables.join(',');
            for (const QString &table : row.tables) {
                // to_regclass gives NULL for an unknown name instead of raising an error, so the
                // loop can go on collecting.
                if (Db::scalar(
                        db.admin(), "SELECT to_regclass(lower(:t)) IS NOT NULL", { { "t", table } })
                        .toBool())
                    continue;
                missing << table;
            }
            for (const QString &column : row.columns) {
                // information_schema.columns lists only columns the asking role can access. On a
                // lesser role than admin, a missing grant would look like a missing column.
                if (Db::scalar(
                        db.admin(), columnExists, { { "tables", tables }, { "column", column } })
                        .toInt()
                    == 0)
                    missing << tables + "." + column;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));

        // An operator draws from every sequence.
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        // nextval needs a privilege on the sequence, so this checks the operator's grant as well
        // as the sequence itself.
        for (const QString &sequence : std::as_const(sequences))
            QVERIFY(Db::scalar(operador, QString("SELECT nextval('%1')").arg(sequence.toLower()))
                        .toDouble()
                >= 1);
    }

    void operatorsWriteOnlyTheStationsRecords()
    {
        TestDatabase db("schema_privileges");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, Db::run(operador, "UPDATE nivor_ven.produto SET descricao = 'x'"));
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, Db::run(operador, "DELETE FROM nivor_pcp.tabela_pcp"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            Db::run(operador, "UPDATE nivor_pcp.item_tabela_pcp SET quantidade_produzir = 0"));
        // WHERE false changes no row, yet PostgreSQL still checks the privilege on the column. A
        // missing grant throws here and fails the slot.
        Db::run(
            operador, "UPDATE nivor_pcp.pallet SET etiqueta_pendente_terminal = NULL WHERE false");

        // Nothing is open to roles outside NIVOR_USER.
        Db::run(db.admin(), "CREATE ROLE \"ESTRANHO\" LOGIN PASSWORD 'estranho'");
        // A role belongs to the whole server, not to one database, and would outlive db. The guard
        // also runs when a failed check returns early, and before db is destroyed, so the admin
        // connection is still there.
        const auto dropRole
            = qScopeGuard([&] { Db::run(db.admin(), "DROP ROLE IF EXISTS \"ESTRANHO\""); });
        QVERIFY_THROWS_EXCEPTION(std::exception, db.connectAs("ESTRANHO", "estranho"));
        QCOMPARE(Db::scalar(db.admin(),
                     "SELECT count(*) FROM information_schema.role_table_grants WHERE grantee = "
                     "'PUBLIC' "
                     "AND table_schema LIKE 'nivor%'")
                     .toInt(),
            0);
        // PostgreSQL grants EXECUTE on a new function to PUBLIC by default. A function added to
        // these schemas without a REVOKE makes this count rise above 0.
        QCOMPARE(Db::scalar(db.admin(),
                     "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                     "WHERE n.nspname LIKE 'nivor%' AND has_function_privilege('public', p.oid, "
                     "'EXECUTE')")
                     .toInt(),
            0);
    }

    void demoUsersSeeTheLinesOfTheirRights()
    {
        TestDatabase db("schema_login_lines");
        const QStringList operador = linhasDoLogin(db.connectAsDemoUser("OPERADOR"));
        QVERIFY2(operador.size() >= 3, qPrintable(operador.join(' ')));
        // The caret ties the match to the type at the start of the entry. The prefix doubles as
        // the failure message and so names the type without a line.
        for (const char *tipo : { "D:", "M:", "T:" })
            QVERIFY2(!operador.filter(QRegularExpression(QString("^") + tipo)).isEmpty(), tipo);
        QCOMPARE(linhasDoLogin(db.connectAsDemoUser("VISITANTE")), QStringList());
    }

    void everyDemoLineHasActiveOrdersToday()
    {
        TestDatabase db("schema_active_orders");
        const QSqlDatabase operador = db.connectAsDemoUser("OPERADOR");
        const QStringList linhas = linhasDoLogin(operador);
        // With no lines the loop would check nothing and the slot would pass.
        QVERIFY(!linhas.isEmpty());
        for (const QString &linha : linhas) {
            // Takes what follows the first colon: "D:12" gives 12.
            const double idLinha = linha.section(':', 1).toDouble();
            // The login's check of a running order on the line.
            QVERIFY2(
                Db::scalar(operador,
                    "SELECT count(DISTINCT H.ID_TABELA_PCP) FROM "
                    "NIVOR_PCP.HISTORICO_HORAS_TABELA_PCP H "
                    "JOIN NIVOR_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP "
                    "WHERE H.SITUACAO IN ('A','S') AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO "
                    "AND T.DATA_ENCERRAMENTO IS NULL AND H.DATA_FIM IS NULL",
                    { { "ID_LINHA_PRODUCAO", idLinha } })
                        .toInt()
                    > 0,
                qPrintable(linha));
            // The station's active items of the day: programmed up to today, visible in the
            // shift, started and running.
            QVERIFY2(
                Db::scalar(operador,
                    "SELECT count(*) FROM nivor_pcp.tabela_pcp t "
                    "JOIN nivor_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp "
                    "WHERE t.id_linha_producao = :linha AND t.situacao = 'A' AND i.situacao = 'A' "
                    "AND t.data_programacao <= date_trunc('day', localtimestamp) "
                    "AND coalesce(nivor_pcp.pkg_linha_producao_visualizaopturno(t.id_tabela_pcp, "
                    "t.id_linha_producao, 'I'), 1) = 1 "
                    "AND "
                    "nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(t.id_tabela_pcp) "
                    "= 'Iniciada' "
                    "AND "
                    "nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(t.id_tabela_pcp) "
                    "IN ('A','S')",
                    { { "linha", idLinha } })
                        .toInt()
                    > 0,
                qPrintable(linha));
        }
    }
};

// Runs the slots under a QCoreApplication, without a display. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPlantSchema)
#include "tst_plant_schema.moc"
