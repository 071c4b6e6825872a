#include "labels/NomeArquivoImpressao.h"

#include <QDir>

QString nomeBaseArquivoImpressao(const QString &numeroCaixa)
{
    QString nome = QStringLiteral("etiqueta_");
    for (const QChar c : numeroCaixa) {
        const bool simples
            = (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_' || c == u'.';
        nome += simples ? c : u'_';
    }
    return nome;
}

QString escolheArquivoImpressao(const QString &pasta, const QString &numeroCaixa,
    const std::function<bool(const QString &)> &existe, const std::function<QDateTime()> &agora)
{
    const QString base = QDir(pasta).filePath(nomeBaseArquivoImpressao(numeroCaixa));
    if (!existe(base))
        return base;
    for (int tentativa = 0; tentativa < 11; ++tentativa) {
        const QString alternativa = base + agora().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
        if (!existe(alternativa))
            return alternativa;
    }
    return {};
}
