/*
 * Shows the recorded accounting inconsistencies in a grid and prints them. reabreInconsistencias
 * reads the rows into m_linhas and copies their text into the model. The report is built from
 * m_linhas, not from the grid, so it prints what was last read and has no rows before the first
 * read. mostraInconsistenciasContabeis creates the window, fills it and presents it only when
 * there are rows.
 */
#include "lookup/U_ProcessarContabilizacaoInconsistencia.h"

#include "frame/FormatSettings.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/ReportPrinter.h"
#include "frame/U_NIVOR.h"
#include "lookup/ConsultasInconsistencia.h"
#include "lookup/ToolbarButton.h"

#include <QHeaderView>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kProduto = QStringLiteral("NIVOR Etiquetas");

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QString::fromUtf8("Inconsistências Contábeis"));
    resize(900, 480);

    B_Imprime = addToolbarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir o relatório"));
    connect(B_Imprime, &QToolButton::clicked, this,
        ModuleGuard::slot(this, [this] { B_ImprimeClick(); }));

    // Six columns, in the order of the cells that reabreInconsistencias writes; a new column has
    // to be added in both places.
    Q_Inconsistencia = new QStandardItemModel(0, 6, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setHorizontalHeaderLabels({ QStringLiteral("Empresa"), QStringLiteral("Data"),
        QStringLiteral("Chave"), QString::fromUtf8("Espécie"), QStringLiteral("Documento"),
        QString::fromUtf8("Descrição") });
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Q_Inconsistencia);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    contentLayout()->addWidget(DBGrid1);

    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    // The period is the server's current day written at both ends, not a range taken from the
    // rows.
    const QString hoje = formatShortDate(DataServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

int TF_ProcessarContabilizacaoInconsistencia::reabreInconsistencias()
{
    m_linhas = leInconsistenciasContabeis(Data_Base());
    Q_Inconsistencia->setRowCount(0);
    Q_Inconsistencia->setRowCount(int(m_linhas.size()));
    for (int row = 0; row < m_linhas.size(); ++row) {
        const InconsistenciaContabil &linha = m_linhas.at(row);
        // The cells follow the header's order and hold finished text. The grid gets the short
        // descricao; descricaoErro stays in m_linhas for the printed list.
        const QStringList celulas { textoEmpresa(linha.codigoEmpresa), textoData(linha.data),
            linha.chave, linha.especie, linha.documento, linha.descricao };
        for (int column = 0; column < celulas.size(); ++column)
            Q_Inconsistencia->setData(Q_Inconsistencia->index(row, column), celulas.at(column));
    }
    DBGrid1->resizeColumnsToContents();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    return int(m_linhas.size());
}

RelatorioInconsistencias TF_ProcessarContabilizacaoInconsistencia::relatorio() const
{
    // The values must follow the field order of RelatorioInconsistencias, since this is aggregate
    // initialisation. The issue time is the local clock at the time of the call, while the period
    // came from the server when the window was created.
    return { sEmpresaContabil, sPeriodoContabil, m_linhas, kProduto, QDateTime::currentDateTime() };
}

void TF_ProcessarContabilizacaoInconsistencia::imprime(QPrinter &printer) const
{
    imprimeRelatorio(relatorio(), printer);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    const ReportDestination destino
        = reportDestination(QStringLiteral("Inconsistencias_Contabeis"));
    imprime(*destino.printer);
    if (!destino.pdfFile.isEmpty())
        askOperator({ QMessageBox::Information, QStringLiteral("Mensagem"),
            QString::fromUtf8("Relatório gravado em %1").arg(destino.pdfFile), QMessageBox::Ok,
            QMessageBox::Ok });
}

void mostraInconsistenciasContabeis()
{
    // The window is freed when this function returns, or when the read throws, so presentWindow
    // has to be finished with it by then.
    const auto janela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    if (janela->reabreInconsistencias() > 0)
        presentWindow(*janela,
            { QMessageBox::Warning, janela->windowTitle(), janela->windowTitle(), QMessageBox::Ok,
                QMessageBox::Ok });
}
