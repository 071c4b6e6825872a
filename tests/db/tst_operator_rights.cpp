// What an operator's database login may do. Every statement of the module's query files runs as
// the demo operator without a refusal of rights, and the changes the module never makes itself
// are refused to that login, whatever client sends them.

#include "frame/Database.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

const QString kSemDireito = QStringLiteral("42501");

struct Instrucao
{
    QString onde; // file and constant
    QString sql;
};

// How callers complete some statements before running them: the texts their %N take, and the
// choice among the orderings a balance grid offers.
QString completa(const QString &nome, QString sql)
{
    static const QHash<QString, QStringList> textos = {
        { "kValorConfiguracao", { "*" } },
        { "kBuscaValor", { "codigo_empresa", "nivor_pcp.linha_producao", "id_linha_producao" } },
        { "kInsereClausulaIn", { "numero" } },
        { "kEtiqueta", { "1", "1" } },
        { "kUltimaCaixaDoProduto", { "1", "1" } },
        { "kPesquisaProdutos", { "1", "1", "" } },
    };
    static const QRegularExpression marcador(R"(%\d)");
    static const QRegularExpression ordenacao(
        R"(/\*\w+\(I\)\*/.*?/\*\w+\(F\)\*/)", QRegularExpression::DotMatchesEverythingOption);
    if (sql.contains(marcador)) {
        if (!textos.contains(nome))
            return {};
        for (const QString &t : textos.value(nome))
            sql = sql.arg(t);
    }
    return sql.remove(ordenacao);
}

// The C string literals of a text, joined ("a" "b" is "ab").
QString literais(const QString &texto)
{
    static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
    QString junto;
    auto it = literal.globalMatch(texto);
    while (it.hasNext())
        junto += it.next().captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return junto;
}

