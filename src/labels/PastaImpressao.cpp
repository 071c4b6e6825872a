#include "labels/PastaImpressao.h"

#include "frame/Errors.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString pastaPrivadaImpressao(const QString &base)
{
    const QString pasta = QDir(base).filePath(QStringLiteral("NIVOR-%1").arg(::getuid()));
    const QByteArray caminho = QFile::encodeName(pasta);
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
        throw ModuleError(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    struct stat info
    {
    };
    if (::lstat(caminho.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid())
        throw ModuleError(
            QStringLiteral("A pasta de impressão %1 não é uma pasta do usuário.").arg(pasta));
    if ((info.st_mode & 077) != 0 && ::chmod(caminho.constData(), 0700) != 0)
        throw ModuleError(
            QStringLiteral("Não foi possível restringir a pasta de impressão %1.").arg(pasta));
    return pasta;
}
