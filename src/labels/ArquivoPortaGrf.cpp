/*
 * Reads and writes the one-line file that keeps the graphics window's printer port, converting
 * between QString and code page 1252 on the way.
 */
#include "labels/ArquivoPortaGrf.h"

#include "frame/Errors.h"
#include "labels/Cp1252.h"
#include "labels/PortaImpressao.h"

#include <QDir>
#include <QFile>

QString caminhoArquivoPortaGrf()
{
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

std::optional<QString> lePortaGrf()
{
    QFile file(caminhoArquivoPortaGrf());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString primeira = deCp1252(file.readLine()).remove(u'\r').remove(u'\n');
    return portaDaLinha(primeira);
}

void gravaPortaGrf(const QString &porta)
{
    // The result is ignored because there may be no file yet.
    QFile::remove(caminhoArquivoPortaGrf());
    QFile file(caminhoArquivoPortaGrf());
    const QByteArray linha = paraCp1252(linhaArquivoPorta(porta));
    // A write that takes fewer bytes than the line has counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(linha) != linha.size())
        throw ModuleError(
            QStringLiteral("Não foi possível gravar o arquivo %1.").arg(file.fileName()));
}
