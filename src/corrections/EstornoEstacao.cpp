/*
 * Reverses a label in two ways: the operator picks a box in the reading dialog, or the station's
 * last box is taken. Both check the user's rights first and then work inside emModoEstorno, which
 * pauses the station and restores it however the work ends. Inside, a path finds the box, asks
 * podeEstornar, lets estornaCaixa change the database and only afterwards deals with the pallet
 * and refreshes the station. The Fim it returns decides whether the print-date permission is read
 * again.
 */
#include "corrections/EstornoEstacao.h"

#include "corrections/ConsultasCorrecoes.h"
#include "corrections/DialogoLeitura.h"
#include "corrections/RegrasEstorno.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "reading/U_ImpressaoEtiquetasDetalhe.h"

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int kFonteEstorno = 20;

void atencao(const QString &texto)
{
    askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"), texto, QMessageBox::Ok,
        QMessageBox::Ok });
}

} // namespace

EstornoEstacao::EstornoEstacao(EstornoTela &tela)
    : m_tela(tela)
{ }

// Destroying m_dialogo needs the complete dialog type, which is included here.
EstornoEstacao::~EstornoEstacao() = default;

// True means stop: the operator has already been told why. Callers ask before emModoEstorno, so a
// refusal leaves the station unpaused.
bool EstornoEstacao::semDireitos()
{
    if (!semDireitosDeEstorno(m_tela.direitosDeEstorno().value(QStringLiteral("forma_leitura"))))
        return false;
    atencao(
        QStringLiteral("ATENÇÃO: É necessário configurar a permissão de Estorno Produção para o "
                       "usuário: em Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno "
                       "Produção."));
    return true;
}

// Belongs inside an action of emModoEstorno, which destroys the dialog when the action ends; a
// reference to it must not be kept beyond that.
void EstornoEstacao::criaDialogo()
{
    m_dialogo = criaDialogoLeitura(m_tela, QStringLiteral("Estorno de Etiqueta"));
    m_dialogo->origemChamada = QStringLiteral("ESTORNO_PRODUCAO");
    m_dialogo->limiteTempoEstorno = limiteTempoEstorno(
        m_tela.parametroProducao(QStringLiteral("limite_tempo_estorno_etiqueta")));
}

bool EstornoEstacao::podeEstornar(const QSqlRecord &caixa, const QString &numeroCaixa)
{
    if (const std::optional<QString> recusa
        = recusaPorOrigem(caixa.value(QStringLiteral("origem")).toString(),
            m_tela.origemDaEstacao(), numeroCaixa)) {
        // The origin check has three outcomes: no value lets the box pass, a text refuses it with
        // that message, and an empty text refuses it without one.
        if (!recusa->isEmpty())
            MensagemEstacao(*recusa, kFonteEstorno);
        return false;
    }
    if (const std::optional<QString> recusa
        = recusaPorSituacao(caixa.value(QStringLiteral("estorno")),
            caixa.value(QStringLiteral("expedido")), numeroCaixa)) {
        MensagemEstacao(*recusa, kFonteEstorno, false, true);
        return false;
    }
    return true;
}

void EstornoEstacao::conclui()
{
    m_tela.atualizaAposEstorno();
}

// Only Fim::Normal has the print-date permission read again. Fim::Abandonado and an exception
// restore the station without that step.
void EstornoEstacao::emModoEstorno(const std::function<Fim()> &acao)
{
    m_tela.pausaParaCorrecao();
    m_tela.entraModoEstorno();
    // The dialog is destroyed before the station is restored, because it can hold the serial port
    // that the station gave up in pausaParaCorrecao.
    const auto restaura = [this](Fim fim) {
        m_tela.saiModoEstorno();
        m_dialogo.reset();
        m_tela.restauraAposCorrecao(fim == Fim::Normal);
    };
    Fim fim = Fim::Abandonado;
    try {
        fim = acao();
    } catch (...) {
        // Without this a database error inside the action would leave the station paused and in
        // reversal mode. The action's own reference to the dialog is out of use by now, and the
        // error still reaches the caller.
        restaura(Fim::Abandonado);
        throw;
    }
    restaura(fim);
}

