// etiquetas-diag: diagnostics of the station's devices for plant IT.

#include "ComandoAuditoria.h"
#include "ComandosEtiqueta.h"
#include "DecodeScale.h"
#include "ListenScale.h"
#include "WeighBox.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

namespace {

const char kUsage[]
    = "Usage: etiquetas-diag <command> [options]\n"
      "Commands:\n"
      "  decode-scale   decode scale strings read from stdin (--help for its options)\n"
      "  listen-scale   --terminal NAME [--item N] [--seconds S]: open the station's scale\n"
      "                 and print each reading it decodes\n"
      "  compose-label  --layout ID --box NUMERO_CAIXA [--png FILE]: the printer text of a\n"
      "                 box's label; with --png also drawn by the label preview\n"
      "  print-label    --layout ID --box NUMERO_CAIXA --port PORT: send it\n"
      "  pending-labels --terminal NAME: the terminal's boxes whose label was never\n"
      "                 confirmed as delivered, one line box=NUMERO each\n"
      "  audit-labels   --since T [--terminal NAME] --printer-dir DIR ... [--port-file F ...]:\n"
      "                 the boxes registered since T against the labels the printers received,\n"
      "                 one fault per line; exit code 1 with faults (--help for the rules)\n"
      "  weigh-box      --terminal NAME --line ID [--process ID] --order ID --product CODE\n"
      "                 --weight KG [--pieces N] [--slaughter-lot SEQ:PIECES ...] [--copies K]:\n"
      "                 weigh boxes at the real station window, offscreen, and print each box\n"
      "                 registered\n";

} // namespace

int main(int argc, char *argv[])
{
    // weigh-box runs the station's windows and compose-label draws labels, offscreen unless a
    // platform is named; the other commands need neither.
    const bool janelas = argc > 1 && qstrcmp(argv[1], "weigh-box") == 0;
    const bool desenha = argc > 1 && qstrcmp(argv[1], "compose-label") == 0;
    if ((janelas || desenha) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = janelas
        ? std::make_unique<QApplication>(argc, argv)
        : desenha ? std::make_unique<QGuiApplication>(argc, argv)
                  : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("etiquetas-diag"));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        QTextStream(stdout) << kUsage;
        return 0;
    }
    if (command == QLatin1String("decode-scale"))
        return runDecodeScale(arguments);
    if (command == QLatin1String("listen-scale"))
        return runListenScale(arguments);
    if (command == QLatin1String("compose-label"))
        return composeLabel(arguments);
    if (command == QLatin1String("print-label"))
        return printLabel(arguments);
    if (command == QLatin1String("pending-labels"))
        return pendingLabels(arguments);
    if (command == QLatin1String("audit-labels"))
        return auditLabels(arguments);
    if (command == QLatin1String("weigh-box"))
        return runWeighBox(arguments);
    QTextStream(stderr) << "etiquetas-diag: unknown command " << command << "\n" << kUsage;
    return 2;
}
