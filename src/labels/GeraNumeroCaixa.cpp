#include "frame/U_NIVOR.h"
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

} // namespace

// Numbers the second and later copies of a job (and a first copy without a number): the line's
// factory code is refreshed, then the company's numbering picture applies to the next value of
// the box number sequence, with an 8-digit default.
QString TGeraEtiquetaTesteira::GeraNumeroCaixa()
{
    const QString linha = QString::number(etiqueta.idLinhaProducao, 'f', 0);
    try {
        QSqlQuery q = m_sessao.run(QString::fromUtf8(kCodigoFabrica),
            { { QStringLiteral("id_linha_producao"), etiqueta.idLinhaProducao } });
        etiqueta.codigoFabricaCodBar = q.next() ? q.value(0).toString() : QString();
    } catch (const std::exception &) {
        // the factory code stays as it was
    }
    try {
        const QVariant empresa = BuscaValor(QStringLiteral("NIVOR_PCP.LINHA_PRODUCAO"),
            QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_LINHA_PRODUCAO"), linha, QString(),
            m_sessao.db);
        m_sessao.conta();
        QSqlQuery p = m_sessao.run(QString::fromUtf8(kFormatoNumeroCaixa),
            { { QStringLiteral("codigo_empresa"),
                empresa.isNull() ? QVariant(QMetaType::fromType<double>()) : empresa } });
        const bool temLinha = p.next();
        const QString formato = temLinha ? p.value(0).toString() : QString();
        const bool imprimeEmpresa = temLinha && p.value(2).toInt() == 1;
        const double sequencia
            = ProximoValorSequencia(QStringLiteral("NIVOR_PCP.SQ_NUMERO_CAIXA"), m_sessao.db);
        m_sessao.conta();
        return montaNumeroCaixa(sequencia, formato, imprimeEmpresa, etiqueta.codigoFabricaCodBar);
    } catch (const std::exception &) {
        return {};
    }
}
