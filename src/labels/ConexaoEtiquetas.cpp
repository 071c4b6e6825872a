#include "labels/ConexaoEtiquetas.h"

#include "frame/ConnectionLimits.h"
#include "frame/ConnectionWatchdog.h"
#include "frame/ConsultasSessao.h"
#include "frame/Errors.h"
#include "frame/PgHandle.h"
#include "frame/U_Datamodule_Library.h"

#include <QSqlError>

SessaoModulo SessaoModulo::atual()
{
    if (!DataModule_Library)
        throw ModuleError(QStringLiteral("O módulo não está carregado."));
    const QSqlDatabase modulo = DataModule_Library->Database1.connection();
    SessaoModulo s;
    s.conexao = modulo.connectionName();
    s.destino = QStringLiteral("%1@%2:%3/%4")
                    .arg(modulo.userName(), modulo.hostName(), QString::number(modulo.port()),
                        modulo.databaseName());
    s.parametros = DataModule_Library->Database1.params();
    return s;
}

ConexaoEtiquetas::ConexaoEtiquetas(QString nome)
    : m_nome(std::move(nome))
{ }

ConexaoEtiquetas::~ConexaoEtiquetas()
{
    fecha();
}

QSqlDatabase ConexaoEtiquetas::abre(const SessaoModulo &modulo)
{
    if (m_db.isOpen() && modulo == m_modulo && !idleConnectionGone(m_db.driver()))
        return m_db;
    fecha();
    // No statement of a job, and so no wait for the print lock behind it, outlasts the limit:
    // the server ends what runs or waits for a row lock too long, keepalive notices a vanished
    // peer, and the watchdog cuts the connection of a server that went silent.
    const int limite = dbTimeoutMs();
    m_db = QSqlDatabase::cloneDatabase(modulo.conexao, m_nome);
    m_db.setConnectOptions(limitedConnectOptions(m_db.connectOptions(), limite));
    m_vigia = std::make_unique<ConnectionWatchdog>(m_db, watchdogLimit(limite));
    if (!m_db.open()) {
        const QString erro = m_db.lastError().databaseText().trimmed();
        fecha();
        throw DatabaseError(erro, QString());
    }
    try {
        TDataModule_Library::Database1AfterConnect(m_db, modulo.parametros);
        definirLimitesSessao(m_db, limite);
    } catch (...) {
        fecha();
        throw;
    }
    m_modulo = modulo;
    return m_db;
}

void ConexaoEtiquetas::aposFalha()
{
    m_preparados.clear();
    m_constantes.clear();
    if (m_db.isOpen() && connectionGone(m_db.driver()))
        fecha();
}

std::optional<QList<QSqlRecord>> ConexaoEtiquetas::constante(const QString &chave) const
{
    const auto it = m_constantes.constFind(chave);
    if (it == m_constantes.cend() || it->validade.hasExpired())
        return std::nullopt;
    return it->linhas;
}

void ConexaoEtiquetas::guardaConstante(const QString &chave, const QList<QSqlRecord> &linhas)
{
    m_constantes.insert(chave, Constante { linhas, QDeadlineTimer(kValidadeConstantesMs) });
}

void ConexaoEtiquetas::fecha()
{
    // The prepared statements belong to the connection: they go before it does.
    m_preparados.clear();
    m_constantes.clear();
    m_vigia.reset();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }
}
