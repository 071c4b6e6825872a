// Printing one layout for the current copy: the template layouts through their placeholders,
// the register layouts through one formatting statement and a print file (or a direct send
// when they carry Unicode fields). A label none of whose bytes left cancels its box; once any
// byte of the copy's labels has left, a failure leaves the box pending instead, since its label
// may come out.

#include "frame/Errors.h"
#include "frame/U_NIVOR.h"
#include "labels/ComposicaoLayout.h"
#include "labels/Cp1252.h"
#include "labels/EnviaPorta.h"
#include "labels/ErroTransporte.h"
#include "labels/NomeArquivoImpressao.h"
#include "labels/PastaImpressao.h"
#include "labels/SaidaImpressora.h"
#include "labels/SituacaoEntrega.h"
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
        falhaImpressao(QStringLiteral("03-") + mensagemSincronizada, mensagemSincronizada);
        throw FimDoJob {};
    }
    m_entrega.ultimaEtiqueta = secundario || std::trunc(etiqueta.idLayoutImpressaoSecundaria) < 1;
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
    const auto conta = qScopeGuard([&] { m_tempos.transporteUs += relogio.nsecsElapsed() / 1000; });
    EnviaTextoPorta(texto, etiqueta.portaImpressora);
    if (!texto.trimmed().isEmpty())
        m_entrega.saiuByte = true;
}

bool TGeraEtiquetaTesteira::enviaArquivo(const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    QString aviso;
    std::optional<ErroTransporte> falha;
    const bool falhou = EnviaArquivoPorta(
        arquivo, etiqueta.portaImpressora, [&](const QString &a) { aviso = a; }, &falha);
    m_tempos.transporteUs += relogio.nsecsElapsed() / 1000;
    if (!falhou) {
        m_entrega.saiuByte = true;
        return false;
    }
    if (falha) {
        falhaEnvio(*falha, aviso);
    } else {
        // The file could not be read: nothing was sent.
        if (!aviso.isEmpty())
            exibe(aviso, 20, true);
        falhaImpressao(kFalhaImpressao, QStringLiteral("Falha na impressão"));
    }
    return true;
}

bool TGeraEtiquetaTesteira::imprimeLayoutModelo(double idLayout, const QString &sql)
{
    try {
        const ValoresParametrosBanco banco
            = valoresParametrosBanco(m_sessao, etiqueta, TipoLayout::Modelo, ParametrosSQL(sql));
        const TParametrosEtiquetaList parametros = declaraParametrosModelo(sql, etiqueta, banco);
        const QStringList etiquetas
            = comporLayoutZPL(m_sessao, parametros, QString(), QString(), idLayout);
        if (etiquetas.isEmpty()) {
            // No row, no label: the box cannot keep a label it never had.
            QList<TParametrosEtiqueta> usados;
            for (const QString &nome : ParametrosSQL(sql))
                if (const TParametrosEtiqueta *p = parametros.GetParam(nome))
                    usados << *p;
            const QString mensagem = mensagemSemLinhas(idLayout, usados, m_sessao.formato);
            exibe(mensagem, 20, true);
            falhaImpressao(QStringLiteral("02-") + mensagem, mensagem);
            return false;
        }
        const bool ultimoLayout = m_entrega.ultimaEtiqueta;
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            m_entrega.ultimaEtiqueta = ultimoLayout && i == etiquetas.size() - 1;
            enviaTexto(etiquetas.at(i));
            m_sessao.registraUsoLayout(idLayout);
        }
        return true;
    } catch (const ErroTransporte &erro) {
        falhaEnvio(erro, erro.message());
    } catch (const ModuleError &erro) {
        exibe(erro.message(), 20, true);
        falhaImpressao(QStringLiteral("03-") + erro.message(), erro.message());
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
            falhaImpressao(
                QStringLiteral("02-") + composto.mensagemSemLinhas, composto.mensagemSemLinhas);
            exibe(composto.mensagemSemLinhas, 20, true);
        } else if (Impressaodll) {
            try {
                enviaTexto(composto.textoDireto);
                resultado = true;
            } catch (const ErroTransporte &erro) {
                falhaEnvio(erro, erro.message());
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
        falhaImpressao(QStringLiteral("03-") + mensagem, erro.message());
    }
    if (cabecalho.id != 0)
        m_sessao.registraUsoLayout(cabecalho.id);
    if (!Impressaodll && !falhaComposicao) {
        resultado = !enviaArquivo(arquivo);
    }
    Impressaodll = false;
    return resultado;
}

