#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

// Runs `acao` on `n` connections of their own, clones of `base`, all at the same moment, as
// that many stations do: what each returned, or the text of the error it raised.
inline QList<QVariant> emConexoesSimultaneas(
    const QSqlDatabase &base, int n, const std::function<QVariant(const QSqlDatabase &)> &acao)
{
    std::atomic<int> prontas { 0 };
    QList<QVariant> resultados(n);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) {
        threads.emplace_back([&, i] {
            const QString nome = QString("simultanea_%1").arg(i);
            {
                QSqlDatabase db = QSqlDatabase::cloneDatabase(base.connectionName(), nome);
                const bool aberta = db.open();
                ++prontas;
                while (prontas.load() < n)
                    std::this_thread::yield();
                try {
                    if (aberta)
                        resultados[i] = acao(db);
                } catch (const std::exception &erro) {
                    resultados[i] = QString::fromUtf8(erro.what());
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    for (std::thread &t : threads)
        t.join();
    return resultados;
}
