#pragma once

// The outside reader of bar codes (zbarimg): what it reads in an image, one text per symbol.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

inline bool leitorCodigosPresente()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

// Every symbol in the image file, sorted; empty when none was read or zbarimg failed.
inline QStringList codigosLidos(const QString &png)
{
    QProcess leitor;
    leitor.start(QStringLiteral("zbarimg"), { QStringLiteral("-q"), QStringLiteral("--raw"), png });
    if (!leitor.waitForFinished(60000))
        return {};
    QStringList codigos
        = QString::fromUtf8(leitor.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    codigos.sort();
    return codigos;
}

inline QStringList codigosLidos(const QImage &imagem)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("codigos.png"));
    return imagem.save(arquivo, "PNG") ? codigosLidos(arquivo) : QStringList();
}
