#include "ComandoAuditoria.h"

#include "ConexaoDiag.h"
#include "frame/Errors.h"
#include "labels/AuditoriaEtiquetas.h"

#include <QCommandLineParser>

#include <cstdio>
#include <stdexcept>

namespace {

const char kDescricao[]
    = "Compares the boxes registered since T with the labels the printers received: every box\n"
      "has its label or a pending mark, every label names a registered box or a pallet and no\n"
      "cancelled box, and no box prints more often than its recorded copies (second copies and\n"
      "reprints). A printer folder is a printer emulator's (job-NNNNNN.zpl, those written since\n"
      "T); a port file is read whole. A box is named by a run of digits of a label's field equal\n"
      "to its number, never by a part of a longer run such as a bar code.\n"
      "Exit code: 0 no fault, 1 faults (one per line on stdout), 2 the audit could not run.";

} // namespace

int auditLabels(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescricao));
    const QCommandLineOption ajuda = parser.addHelpOption();
    parser.addOption({ QStringLiteral("since"),
        QStringLiteral("Start of the period, ISO 8601 (2026-12-18T06:00:00)."),
        QStringLiteral("T") });
    parser.addOption({ QStringLiteral("terminal"),
        QStringLiteral("Only the boxes of this station (terminal)."), QStringLiteral("name") });
    parser.addOption({ QStringLiteral("printer-dir"),
        QStringLiteral("A printer emulator's job folder (repeatable)."), QStringLiteral("dir") });
    parser.addOption({ QStringLiteral("port-file"),
        QStringLiteral("A file a file port wrote labels to (repeatable)."),
        QStringLiteral("file") });
    if (!parser.parse(QStringList(QStringLiteral("etiquetas-diag audit-labels")) + args)) {
        fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(ajuda)) {
        fprintf(stdout, "%s", qPrintable(parser.helpText()));
        return 0;
    }
    FontesAuditoria fontes;
    fontes.desde = QDateTime::fromString(parser.value(QStringLiteral("since")), Qt::ISODate);
    fontes.terminal = parser.value(QStringLiteral("terminal")).trimmed();
    fontes.pastasImpressora = parser.values(QStringLiteral("printer-dir"));
    fontes.arquivosPorta = parser.values(QStringLiteral("port-file"));
    if (!fontes.desde.isValid()
        || (fontes.pastasImpressora.isEmpty() && fontes.arquivosPorta.isEmpty())) {
        fprintf(stderr,
            "usage: audit-labels --since T [--terminal NAME] --printer-dir DIR ... "
            "[--port-file FILE ...]\n");
        return 2;
    }
    try {
        const QStringList falhas
            = auditaEtiquetas(abreConexaoDiag(QStringLiteral("etiquetas-diag")), fontes);
        for (const QString &falha : falhas)
            fprintf(stdout, "%s\n", qPrintable(falha));
        fflush(stdout);
        return falhas.isEmpty() ? 0 : 1;
    } catch (const ModuleError &erro) {
        fprintf(stderr, "%s\n", qPrintable(erro.message()));
    } catch (const std::exception &erro) {
        fprintf(stderr, "%s\n", erro.what());
    }
    return 2;
}
