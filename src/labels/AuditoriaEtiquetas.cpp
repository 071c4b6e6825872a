/*
 * Collects what the audit compares and leaves the judging to falhasEtiquetas. The labels are read
 * first, because the numbers found on them are the input of the three queries that follow. Boxes,
 * cancelled boxes and pallets are then added to the same DadosConferencia, which is judged once it
 * is complete.
 */
#include "labels/AuditoriaEtiquetas.h"

#include "frame/Errors.h"
#include "labels/ConfereEtiquetas.h"
#include "labels/ConsultasAuditoria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace {

QList<EtiquetaRecebida> leArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ModuleError(
            QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    return etiquetasRecebidas(arquivo.readAll(), QFileInfo(caminho).fileName());
}

QList<EtiquetaRecebida> leFontes(const FontesAuditoria &fontes)
{
    QList<EtiquetaRecebida> etiquetas;
    for (const QString &pasta : fontes.pastasImpressora) {
        const QDir dir(pasta);
        // A missing folder stops the audit, whereas a missing port file further down is skipped.
        if (!dir.exists())
            throw ModuleError(QStringLiteral("A pasta %1 não existe.").arg(pasta));
        const QFileInfoList jobs
            = dir.entryInfoList({ QStringLiteral("job-*.zpl") }, QDir::Files, QDir::Name);
        for (const QFileInfo &job : jobs) {
            // A job written at exactly the starting moment is included. The file's modification
            // time decides, not the number in its name.
            if (job.lastModified() >= fontes.desde)
                etiquetas += leArquivo(job.filePath());
        }
    }
    for (const QString &arquivo : fontes.arquivosPorta) {
        if (QFileInfo::exists(arquivo))
            etiquetas += leArquivo(arquivo);
    }
    return etiquetas;
}

} // namespace

QStringList auditaEtiquetas(const QSqlDatabase &db, const FontesAuditoria &fontes)
{
    DadosConferencia dados;
    dados.etiquetas = leFontes(fontes);
    QStringList numeros;
    QStringList semZeros;
    // Each number is kept in two forms: as read for the two box queries, and passed through
    // semZerosAEsquerda for the pallet query.
    for (const EtiquetaRecebida &etiqueta : std::as_const(dados.etiquetas)) {
        for (const QString &numero : etiqueta.numeros) {
            numeros << numero;
            semZeros << semZerosAEsquerda(numero);
        }
    }
    // Repeats are removed from the query input alone; dados.etiquetas still holds each label, so a
    // number printed twice can still be seen twice.
    numeros.removeDuplicates();
    semZeros.removeDuplicates();

    // Converted to UTC, the text ends in "Z" and names the same moment whatever the time zone of
    // this machine.
    const QString desde = fontes.desde.toUTC().toString(Qt::ISODateWithMs);
    QSqlQuery caixas = consultaCaixasAuditadas(db, desde, fontes.terminal, numeros);
    while (caixas.next()) {
        CaixaConferida caixa;
        caixa.numero = caixas.value(QStringLiteral("numero_caixa")).toString();
        caixa.noPeriodo = caixas.value(QStringLiteral("no_periodo")).toBool();
        caixa.etiquetada = caixas.value(QStringLiteral("etiquetada")).toBool();
        caixa.doTerminal = caixas.value(QStringLiteral("do_terminal")).toBool();
        caixa.pendente = caixas.value(QStringLiteral("pendente")).toBool();
        caixa.segundasVias = caixas.value(QStringLiteral("segundas_vias")).toInt();
        caixa.layouts = caixas.value(QStringLiteral("layouts")).toInt();
        dados.caixas.append(caixa);
    }
    QSqlQuery canceladas = consultaCaixasCanceladas(db, numeros);
    while (canceladas.next())
        dados.canceladas.insert(canceladas.value(0).toString(), canceladas.value(1).toString());
    QSqlQuery pallets = consultaPalletsNumerados(db, semZeros);
    while (pallets.next())
        dados.pallets.insert(pallets.value(0).toString());
    return falhasEtiquetas(dados);
}
