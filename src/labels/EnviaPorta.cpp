#include "labels/EnviaPorta.h"

#include "labels/Cp1252.h"
#include "labels/ErroTransporte.h"
#include "labels/ImpressoraCups.h"
#include "labels/PortaImpressao.h"
#include "labels/SaidaImpressora.h"

#include <QFile>
#include <QRegularExpression>

void EnviaTextoPorta(const QString &texto, const QString &porta)
{
    if (texto.trimmed().isEmpty())
        return;
    try {
        if (classificaPorta(porta) == TipoPorta::Generic)
            EnviaSpoolRaw(QStringLiteral("Generic"), texto);
        else
            escreveNaPorta(porta, texto.toUtf8() + "\r\n");
    } catch (const ModuleError &) {
        throw ErroTransporte(ErroTransporte::Abertura,
            QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
}

bool EnviaArquivoPorta(
    const QString &arquivo, const QString &porta, const std::function<void(const QString &)> &avisa)
{
    if (!QFile::exists(arquivo))
        return true;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo));
        return true;
    }
    const QByteArray bruto = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        avisa(QStringLiteral("Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo));
        return true;
    }
    QByteArray conteudo = bruto;
    conteudo.replace("\r\n", "").replace('\r', "").replace('\n', "");
    if (conteudo.isEmpty())
        return false;
    try {
        if (classificaPorta(porta) == TipoPorta::Generic) {
            EnviaSpoolRaw(porta, deCp1252(conteudo));
        } else {
            escreveNaPorta(porta, conteudo + "\r\n");
        }
        return false;
    } catch (const ErroTransporte &erro) {
        if (classificaPorta(porta) == TipoPorta::Generic)
            avisa(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !")
                      .arg(porta));
        else if (erro.etapa() == ErroTransporte::Abertura)
            avisa(QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta));
        else if (erro.etapa() == ErroTransporte::Envio)
            avisa(QStringLiteral("Problemas ao enviar dados para a impressora !"));
        else
            avisa(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
    } catch (const ModuleError &) {
        avisa(
            QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
    return true;
}
