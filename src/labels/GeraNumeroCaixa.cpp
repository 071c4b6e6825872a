#include "labels/ConsultasConstantes.h"
#include "labels/NumeroCaixa.h"
#include "labels/U_GeraEtiquetaProducao.h"

namespace {

const char kCodigoFabrica[] = R"(
select lp.codigo_fabrica from NIVOR_PCP.LINHA_PRODUCAO lp
 where lp.id_linha_producao = :id_linha_producao)";

const char kFormatoNumeroCaixa[] = R"(
select p.formato_numero_caixa, e.sif, p.imprime_empresa
  from NIVOR_PCP.PARAMETRO_NUMERO_ETIQUETA p, NIVOR_FIS.EMPRESA e
 where p.codigo_empresa = e.codigo_empresa and e.codigo_empresa = :codigo_empresa)";

const char kProximoNumeroCaixa[] = R"(SELECT nextval('NIVOR_PCP.SQ_NUMERO_CAIXA'))";

} // namespace

// Numbers the second and later copies of a job (and a first copy without a number): the line's
// factory code is refreshed, then the company's numbering picture applies to the next value of
// the box number sequence, with an 8-digit default. The factory code and the picture are the
// worker connection's constants: only the draw goes to the server for each box. A value the
// picture cannot hold makes no copy: the operator is told and the job ends.
QString TGeraEtiquetaTesteira::GeraNumeroCaixa()
{
    try {
        etiqueta.codigoFabricaCodBar
            = m_sessao
                  .valorConstante(QString::fromUtf8(kCodigoFabrica),
                      { { QStringLiteral("id_linha_producao"), etiqueta.idLinhaProducao } })
                  .toString();
    } catch (const std::exception &) {
        // the factory code stays as it was
    }
    try {
        const QVariant empresa = empresaDaLinha(m_sessao, etiqueta.idLinhaProducao);
        const QList<QSqlRecord> p = m_sessao.constante(QString::fromUtf8(kFormatoNumeroCaixa),
            { { QStringLiteral("codigo_empresa"),
                empresa.isNull() ? QVariant(QMetaType::fromType<double>()) : empresa } });
        const bool temLinha = !p.isEmpty();
        const QString formato = temLinha ? p.first().value(0).toString() : QString();
        const bool imprimeEmpresa = temLinha && p.first().value(2).toInt() == 1;
        const QVariant sequencia = m_sessao.scalar(QString::fromUtf8(kProximoNumeroCaixa));
        if (sequencia.isNull())
            return {};
        return montaNumeroCaixa(
            sequencia.toDouble(), formato, imprimeEmpresa, etiqueta.codigoFabricaCodBar);
    } catch (const NumeroCaixaExcedido &erro) {
        exibe(erro.message(), 20, true);
        throw FimDoJob {};
    } catch (const std::exception &) {
        return {};
    }
}
