/*
 * Keeps one cloned database connection alive between label jobs and settles, over that same
 * connection, the delivery marks earlier jobs left open. abre hands back the open clone or
 * rebuilds it after fecha, and aposFalha drops what was cached once a job has failed. Late printer
 * answers move from m_aguardando into m_entregues or m_falhas, and resolvePendencias writes those
 * two lists to the database, keeping what it could not write for its next call. It connects with
 * the m_modulo of the last successful abre, so nothing is written before a first job has
 * connected.
 */
#include "labels/ConexaoEtiquetas.h"

#include "frame/ConnectionLimits.h"
#include "frame/ConnectionWatchdog.h"
#include "frame/ConsultasSessao.h"
#include "frame/Errors.h"
#include "frame/PgHandle.h"
#include "frame/U_Datamodule_Library.h"
#include "labels/EtiquetasPendentes.h"
#include "labels/SaidaImpressora.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/SituacaoEntrega.h"

#include <QLoggingCategory>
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
    // Reuse needs all three: still open, same name, destination and parameters as the last
    // successful setup, and an idle link that is not found gone. Otherwise the connection is
    // rebuilt from the start.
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
        // The text is taken before fecha, which resets m_db and would lose the error.
        const QString erro = m_db.lastError().databaseText().trimmed();
        fecha();
        throw DatabaseError(erro, QString());
    }
    try {
        TDataModule_Library::Database1AfterConnect(m_db, modulo.parametros);
        definirLimitesSessao(m_db, limite);
    } catch (...) {
        // A half set up connection must not stay open: m_modulo may still equal this module from
        // an earlier success, and the next abre would then reuse it without its session parameters
        // or limits.
        fecha();
        throw;
    }
    m_modulo = modulo;
    return m_db;
}

void ConexaoEtiquetas::aposFalha()
{
    // Cleared even when the connection survives. Only a lost connection is closed, so a plain SQL
    // error does not cost a reconnection.
    m_preparados.clear();
    m_constantes.clear();
    if (m_db.isOpen() && connectionGone(m_db.driver()))
        fecha();
}

std::optional<QList<QSqlRecord>> ConexaoEtiquetas::constante(const QString &chave) const
{
    const auto it = m_constantes.constFind(chave);
    // An expired entry stays in the hash until guardaConstante overwrites it or everything is
    // cleared. An empty row list is a valid answer, distinct from nullopt.
    if (it == m_constantes.cend() || it->validade.hasExpired())
        return std::nullopt;
    return it->linhas;
}

void ConexaoEtiquetas::guardaConstante(const QString &chave, const QList<QSqlRecord> &linhas)
{
    m_constantes.insert(chave, Constante { linhas, QDeadlineTimer(kValidadeConstantesMs) });
}

namespace {

Q_LOGGING_CATEGORY(lcPendencias, "nivor.labels.pending")

} // namespace

void ConexaoEtiquetas::aguardaConfirmacao(
    const QVariant &idLoteEntrada, std::shared_ptr<ConfirmacaoTardia> tardia)
{
    m_aguardando.push_back(
        { idLoteEntrada, std::move(tardia), QDeadlineTimer(kEsperaConfirmacaoMs) });
}

void ConexaoEtiquetas::registraEntregaDepois(const QVariant &idLoteEntrada)
{
    m_entregues.append(idLoteEntrada);
}

void ConexaoEtiquetas::resolvePendencias()
{
    std::vector<Aguardando> aindaAguardando;
    for (Aguardando &a : m_aguardando) {
        // The answer is checked before the deadline, so one that arrived late still counts if this
        // call finds it. What is not moved to aindaAguardando leaves the waiting list: settled,
        // lost or out of time.
        switch (a.tardia->verifica()) {
        case ConfirmacaoTardia::Aguardando:
            if (!a.prazo.hasExpired())
                aindaAguardando.push_back(std::move(a));
            break;
        case ConfirmacaoTardia::Entregue:
            m_entregues.append(a.idLoteEntrada);
            break;
        case ConfirmacaoTardia::ComFalha:
            m_falhas.append({ a.idLoteEntrada, a.tardia->falha() });
            break;
        case ConfirmacaoTardia::Perdida:
            break;
        }
    }
    m_aguardando = std::move(aindaAguardando);
    if ((m_entregues.isEmpty() && m_falhas.isEmpty()) || m_modulo.conexao.isEmpty())
        return;
    try {
        SessaoEtiqueta sessao;
        sessao.db = abre(m_modulo);
        sessao.conexao = this;
        while (!m_entregues.isEmpty()) {
            registraEtiquetaEntregue(sessao, m_entregues.first());
            // Removed only after its write returned. With three boxes and a failure on the second,
            // the first is gone and the other two are tried again on the next call.
            m_entregues.removeFirst();
        }
        // Recorded only while the session that registered the box lives; a box of a session
        // gone is listed anyway, with what its job knew then.
        while (!m_falhas.isEmpty()) {
            const auto &[id, falha] = m_falhas.first();
            registraEtiquetaNaoEntregue(
                sessao, id, true, situacaoEntrega(Entrega::FalhaInformada, falha));
            m_falhas.removeFirst();
        }
    } catch (const std::exception &erro) {
        // Unwinding has already destroyed sessao and its copy of the handle, so fecha can remove
        // the connection if it was lost.
        aposFalha();
        qCInfo(lcPendencias) << m_entregues.size() + m_falhas.size()
                             << "labels' pending marks wait to be settled:" << erro.what();
    }
}

void ConexaoEtiquetas::fecha()
{
    // The prepared statements belong to the connection: they go before it does.
    m_preparados.clear();
    m_constantes.clear();
    m_vigia.reset();
    if (m_db.isValid()) {
        m_db.close();
        // Qt wants no handle left on a connection when it is removed by name, so the member is
        // emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }
}
