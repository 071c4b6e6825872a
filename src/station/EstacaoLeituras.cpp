// The station window's readings: the conference of a box's internal labels and the pre-label
// reading, their dialogs opened over the window and what they see of it.

#include "devices/StationReader.h"
#include "frame/MessageSeam.h"
#include "frame/U_MensagemPadrao.h"
#include "lookup/BusyCursor.h"
#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>

#include <optional>

using namespace EstiloEstacao;

// Returns whether the product demands internal labels, not whether the operator confirmed them.
// Without forcar the dialog opens only when a label of full length is pending.
bool TF_ImpressaoEtiquetas::ConfereEtiquetasInternas(bool forcar)
{
    pesagem.vProdutoExigeLeituraEtiqueta = !detalhesProduto().isEmpty()
        && m_entradaProduto.detalhe("exige_etiqueta_interna").toInt() == 1;
    const QString pendente = m_entradaProduto.etiquetaInternaPendente;
    const bool temPendente = pendente.size() == kTamanhoEtiquetaInterna;
    if (!pesagem.vProdutoExigeLeituraEtiqueta || (!temPendente && !forcar))
        return pesagem.vProdutoExigeLeituraEtiqueta;

    // The dialog works on a separate list, and the entry's own labels are replaced only on
    // confirmation.
    QList<TEtiquetaInterna> qEtq = m_entradaProduto.etiquetaInterna;
    ConferenciaTela &tela = *this;
    TF_ImpressaoEtiquetaConferencia conferencia(tela, qEtq, this);
    conferencia.empresaLinha = empresaDaLinha();
    conferencia.vIdItemTabelaPCP = m_ordens->idItemTabelaPcp().toDouble();
    // Weighing and the serial reader wait while the labels are read, and go on afterwards.
    const bool pesagemAtiva = estadoBalanca.pesagemAtiva;
    const bool leitorAberto = m_leitor->aberto();
    // Runs on every way out from here, exceptions included. It also has the last word on
    // pesagemAtiva, which AdrockSpinEdit1Exit may have raised meanwhile, and opens the reader only
    // if it was open before.
    const auto limpa = qScopeGuard([&] {
        m_entradaProduto.etiquetaInternaPendente.clear();
        estadoBalanca.pesagemAtiva = pesagemAtiva;
        if (leitorAberto)
            AbreLeitor();
        if (Edit2->isEnabled())
            Edit2->setFocus();
    });
    // The label that led here is entered as if typed, so the operator need not read it twice.
    if (temPendente) {
        conferencia.edtCodBarManual->setText(pendente);
        conferencia.edtCodBarManualExit();
    }
    estadoBalanca.pesagemAtiva = false;
    if (leitorAberto)
        m_leitor->fechaPorta();
    presentWindow(conferencia,
        { QMessageBox::NoIcon, conferencia.windowTitle(), QString(), QMessageBox::Ok,
            QMessageBox::Ok });
    if (conferencia.vConfirmado) {
        // One label is one piece: three labels read give 3. The count then goes through the usual
        // range check and is locked, since it must keep matching the labels.
        AdrockSpinEdit1->setValue(int(qEtq.size()));
        AdrockSpinEdit1Exit();
        AdrockSpinEdit1->setReadOnly(true);
        corDeBotao(AdrockSpinEdit1);
        m_entradaProduto.etiquetaInterna = qEtq;
    } else {
        // Leaving without confirming also drops the labels accepted by an earlier conference.
        m_entradaProduto.etiquetaInterna.clear();
    }
    return pesagem.vProdutoExigeLeituraEtiqueta;
}

void TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick()
{
    // Held in an optional so the busy cursor can end before the dialog opens; on the early return
    // the destructor ends it.
    std::optional<BusyCursor> ocupado;
    ocupado.emplace();
    pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao
        = linhaAtual().value(QStringLiteral("pre_etiqueta_saida_producao")).toInt() == 1;
    if (!estadoBalanca.pesagemAtiva) {
        ExibeMensagemPadrao(QStringLiteral("Atenção! Pesagem não esta ativa! "), 15, false);
        return;
    }
    // Emptied before the dialog, so a cancelled reading leaves no earlier pre-label behind.
    pesagem.vPreEtiquetasID = 0;
    pesagem.vPreEtiquetasQtdePecas = 0;
    pesagem.vPreEtiquetasEtiqueta.clear();
    PreEtiquetaTela &tela = *this;
    TF_LeituraPreEtiqueta leitura(tela, this);
    leitura.habilitaCamposPrePesagem(pesagem.vUtilizaPrePesagem);
    ocupado.reset();
    presentWindow(leitura,
        { QMessageBox::NoIcon, leitura.windowTitle(), QString(),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
    if (leitura.result() != QDialog::Accepted) {
        pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
        return;
    }
    pesagem.vPreEtiquetasID = leitura.vID_PreEtiqueta;
    pesagem.vPreEtiquetasEtiqueta = leitura.edtEtiqueta->text();
    TimerLeitorUSB->stop();
    // Text that is not a number gives 0, and "12 " gives 12. The quantity is then read back from
    // the field, so it is the value after the spin box applied its range.
    AdrockSpinEdit1->setValue(leitura.FQtdePecas.trimmed().toInt());
    pesagem.vPreEtiquetasQtdePecas = AdrockSpinEdit1->value();
    AdrockSpinEdit1Exit();
    // Product and pieces now belong to the pre-label, so both fields are locked, after the exit
    // step has checked the count.
    AdrockSpinEdit1->setReadOnly(true);
    Edit2->setReadOnly(true);
}

// --- What the readings see of the window.

void TF_ImpressaoEtiquetas::zeraQuantidadePecas()
{
    AdrockSpinEdit1->setValue(0);
}

void TF_ImpressaoEtiquetas::esqueceEtiquetaPendente()
{
    m_entradaProduto.etiquetaInternaPendente.clear();
}

QSqlRecord TF_ImpressaoEtiquetas::linhaDaPreEtiqueta() const
{
    return linhaAtual();
}

bool TF_ImpressaoEtiquetas::coletaAmostraLote() const
{
    return m_parametros.parametro(QStringLiteral("utiliza_coleta_amostra_lote")).toInt() == 1;
}

void TF_ImpressaoEtiquetas::entraProdutoDaPreEtiqueta(const QString &codigoProduto)
{
    // setText raises no edit signal, so the exit step is called directly to load the product.
    Edit2->setText(codigoProduto);
    Edit2Exit();
}

QVariant TF_ImpressaoEtiquetas::ordemDaPreEtiqueta() const
{
    const QVariant ordem = m_ordens->idTabelaPcp();
    // A missing order is given as 0, so the dialog never receives a null id.
    return ordem.isNull() ? QVariant(0) : ordem;
}

void TF_ImpressaoEtiquetas::preEtiquetaCancelada()
{
    pesagem.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
}
