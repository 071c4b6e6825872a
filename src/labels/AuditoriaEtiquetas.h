#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The audit of boxes against their labels (labels/ConfereEtiquetas.h says the rules): the
// boxes the database registered, cancelled and keeps pending since a moment, against the labels
// the printers received. A printer folder is the printer emulator's: each job a file
// "job-NNNNNN.zpl", those written since the moment read. A port file (a file port a label job
// wrote to) is read whole; one that is not there received no label.
struct FontesAuditoria
{
    QDateTime desde;
    QString terminal; // empty: every terminal
    QStringList pastasImpressora;
    QStringList arquivosPorta;
};

// The faults, one line each; empty when every box and label agree. Throws DatabaseError, and
// ModuleError for a folder or file that cannot be read.
QStringList auditaEtiquetas(const QSqlDatabase &db, const FontesAuditoria &fontes);
