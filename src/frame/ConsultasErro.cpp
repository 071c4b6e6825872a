/*
 * Runs the error window's SQL through the Db helpers. The text lookup absorbs database errors and
 * answers with local wording, while the two inconsistency calls let theirs reach the caller.
 */
#include "frame/ConsultasErro.h"

#include "frame/ConnectionLostError.h"
#include "frame/Database.h"
#include "frame/ErrorText.h"
#include "frame/Errors.h"

#include <QSqlError>

namespace {

const char kMensagemErro[] = R"(
select nivor.pkg_erro_mensagem_erro(:1) mensagem from dual)";

const char kGravaInconsistencias[] = R"(
SELECT nivor_fis.pkg_inconsistencia_contabil_grava_inconsistencia())";

const char kZeraInconsistencias[] = R"(
SELECT nivor_fis.pkg_inconsistencia_contabil_zera_inconsistencia())";

const char kApagaInconsistencias[] = R"(
DELETE FROM nivor_fis.inconsistencia_contabilizacao)";

} // namespace

QString mensagemErroOperador(const QSqlDatabase &db, const QString &mensagem)
{
    try {
        // The key is "1" because Db::run puts ':' before each key, which gives the :1 of the
        // statement.
        const QString texto = Db::scalar(db, QString::fromUtf8(kMensagemErro),
            { { QStringLiteral("1"),
                mensagem } }).toString();
        if (!texto.trimmed().isEmpty())
            return texto;
    } catch (const ConnectionLostError &perdida) {
        // ConnectionLostError derives from DatabaseError, so its catch has to come first; after
        // the other it would never be reached and the raw text would be shown.
        return connectionLostText(perdida.restored());
    } catch (const DatabaseError &) {
        // the server's wording is not at hand: the raw text stands
    }
    return mensagem.trimmed().isEmpty()
        ? QString::fromUtf8("Erro não identificado no banco de dados.")
        : mensagem;
}

void gravaInconsistenciasContabeis(const QSqlDatabase &db)
{
    Db::run(db, QString::fromUtf8(kGravaInconsistencias));
}

void limpaInconsistenciasContabeis(const QSqlDatabase &db)
{
    // Copies of a QSqlDatabase share one connection, so the transaction opened through this
    // non-const copy covers both statements below.
    QSqlDatabase connection = db;
    const bool transaction = connection.transaction();
    try {
        Db::run(connection, QString::fromUtf8(kZeraInconsistencias));
        Db::run(connection, QString::fromUtf8(kApagaInconsistencias));
        // commit() reports failure only by its return value; throwing sends it down the same
        // rollback path as a failed statement.
        if (transaction && !connection.commit())
            throw DatabaseError(connection.lastError().databaseText(), QStringLiteral("COMMIT"));
    } catch (...) {
        if (transaction)
            connection.rollback();
        throw;
    }
}
