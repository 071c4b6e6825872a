// The box record of a copy and its companions: the record itself, the internal labels read
// into it, the automatic-production log, the slaughter-lot shares, the shelf position, the
// second-copy marks, and the cancellation that removes the box again when a later step fails.

#include "frame/Database.h"
#include "frame/Errors.h"
#include "frame/PgHandle.h"
#include "labels/EtiquetaFeedback.h"
#include "labels/EtiquetasPendentes.h"
#include "labels/NumeroCaixa.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcPendente, "nivor.labels.pending")

// Values as the plant's server stores them: an empty text is no value, and a record field
// holding 0 where the column means "none" is no value either.
QVariant texto(const QString &valor)
{
    return valor.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(valor);
}

QVariant numero(const QVariant &valor)
{
    if (valor.isNull()
        || (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty()))
        return QVariant(QMetaType::fromType<double>());
    bool ok = false;
    const double n = valor.toDouble(&ok);
    if (!ok)
        throw ModuleError(QStringLiteral("Valor numérico inválido: \"%1\".").arg(valor.toString()));
    return n;
}

QVariant numeroOuNulo(double valor)
{
    return valor == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(valor);
}

QVariant numeroNaoZero(const QVariant &valor)
{
    const QVariant n = numero(valor);
    return !n.isNull() && n.toDouble() == 0 ? QVariant(QMetaType::fromType<double>()) : n;
}

// Dates travel as ISO text and are read as the server's local timestamps, whatever the
// connection's time zone.
QVariant data(const QVariant &valor)
{
    if (valor.isNull())
        return QVariant(QMetaType::fromType<QString>());
    const QDateTime dt
        = valor.typeId() == QMetaType::QDate ? valor.toDate().startOfDay() : valor.toDateTime();
    return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                        : QVariant(QMetaType::fromType<QString>());
}

// The box and its pending-label mark in one statement, so they are committed together: a job
// that dies after it leaves the box listed as pending at its station, never silently unlabelled.
// The record's id is drawn in the same round trip.
const char kGravaLoteEntrada[] = R"(
WITH caixa AS (
INSERT INTO NIVOR_PCP.LOTE_ENTRADA
       (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,
        especie_movimento, id_parametro_lote, data_validade, quantidade, tipo_embalagem,
        tara_total, reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa,
        id_tabela_pcp, id_idioma, id_item_tabela_pcp, data_impressa, data_abate,
        id_lote_anterior, data_congelamento, sexo, codigo_sif, id_local_producao,
        id_linha_producao, id_ordem_venda, id_pallet, nome_terminal, peso_padrao_real,
        ID_PROCESSO, AGRUPARPROCESSO, UTILIZA_PROCESSO_PRODUCAO, QTDE_VARA,
        ID_RECIPIENTE_INDUSTRIAL, TARA_TOTAL_VARA, PESO_RECIPIENTE, ID_RECEPCAO_ORIGEM,
        ID_RASTREIO_ORIGEM)
VALUES (nextval('NIVOR_PCP.SQ_LOTE_ENTRADA'), :numero_caixa, date_trunc('day', CAST(:data_producao AS timestamp)),
        :sequencial_produto, :peso, :tipo_movimento, :especie_movimento, :id_parametro_lote,
        date_trunc('day', CAST(:data_validade AS timestamp)), :quantidade,
        CAST(:tipo_embalagem AS numeric), :tara_total, :reimpressao, :producao,
        :reprocessamento, :tara_embalagem, :tara_caixa, :id_tabela_pcp, :id_idioma,
        :id_item_tabela_pcp, date_trunc('day', CAST(:data_impressa AS timestamp)),
        CAST(:data_abate AS timestamp), :id_lote_anterior,
        CAST(:data_congelamento AS timestamp), :sexo, :codigo_sif, :id_local_producao,
        :id_linha_producao, :id_ordem_venda, :id_pallet, :nome_terminal, :peso_padrao_real,
        :id_processo, CAST(:agruparprocesso AS numeric), :utiliza_processo_producao,
        :qtde_vara, :id_recipiente_industrial, :tara_total_vara, :peso_recipiente,
        :id_recepcao_origem, :id_rastreio_origem)
RETURNING id_lote_entrada)
SELECT nivor_pcp.etiqueta_pendente_marca(id_lote_entrada) FROM caixa)";

const char kLimpaPalletPendente[] = R"(
UPDATE nivor_pcp.pallet SET etiqueta_pendente_terminal = NULL
 WHERE id_pallet = CAST(:id_pallet AS numeric) AND etiqueta_pendente_terminal IS NOT NULL)";

