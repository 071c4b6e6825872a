#include "labels/MarcadoresModelo.h"

#include "frame/TextoSQL.h"
#include "labels/TextoValor.h"

QString preencheModelo(
    const QString &modelo, const QList<ColunaValor> &colunas, const FormatSettings &formato)
{
    QString texto = modelo;
    for (const ColunaValor &coluna : colunas) {
        const QString simples = QStringLiteral("<<%1>>").arg(coluna.nome);
        if (texto.contains(simples, Qt::CaseSensitive))
            texto.replace(simples, textoDoValor(coluna.valor, formato), Qt::CaseInsensitive);
        const QString unicode = QStringLiteral("<<UNICODE %1>>").arg(coluna.nome);
        if (texto.contains(unicode, Qt::CaseSensitive))
            texto.replace(unicode, HexParaTexto(coluna.valor.toString()), Qt::CaseInsensitive);
    }
    return texto;
}
