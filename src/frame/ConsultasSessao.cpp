/*
 * One bound value fills both :limite places, as text because set_config takes text; false makes
 * the settings outlast the current transaction.
 */
#include "frame/ConsultasSessao.h"

#include "frame/Database.h"

namespace {

const char kLimitesSessao[] = R"(
SELECT set_config('statement_timeout', :limite, false),
       set_config('lock_timeout', :limite, false))";

} // namespace

void definirLimitesSessao(const QSqlDatabase &db, int limiteMs)
{
    Db::run(db, QString::fromUtf8(kLimitesSessao),
        { { QStringLiteral("limite"), QString::number(limiteMs) } });
}