// Every statement of the module: the char-array constants of its sources that begin a
// statement, their raw strings, literals and macros joined as the compiler joins them. (The
// pieces joined into statements in code are reading clauses.) A statement a caller completes in
// a way not listed above comes back with an empty text.
QList<Instrucao> catalogo()
{
    static const QRegularExpression macro(R"re(#define\s+(\w+)\s+((?:[^\n]*\\\n)*[^\n]*))re");
    static const QRegularExpression constante(R"(const\s+char\s+(\w+)\[\]\s*=)");
    static const QRegularExpression inicio(
        R"(^\s*(SELECT|WITH|INSERT|UPDATE|DELETE)\b)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression identificador(R"(^\w+)");
    QList<Instrucao> instrucoes;
    QDirIterator arquivos(QStringLiteral(SOURCE_DIR "/src"), { QStringLiteral("*.cpp") },
        QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile f(arquivos.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        QHash<QString, QString> macros;
        for (auto it = macro.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            macros.insert(m.captured(1), literais(m.captured(2)));
        }
        for (auto it = constante.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString sql;
            qsizetype p = m.capturedEnd();
            while (p < texto.size() && texto.at(p) != u';') {
                if (texto.at(p).isSpace()) {
                    ++p;
                } else if (texto.mid(p, 3) == u"R\"(") {
                    const qsizetype fim = texto.indexOf(QStringLiteral(")\""), p + 3);
                    sql += texto.mid(p + 3, fim - p - 3);
                    p = fim + 2;
                } else if (texto.at(p) == u'"') {
                    qsizetype fim = p + 1;
                    while (texto.at(fim) != u'"')
                        fim += texto.at(fim) == u'\\' ? 2 : 1;
                    sql += literais(texto.mid(p, fim - p + 1));
                    p = fim + 1;
                } else {
                    const QString nome = identificador.match(texto.mid(p, 64)).captured(0);
                    if (nome.isEmpty())
                        break;
                    sql += macros.value(nome);
                    p += nome.size();
                }
            }
            if (!inicio.match(sql).hasMatch())
                continue;
            const QString onde
                = QDir(SOURCE_DIR).relativeFilePath(f.fileName()) + " " + m.captured(1);
            instrucoes << Instrucao { onde, completa(m.captured(1), sql) };
        }
    }
    return instrucoes;
}

// The error of running the statement in a savepoint that is then undone, every parameter null;
// no error when it ran.
QSqlError erroAoExecutar(const QSqlDatabase &db, const QString &sql)
{
    static const QRegularExpression parametro(R"((?<![:\w]):(\w+))");
    QSqlQuery q(db);
    q.exec(QStringLiteral("SAVEPOINT catalogo"));
    QSqlError erro;
    if (!q.prepare(sql)) {
        erro = q.lastError();
    } else {
        auto it = parametro.globalMatch(sql);
        while (it.hasNext())
            q.bindValue(QLatin1Char(':') + it.next().captured(1), QVariant());
        if (!q.exec())
            erro = q.lastError();
    }
    q.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK TO SAVEPOINT catalogo"));
    return erro;
}

// Port changes a station's own login may not make: ESTACAO01 is the caller's station, 990002
// another station of the demo company, 990003 one of a company the demo users do not work for.
QList<std::pair<const char *, QString>> portasDeEstacao()
{
    const auto impressora = [](const char *id, const char *estacao, const char *porta) {
        return QString("SELECT nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(%1, '%2', "
                       "'%3')")
            .arg(id, estacao, porta);
    };
    const auto balanca = [](const char *item, const char *estacao, const char *porta) {
        return QString("SELECT nivor_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca("
                       "%1, '%3', '%2')")
            .arg(item, estacao, porta);
    };
    return {
        { "own printer port set to a network address",
            impressora("1", "ESTACAO01", "tcp://192.0.2.7:9100") },
        { "own printer port set to a file path",
            impressora("1", "ESTACAO01", "/tmp/etiqueta.zpl") },
        { "another station's printer port", impressora("990002", "ESTACAO01", "LPT2") },
        { "printer port of another company's station", impressora("990003", "ESTACAO03", "LPT1") },
        { "own scale port set to a device path",
            balanca("(SELECT min(id_parametro_balanca_item) FROM nivor_pcp.parametro_balanca_item "
                    "WHERE id_parametro_balanca = 1)",
                "ESTACAO01", "/dev/ttyUSB0") },
        { "another station's scale port", balanca("990002", "ESTACAO01", "COM2") },
        { "scale port of another company's station", balanca("990003", "ESTACAO03", "COM2") },
    };
}

} // namespace

class TestOperatorRights : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QSqlDatabase m_operador;
    QHash<QString, QSqlDatabase> m_demais; // the other demo users, opened once

    QSqlDatabase conexao(const QString &usuario)
    {
        if (!m_demais.contains(usuario))
            m_demais.insert(usuario, m_db->connectAsDemoUser(usuario));
        return m_demais.value(usuario);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>("operator_rights");
        m_operador = m_db->connectAsDemoUser("OPERADOR");
        const QSqlDatabase admin = m_db->admin();
        // A box and an open pallet of the demo company, and a box of a company the operator does
        // not work for.
        Db::run(admin,
            "INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra')");
        Db::run(admin,
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
            "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
            "tipo_movimento, nome_terminal) "
            "SELECT 990000 + n, '000000' || (990000 + n), i.sequencial_produto, "
            "i.id_item_tabela_pcp, i.id_tabela_pcp, 15.5, 1, 101, 'ESTACAO01' "
            "FROM nivor_pcp.item_tabela_pcp i, generate_series(1, 2) n "
            "WHERE i.id_item_tabela_pcp = (SELECT min(id_item_tabela_pcp) "
            "FROM nivor_pcp.item_tabela_pcp)");
        Db::run(admin,
            "UPDATE nivor_pcp.lote_entrada SET codigo_empresa = 2 WHERE id_lote_entrada = 990002");
        Db::run(admin,
            "INSERT INTO nivor_pcp.pallet (id_pallet, id_item_tabela_pcp, situacao, origem) "
            "SELECT 990001, min(id_item_tabela_pcp), 'I', 'P' FROM nivor_pcp.item_tabela_pcp");
        // A line of the other company.
        Db::run(admin,
            "INSERT INTO nivor_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa) "
            "VALUES (990, 'Outra', 2)");
        // Two concluded pallets before the open one: the later is the one the station offers
        // to reopen.
        Db::run(admin,
            "INSERT INTO nivor_pcp.pallet (id_pallet, id_item_tabela_pcp, situacao, origem) "
            "SELECT 989998 + n, min(id_item_tabela_pcp), 'C', 'P' "
            "FROM nivor_pcp.item_tabela_pcp, generate_series(0, 1) n GROUP BY n");
        // An order of the other company: one item concluded, one still open.
        Db::run(admin,
            "INSERT INTO nivor_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
            "situacao) VALUES (990001, 2, 1, 'A')");
        Db::run(admin,
            "INSERT INTO nivor_pcp.item_tabela_pcp (situacao, id_item_tabela_pcp, id_tabela_pcp, "
            "sequencial_produto, codigo_empresa) VALUES ('C', 990101, 990001, 1, 2), "
            "('A', 990102, 990001, 2, 2)");
        Db::run(admin,
            "INSERT INTO nivor_pcp.pallet (id_pallet, id_item_tabela_pcp, situacao, origem) "
            "VALUES (990002, 990102, 'I', 'P')");
        // The demo company's box 990001 has had the copies its limit allows (2), made by another
        // user. Boxes the operator labelled: 990003 and then 990004 at ESTACAO01; 990005, long
        // ago at ESTACAO03, where its label is still pending. 990006 is the newest box of
        // ESTACAO04, labelled by another user.
        Db::run(admin,
            "INSERT INTO nivor_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao) "
            "VALUES (990001, 1, 'ESTACAO09'), (990001, 2, 'ESTACAO09')");
        Db::run(admin,
            "UPDATE nivor_pcp.lote_entrada SET segunda_via = 1 WHERE id_lote_entrada = 990001");
        const QList<std::pair<int, QString>> doOperador { { 990003, "ESTACAO01" },
            { 990004, "ESTACAO01" }, { 990005, "ESTACAO03" } };
        for (const auto &[id, terminal] : doOperador)
            Db::run(m_operador,
                "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
                "tipo_movimento, nome_terminal) "
                "SELECT :id, '000000' || :id, i.sequencial_produto, i.id_item_tabela_pcp, "
                "i.id_tabela_pcp, 15.5, 1, 101, :terminal FROM nivor_pcp.item_tabela_pcp i "
                "WHERE i.id_item_tabela_pcp = (SELECT min(id_item_tabela_pcp) "
                "FROM nivor_pcp.item_tabela_pcp)",
                { { "id", id }, { "terminal", terminal } });
        Db::run(admin,
            "UPDATE nivor_pcp.lote_entrada SET data_etiqueta = localtimestamp(0) - interval "
            "'1 hour' WHERE id_lote_entrada = 990005");
        Db::run(admin,
            "INSERT INTO nivor_pcp.etiqueta_pendente (id_lote_entrada, numero_caixa, "
            "nome_terminal, enviada) VALUES (990005, '000000990005', 'ESTACAO03', 0)");
        Db::run(admin,
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
            "sequencial_produto, id_item_tabela_pcp, id_tabela_pcp, peso, producao, "
            "tipo_movimento, nome_terminal) "
            "SELECT 990006, '000000990006', sequencial_produto, id_item_tabela_pcp, "
            "id_tabela_pcp, 15.5, 1, 101, 'ESTACAO04' FROM nivor_pcp.lote_entrada "
            "WHERE id_lote_entrada = 990001");
        // Another station of the demo company and one of the other company, each with a scale.
        Db::run(admin,
            "INSERT INTO nivor_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
            "estacao, porta_impressora_1) VALUES (990002, 1, 'ESTACAO02', 'LPT1'), "
            "(990003, 2, 'ESTACAO03', 'LPT1')");
        Db::run(admin,
            "INSERT INTO nivor_pcp.parametro_balanca_item (id_parametro_balanca_item, "
            "id_parametro_balanca, porta) VALUES (990002, 990002, 'COM1'), "
            "(990003, 990003, 'COM1')");
    }
    void cleanupTestCase()
    {
        m_operador = QSqlDatabase();
        m_demais.clear();
        m_db.reset();
    }

    void everyStatementOfTheModuleIsAllowed()
    {
        const QList<Instrucao> instrucoes = catalogo();
        QVERIFY2(instrucoes.size() > 100, "the statements were not found");
        QVERIFY(m_operador.transaction());
        // The company the module's session set-up names.
        Db::run(m_operador, "SELECT nivor.pkg_nivor_set_empresa(1)");
        QStringList recusadas;
        for (const Instrucao &i : instrucoes) {
            QVERIFY2(!i.sql.isEmpty(), qPrintable(i.onde + ": say above how it is completed"));
            const QSqlError erro = erroAoExecutar(m_operador, i.sql);
            // A right refused, or a text the server could not even plan (its rights were then
            // never checked), fails. Rows of nulls that row-level security turns away are not
            // rows the module writes.
            const QString estado = erro.nativeErrorCode();
            if (estado.startsWith("42") && !erro.databaseText().contains("row-level security"))
                recusadas << i.onde + " (" + estado + ": " + erro.databaseText() + ")";
        }
        m_operador.rollback();
        QVERIFY2(recusadas.isEmpty(), qPrintable(recusadas.join('\n')));
    }

    void changesTheModuleNeverMakesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        const auto linha = [](const char *nome, const char *sql) {
            QTest::newRow(nome) << QString::fromUtf8(sql);
        };
        linha("box weight",
            "UPDATE nivor_pcp.lote_entrada SET peso = 1 WHERE id_lote_entrada = 990001");
        linha("box reversal mark",
            "UPDATE nivor_pcp.lote_entrada SET estorno = 1 WHERE id_lote_entrada = 990001");
        linha("box creator",
            "UPDATE nivor_pcp.lote_entrada SET usuario_criacao = 'OUTRO' "
            "WHERE id_lote_entrada = 990001");
        linha("box born reversed",
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, estorno) "
            "VALUES (990009, '000000990009', 1)");
        // The box takes the session's company when nothing else names one.
        linha("box of a company the user does not work for",
            "WITH outra AS (SELECT set_config('nivor.empresa', '2', true)) "
            "INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso) "
            "SELECT 990009, '000000990009', 1 FROM outra");
        linha("box delete", "DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = 990001");
        linha("pallet delete", "DELETE FROM nivor_pcp.pallet WHERE id_pallet = 990001");
        linha("pallet moved to a chamber",
            "UPDATE nivor_pcp.pallet SET id_camara = 1 WHERE id_pallet = 990001");
        linha("pallet moved to an address",
            "UPDATE nivor_pcp.pallet SET id_endereco_almoxarifado = 1 WHERE id_pallet = 990001");
        linha("pallet moved to another order item",
            "UPDATE nivor_pcp.pallet SET id_item_tabela_pcp = 1 WHERE id_pallet = 990001");
        linha("pallet born concluded",
            "INSERT INTO nivor_pcp.pallet (id_pallet, situacao, usuario_abertura, "
            "id_item_tabela_pcp) SELECT 990009, 'C', 'OPERADOR', min(id_item_tabela_pcp) "
            "FROM nivor_pcp.item_tabela_pcp");
        linha("concluded pallet discarded",
            "UPDATE nivor_pcp.pallet SET situacao = 'E' WHERE id_pallet = 989999");
        linha("concluded pallet reopened",
            "UPDATE nivor_pcp.pallet SET situacao = 'I' WHERE id_pallet = 989999");
        linha("open pallet concluded by hand",
            "UPDATE nivor_pcp.pallet SET situacao = 'C' WHERE id_pallet = 990001");
        linha("pallet reopened out of turn",
            "SELECT nivor_pcp.pkg_pallet_reabre_pallet(990001, 989998)");
        linha("concluded pallet moved by the allocation",
            "SELECT nivor_pcp.pkg_pallet_alocar_pallet(989999, 1001, NULL)");
        linha("open pallet placed away from its item's address",
            "SELECT nivor_pcp.pkg_pallet_alocar_pallet(990001, 1001, NULL)");
        linha("another company's pallet concluded",
            "SELECT nivor_pcp.pkg_pallet_conclui_pallet(990002, 0, NULL, 'ESTACAO01')");
        linha("empty pallet concluded",
            "SELECT nivor_pcp.pkg_pallet_conclui_pallet(990001, 0, NULL, 'ESTACAO01')");
        linha("pallet opened in another's name",
            "INSERT INTO nivor_pcp.pallet (id_pallet, situacao, usuario_abertura, "
            "id_item_tabela_pcp) SELECT 990009, 'I', 'SUPERVISOR', min(id_item_tabela_pcp) "
            "FROM nivor_pcp.item_tabela_pcp");
        linha("order state", "UPDATE nivor_pcp.tabela_pcp SET situacao = 'E'");
        linha(
            "order item quantity", "UPDATE nivor_pcp.item_tabela_pcp SET quantidade_produzir = 0");
        linha("order item reopened", "UPDATE nivor_pcp.item_tabela_pcp SET situacao = 'A'");
        linha("order item lot set directly",
            "UPDATE nivor_pcp.item_tabela_pcp SET id_parametro_lote = 5");
        // Lot 103 is the supervisor's.
        linha("order item given a lot the user may not use",
            "SELECT nivor_pcp.pkg_tabela_pcp_grava_lote_item(5, 1001, 1)");
        linha("another company's order closed",
            "SELECT nivor_pcp.pkg_tabela_pcp_encerra_ordem_producao(990001)");
        linha("another company's order item concluded",
            "SELECT nivor_pcp.pkg_tabela_pcp_conclui_item(990102, 2)");
        linha("another company's order item given a lot",
            "SELECT nivor_pcp.pkg_tabela_pcp_grava_lote_item(1, 990001, 2)");
        linha("product", "UPDATE nivor_ven.produto SET descricao = 'x'");
        linha("product delete", "DELETE FROM nivor_ven.produto");
        linha("layout", "UPDATE nivor_ven.layout_exp SET sql = 'SELECT 1'");
        linha("station parameters", "UPDATE nivor_pcp.parametro_balanca SET estacao = 'x'");
        linha("company rights", "INSERT INTO nivor.permissao_empresa VALUES ('OPERADOR', 2)");
        linha("reversal rights", "DELETE FROM nivor_pcp.parametro_usuario_estorno");
        linha("line rights", "DELETE FROM nivor_pcp.usuario_linha_producao");
        linha("second copy records", "DELETE FROM nivor_pcp.segunda_via");
        linha("internal label text", "UPDATE nivor_pcp.etiqueta_interna SET codigo_barra = 'x'");
        linha("automatic production delete", "DELETE FROM nivor_pcp.producao_automatica");
        linha("slaughter-lot share delete", "DELETE FROM nivor_pcp.lote_entrada_lote_abate");
        linha("stock movements", "DELETE FROM nivor_mat.movimentacao_estoque");
        linha(
            "stop start", "UPDATE nivor_pcp.controle_parada_producao SET data_hora_inicio = NULL");
        linha("graphics record delete", "DELETE FROM nivor_pcp.arquivos_grf_impressao");
        linha("box number sequence", "SELECT setval('nivor_pcp.sq_lote_entrada', 1)");
        // A pending mark is the job's: forged on a delivered box, it would let the box be
        // cancelled; cleared, it would hide a box without its label.
        linha("pending mark forged",
            "INSERT INTO nivor_pcp.etiqueta_pendente (id_lote_entrada, numero_caixa, "
            "nome_terminal) VALUES (990001, '000000990001', 'ESTACAO01')");
        linha("pending mark of a box of an earlier transaction",
            "SELECT nivor_pcp.etiqueta_pendente_marca(990001)");
        linha("pending mark removed", "DELETE FROM nivor_pcp.etiqueta_pendente");
        // The server functions hold a caller to the companies the user works for.
        linha("reversal of another company's box",
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990002, "
            "(SELECT min(id_motivo_estorno) FROM nivor_pcp.motivo_estorno_producao), "
            "'ESTACAO01')");
        linha("second copy of another company's box",
            "SELECT nivor_pcp.pkg_segunda_via_registra(990002, NULL, 'ESTACAO01')");
        // The operator may reverse only the last label: the box it labelled last at its
        // terminal, within the company's 60 seconds, with the company's reason 5.
        linha("last-label reversal of a box that is not the terminal's last",
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990003, 5, 'ESTACAO01')");
        linha("last-label reversal of a box labelled too long ago",
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990005, 5, 'ESTACAO03')");
        linha("last-label reversal of another terminal's last box",
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990004, 5, 'ESTACAO02')");
        linha("last-label reversal of a last box another user labelled",
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990006, 5, 'ESTACAO04')");
        linha("last-label reversal with another reason",
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990004, 1, 'ESTACAO01')");
        // A second copy is released by a user allowed to make it, on that user's connection.
        linha("second copy with a reason and no release",
            "SELECT nivor_pcp.pkg_segunda_via_registra(990003, 1, 'ESTACAO01')");
        linha("reprint of the last label without a release",
            "SELECT nivor_pcp.pkg_segunda_via_registra(990004, NULL, 'ESTACAO01')");
        linha("copy without a reason of a box neither last nor pending",
            "WITH liberada AS (SELECT nivor_pcp.pkg_segunda_via_libera(990003, session_user, 1)) "
            "SELECT nivor_pcp.pkg_segunda_via_registra(990003, NULL, 'ESTACAO01') FROM liberada");
        linha("copy without a reason of a box pending at another terminal",
            "SELECT nivor_pcp.pkg_segunda_via_registra(990005, NULL, 'ESTACAO01')");
        linha("second-copy mark reset by a direct update",
            "UPDATE nivor_pcp.lote_entrada SET segunda_via = 0 WHERE id_lote_entrada = 990001");
        linha("second-copy mark reset of a copy another user made",
            "SELECT nivor_pcp.pkg_segunda_via_desfaz(990001)");
        linha("second-copy release written directly",
            "INSERT INTO nivor_pcp.liberacao_segunda_via (id_lote_entrada, reimpressao, usuario) "
            "VALUES (990001, 0, 'OPERADOR')");
        linha("print cancelled of another company's box",
            "SELECT nivor_pcp.pkg_lote_entrada_cancela_impressao(990002, '04-Falha')");
        // Companion rows of another company's box or line.
        linha("shelf position given to another company's box",
            "UPDATE nivor_pcp.item_prateleira SET id_lote_entrada = 990002 "
            "WHERE id_item_prateleira = (SELECT min(id_item_prateleira) "
            "FROM nivor_pcp.item_prateleira)");
        linha("internal label given to another company's box",
            "UPDATE nivor_pcp.etiqueta_interna SET id_lote_entrada = 990002 "
            "WHERE id_etiqueta_interna = 1");
        linha("automatic production of another company's line",
            "INSERT INTO nivor_pcp.producao_automatica (id_producao_automatica, "
            "id_linha_producao) VALUES (990001, 990)");
        linha("slaughter-lot share of another company's box",
            "INSERT INTO nivor_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, "
            "id_lote_entrada, id_lote_abate, quantidade_peca) VALUES (990001, 990002, 1, 1)");
        linha("stop of another company's line",
            "INSERT INTO nivor_pcp.controle_parada_producao (id_controle_parada_producao, "
            "id_linha_producao, data_hora_inicio) VALUES (990001, 990, localtimestamp)");
        linha("graphics sending in another's name",
            "INSERT INTO nivor_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, "
            "usuario_impressao) VALUES (990001, 'SUPERVISOR')");
        linha("session's company one the user does not work for",
            "SELECT nivor.pkg_nivor_set_empresa(2)");
        linha("accounting list of another company, named by the session's setting",
            "WITH outra AS (SELECT set_config('nivor.empresa', '2', true)) "
            "SELECT nivor_fis.pkg_inconsistencia_contabil_zera_inconsistencia() FROM outra");
        linha("shelf position of another company's box",
            "SELECT nivor_pcp.pkg_prateleira_endereca_caixa('P', 1, '000000990002')");
        linha("process records of another company's box",
            "SELECT nivor_pcp.pkg_lote_entrada_apagar_processos_fabricacao(990002)");
        // A station's ports: the names its login offers, for its own row (see
        // stationPortsNeedTheRightToConfigureStations for the other users).
        for (const auto &[nome, sql] : portasDeEstacao())
            QTest::newRow(nome) << sql;
    }
    void changesTheModuleNeverMakesAreRefused()
    {
        QFETCH(QString, sql);
        QVERIFY(m_operador.transaction());
        const QString estado = erroAoExecutar(m_operador, sql).nativeErrorCode();
        m_operador.rollback();
        QCOMPARE(estado, kSemDireito);
    }

    // The visitor is refused as the operator is; the supervisor may configure the stations of
    // the demo company (any port, any of its stations), but not those of another company.
    void stationPortsNeedTheRightToConfigureStations_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("estado");
        for (const auto &[nome, sql] : portasDeEstacao()) {
            QTest::addRow("VISITANTE, %s", nome) << "VISITANTE" << sql << kSemDireito;
            const bool outraEmpresa = QByteArray(nome).contains("another company");
            QTest::addRow("SUPERVISOR, %s", nome)
                << "SUPERVISOR" << sql << (outraEmpresa ? kSemDireito : QString());
        }
    }
    void stationPortsNeedTheRightToConfigureStations()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, sql);
        QFETCH(QString, estado);
        QSqlDatabase db = conexao(usuario);
        QVERIFY(db.transaction());
        const QSqlError erro = erroAoExecutar(db, sql);
        db.rollback();
        QVERIFY2(erro.nativeErrorCode() == estado, qPrintable(erro.databaseText()));
    }

    // What the supervisor stores is recorded: who, when, the station, the old and new value.
    void portChangesAreRecorded()
    {
        QSqlDatabase supervisor = conexao("SUPERVISOR");
        QVERIFY(supervisor.transaction());
        Db::run(supervisor,
            "SELECT nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(990002, 'ESTACAO01', "
            "'tcp://192.0.2.7:9100')");
        Db::run(supervisor,
            "SELECT nivor_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(990002, "
            "'/dev/ttyUSB0', 'ESTACAO01')");
        QSqlQuery q = Db::run(supervisor,
            "SELECT usuario, data_alteracao >= localtimestamp(0) - interval '1 minute', estacao, "
            "id_parametro_balanca, id_parametro_balanca_item::text, coluna, valor_anterior, "
            "valor_novo "
            "FROM nivor_pcp.alteracao_porta_estacao ORDER BY id_alteracao_porta_estacao");
        QStringList registros;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            registros << campos.join('|');
        }
        const QString porta = Db::scalar(supervisor,
            "SELECT porta_impressora_1 FROM nivor_pcp.parametro_balanca "
            "WHERE id_parametro_balanca = 990002")
                                  .toString();
        supervisor.rollback();
        QCOMPARE(registros,
            QStringList({ "SUPERVISOR|true|ESTACAO02|990002||PORTA_IMPRESSORA_1|LPT1|"
                          "tcp://192.0.2.7:9100",
                "SUPERVISOR|true|ESTACAO02|990002|990002|PORTA|COM1|/DEV/TTYUSB0" }));
        QCOMPARE(porta, QString("tcp://192.0.2.7:9100"));
    }

    // Every station writes the table with each box: a lock held on it would stop them all.
    // (A lock statement cannot be prepared, so it is not in the table above.)
    void thePendingMarksCannotBeLocked()
    {
        QVERIFY(m_operador.transaction());
        QSqlQuery q(m_operador);
        QVERIFY(!q.exec("LOCK TABLE nivor_pcp.etiqueta_pendente IN ACCESS EXCLUSIVE MODE"));
        const QString estado = q.lastError().nativeErrorCode();
        m_operador.rollback();
        QCOMPARE(estado, kSemDireito);
    }

    // What differs by user: the visitor has no reversal rights and no staff right to release a
    // copy; the operator's own release stands for no other user's right.
    void changesRefusedByUser_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("sql");
        QTest::newRow("reversal without reversal rights")
            << "VISITANTE"
            << "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990004, 5, 'ESTACAO01')";
        QTest::newRow("second copy released without the staff right")
            << "VISITANTE"
            << "SELECT nivor_pcp.pkg_segunda_via_libera(990003, 'OPERADOR', 0)";
        QTest::newRow("reprint released without the staff right")
            << "VISITANTE"
            << "SELECT nivor_pcp.pkg_segunda_via_libera(990004, 'OPERADOR', 1)";
        QTest::newRow("second copy on a release given to another user")
            << "SUPERVISOR"
            << "WITH liberada AS (SELECT nivor_pcp.pkg_segunda_via_libera(990003, 'OPERADOR', "
               "0)) SELECT nivor_pcp.pkg_segunda_via_registra(990003, 1, 'ESTACAO01') "
               "FROM liberada";
    }
    void changesRefusedByUser()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, sql);
        QSqlDatabase db = m_db->connectAsDemoUser(usuario);
        QVERIFY(db.transaction());
        QCOMPARE(erroAoExecutar(db, sql).nativeErrorCode(), kSemDireito);
        db.rollback();
    }

    // The lot made the order item's for good: the supervisor may use the export lot 103, the
    // operator only the lots every user has; the visitor may change no lot at all.
    void orderItemLotByUser_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("lote");
        QTest::addColumn<QString>("estado");
        QTest::newRow("supervisor, export lot") << "SUPERVISOR" << 5 << QString();
        QTest::newRow("operator, export lot") << "OPERADOR" << 5 << kSemDireito;
        QTest::newRow("operator, leftover lot") << "OPERADOR" << 2 << QString();
        QTest::newRow("visitor, leftover lot") << "VISITANTE" << 2 << kSemDireito;
    }
    void orderItemLotByUser()
    {
        QFETCH(QString, usuario);
        QFETCH(int, lote);
        QFETCH(QString, estado);
        QSqlDatabase db = usuario == u"OPERADOR" ? m_operador : m_db->connectAsDemoUser(usuario);
        QVERIFY(db.transaction());
        QCOMPARE(
            erroAoExecutar(db,
                QString("SELECT nivor_pcp.pkg_tabela_pcp_grava_lote_item(%1, 1001, 1)").arg(lote))
                .nativeErrorCode(),
            estado);
        db.rollback();
    }

    // The rights the server holds still let their users through: the operator reverses the box
    // it labelled last, the supervisor any box; a copy released on the supervisor's connection
    // is the operator's to make and, when its print fails, to undo; the operator reprints its
    // terminal's last box and a label pending at a terminal.
    void correctionsTheirUsersMayMake()
    {
        QSqlDatabase supervisor = m_db->connectAsDemoUser("SUPERVISOR");
        Db::run(m_db->admin(),
            "UPDATE nivor_pcp.lote_entrada SET data_etiqueta = localtimestamp(0) "
            "WHERE id_lote_entrada IN (990003, 990004)");
        const auto aceita = [](QSqlDatabase &db, const QString &sql) {
            QVERIFY(db.transaction());
            const QSqlError erro = erroAoExecutar(db, sql);
            db.rollback();
            QVERIFY2(!erro.isValid(), qPrintable(sql + ": " + erro.text()));
        };
        aceita(m_operador,
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990004, 5, 'ESTACAO01')");
        aceita(supervisor,
            "SELECT nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(990003, 1, 'ESTACAO09')");
        aceita(m_operador,
            "WITH liberada AS (SELECT nivor_pcp.pkg_segunda_via_libera(990004, session_user, 1)) "
            "SELECT nivor_pcp.pkg_segunda_via_registra(990004, NULL, 'ESTACAO01') FROM liberada");
        aceita(m_operador, "SELECT nivor_pcp.pkg_segunda_via_registra(990005, NULL, 'ESTACAO03')");

        Db::run(supervisor, "SELECT nivor_pcp.pkg_segunda_via_libera(990003, 'OPERADOR', 0)");
        Db::run(m_operador, "SELECT nivor_pcp.pkg_segunda_via_registra(990003, 1, 'ESTACAO01')");
        // The release is spent: the next copy needs another.
        QVERIFY(m_operador.transaction());
        QCOMPARE(erroAoExecutar(m_operador,
                     "SELECT nivor_pcp.pkg_segunda_via_registra(990003, 1, 'ESTACAO01')")
                     .nativeErrorCode(),
            kSemDireito);
        m_operador.rollback();
        QVERIFY(supervisor.transaction());
        QCOMPARE(erroAoExecutar(supervisor, "SELECT nivor_pcp.pkg_segunda_via_desfaz(990003)")
                     .nativeErrorCode(),
            kSemDireito);
        supervisor.rollback();
        Db::run(m_operador, "SELECT nivor_pcp.pkg_segunda_via_desfaz(990003)");
        QCOMPARE(Db::scalar(m_db->admin(),
                     "SELECT segunda_via || '/' || (SELECT count(*) FROM nivor_pcp.segunda_via s "
                     "WHERE s.id_lote_entrada = l.id_lote_entrada) FROM nivor_pcp.lote_entrada l "
                     "WHERE id_lote_entrada = 990003")
                     .toString(),
            QString("0/1"));
    }

    // A box that had all its copies, the last one printed: however its mark is reset, the next
    // copy, released by a user allowed to make it, is refused by the limit and leaves no row.
    void theCopyLimitHoldsAfterAReset()
    {
        QSqlDatabase supervisor = m_db->connectAsDemoUser("SUPERVISOR");
        Db::run(supervisor, "SELECT nivor_pcp.pkg_segunda_via_libera(990001, 'OPERADOR', 0)");
        QVERIFY(m_operador.transaction());
        QSqlQuery q(m_operador);
        QVERIFY(!q.exec("UPDATE nivor_pcp.lote_entrada SET segunda_via = 0 "
                        "WHERE id_lote_entrada = 990001"));
        QCOMPARE(q.lastError().nativeErrorCode(), kSemDireito);
        m_operador.rollback();
        QVERIFY(m_operador.transaction());
        QCOMPARE(erroAoExecutar(m_operador, "SELECT nivor_pcp.pkg_segunda_via_desfaz(990001)")
                     .nativeErrorCode(),
            kSemDireito);
        const QSqlError erro = erroAoExecutar(
            m_operador, "SELECT nivor_pcp.pkg_segunda_via_registra(990001, 1, 'ESTACAO01')");
        m_operador.rollback();
        QVERIFY2(erro.databaseText().contains("foi atingida. Limite: 2"), qPrintable(erro.text()));
        QCOMPARE(Db::scalar(m_db->admin(),
                     "SELECT segunda_via || '/' || (SELECT count(*) FROM nivor_pcp.segunda_via s "
                     "WHERE s.id_lote_entrada = l.id_lote_entrada) FROM nivor_pcp.lote_entrada l "
                     "WHERE id_lote_entrada = 990001")
                     .toString(),
            QString("1/2"));
    }
};

QTEST_GUILESS_MAIN(TestOperatorRights)
#include "tst_operator_rights.moc"