// Only a free label is taken: one another box took a moment before is refused.
const char kLigaEtiquetaInterna[] = R"(
UPDATE NIVOR_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = :id_lote_entrada
 WHERE ID_ETIQUETA_INTERNA = :ID_ETIQUETA_INTERNA AND ID_LOTE_ENTRADA IS NULL)";

// The pre-label kept for this box until the transaction ends; refused when a box was made
// from it already.
const char kReservaPreEtiqueta[] = R"(
SELECT nivor_pcp.pkg_pre_etiqueta_reserva(CAST(:id_pre_etiqueta AS numeric)))";

const char kProximaProducaoAutomatica[] = R"(
select nextval('nivor_pcp.sq_producao_automatica') id_producao_automatica from dual)";

const char kGravaProducaoAutomatica[] = R"(
INSERT INTO NIVOR_PCP.PRODUCAO_AUTOMATICA
       (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada,
        data_producao, data_criacao, usuario_criacao, string_plc, mensagem_erro, id_tabela_pcp,
        origem_automatica)
VALUES (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, :id_lote_entrada,
        CAST(:data_producao AS timestamp), localtimestamp(0), user, :string_plc, :mensagem_erro,
        :id_tabela_pcp, 0))";

const char kSomaLoteAbate[] = R"(
SELECT nivor_pcp.pkg_lote_entrada_soma_lote_abate(:id_lote_entrada, :id_lote_abate,
                                                  :quantidade_peca))";

const char kEnderecaPrateleira[] = R"(
SELECT nivor_pcp.pkg_prateleira_endereca_caixa(:tipo_prateleira, :sequencial_produto,
                                               :numero_caixa))";

// The mark and the copy's row in one step under the box's lock; a copy with a reason (a second
// copy, not a reprint of the last label or of a pending one) is held to the company's limit
// there, and every copy but a pending label's to the release the station's authorising user
// gave.
const char kRegistraSegundaVia[] = R"(
SELECT nivor_pcp.pkg_segunda_via_registra(CAST(:id_lote_entrada AS numeric),
                                          CAST(:id_motivo_segunda_via AS numeric),
                                          CAST(:estacao AS text)))";

// The mark of this job's own copy undone; the copy's row stays.
const char kDesmarcaSegundaVia[] = R"(
SELECT nivor_pcp.pkg_segunda_via_desfaz(CAST(:id_lote_entrada AS numeric)))";

} // namespace

