#pragma once

#include "support/TestDatabase.h"

#include <QProcessEnvironment>

// The environment under which etiquetas-diag reaches a test's database as the demo operator
// (with another password when one is given).
inline QProcessEnvironment diagEnvironment(const TestDatabase &db, const QString &password = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NIVOR_DB_HOST", qEnvironmentVariable("NIVOR_TEST_PGHOST"));
    env.insert("NIVOR_DB_PORT", qEnvironmentVariable("NIVOR_TEST_PGPORT"));
    env.insert("NIVOR_DB_NAME", db.name());
    env.insert("NIVOR_DB_USER", "OPERADOR");
    env.insert("NIVOR_DB_PASSWORD",
        password.isEmpty() ? TestDatabase::demoPassword("OPERADOR") : password);
    return env;
}
