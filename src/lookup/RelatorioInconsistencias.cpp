/*
 * Lays the inconsistencies out as one table in a text document and prints it page by page with a
 * footer. montaRelatorio builds the document without a printer; imprimeRelatorio then fits it to
 * the printer's page, counts the pages and paints each one as a slice of the long document. The
 * text helpers turn company codes and dates into what the cells show.
 */
#include "lookup/RelatorioInconsistencias.h"

#include "frame/Errors.h"
#include "frame/FormatSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>

namespace {

constexpr int kColunas = 6;
// One share per column, adding up to 100 (9 + 16 + 9 + 10 + 10 + 46); a change to one needs a
// change to another.
constexpr double kLargurasPercentuais[kColunas] = { 9, 16, 9, 10, 10, 46 };
constexpr qreal kFonteCorpo = 8;

QTextCharFormat fonte(qreal pontos, bool negrito = false)
{
    QTextCharFormat format;
    format.setFontPointSize(pontos);
    format.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    return format;
}

void escreve(
    QTextTable *tabela, int linha, int coluna, const QString &texto, const QTextCharFormat &format)
{
    QTextCursor cursor = tabela->cellAt(linha, coluna).firstCursorPosition();
    cursor.insertText(texto, format);
}

} // namespace

// A null code gives empty text. Whole codes print without decimals, so 12.0 becomes "12", while
// 12.5 stays "12.5" with up to 15 significant digits.
QString textoEmpresa(const QVariant &codigoEmpresa)
{
    if (codigoEmpresa.isNull())
        return {};
    const double codigo = codigoEmpresa.toDouble();
    return std::trunc(codigo) == codigo ? QString::number(qint64(codigo))
                                        : QString::number(codigo, 'g', 15);
}

// An invalid date gives empty text, and a time of exactly midnight is taken as no time, so only
// the date is shown.
QString textoData(const QDateTime &data)
{
    if (!data.isValid())
        return {};
    const QString dia = formatShortDate(data.date());
    return data.time() == QTime(0, 0)
        ? dia
        : dia + u' ' + data.time().toString(QStringLiteral("hh:mm:ss"));
}

std::unique_ptr<QTextDocument> montaRelatorio(const RelatorioInconsistencias &relatorio)
{
    auto documento = std::make_unique<QTextDocument>();
    // The page size set when printing already leaves out the printer's margins, so the document
    // adds none of its own.
    documento->setDocumentMargin(0);
    QFont padrao = documento->defaultFont();
    padrao.setPointSizeF(kFonteCorpo);
    documento->setDefaultFont(padrao);

    QTextCursor cursor(documento.get());
    QTextTableFormat formatoTabela;
    formatoTabela.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    formatoTabela.setBorder(0);
    formatoTabela.setCellPadding(2);
    formatoTabela.setCellSpacing(0);
    formatoTabela.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> larguras;
    for (const double largura : kLargurasPercentuais)
        larguras << QTextLength(QTextLength::PercentageLength, largura);
    formatoTabela.setColumnWidthConstraints(larguras);
    // Title, company, period and column titles head every page.
    constexpr int kLinhasCabecalho = 4;
    // Qt repeats these rows at the top of each page the table runs on to, so they must stay the
    // first rows.
    formatoTabela.setHeaderRowCount(kLinhasCabecalho);

    // Ten records make 14 rows; with no records the report is just the heading.
    QTextTable *tabela = cursor.insertTable(
        kLinhasCabecalho + int(relatorio.linhas.size()), kColunas, formatoTabela);
    // The first three rows become one cell each across all six columns; row 3 keeps its cells for
    // the column titles.
    for (int linha = 0; linha < 3; ++linha)
        tabela->mergeCells(linha, 0, 1, kColunas);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    QTextCursor titulo = tabela->cellAt(0, 0).firstCursorPosition();
    titulo.setBlockFormat(centro);
    titulo.insertText(QString::fromUtf8("Relação Inconsistências Contabilização"), fonte(13, true));
    QTextCursor empresa = tabela->cellAt(1, 0).firstCursorPosition();
    empresa.insertText(QStringLiteral("Empresa: "), fonte(kFonteCorpo + 1, true));
    empresa.insertText(relatorio.empresa, fonte(kFonteCorpo + 1));
    QTextCursor periodo = tabela->cellAt(2, 0).firstCursorPosition();
    periodo.insertText(QString::fromUtf8("Período: "), fonte(kFonteCorpo + 1, true));
    periodo.insertText(relatorio.periodo, fonte(kFonteCorpo + 1));

    const QStringList titulos { QStringLiteral("Empresa"), QStringLiteral("Data"),
        QStringLiteral("Chave"), QString::fromUtf8("Espécie"), QStringLiteral("Documento"),
        QString::fromUtf8("Descrição") };
    QTextTableCellFormat tituloColuna;
    tituloColuna.setBottomBorder(1);
    tituloColuna.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tituloColuna.setBottomBorderBrush(Qt::black);
    for (int coluna = 0; coluna < kColunas; ++coluna) {
        // Draws the rule under the titles through the cells' bottom border, as the table itself
        // has no borders.
        tabela->cellAt(3, coluna).setFormat(tituloColuna);
        escreve(tabela, 3, coluna, titulos.at(coluna), fonte(kFonteCorpo, true));
    }

    const QTextCharFormat corpo = fonte(kFonteCorpo);
    for (int i = 0; i < relatorio.linhas.size(); ++i) {
        const InconsistenciaContabil &linha = relatorio.linhas.at(i);
        // Records start below the heading: record 0 goes to row 4.
        const int row = kLinhasCabecalho + i;
        escreve(tabela, row, 0, textoEmpresa(linha.codigoEmpresa), corpo);
        escreve(tabela, row, 1, textoData(linha.data), corpo);
        escreve(tabela, row, 2, linha.chave, corpo);
        escreve(tabela, row, 3, linha.especie, corpo);
        escreve(tabela, row, 4, linha.documento, corpo);
        // Prints the full error text, not the copy the query cuts to 250 characters.
        escreve(tabela, row, 5, linha.descricaoErro, corpo);
    }
    return documento;
}