bool TGeraEtiquetaTesteira::GravaLoteEntrada()
{
    if (!validouEtq)
        return true;
    const TEtiqueta &e = etiqueta;
    try {
        QSqlQuery &gravado = m_sessao.run(QString::fromUtf8(kGravaLoteEntrada),
            { // An empty number is no number: the record refuses it.
                { QStringLiteral("numero_caixa"), texto(e.numeroCaixa) },
                { QStringLiteral("data_producao"), data(e.dataProducao) },
                { QStringLiteral("sequencial_produto"), e.sequencialProduto },
                { QStringLiteral("peso"), e.pesoLiquido },
                { QStringLiteral("tipo_movimento"), e.tipoMovimento },
                { QStringLiteral("especie_movimento"), texto(e.especieMovimento) },
                { QStringLiteral("id_parametro_lote"), e.idParametroLote },
                { QStringLiteral("data_validade"), data(e.dataValidade) },
                { QStringLiteral("quantidade"), e.qtdPC },
                { QStringLiteral("tipo_embalagem"), numero(e.tipoEmbalagem) },
                { QStringLiteral("tara_total"), e.tara },
                { QStringLiteral("reimpressao"), e.reimpressao },
                { QStringLiteral("producao"), e.producao },
                { QStringLiteral("reprocessamento"), e.reprocessamento },
                { QStringLiteral("tara_embalagem"), e.taraEmbalagem },
                { QStringLiteral("tara_caixa"), e.taraCaixa },
                { QStringLiteral("id_tabela_pcp"), numero(e.idTabelaPcp) },
                { QStringLiteral("id_idioma"), numero(e.idIdioma) },
                { QStringLiteral("id_item_tabela_pcp"), numero(e.idItemTabelaPcp) },
                { QStringLiteral("data_impressa"), data(e.dataImpressa) },
                { QStringLiteral("data_abate"), data(e.dataAbate) },
                { QStringLiteral("id_lote_anterior"), numero(e.idLoteAnteriorRep) },
                { QStringLiteral("data_congelamento"), data(e.dataCongelamento) },
                { QStringLiteral("sexo"), e.sexo.isNull() ? texto({}) : texto(e.sexo.toString()) },
                { QStringLiteral("codigo_sif"), texto(e.codigoSif) },
                { QStringLiteral("id_local_producao"), numero(e.idLocalProducao) },
                { QStringLiteral("id_linha_producao"), e.idLinhaProducao },
                { QStringLiteral("id_ordem_venda"), numero(e.idOrdemVenda) },
                { QStringLiteral("id_pallet"), numero(e.idPallet) },
                { QStringLiteral("nome_terminal"), texto(e.nomeTerminal) },
                { QStringLiteral("peso_padrao_real"), numeroOuNulo(e.pesoPadraoReal) },
                { QStringLiteral("id_processo"), numeroOuNulo(e.idProcesso) },
                { QStringLiteral("agruparprocesso"), texto(e.agruparProcesso) },
                { QStringLiteral("utiliza_processo_producao"), e.utilizaProcessoProducao ? 1 : 0 },
                { QStringLiteral("qtde_vara"), e.qtdeVara },
                { QStringLiteral("id_recipiente_industrial"),
                    numeroOuNulo(e.idRecipienteIndustrial) },
                { QStringLiteral("tara_total_vara"), e.taraTotalVara },
                { QStringLiteral("peso_recipiente"), e.pesoRecipiente },
                { QStringLiteral("id_recepcao_origem"), numeroNaoZero(e.idRecepcaoOrigem) },
                { QStringLiteral("id_rastreio_origem"), numeroNaoZero(e.idRastreioOrigem) } });
        if (!gravado.next())
            throw ModuleError(QStringLiteral("A caixa não foi registrada."));
        const double id = gravado.value(0).toDouble();
        etiqueta.idLoteEntradaGerado = id;

        // The box's follow-ups stand or fall together: no internal label keeps a link to a
        // box that is then removed. The internal labels and the pre-label are one box's: the
        // first copy of a job takes them, later copies are boxes of their own.
        if (!e.Q_EtiquetaInterna.isEmpty() || e.geraProducaoAutomatica) {
            m_sessao.emTransacao([&] {
                for (const double interna : e.Q_EtiquetaInterna) {
                    if (m_sessao
                            .run(QString::fromUtf8(kLigaEtiquetaInterna),
                                { { QStringLiteral("id_lote_entrada"), id },
                                    { QStringLiteral("ID_ETIQUETA_INTERNA"), interna } })
                            .numRowsAffected()
                        != 1)
                        throw ModuleError(QStringLiteral(
                            "Etiqueta interna já foi lida na montagem de outra caixa!"));
                }
                if (e.geraProducaoAutomatica) {
                    if (e.PreEtiquetaID > 0)
                        m_sessao.run(QString::fromUtf8(kReservaPreEtiqueta),
                            { { QStringLiteral("id_pre_etiqueta"), e.PreEtiquetaID } });
                    const double idAutomatica
                        = m_sessao.scalar(QString::fromUtf8(kProximaProducaoAutomatica)).toDouble();
                    m_sessao.run(QString::fromUtf8(kGravaProducaoAutomatica),
                        { { QStringLiteral("id_producao_automatica"), idAutomatica },
                            { QStringLiteral("id_linha_producao"), e.idLinhaProducao },
                            { QStringLiteral("id_pre_etiqueta"), e.PreEtiquetaID },
                            { QStringLiteral("id_lote_entrada"), id },
                            { QStringLiteral("data_producao"), data(e.dataProducao) },
                            { QStringLiteral("string_plc"),
                                montaStringPlc(e.PreEtiquetasLeitura, e.PreEtiquetaQtdePecas,
                                    e.pesoLiquido, m_sessao.formato.decimalSeparator) },
                            { QStringLiteral("mensagem_erro"),
                                QStringLiteral("Gerado Lote Entrada (Saída de Produção)") },
                            { QStringLiteral("id_tabela_pcp"), numero(e.idTabelaPcp) } });
                }
            });
            etiqueta.Q_EtiquetaInterna.clear();
            if (etiqueta.PreEtiquetaID > 0)
                etiqueta.geraProducaoAutomatica = false;
        }
        return true;
    } catch (const ModuleError &erro) {
        exibe(
            QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") + erro.message(), 12, true);
        CancelaLoteEntrada(QStringLiteral("05-") + mensagemSincronizada);
        return false;
    }
}

bool TGeraEtiquetaTesteira::GravaLoteAbate()
{
    if (!validouEtq)
        return true;
    try {
        // Only the first copy of a job adds its shares: the list is used up here.
        while (!etiqueta.listaLoteAbate.isEmpty()) {
            const TLoteAbate lote = etiqueta.listaLoteAbate.takeFirst();
            m_sessao.run(QString::fromUtf8(kSomaLoteAbate),
                { { QStringLiteral("id_lote_entrada"), numero(etiqueta.idLoteEntradaGerado) },
                    { QStringLiteral("id_lote_abate"), numero(lote.idLoteAbate) },
                    { QStringLiteral("quantidade_peca"), numero(lote.quantidadePeca) } });
        }
        return true;
    } catch (const ModuleError &erro) {
        etiqueta.listaLoteAbate.clear();
        exibe(
            QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") + erro.message(), 12, true);
        CancelaLoteEntrada(QStringLiteral("06-") + mensagemSincronizada);
        return false;
    }
}

void TGeraEtiquetaTesteira::EnderecaPrateleira()
{
    try {
        m_sessao.run(QString::fromUtf8(kEnderecaPrateleira),
            { { QStringLiteral("tipo_prateleira"), texto(etiqueta.tipoPrateleira) },
                { QStringLiteral("sequencial_produto"), etiqueta.sequencialProduto },
                { QStringLiteral("numero_caixa"), texto(etiqueta.numeroCaixa) } });
    } catch (const ModuleError &erro) {
        CancelaLoteEntrada(QStringLiteral("01-") + erro.message());
        validouEtq = false;
    }
}

void TGeraEtiquetaTesteira::marcaSegundaVia()
{
    const QVariant motivo = numeroNaoZero(etiqueta.idMotivoSegundaVia);
    m_sessao.run(QString::fromUtf8(kRegistraSegundaVia),
        { { QStringLiteral("id_lote_entrada"), numero(etiqueta.idLoteEntrada) },
            { QStringLiteral("id_motivo_segunda_via"), motivo },
            { QStringLiteral("estacao"), texto(etiqueta.nomeTerminal) } });
}

void TGeraEtiquetaTesteira::desmarcaSegundaVia()
{
    m_sessao.run(QString::fromUtf8(kDesmarcaSegundaVia),
        { { QStringLiteral("id_lote_entrada"), numero(etiqueta.idLoteEntrada) } });
}

void TGeraEtiquetaTesteira::CancelaLoteEntrada(const QString &motivo)
{
    // Only a box this job registered goes, with the shelf position it took, and only while no
    // byte of its labels has left.
    if (!etiqueta.geraLoteEntrada || m_entrega.saiuByte)
        return;
    // Nothing can be undone on a connection that is gone, and the failure was told already: a
    // box that was committed keeps its pending-label mark, which lists it at the station.
    if (connectionGone(m_sessao.db.driver())) {
        qCWarning(lcPendente) << "box" << etiqueta.numeroCaixa
                              << "was not cancelled: the connection is gone";
        return;
    }
    cancelaCaixaSemEtiqueta(
        m_sessao, numero(etiqueta.idLoteEntradaGerado), motivo, etiqueta.atualizaPrateleira);
}

void TGeraEtiquetaTesteira::registraEntrega()
{
    // A pallet's label carries no box: what was due is the pallet's label.
    const bool dePallet = etiqueta.numeroCaixa.toUpper() == QLatin1String("ISENTO")
        && !numero(etiqueta.idPallet).isNull();
    const QVariant id = dePallet ? numero(etiqueta.idPallet) : numero(caixaDaCopia());
    if (id.isNull())
        return;
    try {
        if (dePallet)
            m_sessao.run(
                QString::fromUtf8(kLimpaPalletPendente), { { QStringLiteral("id_pallet"), id } });
        else
            registraEtiquetaEntregue(m_sessao, id);
    } catch (const ModuleError &erro) {
        qCWarning(lcPendente) << "the delivered label of" << etiqueta.numeroCaixa << id
                              << "keeps its pending mark for now:" << erro.message();
        // The label is out: its mark goes once the connection is back, before the station's
        // pending list is read again.
        if (!dePallet && m_sessao.conexao)
            m_sessao.conexao->registraEntregaDepois(id);
    }
}

void TGeraEtiquetaTesteira::deixaPendente(const QString &situacao)
{
    if (!registrouCaixa())
        return;
    try {
        registraEtiquetaNaoEntregue(
            m_sessao, numero(etiqueta.idLoteEntradaGerado), m_entrega.saiuByte, situacao);
    } catch (const ModuleError &erro) {
        // The mark stays as the box was registered: listed once this job's session is gone.
        qCWarning(lcPendente) << "box" << etiqueta.numeroCaixa
                              << "is pending without its situation:" << erro.message();
        return;
    }
    try {
        naEstacao([](EtiquetaFeedback &f) { f.caixaPendente(); });
    } catch (...) { }
}
