#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QPrinter;
class QTextDocument;

// One row of nivor_fis.inconsistencia_contabilizacao as the list shows it.
struct InconsistenciaContabil
{
    QVariant codigoEmpresa;
    QDateTime data;
    QString chave;
    QString especie;
    QString documento;
    QString descricao; // the first 250 characters, for the grid
    QString descricaoErro; // the whole text, for the printed list
};

// How the list writes a company code and a date (the time only when it is not midnight).
QString textoEmpresa(const QVariant &codigoEmpresa);
QString textoData(const QDateTime &data);

struct RelatorioInconsistencias
{
    QString empresa;
    QString periodo;
    QList<InconsistenciaContabil> linhas;
    QString produto;
    QDateTime emissao;
};

// The printed list as a document: title, company and period, the column titles (repeated on
// every page) and one line per row with the whole description.
std::unique_ptr<QTextDocument> montaRelatorio(const RelatorioInconsistencias &relatorio);

// Prints the list on `printer`, page by page, with the footer (product name, "Emissão:" and
// "Pag.:"). ModuleError when the printer cannot start.
void imprimeRelatorio(const RelatorioInconsistencias &relatorio, QPrinter &printer);
