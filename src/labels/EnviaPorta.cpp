#include "labels/EnviaPorta.h"

#include "labels/Cp1252.h"
#include "labels/ErroTransporte.h"
#include "labels/ImpressoraCups.h"
#include "labels/PortaImpressao.h"
#include "labels/SaidaImpressora.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString textoFalhaConexao(const QString &porta)
{
    return QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta);
}

} // namespace

void EnviaTextoPorta(const QString &texto, const QString &porta)
{
    if (texto.trimmed().isEmpty())
        return;
    try {
        if (classificaPorta(porta) == TipoPorta::Generic)
            EnviaSpoolRaw(QStringLiteral("Generic"), texto);
        else
            escreveNaPorta(porta, texto.toUtf8() + "\r\n");
    } catch (const ErroTransporte &erro) {
        throw erro.comTexto(textoFalhaConexao(porta));
    } catch (const ModuleError &) {
        throw ErroTransporte(ErroTransporte::Abertura, textoFalhaConexao(porta));
    }
}

bool EnviaArquivoPorta(const QString &arquivo, const QString &porta,
    const std::function<void(const QString &)> &avisa, std::optional<ErroTransporte> *falhaEnvio)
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
    QString aviso;
    try {
        if (classificaPorta(porta) == TipoPorta::Generic) {
            EnviaSpoolRaw(porta, deCp1252(conteudo));
        } else {
            escreveNaPorta(porta, conteudo + "\r\n");
        }
        return false;
    } catch (const ErroTransporte &erro) {
        if (classificaPorta(porta) == TipoPorta::Generic)
            aviso = textoFalhaConexao(porta);
        else if (erro.etapa() == ErroTransporte::Abertura)
            aviso = QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta);
        else if (erro.etapa() == ErroTransporte::Fechamento)
            aviso = QStringLiteral("Problemas ao fechar a conexão com a impressora !");
        else // the send, or its confirmation by the printer
            aviso = QStringLiteral("Problemas ao enviar dados para a impressora !");
        if (falhaEnvio)
            *falhaEnvio = erro;
    } catch (const ModuleError &erro) {
        aviso = textoFalhaConexao(porta);
        if (falhaEnvio)
            *falhaEnvio = ErroTransporte(ErroTransporte::Abertura, erro.message());
    }
    avisa(aviso);
    return true;
}
