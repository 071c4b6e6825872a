#include "labels/StatusImpressora.h"

#include "frame/Errors.h"

#include <QList>
#include <QStringList>

namespace {

const char kStx = '\x02';
const char kEtx = '\x03';
// Fields of each line: 12, 11 and 2 comma-separated numbers.
const int kCampos[] = { 12, 11, 2 };
// The longest line a printer sends is well under this; a longer run without ETX is not a
// status answer, however long one waits for the rest.
const qsizetype kLinhaMaxima = 80;

[[noreturn]] void invalida(const char *porque)
{
    throw ModuleError(QStringLiteral("A resposta da impressora não é um status (%1).")
                          .arg(QLatin1String(porque)));
}

// The numbers of one line, checked for their count and digits.
QList<qint64> campos(const QByteArray &linha, int esperados)
{
    const QList<QByteArray> partes = linha.split(',');
    if (partes.size() != esperados)
        invalida("número de campos");
    QList<qint64> numeros;
    for (const QByteArray &parte : partes) {
        bool ok = !parte.isEmpty();
        for (const char c : parte)
            ok = ok && c >= '0' && c <= '9';
        if (!ok)
            invalida("campo não numérico");
        numeros << parte.toLongLong();
    }
    return numeros;
}

} // namespace

QString StatusImpressora::falha() const
{
    QStringList falhas;
    if (semPapel)
        falhas << QStringLiteral("sem papel");
    if (pausada)
        falhas << QStringLiteral("em pausa");
    if (cabecaAberta)
        falhas << QStringLiteral("com a cabeça aberta");
    if (semRibbon)
        falhas << QStringLiteral("sem ribbon");
    if (bufferCheio)
        falhas << QStringLiteral("com o buffer de recepção cheio");
    return falhas.join(QStringLiteral(", "));
}

std::optional<StatusImpressora> leStatusImpressora(const QByteArray &resposta)
{
    QList<QList<qint64>> linhas;
    qsizetype pos = 0;
    while (linhas.size() < 3) {
        // Line ends (CR LF) between the frames are the only thing a frame may follow.
        while (pos < resposta.size() && (resposta[pos] == '\r' || resposta[pos] == '\n'))
            ++pos;
        if (pos == resposta.size())
            return std::nullopt;
        if (resposta[pos] != kStx)
            invalida("início de linha");
        const qsizetype fim = resposta.indexOf(kEtx, pos + 1);
        const QByteArray linha
            = resposta.mid(pos + 1, fim < 0 ? resposta.size() - pos - 1 : fim - pos - 1);
        if (linha.contains(kStx) || linha.size() > kLinhaMaxima)
            invalida("linha sem fim");
        if (fim < 0)
            return std::nullopt;
        linhas << campos(linha, kCampos[linhas.size()]);
        pos = fim + 1;
    }
    const QList<qint64> &l1 = linhas[0];
    const QList<qint64> &l2 = linhas[1];
    StatusImpressora s;
    s.semPapel = l1[1] != 0;
    s.pausada = l1[2] != 0;
    s.formatosNoBuffer = int(l1[4]);
    s.bufferCheio = l1[5] != 0;
    s.formatoParcial = l1[7] != 0;
    s.cabecaAberta = l2[2] != 0;
    s.semRibbon = l2[3] != 0;
    s.etiquetasRestantes = int(l2[8]);
    return s;
}