bool TGeraEtiquetaTesteira::impressoraPronta()
{
    if (m_impressoraVerificada)
        return true;
    try {
        verificaImpressora(etiqueta.portaImpressora);
        m_impressoraVerificada = true;
        return true;
    } catch (const ErroTransporte &erro) {
        if (erro.falhaImpressora().isEmpty()) {
            exibe(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !")
                      .arg(etiqueta.portaImpressora),
                20, true);
            CancelaLoteEntrada(kFalhaImpressao);
            return false;
        }
        // The printer is there but cannot print: the box waits for it rather than going.
        QString mensagem = QStringLiteral("A impressora da porta %1 não pode imprimir: %2!")
                               .arg(etiqueta.portaImpressora, erro.falhaImpressora());
        if (registrouCaixa())
            mensagem += QStringLiteral("\rA etiqueta da caixa %1 não foi enviada: a caixa fica "
                                       "pendente nesta estação até ser reimpressa ou cancelada.")
                            .arg(etiqueta.numeroCaixa);
        exibe(mensagem, 20, true);
        deixaPendente(situacaoEntrega(
            Entrega::NaoEnviada, QStringLiteral("impressora ") + erro.falhaImpressora()));
        // The copies still to come would only add boxes waiting for the same printer.
        m_parar.store(true);
        return false;
    }
}

void TGeraEtiquetaTesteira::falhaImpressao(
    const QString &motivo, const QString &detalhe, Entrega entrega)
{
    if (!m_entrega.saiuByte)
        CancelaLoteEntrada(motivo);
    else
        deixaPendente(situacaoEntrega(entrega, detalhe));
}

void TGeraEtiquetaTesteira::falhaEnvio(const ErroTransporte &erro, const QString &aviso)
{
    m_entrega.saiuByte = m_entrega.saiuByte || erro.saiuAlgumByte();
    // A label whose answer is still awaited was sent whole: the answer may yet confirm it.
    const bool semResposta = erro.confirmacaoTardia() != nullptr;
    if (semResposta && m_entrega.ultimaEtiqueta)
        m_entrega.tardia = erro.confirmacaoTardia();
    QString mensagem = aviso;
    if (semResposta)
        mensagem = QStringLiteral("A impressora da porta %1 não confirmou o recebimento da "
                                  "etiqueta!")
                       .arg(etiqueta.portaImpressora);
    else if (!erro.falhaImpressora().isEmpty())
        mensagem = QStringLiteral("A impressora da porta %1 informou falha: %2!")
                       .arg(etiqueta.portaImpressora, erro.falhaImpressora());
    if (m_entrega.saiuByte && registrouCaixa())
        mensagem += QStringLiteral("\rA caixa %1 fica pendente nesta estação: confira se a "
                                   "etiqueta saiu antes de reimprimi-la ou cancelá-la.")
                        .arg(etiqueta.numeroCaixa);
    exibe(mensagem, 20, true);
    if (semResposta)
        falhaImpressao(kFalhaImpressao,
            QStringLiteral("a impressora não respondeu em %1 ms").arg(tempoLimiteImpressoraMs()),
            Entrega::NaoConfirmada);
    else if (!erro.falhaImpressora().isEmpty())
        falhaImpressao(kFalhaImpressao, erro.falhaImpressora(), Entrega::FalhaInformada);
    else
        falhaImpressao(kFalhaImpressao, erro.message(),
            erro.saiuAlgumByte() ? Entrega::NaoConfirmada : Entrega::EmParte);
}
