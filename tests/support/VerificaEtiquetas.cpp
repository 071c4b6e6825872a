#include "support/VerificaEtiquetas.h"

#include "frame/Errors.h"
#include "labels/AuditoriaEtiquetas.h"

#include <QCoreApplication>
#include <QTest>

void verificaEtiquetas(const QSqlDatabase &db, const QDateTime &desde,
    const QStringList &pastasImpressora, const QStringList &arquivosPorta, const QString &terminal)
{
    // A job's connection to an in-process printer emulator ends in this thread's event loop:
    // its file is written once the loop has seen the connection close.
    QCoreApplication::processEvents();
    QStringList falhas;
    try {
        falhas = auditaEtiquetas(db, { desde, terminal, pastasImpressora, arquivosPorta });
    } catch (const ModuleError &e) {
        falhas << e.message();
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
}
