/*
 * Chooses where one report goes, from settings loaded afresh at each call, and hands back a
 * printer object set up for it. The PDF case is settled first and returns early, so the printer
 * lookup at the end serves only a named printer or a system default already found to exist. Both
 * refusals are thrown before a QPrinter is created.
 */
#include "frame/ReportPrinter.h"

#include "frame/Errors.h"
#include "frame/ModuleSettings.h"

#include <QDateTime>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

ReportDestination reportDestination(const QString &baseName)
{
    const ModuleSettings settings = ModuleSettings::load();
    const QString named = settings.reportPrinter.trimmed();
    const bool toPdf = named.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
        || (named.isEmpty() && QPrinterInfo::defaultPrinter().isNull());

    ReportDestination destination;
    if (toPdf) {
        const QDir folder(settings.reportPdfFolder);
        if (!folder.exists() && !QDir().mkpath(folder.absolutePath()))
            throw ModuleError(
                QString::fromUtf8("Não foi possível criar a pasta de relatórios \"%1\".")
                    .arg(folder.absolutePath()));
        // Both values go in through one arg call, so a "%2" inside baseName is not mistaken for
        // the place of the time.
        destination.pdfFile = folder.absoluteFilePath(
            QStringLiteral("%1_%2.pdf")
                .arg(baseName,
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
        destination.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        destination.printer->setOutputFormat(QPrinter::PdfFormat);
        destination.printer->setOutputFileName(destination.pdfFile);
        return destination;
    }
    const QPrinterInfo info
        = named.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(named);
    if (info.isNull())
        throw ModuleError(QString::fromUtf8("Impressora \"%1\" não encontrada.").arg(named));
    destination.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return destination;
}
