/*
 * Loads a company's production parameters and looks up the movement kind behind each configured
 * movement type. AbreParametros fills the row and then derives the kinds, and can end in
 * SilentAbort; the box numbering is read by a separate call that does not depend on it.
 */
#include "station/ParametrosEstacao.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_NIVOR.h"
#include "station/ConsultasEstacao.h"

namespace {

// An unset type gives an empty kind without a query, so reprocessing and reclassification may stay
// unconfigured.
QString especieDoMovimento(const QString &tipoMovimento)
{
    if (tipoMovimento.isEmpty())
        return QString();
    return BuscaValor(QStringLiteral("nivor_mat.tipo_movimentacao"),
        QStringLiteral("codigo_especie"), QStringLiteral("codigo_tipo_movimentacao"), tipoMovimento)
        .toString();
}

} // namespace

void ParametrosEstacao::AbreParametros(const QVariant &codigoEmpresa)
{
    m_parametros = consultaParametrosProducao(Data_Base(), codigoEmpresa);
    Q_ParametrosAfterOpen();
}

void ParametrosEstacao::Q_ParametrosAfterOpen()
{
    const QString producao = parametro(QStringLiteral("producao")).toString();
    // Checked before any kind is assigned: after an abort the new row is in place, but the kinds
    // keep their earlier values.
    if (producao.isEmpty()) {
        askOperator({ QMessageBox::Critical, QStringLiteral("Erro"),
            QString::fromUtf8("É necessário configurar a especie de movimentação da produção nos "
                              "Parâmetros de Produção!"),
            QMessageBox::Ok, QMessageBox::Ok });
        throw SilentAbort();
    }
    m_especieMovimento = especieDoMovimento(producao);
    m_especieReprocessamento
        = especieDoMovimento(parametro(QStringLiteral("reprocessamento")).toString());
    m_especieReclassificacao
        = especieDoMovimento(parametro(QStringLiteral("reclassificacao")).toString());
}

void ParametrosEstacao::AbreParametroNumeroEtiqueta(const QVariant &codigoEmpresa)
{
    m_numeroEtiqueta = consultaParametroNumeroEtiqueta(Data_Base(), codigoEmpresa);
}
