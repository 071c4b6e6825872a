// Printing one layout for the current copy: the template layouts through their placeholders,
// the register layouts through one formatting statement and a print file (or a direct send
// when they carry Unicode fields). A label that does not reach the printer cancels its box.

#include "frame/Errors.h"
#include "frame/U_NIVOR.h"
#include "labels/ComposicaoLayout.h"
#include "labels/Cp1252.h"
#include "labels/EnviaPorta.h"
#include "labels/ErroTransporte.h"
#include "labels/NomeArquivoImpressao.h"
#include "labels/PastaImpressao.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>

namespace {

const QString kFalhaImpressao = QStringLiteral("04-Falha na impressão");
// What the operator read when a layout step was abandoned after its own message.
const QString kOperacaoAbortada = QStringLiteral("Operation aborted");

} // namespace

bool TGeraEtiquetaTesteira::ImprimeLayout(bool secundario)
{
    double idLayout = etiqueta.idLayoutImpressao;
    if (secundario) {
        if (std::trunc(etiqueta.idLayoutImpressaoSecundaria) < 1) {
            etiquetaImpressa = true;
            return true;
        }
        idLayout = etiqueta.idLayoutImpressaoSecundaria;
    }
    const std::optional<CabecalhoLayout> cabecalho = leCabecalhoLayout(m_sessao, idLayout);
    if (!cabecalho) {
        exibe(QStringLiteral("Verifique a existência do Layout Informado(%1)!")
                  .arg(textoId(idLayout)),
            20, true);
        // The box would stay without its label: it goes, with the reason, and the job ends.
        CancelaLoteEntrada(QStringLiteral("03-") + mensagemSincronizada);
        throw FimDoJob {};
    }
    const bool resultado = cabecalho->novoLayout == 1
        ? imprimeLayoutModelo(idLayout, cabecalho->sql)
        : imprimeLayoutRegistro(*cabecalho);
    etiquetaImpressa = resultado;
    return resultado;
}

void TGeraEtiquetaTesteira::enviaTexto(const QString &texto)
{
    QElapsedTimer relogio;
    relogio.start();
    try {
        EnviaTextoPorta(texto, etiqueta.portaImpressora);
    } catch (...) {
        m_tempos.transporteUs += relogio.nsecsElapsed() / 1000;
        throw;
    }
    m_tempos.transporteUs += relogio.nsecsElapsed() / 1000;
}

bool TGeraEtiquetaTesteira::enviaArquivo(const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    const bool falhou = EnviaArquivoPorta(arquivo, etiqueta.portaImpressora,
        [this](const QString &aviso) { exibe(aviso, 20, true); });
    m_tempos.transporteUs += relogio.nsecsElapsed() / 1000;
    return falhou;
}

bool TGeraEtiquetaTesteira::imprimeLayoutModelo(double idLayout, const QString &sql)
{
    try {
        const ValoresParametrosBanco banco
            = valoresParametrosBanco(m_sessao, etiqueta, TipoLayout::Modelo, ParametrosSQL(sql));
        const TParametrosEtiquetaList parametros = declaraParametrosModelo(sql, etiqueta, banco);
        const QStringList etiquetas
            = comporLayoutZPL(m_sessao, parametros, QString(), QString(), idLayout);
        for (const QString &texto : etiquetas) {
            enviaTexto(texto);
            m_sessao.registraUsoLayout(idLayout);
        }
        return true;
    } catch (const ErroTransporte &erro) {
        exibe(erro.message(), 20, true);
        CancelaLoteEntrada(kFalhaImpressao);
    } catch (const ModuleError &erro) {
        exibe(erro.message(), 20, true);
        CancelaLoteEntrada(QStringLiteral("03-") + erro.message());
    }
    return false;
}

bool TGeraEtiquetaTesteira::imprimeLayoutRegistro(const CabecalhoLayout &cabecalho)
{
    QString arquivo;
    bool arquivoIniciado = false;
    bool falhaComposicao = false;
    bool resultado = false;
    // However the step ends (a cancellation that fails included), the print file goes.
    const auto removeArquivo = qScopeGuard([&] {
        if (arquivoIniciado)
            QFile::remove(arquivo);
    });
    try {
        const QString pasta = pastaPrivadaImpressao(PastaTemporaria());
        // A name is taken by anything there, a link to nowhere included.
        const auto ocupado = [](const QString &nome) {
            const QFileInfo info(nome);
            return info.exists() || info.isSymLink();
        };
        arquivo = escolheArquivoImpressao(
            pasta, etiqueta.numeroCaixa, ocupado, [] { return QDateTime::currentDateTime(); });
        if (arquivo.isEmpty()) {
            exibe(QStringLiteral("Não há nome livre para o arquivo de impressão da caixa %1!")
                      .arg(etiqueta.numeroCaixa),
                20, true);
            throw ModuleError(kOperacaoAbortada);
        }
        if (cabecalho.ativo == 0) {
            exibe(mensagemLayoutInativo(cabecalho.id), 20, true);
            throw ModuleError(kOperacaoAbortada);
        }
        const LayoutRegistroComposto composto = comporLayoutRegistro(m_sessao, cabecalho, etiqueta);
        Impressaodll = composto.unicode;
        if (composto.semLinhas) {
            CancelaLoteEntrada(QStringLiteral("02-") + composto.mensagemSemLinhas);
            exibe(composto.mensagemSemLinhas, 20, true);
        } else if (Impressaodll) {
            try {
                enviaTexto(composto.textoDireto);
                resultado = true;
            } catch (const ErroTransporte &erro) {
                exibe(erro.message(), 20, true);
                // A registered box without its label is cancelled like any failed print.
                CancelaLoteEntrada(kFalhaImpressao);
            }
        } else {
            QFile file(arquivo);
            const QByteArray bytes = arquivoCp1252(composto.linhas);
            // Created new, never through what is already there; only a file of ours is ever
            // removed.
            const bool criado = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            arquivoIniciado = criado;
            if (!criado || file.write(bytes) != bytes.size() || !file.flush())
                throw ModuleError(
                    QStringLiteral("Problemas ao gravar o arquivo de impressão \"%1\"!")
                        .arg(arquivo));
        }
    } catch (const ModuleError &erro) {
        falhaComposicao = true;
        const QString mensagem
            = QStringLiteral(
                "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r%1 - %2!\r\r%3")
                  .arg(textoId(cabecalho.id), cabecalho.descricao, erro.message());
        exibe(mensagem, 9, true);
        CancelaLoteEntrada(QStringLiteral("03-") + mensagem);
    }
    if (cabecalho.id != 0)
        m_sessao.registraUsoLayout(cabecalho.id);
    if (!Impressaodll && !falhaComposicao) {
        const bool falhou = enviaArquivo(arquivo);
        resultado = !falhou;
        if (falhou)
            CancelaLoteEntrada(kFalhaImpressao);
    }
    Impressaodll = false;
    return resultado;
}
