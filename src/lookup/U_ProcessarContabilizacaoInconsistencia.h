#pragma once

#include "lookup/C_Form5.h"
#include "lookup/RelatorioInconsistencias.h"

class QPrinter;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The accounting inconsistencies the server recorded after an on-line accounting error: a list
// to look at and print. The error window creates, shows and releases it.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT

public:
    // Reads the company's name and today's date for the printed header; DatabaseError when the
    // server cannot tell them.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    // Reads the inconsistencies again (by date, then kind) and returns how many there are.
    int reabreInconsistencias();
    const QList<InconsistenciaContabil> &inconsistencias() const { return m_linhas; }

    // "&Imprime": the list straight to the report printer (a PDF when there is none).
    void B_ImprimeClick();
    void imprime(QPrinter &printer) const;

    QToolButton *B_Imprime = nullptr;
    QTableView *DBGrid1 = nullptr;
    QStandardItemModel *Q_Inconsistencia = nullptr;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

private:
    RelatorioInconsistencias relatorio() const;

    QList<InconsistenciaContabil> m_linhas;
};

// Shows the session's accounting inconsistencies, when there are any, and waits for the
// operator (the error window's list of a failed on-line posting).
void mostraInconsistenciasContabeis();
