#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class ConfirmacaoTardia;
class ConnectionWatchdog;

// The module's connection as a job found it when it started, read in the main thread.
struct SessaoModulo
{
    QString conexao; // its name, to clone it by
    QString destino; // user, server and database: a module connected elsewhere differs
    QStringList parametros; // the session parameters it was set up with

    bool operator==(const SessaoModulo &) const = default;

    // The module's connection now. Main thread; ModuleError when the module is not loaded.
    static SessaoModulo atual();
};

// The label worker's connection to the plant database, kept from one job to the next: opened as
// a clone of the module's connection and set up once (the module's session parameters and the
// time limits), opened again when it was lost or the module's session changed. It keeps the
// statements it prepared, so a job sends each as one round trip, and for a while the answers of
// the statements that read what does not change as a station works (the line's company, the
// numbering picture, layouts, the station's scale parameters).
//
// Used by the worker's thread only, from its creation to its destruction.
class ConexaoEtiquetas
{
public:
    explicit ConexaoEtiquetas(QString nome);
    ~ConexaoEtiquetas();
    ConexaoEtiquetas(const ConexaoEtiquetas &) = delete;
    ConexaoEtiquetas &operator=(const ConexaoEtiquetas &) = delete;

    // The open connection, set up as the module's. DatabaseError when it cannot be opened.
    QSqlDatabase abre(const SessaoModulo &modulo);
    // A job failed on it: nothing kept is trusted any more, and a lost connection is closed, so
    // the next job opens it again.
    void aposFalha();

    // The statements prepared on it, by their text; they go when it closes.
    std::map<QString, QSqlQuery> &preparados() { return m_preparados; }

    // A constant's rows read within the last kValidadeConstantesMs, or none.
    std::optional<QList<QSqlRecord>> constante(const QString &chave) const;
    void guardaConstante(const QString &chave, const QList<QSqlRecord> &linhas);

    // How long a constant is trusted: a change made at the office reaches the stations' labels
    // within this time without a restart.
    static constexpr int kValidadeConstantesMs = 60000;

    // What a job left to settle about its boxes' labels once it is gone. A label whose status
    // answer is still awaited: when the answer comes, the box's pending mark goes (the printer
    // took it) or records the printer's fault.
    void aguardaConfirmacao(
        const QVariant &idLoteEntrada, std::shared_ptr<ConfirmacaoTardia> tardia);
    // A delivered label whose pending mark could not be cleared (the connection was lost): it
    // is cleared once the connection is back.
    void registraEntregaDepois(const QVariant &idLoteEntrada);
    bool temPendencias() const
    {
        return !m_aguardando.empty() || !m_entregues.isEmpty() || !m_falhas.isEmpty();
    }
    // Settles what can be settled now, opening the connection again when it was lost; what
    // cannot stays for the next time. Never throws.
    void resolvePendencias();

    // How long a late status answer is awaited: a printer stalled longer than this has its boxes
    // left pending for the operator.
    static constexpr int kEsperaConfirmacaoMs = 300000;

private:
    void fecha();

    const QString m_nome;
    SessaoModulo m_modulo;
    QSqlDatabase m_db;
    std::unique_ptr<ConnectionWatchdog> m_vigia;
    std::map<QString, QSqlQuery> m_preparados;
    struct Constante
    {
        QList<QSqlRecord> linhas;
        QDeadlineTimer validade;
    };
    QHash<QString, Constante> m_constantes;
    struct Aguardando
    {
        QVariant idLoteEntrada;
        std::shared_ptr<ConfirmacaoTardia> tardia;
        QDeadlineTimer prazo;
    };
    std::vector<Aguardando> m_aguardando;
    QList<QVariant> m_entregues;
    QList<std::pair<QVariant, QString>> m_falhas; // the box, the printer's fault
};
