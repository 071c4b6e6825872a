#include "ComandosEtiqueta.h"

#include "ConexaoDiag.h"
#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/FormatSettings.h"
#include "frame/MessageSeam.h"
#include "labels/ComposicaoLayout.h"
#include "labels/Cp1252.h"
#include "labels/EnviaPorta.h"
#include "labels/ErroTransporte.h"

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

// The job record of a registered box, as a reprint of it would carry.
TEtiqueta etiquetaDaCaixa(SessaoEtiqueta &s, const QString &numero)
{
    QSqlQuery q = s.run(
        QStringLiteral(
            "SELECT le.id_lote_entrada, le.numero_caixa, le.sequencial_produto, p.codigo_produto, "
            "le.peso, "
            "le.tara_total, le.tara_caixa, le.tara_embalagem, le.quantidade, le.data_producao, "
            "le.data_impressa, "
            "le.data_validade, le.data_abate, le.id_tabela_pcp, le.id_item_tabela_pcp, "
            "coalesce(le.id_linha_producao, 0), le.codigo_empresa, le.id_idioma, le.id_pallet, "
            "le.nome_terminal, "
            "pl.numero_lote, lp.codigo_fabrica "
            "FROM nivor_pcp.lote_entrada le JOIN nivor_ven.produto p ON p.sequencial_produto = "
            "le.sequencial_produto "
            "LEFT JOIN nivor_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote "
            "LEFT JOIN nivor_pcp.linha_producao lp ON lp.id_linha_producao = le.id_linha_producao "
            "WHERE le.numero_caixa = :numero ORDER BY le.id_lote_entrada DESC LIMIT 1"),
        { { QStringLiteral("numero"), numero } });
    if (!q.next())
        throw ModuleError(QStringLiteral("Caixa %1 não encontrada.").arg(numero));
    TEtiqueta e;
    e.idLoteEntrada = q.value(0);
    e.numeroCaixa = q.value(1).toString();
    e.sequencialProduto = q.value(2).toDouble();
    e.codigoProduto = q.value(3).toString();
    e.pesoLiquido = q.value(4).toDouble();
    e.tara = q.value(5).toDouble();
    e.taraCaixa = q.value(6).toDouble();
    e.taraEmbalagem = q.value(7).toDouble();
    e.pesoBruto = e.pesoLiquido + e.tara;
    e.qtdPC = q.value(8).toInt();
    e.dataProducao = q.value(9).toDateTime();
    e.dataImpressa = q.value(10).toDateTime();
    e.dataValidade = q.value(11).toDateTime();
    e.dataAbate = q.value(12);
    e.idTabelaPcp = q.value(13);
    e.idItemTabelaPcp = q.value(14);
    e.idLinhaProducao = q.value(15).toDouble();
    e.codigoEmpresa = q.value(16);
    e.idIdioma = q.value(17);
    e.idPallet = q.value(18);
    e.nomeTerminal = q.value(19).toString();
    e.numeroLote = q.value(20).toDouble();
    e.codigoFabricaCodBar = q.value(21).toString();
    return e;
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
    const TEtiqueta e = etiquetaDaCaixa(s, o.caixa);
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

int composeLabel(const QStringList &args)
{
    return executa(args, false);
}

int printLabel(const QStringList &args)
{
    return executa(args, true);
}
