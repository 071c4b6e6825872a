#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The company's production parameters (Q_Parametros), its box numbering and the movement kinds
// derived from them: read when the station starts, read-only afterwards.
class ParametrosEstacao
{
public:
    // Reads the row and runs Q_ParametrosAfterOpen.
    void AbreParametros(const QVariant &codigoEmpresa);
    // Derives the movement kinds; a company without a production movement type stops the
    // caller after telling the operator.
    void Q_ParametrosAfterOpen();
    void AbreParametroNumeroEtiqueta(const QVariant &codigoEmpresa);

    // Empty until the row is read.
    const QSqlRecord &Q_Parametros() const { return m_parametros; }
    QVariant parametro(const QString &campo) const { return m_parametros.value(campo); }
    // Empty when the company has no box numbering.
    const QSqlRecord &Q_ParametroNumeroEtiqueta() const { return m_numeroEtiqueta; }

    const QString &v_especieMovimento() const { return m_especieMovimento; }
    const QString &v_especieReprocessamento() const { return m_especieReprocessamento; }
    const QString &v_especieReclassificacao() const { return m_especieReclassificacao; }

private:
    QSqlRecord m_parametros;
    QSqlRecord m_numeroEtiqueta;
    QString m_especieMovimento;
    QString m_especieReprocessamento;
    QString m_especieReclassificacao;
};
