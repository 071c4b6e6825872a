#pragma once

#include <QStringList>

// audit-labels --since T [--terminal NAME] --printer-dir DIR ... [--port-file FILE ...]
//     the boxes registered since T (ISO 8601, local time unless an offset is given) against the
//     labels the printers received (labels/AuditoriaEtiquetas.h): each fault on a line of its
//     own on stdout. Exit code 0 when boxes and labels agree, 1 with faults, 2 when the audit
//     could not run (usage, connection, a folder or file unreadable).
int auditLabels(const QStringList &args);
