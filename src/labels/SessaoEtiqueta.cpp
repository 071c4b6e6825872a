/*
 * Runs a label job's SQL and counts its round trips. Statements go through prepara, which finds or
 * makes the prepared query, and run, which binds and executes it; the scalar and constant readers
 * build on these. With a worker connection, prepared queries and constants live there and outlast
 * the session; without one, the queries stay in the session and constants are read again on each
 * call.
 */
#include "labels/SessaoEtiqueta.h"

#include "frame/ConnectionWatchdog.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/U_NIVOR.h"
#include "labels/ConexaoEtiquetas.h"

#include <QLoggingCategory>
#include <QSqlError>

namespace {

Q_LOGGING_CATEGORY(lcUsoLayout, "nivor.labels.layout")

// The server's own words when it gave any, the driver's otherwise (a lost connection).
QString textoDoErro(const QSqlError &erro)
{
    const QString servidor = erro.databaseText().trimmed();
    return servidor.isEmpty() ? erro.text().trimmed() : servidor;
}

} // namespace

QSqlQuery &SessaoEtiqueta::run(const QString &sql, const QVariantMap &binds)
{
    QSqlQuery &query = prepara(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(u':' + it.key(), it.value());
    ++statements;
    Db::exec(query);
    return query;
}

QVariant SessaoEtiqueta::scalar(const QString &sql, const QVariantMap &binds)
{
    QSqlQuery &query = run(sql, binds);
    // A null QVariant comes back both when there is no row and when the first column is null.
    return query.next() ? query.value(0) : QVariant();
}

QSqlQuery &SessaoEtiqueta::prepara(const QString &sql)
{
    std::map<QString, QSqlQuery> &preparados = conexao ? conexao->preparados() : m_preparados;
    const auto it = preparados.find(sql);
    if (it != preparados.end())
        return it->second;
    QSqlQuery query(db);
    Db::prepare(query, sql);
    ++statements;
    // References to std::map elements survive later insertions, so a query handed out earlier
    // stays valid when another statement is prepared.
    return preparados.emplace(sql, std::move(query)).first->second;
}

QList<QSqlRecord> SessaoEtiqueta::constante(const QString &sql, const QVariantMap &binds)
{
    // The key is the text plus each bind in the map's sorted order, with \x1f between them: binds
    // a=1 and b=2 add "\x1fa=1\x1fb=2", in whatever order the caller inserted them.
    QString chave = sql;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        chave += u'\x1f' + it.key() + u'=' + it.value().toString();
    if (conexao) {
        if (auto guardada = conexao->constante(chave))
            return *guardada;
    }
    QSqlQuery &query = run(sql, binds);
    QList<QSqlRecord> linhas;
    while (query.next())
        linhas << query.record();
    if (conexao)
        conexao->guardaConstante(chave, linhas);
    return linhas;
}

QVariant SessaoEtiqueta::valorConstante(const QString &sql, const QVariantMap &binds)
{
    const QList<QSqlRecord> linhas = constante(sql, binds);
    return linhas.isEmpty() ? QVariant() : linhas.first().value(0);
}

void SessaoEtiqueta::emTransacao(const std::function<void()> &fn, Acesso acesso)
{
    // The transaction's own statements are watched like any other, and their failure has words
    // also when the server gave none (a lost connection).
    const auto comando = [this](bool (QSqlDatabase::*passo)(), const char *nome) {
        const ConnectionWatchdog::Statement vigiado(db.driver());
        if ((db.*passo)())
            return;
        throw DatabaseError(textoDoErro(db.lastError()), QString::fromLatin1(nome));
    };
    // The driver begins only read-write transactions: a read-only one is begun by its statement,
    // in the same one round trip.
    if (acesso == Acesso::SomenteLeitura)
        Db::run(db, QStringLiteral("BEGIN READ ONLY"));
    else
        comando(&QSqlDatabase::transaction, "BEGIN");
    // A BEGIN that fails throws before this line and outside the try, so it is neither counted nor
    // rolled back.
    ++statements;
    try {
        fn();
        // Counted before it runs: a COMMIT that fails still counts, and the ROLLBACK after it
        // counts too.
        ++statements;
        comando(&QSqlDatabase::commit, "COMMIT");
    } catch (...) {
        const ConnectionWatchdog::Statement vigiado(db.driver());
        ++statements;
        // The result is ignored so that the caller gets the first error, not one from the
        // rollback.
        db.rollback();
        throw;
    }
}

void SessaoEtiqueta::registraUsoLayout(double idLayout)
{
    if (m_layoutsRegistrados.contains(idLayout))
        return;
    // Marked before the statement runs, so a failed attempt is not repeated for the session's
    // later copies.
    m_layoutsRegistrados.insert(idLayout);
    try {
        run(ComandoRegistraUsoLayout(), { { QStringLiteral("id_layout_exp"), idLayout } });
    } catch (const std::exception &erro) {
        qCWarning(lcUsoLayout) << "the last use of layout" << idLayout
                               << "was not recorded:" << erro.what();
    }
}
