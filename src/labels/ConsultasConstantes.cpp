#include "labels/ConsultasConstantes.h"

#include "labels/SessaoEtiqueta.h"

namespace {

const char kEmpresaDaLinha[] = R"(
SELECT CODIGO_EMPRESA FROM NIVOR_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :id_linha_producao)";

const char kParametroBalancaDaEstacao[] = R"(
SELECT ID_PARAMETRO_BALANCA FROM NIVOR_PCP.PARAMETRO_BALANCA WHERE upper(ESTACAO) = :estacao)";

const char kEmpresaConectada[] = R"(select nivor.pkg_nivor_get_empresa() "EMPRESA" from dual)";

} // namespace

QVariant empresaDaLinha(SessaoEtiqueta &sessao, double idLinhaProducao)
{
    return sessao.valorConstante(QString::fromUtf8(kEmpresaDaLinha),
        { { QStringLiteral("id_linha_producao"), idLinhaProducao } });
}

QVariant parametroBalancaDaEstacao(SessaoEtiqueta &sessao)
{
    return sessao.valorConstante(QString::fromUtf8(kParametroBalancaDaEstacao),
        { { QStringLiteral("estacao"), sessao.nomeTerminal.toUpper() } });
}

int empresaConectada(SessaoEtiqueta &sessao)
{
    return sessao.valorConstante(QString::fromUtf8(kEmpresaConectada)).toInt();
}
