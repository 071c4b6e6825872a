#pragma once

#include <QString>

#include <memory>

class QPrinter;

// Where a printed report goes, by the module's settings: the printer named by report/printer,
// the system's default printer when none is named, or a PDF file in report/pdf_folder when the
// setting says "pdf" or this machine has no printer.
struct ReportDestination
{
    std::unique_ptr<QPrinter> printer;
    // The PDF file written, empty when the report goes to a printer.
    QString pdfFile;
};

// baseName names the PDF file ("<baseName>_<yyyyMMdd_hhmmss>.pdf"). A printer that is named
// but not installed is refused with ModuleError.
ReportDestination reportDestination(const QString &baseName);
