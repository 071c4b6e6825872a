/*
 * Turns the raw bytes sent to a printer into a list of labels. etiquetasRecebidas cuts the stream
 * into formats and hands each span to leFormato, which walks its commands and fills one
 * EtiquetaRecebida. Field data passes through dadosDoCampo before its digit runs and the ISENTO
 * word are looked for, so both searches see it without invocation codes.
 */
#include "labels/EtiquetasRecebidas.h"

#include <QRegularExpression>

namespace {

// A field's data as the printer reads it: Code 128 invocation codes removed.
QByteArray dadosDoCampo(QByteArray dados, bool code128)
{
    if (!code128)
        return dados;
    QByteArray limpos;
    for (qsizetype i = 0; i < dados.size(); ++i) {
        // The code character goes with its ">", so digits on both sides join: ">;00>512" gives
        // "0012". A ">" that ends the data is kept.
        if (dados.at(i) == '>' && i + 1 < dados.size())
            ++i;
        else
            limpos += dados.at(i);
    }
    return limpos;
}

void acrescentaNumeros(const QByteArray &dados, QStringList &numeros)
{
    qsizetype inicio = -1;
    // Runs one step past the end so that a run touching it is closed too: in "CAIXA 0012", i = 10
    // closes the run begun at 6.
    for (qsizetype i = 0; i <= dados.size(); ++i) {
        const bool digito = i < dados.size() && dados.at(i) >= '0' && dados.at(i) <= '9';
        if (digito && inicio < 0)
            inicio = i;
        if (!digito && inicio >= 0) {
            const QString numero = QString::fromLatin1(dados.mid(inicio, i - inicio));
            if (!numeros.contains(numero))
                numeros << numero;
            inicio = -1;
        }
    }
}

bool leIsento(const QByteArray &dados)
{
    static const QRegularExpression isento(
        QStringLiteral("\\bISENTO\\b"), QRegularExpression::CaseInsensitiveOption);
    return isento.match(QString::fromLatin1(dados)).hasMatch();
}

// One format's text, between ^XA and ^XZ: its fields and its copies. False when it has no field.
bool leFormato(const QByteArray &formato, EtiquetaRecebida &etiqueta)
{
    bool temCampo = false;
    bool code128 = false;
    qsizetype i = formato.indexOf('^');
    while (i >= 0 && i + 2 < formato.size()) {
        const QByteArray comando = formato.mid(i + 1, 2).toUpper();
        qsizetype fim = formato.indexOf('^', i + 1);
        const QByteArray parametros = formato.mid(i + 3, fim < 0 ? -1 : fim - i - 3);
        if (comando == "FD" || comando == "FV") {
            temCampo = true;
            const QByteArray dados = dadosDoCampo(parametros, code128);
            acrescentaNumeros(dados, etiqueta.numeros);
            etiqueta.isento = etiqueta.isento || leIsento(dados);
        } else if (comando == "BC") {
            code128 = true;
        } else if (comando == "FS") {
            // The Code 128 mark lasts until the field separator, so a following text field keeps
            // its ">" characters.
            code128 = false;
        } else if (comando == "PQ") {
            // Only the first parameter counts: "2,0,1" gives 2. An empty or non-numeric one reads
            // as 0 and is raised to 1.
            const int copias = parametros.split(',').value(0).trimmed().toInt();
            etiqueta.copias = qMax(copias, 1);
        }
        i = fim;
    }
    return temCampo;
}

} // namespace

QList<EtiquetaRecebida> etiquetasRecebidas(const QByteArray &bytes, const QString &origem)
{
    QList<EtiquetaRecebida> etiquetas;
    // Upper-cased for the search only. Its length matches the original, so positions found here
    // cut the untouched bytes.
    const QByteArray texto = bytes.toUpper();
    qsizetype inicio = texto.indexOf("^XA");
    while (inicio >= 0) {
        const qsizetype fim = texto.indexOf("^XZ", inicio + 3);
        EtiquetaRecebida etiqueta;
        etiqueta.origem = QStringLiteral("%1, etiqueta %2").arg(origem).arg(etiquetas.size() + 1);
        if (leFormato(bytes.mid(inicio + 3, fim < 0 ? -1 : fim - inicio - 3), etiqueta))
            etiquetas << etiqueta;
        // A format without ^XZ is read to the end of the bytes, and nothing can follow it.
        if (fim < 0)
            break;
        inicio = texto.indexOf("^XA", fim + 3);
    }
    return etiquetas;
}
