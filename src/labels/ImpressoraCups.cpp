/*
 * Sends raw documents to CUPS and remembers which destination is current. EnviaSpoolRaw picks a
 * destination by a word in its name, makes it current and passes the text to enviaCupsRaw, which
 * creates the job, writes its one document and closes it. The current name is shared by the whole
 * process under a mutex, and is looked up from the CUPS default when none has been set.
 */
#include "labels/ImpressoraCups.h"

#include "labels/ErroTransporte.h"

#include <QMutex>

#include <cups/cups.h>

namespace {

// Guards the two variables below. While g_definida is false, g_atual is empty.
QMutex g_mutex;
bool g_definida = false;
QString g_atual;

QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

QStringList destinosCups()
{
    cups_dest_t *dests = nullptr;
    const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList nomes;
    for (int i = 0; i < quantos; ++i) {
        // An instance is a saved set of options for the same printer, so skipping it lists each
        // printer by its plain name.
        if (!dests[i].instance)
            nomes << QString::fromUtf8(dests[i].name);
    }
    cupsFreeDests(quantos, dests);
    return nomes;
}

QString impressoraAtual()
{
    QMutexLocker lock(&g_mutex);
    if (!g_definida) {
        cups_dest_t *dests = nullptr;
        const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        // Null names ask for the default destination. Without one the name stays empty and
        // g_definida false, so the next call asks CUPS again.
        if (cups_dest_t *padrao = cupsGetDest(nullptr, nullptr, quantos, dests))
            g_atual = QString::fromUtf8(padrao->name);
        cupsFreeDests(quantos, dests);
        g_definida = !g_atual.isEmpty();
    }
    return g_atual;
}

void defineImpressoraAtual(const QString &nome)
{
    QMutexLocker lock(&g_mutex);
    g_atual = nome;
    // An empty name drops the choice: the next impressoraAtual looks up the default again.
    g_definida = !nome.isEmpty();
}

void enviaCupsRaw(const QString &destino, const QByteArray &dados)
{
    if (destino.isEmpty())
        throw ErroTransporte(
            ErroTransporte::Abertura, QStringLiteral("Nenhuma impressora instalada."));
    const QByteArray nome = destino.toUtf8();
    const char *documento = "Spooler Document Name";
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), documento, 0, nullptr);
    if (job == 0)
        throw ErroTransporte(ErroTransporte::Abertura, ultimoErroCups());
    // The raw format has the bytes passed on unfiltered, and the final 1 marks this as the job's
    // last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, documento, CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // Copied before the cancel, whose own request would replace CUPS's last error.
        const QString erro = ultimoErroCups();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        throw ErroTransporte(ErroTransporte::Abertura, erro);
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size()))
        != HTTP_STATUS_CONTINUE) {
        const QString erro = ultimoErroCups();
        // The open document request is ended before the cancel goes out on the same connection.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        // The spooler sends a job to its printer only once its document is whole, so the part
        // written before this cancelled job never reaches paper: no byte counts as out.
        throw ErroTransporte(ErroTransporte::Envio, erro);
    }
    // The whole document is with the spooler, which may print it whatever its last answer.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw ErroTransporte(ErroTransporte::Fechamento, ultimoErroCups(), true);
}

void EnviaSpoolRaw(const QString &palavra, const QString &texto)
{
    const QString procurada = palavra.toUpper();
    for (const QString &nome : destinosCups()) {
        // The first match wins, and an empty word matches whichever destination comes first.
        if (nome.toUpper().contains(procurada)) {
            defineImpressoraAtual(nome);
            break;
        }
    }
    enviaCupsRaw(impressoraAtual(), texto.toUtf8());
}
