/*
 * Matches received labels against registered boxes in two passes and returns the faults as text.
 * The first pass walks the labels, adds their copies to each registered box they name, and reports
 * a label that names none unless it belongs to a pallet. The second walks the boxes and compares
 * those counts with the copies expected. Nothing is read beyond DadosConferencia, so the result is
 * only as complete as the lists the caller filled.
 */
#include "labels/ConfereEtiquetas.h"

#include <QMap>

QString semZerosAEsquerda(const QString &numero)
{
    // The last character is kept even when it is a zero: "0012" gives "12", "000" gives "0", and
    // an empty text stays empty.
    qsizetype i = 0;
    while (i + 1 < numero.size() && numero.at(i) == u'0')
        ++i;
    return numero.mid(i);
}

namespace {

bool ePallet(const EtiquetaRecebida &etiqueta, const QSet<QString> &pallets)
{
    if (etiqueta.isento)
        return true;
    for (const QString &numero : etiqueta.numeros) {
        if (pallets.contains(semZerosAEsquerda(numero)))
            return true;
    }
    return false;
}

// The fault of a label that names no registered box, or none.
QString falhaSemCaixa(const EtiquetaRecebida &etiqueta, const DadosConferencia &dados)
{
    // Cancelled boxes are looked for first, across all the numbers, so an exempt or pallet label
    // that also names one is still reported.
    for (const QString &numero : etiqueta.numeros) {
        const auto cancelada = dados.canceladas.constFind(numero);
        if (cancelada != dados.canceladas.cend())
            return QStringLiteral("%1: etiqueta da caixa %2, que foi cancelada (%3).")
                .arg(etiqueta.origem, numero, cancelada.value());
    }
    if (ePallet(etiqueta, dados.pallets))
        return {};
    return QStringLiteral("%1: etiqueta sem caixa registrada (números: %2).")
        .arg(etiqueta.origem,
            etiqueta.numeros.isEmpty() ? QStringLiteral("nenhum")
                                       : etiqueta.numeros.join(QStringLiteral(", ")));
}

} // namespace

QStringList falhasEtiquetas(const DadosConferencia &dados)
{
    // The map orders the box faults by number, and a repeated number keeps its last entry. The
    // pointers refer into dados.caixas, which must not change meanwhile.
    QMap<QString, const CaixaConferida *> caixas;
    for (const CaixaConferida &caixa : dados.caixas) {
        if (caixa.numero.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) != 0)
            caixas.insert(caixa.numero, &caixa);
    }

    QStringList falhas;
    QHash<QString, int> impressas;
    for (const EtiquetaRecebida &etiqueta : dados.etiquetas) {
        bool nomeiaCaixa = false;
        for (const QString &numero : etiqueta.numeros) {
            if (caixas.contains(numero)) {
                impressas[numero] += etiqueta.copias;
                nomeiaCaixa = true;
            }
        }
        const QString falha = nomeiaCaixa ? QString() : falhaSemCaixa(etiqueta, dados);
        if (!falha.isEmpty())
            falhas << falha;
    }

    for (const CaixaConferida *caixa : caixas) {
        // Boxes of other terminals had to be in the map so that their labels found a match, but
        // they are not judged themselves.
        if (!caixa->doTerminal)
            continue;
        const int vezes = impressas.value(caixa->numero);
        const bool impressaNoPeriodo = caixa->noPeriodo && caixa->etiquetada;
        // A labelled box of the period with one second copy and two layouts may have (1 + 1) * 2 =
        // 4 labels; a fifth is a fault. An older box without copies may have none.
        const int copias = ((impressaNoPeriodo ? 1 : 0) + caixa->segundasVias) * caixa->layouts;
        if (impressaNoPeriodo && vezes == 0 && !caixa->pendente)
            falhas << QStringLiteral("Caixa %1: registrada sem etiqueta recebida e sem pendência.")
                          .arg(caixa->numero);
        if (vezes > copias)
            falhas << QStringLiteral("Caixa %1: %2 etiquetas recebidas para %3 via(s) "
                                     "registrada(s) (2ª via ou reimpressão).")
                          .arg(caixa->numero)
                          .arg(vezes)
                          .arg(copias);
    }
    return falhas;
}