void EstornoEstacao::B_EstornoClick()
{
    if (semDireitos())
        return;
    const QVariant formaLeitura = m_tela.direitosDeEstorno().value(QStringLiteral("forma_leitura"));
    emModoEstorno([&]() -> Fim {
        criaDialogo();
        TF_ImpressaoEtiquetasDetalhe &d = *m_dialogo;
        // A reading mode the user's right does not include is both disabled and unchecked, so it
        // cannot stay selected from the dialog's initial state.
        const ModosLeitura modos = modosLeitura(formaLeitura);
        d.AdrockRadioButton2->setEnabled(modos.manual);
        d.AdrockRadioButton2->setChecked(modos.manual);
        d.AdrockRadioButton1->setEnabled(modos.leitor);
        d.AdrockRadioButton1->setChecked(modos.leitor);
        presentWindow(d,
            { QMessageBox::NoIcon, d.windowTitle(), QString(),
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
        // Cancelling is a normal end: no box is touched, but the print-date permission is still
        // read again.
        if (d.result() != QDialog::Accepted)
            return Fim::Normal;

        const QString numero = d.numeroCaixa();
        m_tela.caixaDaCorrecao(numero);
        const QVariant idLoteEntrada = d.Q_Etiqueta().value(QStringLiteral("id_lote_entrada"));
        const QSqlRecord caixa = consultaCaixaCorrecao(Data_Base(), numero);
        if (caixa.isEmpty()) {
            MensagemEstacao(QStringLiteral("Número de Etiqueta inexistente! [%1]").arg(numero),
                kFonteEstorno, false, true);
            return Fim::Normal;
        }
        // A null converts to 0, so a box with a layout from neither the order item nor the
        // material is stopped here as well.
        if (caixa.value(QStringLiteral("ativo")).toInt() == 0) {
            askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"),
                QStringLiteral("Layout (%1) encontra-se Inativo! Alterar o layout do Produto "
                               "Origem para prosseguir com a cópia! [%2]")
                    .arg(caixa.value(QStringLiteral("id_layout_exp")).toString(), numero),
                QMessageBox::Ok, QMessageBox::Ok });
            return Fim::Abandonado;
        }
        const bool prePesagem = caixa.value(QStringLiteral("utiliza_pre_pesagem")).toInt() == 1;
        // The station learns this before the box is checked, so the setting applies even when the
        // box is then refused.
        m_tela.usaPrePesagem(prePesagem);
        if (!podeEstornar(caixa, numero))
            return Fim::Normal;

        // Stays 0 unless the box is on a finished pallet and the operator agrees to a new pallet
        // label. The question comes before the reversal so that answering No leaves the box
        // unchanged.
        double palletConcluido = 0;
        if (m_tela.itemImprimePallet()) {
            const QSqlRecord pallet = consultaPalletDaCaixa(Data_Base(), numero);
            if (perguntaPalletConcluido(pallet.value(QStringLiteral("situacao")),
                    pallet.value(QStringLiteral("qtde")))) {
                const QString idPallet = pallet.value(QStringLiteral("id_pallet")).toString();
                if (askOperator({ QMessageBox::Question, QStringLiteral("Confirmação"),
                        QStringLiteral("Atenção! Essa etiqueta pertence ao Pallet %1 já "
                                       "finalizado, caso confirme a operação uma nova Etiqueta "
                                       "de Pallet será impressa!")
                            .arg(idPallet),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No })
                    != QMessageBox::Yes) {
                    return Fim::Abandonado;
                }
                palletConcluido = pallet.value(QStringLiteral("id_pallet")).toDouble();
            }
        }

        // The reason goes on as the text of the dialog's field; the reversal statement casts it to
        // a number.
        Estorno estorno { idLoteEntrada, d.edtMotivoEstorno->text().trimmed(), false, QString(),
            m_tela.terminalDaCorrecao() };
        // An automated line or a pre-weighed product is enough to free the automatic production
        // row. The reason's description is looked up only then: a reason described as Peso errado
        // gives "REGISTRO ESTORNADO - < Peso errado > ".
        estorno.producaoAutomatica = m_tela.linhaAutomatizada() || prePesagem;
        if (estorno.producaoAutomatica) {
            estorno.mensagemAutomatica = QStringLiteral("REGISTRO ESTORNADO - < ")
                + descricaoDoMotivo(Data_Base(), TipoMotivo::Estorno, estorno.idMotivoEstorno)
                      .toString()
                + QStringLiteral(" > ");
        }
        // When the server refuses, the exception leaves through emModoEstorno, so neither the
        // pallet label nor the success message follows for a box that was not reversed.
        estornaCaixa(Data_Base(), estorno);
        if (palletConcluido > 0)
            m_tela.imprimeEtiquetaPallet(palletConcluido);
        MensagemEstacao(
            mensagemEstornoConcluido(ValorConfiguracao(QStringLiteral("UTILIZA_WF_PRODUCAO"))),
            kFonteEstorno, QColor(Qt::blue));
        conclui();
        return Fim::Normal;
    });
}

