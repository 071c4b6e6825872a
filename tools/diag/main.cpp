// etiquetas-diag: diagnostics of the station's devices for plant IT.

#include "ComandosEtiqueta.h"
#include "DecodeScale.h"
#include "ListenScale.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char kUsage[]
    = "Usage: etiquetas-diag <command> [options]\n"
      "Commands:\n"
      "  decode-scale   decode scale strings read from stdin (--help for its options)\n"
      "  listen-scale   --terminal NAME [--item N] [--seconds S]: open the station's scale\n"
      "                 and print each reading it decodes\n"
      "  compose-label  --layout ID --box NUMERO_CAIXA: the printer text of a box's label\n"
      "  print-label    --layout ID --box NUMERO_CAIXA --port PORT: send it\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    QTextStream(stderr) << "etiquetas-diag: unknown command " << command << "\n" << kUsage;
    return 2;
}
