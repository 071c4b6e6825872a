#include "ComandosEtiqueta.h"

#include "ConexaoDiag.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/FormatSettings.h"
#include "frame/MessageSeam.h"
#include "labels/CaixaRegistrada.h"
#include "labels/Cp1252.h"
#include "labels/EnviaPorta.h"
#include "labels/ErroTransporte.h"
#include "labels/EtiquetaCaixa.h"
#include "labels/EtiquetasPendentes.h"
#include "labels/PreviaEtiquetaCaixa.h"

#include <QCommandLineParser>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Opcoes
{
    double layout = 0;
    QString caixa;
    QString porta;
    QString png; // compose-label: the label drawn by the preview, into this file
};

bool leOpcoes(const QStringList &args, bool comPorta, Opcoes &o)
{
    QCommandLineParser parser;
    parser.addOption(
        { QStringLiteral("layout"), QStringLiteral("Layout id."), QStringLiteral("id") });
    parser.addOption({ QStringLiteral("box"), QStringLiteral("Box number (NUMERO_CAIXA)."),
        QStringLiteral("number") });
    parser.addOption(
        { QStringLiteral("port"), QStringLiteral("Printer port."), QStringLiteral("port") });
    if (!comPorta)
        parser.addOption({ QStringLiteral("png"),
            QStringLiteral(
                "Also draw the label into this PNG file (more labels: FILE-2.png, ...)."),
            QStringLiteral("file") });
    if (!parser.parse(QStringList(QStringLiteral("etiquetas-diag")) + args)) {
        fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return false;
    }
    bool ok = false;
    o.layout = parser.value(QStringLiteral("layout")).toDouble(&ok);
    o.caixa = parser.value(QStringLiteral("box"));
    o.porta = parser.value(QStringLiteral("port"));
    o.png = comPorta ? QString() : parser.value(QStringLiteral("png"));
    if (!ok || o.caixa.isEmpty() || (comPorta && o.porta.isEmpty())) {
        fprintf(stderr, "usage: %s --layout ID --box NUMERO_CAIXA%s\n",
            comPorta ? "print-label" : "compose-label",
            comPorta ? " --port PORT" : " [--png FILE]");
        return false;
    }
    return true;
}

// The label's text, and with --png its drawing: FILE for the first label, FILE-N.png for the
// N-th. What the preview skipped or could not draw goes to stderr.
EtiquetaComposta compoe(const Opcoes &o, const QSqlDatabase &db)
{
    SessaoEtiqueta s;
    s.db = db;
    s.formato = formatSettings();
    const CaixaRegistrada caixa = exigeCaixaRegistrada(db, o.caixa);
    if (o.png.isEmpty())
        return comporEtiquetaCaixa(s, caixa.etiqueta, o.layout);
    const PreviaEtiquetaCaixa previa = previaEtiquetaCaixa(s, caixa.etiqueta, o.layout);
    const QList<QImage> &imagens = previa.previa.labels;
    for (qsizetype i = 0; i < imagens.size(); ++i) {
        const QString arquivo = labelImagePath(o.png, i);
        if (!imagens.at(i).save(arquivo, "PNG"))
            throw ModuleError(QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
    }
    if (imagens.isEmpty())
        throw ModuleError(QStringLiteral("A etiqueta não tem nenhum rótulo (^XA ... ^XZ)."));
    if (previa.previa.unknownCommands > 0)
        fprintf(stderr, "preview: %d unknown command(s) skipped: %s\n",
            previa.previa.unknownCommands, qPrintable(previa.previa.unknownCodes.join(' ')));
    for (const QString &problema : previa.previa.problems)
        fprintf(stderr, "preview: %s\n", qPrintable(problema));
    return previa.composta;
}

int executa(const QStringList &args, bool envia)
{
    Opcoes o;
    if (!leOpcoes(args, envia, o))
        return 2;
    setMessageAnswerer([](const MessageRequest &r) {
        fprintf(stderr, "%s\n", qPrintable(r.text));
        return QMessageBox::Ok;
    });
    try {
        const EtiquetaComposta c = compoe(o, abreConexaoDiag(QStringLiteral("etiquetas-diag")));
        if (!envia) {
            const QByteArray texto = c.paraImpressora();
            fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
        } else {
            for (const QString &t : c.textos)
                EnviaTextoPorta(t, o.porta);
            if (!c.linhasArquivo.isEmpty()) {
                QTemporaryDir pasta;
                const QString arquivo
                    = pasta.filePath(QStringLiteral("etiqueta_") + o.caixa.left(40));
                QFile f(arquivo);
                const QByteArray bytes = arquivoCp1252(c.linhasArquivo);
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                    throw ModuleError(
                        QStringLiteral("Problemas ao gravar o arquivo de impressão."));
                f.close();
                if (EnviaArquivoPorta(arquivo, o.porta,
                        [](const QString &t) { fprintf(stderr, "%s\n", qPrintable(t)); }))
                    throw ModuleError(QStringLiteral("Falha na impressão"));
            }
        }
        fflush(stdout);
        return 0;
    } catch (const ModuleError &erro) {
        fprintf(stderr, "%s\n", qPrintable(erro.message()));
    } catch (const std::exception &erro) {
        fprintf(stderr, "%s\n", erro.what());
    }
    return 1;
}

} // namespace

int pendingLabels(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("terminal"), QStringLiteral("Station (terminal) name."),
        QStringLiteral("name") });
    if (!parser.parse(QStringList(QStringLiteral("etiquetas-diag")) + args)
        || parser.value(QStringLiteral("terminal")).trimmed().isEmpty()) {
        fprintf(stderr, "usage: pending-labels --terminal NAME\n");
        return 2;
    }
    try {
        const QList<EtiquetaPendente> pendentes
            = etiquetasPendentes(abreConexaoDiag(QStringLiteral("etiquetas-diag")),
                parser.value(QStringLiteral("terminal")));
        for (const EtiquetaPendente &p : pendentes)
            fprintf(stdout, "box=%s\n", qPrintable(p.numeroCaixa));
        fflush(stdout);
        return 0;
    } catch (const std::exception &erro) {
        fprintf(stderr, "%s\n", erro.what());
    }
    return 1;
}

int composeLabel(const QStringList &args)
{
    return executa(args, false);
}

int printLabel(const QStringList &args)
{
    return executa(args, true);
}
