#include "ComandosEtiqueta.h"

#include "ConexaoDiag.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/FormatSettings.h"
#include "frame/MessageSeam.h"
#include "labels/CaixaRegistrada.h"
#include "labels/ComposicaoLayout.h"
#include "labels/Cp1252.h"
#include "labels/EnviaPorta.h"
#include "labels/ErroTransporte.h"
#include "labels/EtiquetasPendentes.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Opcoes
{
    double layout = 0;
    QString caixa;
    QString porta;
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
    if (!parser.parse(QStringList(QStringLiteral("etiquetas-diag")) + args)) {
        fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return false;
    }
    bool ok = false;
    o.layout = parser.value(QStringLiteral("layout")).toDouble(&ok);
    o.caixa = parser.value(QStringLiteral("box"));
    o.porta = parser.value(QStringLiteral("port"));
    if (!ok || o.caixa.isEmpty() || (comPorta && o.porta.isEmpty())) {
        fprintf(stderr, "usage: %s --layout ID --box NUMERO_CAIXA%s\n",
            comPorta ? "print-label" : "compose-label", comPorta ? " --port PORT" : "");
        return false;
    }
    return true;
}

struct Composto
{
    QList<QByteArray> textos; // template labels or a directly sent register layout (UTF-8)
    QStringList linhasArquivo; // a register layout's print file
};

Composto compoe(const Opcoes &o, const QSqlDatabase &db)
{
    SessaoEtiqueta s;
    s.db = db;
    s.formato = formatSettings();
    const std::optional<CaixaRegistrada> caixa = leCaixaRegistrada(db, o.caixa);
    if (!caixa)
        throw ModuleError(QStringLiteral("Caixa %1 não encontrada.").arg(o.caixa));
    const TEtiqueta &e = caixa->etiqueta;
    s.nomeTerminal = e.nomeTerminal;
    const auto cabecalho = leCabecalhoLayout(s, o.layout);
    if (!cabecalho)
        throw ModuleError(QStringLiteral("Verifique a existência do Layout Informado(%1)!")
                              .arg(textoId(o.layout)));
    Composto c;
    if (cabecalho->novoLayout == 1) {
        const auto banco
            = valoresParametrosBanco(s, e, TipoLayout::Modelo, ParametrosSQL(cabecalho->sql));
        for (const QString &t :
            comporLayoutZPL(s, declaraParametrosModelo(cabecalho->sql, e, banco), {}, {}, o.layout))
            c.textos << t.toUtf8();
        return c;
    }
    const LayoutRegistroComposto r = comporLayoutRegistro(s, *cabecalho, e);
    if (r.semLinhas)
        throw ModuleError(r.mensagemSemLinhas);
    if (r.unicode)
        c.textos << r.textoDireto.toUtf8();
    else
        c.linhasArquivo = r.linhas;
    return c;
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
        const Composto c = compoe(o, abreConexaoDiag(QStringLiteral("etiquetas-diag")));
        if (!envia) {
            for (const QByteArray &t : c.textos)
                fwrite((t + "\r\n").constData(), 1, size_t(t.size() + 2), stdout);
            if (!c.linhasArquivo.isEmpty()) {
                const QByteArray linha = paraCp1252(c.linhasArquivo.join(QString())) + "\r\n";
                fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
            }
        } else {
            for (const QByteArray &t : c.textos)
                EnviaTextoPorta(QString::fromUtf8(t), o.porta);
            if (!c.linhasArquivo.isEmpty()) {
                QTemporaryDir pasta;
                const QString arquivo
                    = pasta.filePath(QStringLiteral("etiqueta_") + o.caixa.left(40));
                QFile f(arquivo);
                QByteArray bytes;
                for (const QString &l : c.linhasArquivo)
                    bytes += paraCp1252(l) + "\r\n";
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
