/*
 * Returns the path whether or not creating the folder succeeded.
 */
#include "devices/PastaArquivoPortas.h"

#include <QDir>

QString PastaArquivoPortas()
{
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("BRENZOLA")) + u'/';
    QDir().mkpath(pasta);
    return pasta;
}