// The steps depend on one another: the painter must be active on the printer, the paint device and
// page size must be set before pageCount means anything, and the footer's height must be known
// before the page size.
void imprimeRelatorio(const RelatorioInconsistencias &relatorio, QPrinter &printer)
{
    const std::unique_ptr<QTextDocument> documento = montaRelatorio(relatorio);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ModuleError(QString::fromUtf8("Não foi possível iniciar a impressão do relatório."));

    // The document is laid out in the printer's own pixels, so points keep their size.
    documento->documentLayout()->setPaintDevice(&printer);
    QFont rodapeFonte = documento->defaultFont();
    rodapeFonte.setPointSizeF(kFonteCorpo - 1);
    const QFontMetricsF metricas(rodapeFonte, &printer);
    // Only the size is used, because the painter's origin already lies at the corner of the
    // printable area.
    const QRectF pagina(
        QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // Two line heights are kept for the footer. With a height of 20, 40 pixels are reserved: the
    // rule lies 5 below the body and the text runs from 10 to 30.
    const qreal alturaRodape = metricas.height() * 2;
    const QRectF corpo(0, 0, pagina.width(), pagina.height() - alturaRodape);
    // The document's pages are as tall as the body alone, so page breaks fall above the footer.
    documento->setPageSize(corpo.size());

    const int paginas = documento->pageCount();
    const QString emissao
        = QString::fromUtf8("Emissão: %1").arg(formatShortDate(relatorio.emissao.date()));
    for (int p = 0; p < paginas; ++p) {
        // Starting the painter has already opened the first page.
        if (p > 0)
            printer.newPage();
        painter.save();
        // Shifts the document up so that page p's slice lands at the top. With a body height of
        // 1000, page index 2 moves by -2000 and draws 2000 to 3000. The restore afterwards puts
        // the footer back in page coordinates.
        painter.translate(0, -p * corpo.height());
        documento->drawContents(
            &painter, QRectF(0, p * corpo.height(), corpo.width(), corpo.height()));
        painter.restore();

        const QRectF rodape(
            0, corpo.bottom() + metricas.height() * 0.5, corpo.width(), metricas.height());
        painter.setFont(rodapeFonte);
        // Width 0 is Qt's cosmetic pen, one device pixel wide at any resolution.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(0, rodape.top() - metricas.height() * 0.25),
            QPointF(corpo.width(), rodape.top() - metricas.height() * 0.25));
        // Product, issue date and page number share one rectangle and are kept apart only by their
        // alignment.
        painter.drawText(rodape, Qt::AlignLeft | Qt::AlignVCenter, relatorio.produto);
        painter.drawText(rodape, Qt::AlignHCenter | Qt::AlignVCenter, emissao);
        painter.drawText(
            rodape, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pag.: %1").arg(p + 1));
    }
    // Ending the painter by hand exposes a failure that its destructor would pass over in silence.
    if (!painter.end())
        throw ModuleError(QString::fromUtf8("Não foi possível concluir a impressão do relatório."));
}