void EstornoEstacao::b_EstornaUltimaEtiquetaClick()
{
    if (askOperator({ QMessageBox::Question, QStringLiteral("Confirmação"),
            QStringLiteral("Deseja estornar a última pesagem?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No })
        != QMessageBox::Yes) {
        // This path ends before emModoEstorno, so the permission is read again here directly.
        m_tela.atualizaPermissaoData();
        return;
    }
    if (semDireitos())
        return;
    const QVariant motivo = m_tela.parametroProducao(QStringLiteral("id_motivo_estorno"));
    // A null or a text that is not a number converts to 0 and is refused like a reason of 0.
    if (motivo.toDouble() == 0) {
        atencao(QStringLiteral(
            "ATENÇÃO: É necessário configurar nos parâmetros da produção o motivo do estorno!"));
        return;
    }
    emModoEstorno([&]() -> Fim {
        criaDialogo();
        TF_ImpressaoEtiquetasDetalhe &d = *m_dialogo;
        // The dialog is not shown on this path. The code works it instead: the number goes into
        // Edit1, Edit1Exit runs the search and its result tells whether to go on.
        d.AdrockRadioButton2->setChecked(true);
        d.CheckBox1Click();

        const QString numero = m_tela.caixaDoResumo().trimmed();
        if (numero.isEmpty()) {
            atencao(QStringLiteral("ATENÇÃO: Não foi encontrada a última etiqueta para esta "
                                   "Estação de Trabalho ou esta O.P! "));
            return Fim::Abandonado;
        }
        m_tela.caixaDaCorrecao(numero);
        d.Edit1->setText(numero);
        d.v_OrigemEstorno = QStringLiteral("ULTIMA_ETIQUETA");
        // A box the search did not accept (too old, shipped, of a closed order) stays as
        // it is.
        switch (d.Edit1Exit()) {
        // Both refusals leave the box alone; they differ only in the ending, as a box outside the
        // limit skips reading the print-date permission again.
        case TF_ImpressaoEtiquetasDetalhe::Pesquisa::ForaDoLimite:
            return Fim::Abandonado;
        case TF_ImpressaoEtiquetasDetalhe::Pesquisa::Recusada:
            return Fim::Normal;
        case TF_ImpressaoEtiquetasDetalhe::Pesquisa::Aceita:
            break;
        }

        const QVariant idLoteEntrada = d.Q_Etiqueta().value(QStringLiteral("id_lote_entrada"));
        const QSqlRecord caixa = consultaCaixaCorrecao(Data_Base(), numero);
        if (caixa.isEmpty()) {
            MensagemEstacao(
                QStringLiteral("Número de Etiqueta inexistente!"), kFonteEstorno, false, true);
            return Fim::Normal;
        }
        // A box with an automatic production row is sent to the other button, whose path can free
        // that row with a message. That is why the reversal below passes false and an empty text.
        if (caixa.value(QStringLiteral("possui_pre_etiqueta")).toInt() == 1) {
            ExibeMensagemPadrao(QStringLiteral("Operação não permitida! Última etiqueta gerada "
                                               "através da Pré-Etiqueta. Utilize o botão "
                                               "\"Estorno\" !"),
                15, false);
            return Fim::Normal;
        }
        if (!podeEstornar(caixa, numero))
            return Fim::Normal;
        estornaCaixa(
            Data_Base(), { idLoteEntrada, motivo, false, QString(), m_tela.terminalDaCorrecao() });
        // No question about a finished pallet is asked on this path; the station deals with the
        // pallet once the reversal has gone through.
        if (m_tela.itemImprimePallet())
            m_tela.palletAposEstorno();
        conclui();
        return Fim::Normal;
    });
}
