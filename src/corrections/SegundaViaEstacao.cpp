/*
 * Runs two operator actions that print a registered box's label again, both starting from a
 * confirmed password and a permission check. The second copy takes its box from the reading
 * dialog, the reprint from a query for the station's last label. Both paths then build the job
 * with etiquetaDaCopia and hand it to iniciaCopiaLiberada, which releases the copy before the job
 * starts. Around this, the click handlers and their helpers pause the devices and bring them back,
 * so most try blocks here exist to restore the station before an error travels on.
 */
#include "corrections/SegundaViaEstacao.h"

#include "corrections/ConsultasCorrecoes.h"
#include "corrections/DialogoLeitura.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "labels/CaixaRegistrada.h"
#include "login/U_VerificaSenha.h"
#include "reading/U_ImpressaoEtiquetasDetalhe.h"

#include <QLineEdit>

namespace {

constexpr int kFonteMensagem = 14;

} // namespace

SegundaViaEstacao::SegundaViaEstacao(SegundaViaTela &tela)
    : m_tela(tela)
{ }

// The outcome is judged by Conectou, not by the button that closed the window. The window is
// handed back alive because callers still read its Usuario and its connection; a null pointer
// means nobody was confirmed.
std::unique_ptr<TF_VerificaSenha> SegundaViaEstacao::senhaConfirmada()
{
    auto senha = std::make_unique<TF_VerificaSenha>(m_tela.janelaDaCorrecao());
    presentWindow(*senha,
        { QMessageBox::NoIcon, senha->windowTitle(), QString(),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
    if (!senha->Conectou)
        return nullptr;
    return senha;
}

void SegundaViaEstacao::iniciaCopiaLiberada(
    const TF_VerificaSenha &senha, TEtiqueta etiqueta, bool reimpressao)
{
    // The release comes first, so an error in it leaves the job unstarted. It also reads
    // idLoteEntrada before the next line moves the label away.
    liberaCopia(senha.conexaoConfirmada(), etiqueta.idLoteEntrada, UsuarioAtual(), reimpressao);
    m_tela.iniciaCopia(std::move(etiqueta));
}

// Starts from the box as registered and then overrides single fields with values of the correction
// query's row, so the assignments must stay after reimpressaoPendente, which supplies the whole
// record.
TEtiqueta SegundaViaEstacao::etiquetaDaCopia(const QSqlRecord &caixa, const QString &numeroCaixa)
{
    // When no registered box is found, a default CaixaRegistrada is used, and the box number and
    // layouts still come from the lines below.
    const std::optional<CaixaRegistrada> registrada = leCaixaRegistrada(Data_Base(), numeroCaixa);
    TEtiqueta e = reimpressaoPendente(registrada.value_or(CaixaRegistrada {}),
        m_tela.portaDaImpressora(), m_tela.terminalDaCorrecao());
    e.seta2ViaImpressa = true;
    e.numeroCaixa = numeroCaixa;
    e.imprimeTesteira
        = m_tela.imprimeEtiquetaDoProduto(caixa.value(QStringLiteral("codigo_produto")).toString());
    e.idLayoutImpressao = caixa.value(QStringLiteral("id_layout_exp")).toDouble();
    e.idLayoutImpressaoSecundaria
        = caixa.value(QStringLiteral("id_layout_exp_secundario")).toDouble();
    // A station language of 2 wins over the box's own; with 0 the box's id_idioma is used, and a
    // null there becomes 0.
    const int idioma = m_tela.idiomaDaEstacao();
    e.idIdioma = idioma != 0 ? QVariant(idioma)
                             : QVariant(caixa.value(QStringLiteral("id_idioma")).toInt());
    e.idLoteEntrada = caixa.value(QStringLiteral("id_lote_entrada"));
    // The reprint keeps this null reason; copiaDoDialogo replaces it with the typed one.
    e.idMotivoSegundaVia = QVariant();
    return e;
}

// --- Second copy

void SegundaViaEstacao::B_SegundaViaClick(bool habilitado)
{
    m_tela.modoCopia(false);
    // With the button disabled segundaVia is not run, yet the station still goes through the
    // return to production below.
    const bool abandonado = habilitado && segundaVia();
    if (abandonado)
        return;
    m_tela.retomaPesagemSemArquivo();
    m_tela.voltaAProducao();
}

bool SegundaViaEstacao::segundaVia()
{
    m_tela.pausaParaCorrecao();
    // Remembers whether the port was open, so that a port found closed is not opened afterwards.
    const bool fechouBalanca = m_tela.fechaPortaBalanca();
    const auto reabre = [&] {
        if (fechouBalanca)
            m_tela.reabreBalanca();
    };
    bool abandonado = false;
    try {
        // A cancelled password or a missing permission leaves `abandonado` false, so the click
        // handler resumes weighing and production as after a finished copy.
        if (const std::unique_ptr<TF_VerificaSenha> senha = senhaConfirmada()) {
            if (permiteSegundaVia(Data_Base(), senha->Usuario->text()))
                abandonado = copiaDoDialogo(*senha);
            else
                MensagemEstacao(QStringLiteral("Usuário sem permissão para emitir segunda via de "
                                               "etiqueta! Verifique as permissões no cadastro de "
                                               "funcionário!"),
                    kFonteMensagem);
        }
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
    return abandonado;
}

// The result tells whether the action was abandoned, not whether a copy was made: a started copy,
// a cancelled dialog and an unknown box all return false.
bool SegundaViaEstacao::copiaDoDialogo(const TF_VerificaSenha &senha)
{
    m_tela.desabilitaTrabalho();
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> dialogo
        = criaDialogoLeitura(m_tela, QStringLiteral("Segunda Via"));
    // Destroys the dialog before the station is restored. It runs once on either way out, after an
    // error or after a normal end.
    const auto limpa = [&] {
        dialogo.reset();
        m_tela.restauraAposCorrecao(false);
    };
    bool abandonado = false;
    try {
        // The steps sit in a lambda so that each early return still reaches `limpa` below.
        abandonado = [&] {
            TF_ImpressaoEtiquetasDetalhe &d = *dialogo;
            presentWindow(d,
                { QMessageBox::NoIcon, d.windowTitle(), QString(),
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
            if (d.result() != QDialog::Accepted)
                return false;
            const QString numero = d.numeroCaixa();
            // The station is told the number before it is checked, so an empty one reaches it too.
            m_tela.caixaDaCorrecao(numero);
            if (numero.isEmpty())
                return false;
            const QSqlRecord caixa = consultaCaixaCorrecao(Data_Base(), numero);
            // A record without fields stands for a box that was not found.
            if (caixa.isEmpty()) {
                MensagemEstacao(
                    QStringLiteral("Número de Etiqueta inexistente!"), kFonteMensagem, false, true);
                return false;
            }
            // A null `ativo` reads as 0 and counts as inactive. This is the one exit that returns
            // true, which keeps B_SegundaViaClick from resuming weighing and production.
            if (caixa.value(QStringLiteral("ativo")).toInt() == 0) {
                askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"),
                    QStringLiteral("Operação não permitida! Tipo Etiqueta não informado no "
                                   "cadastro de Materiais, na Aba Geral!"),
                    QMessageBox::Ok, QMessageBox::Ok });
                return true;
            }
            // A reversed box was taken back: a label of it would stand for no box.
            if (caixa.value(QStringLiteral("estorno")).toInt() != 0) {
                MensagemEstacao(QStringLiteral("A Etiqueta %1 já passou pelo Estorno!").arg(numero),
                    20, false, true);
                return false;
            }
            const int copias = quantidadeSegundasVias(
                Data_Base(), caixa.value(QStringLiteral("id_lote_entrada")));
            const double limite
                = m_tela.parametroProducao(QStringLiteral("quantidade_segunda_via")).toDouble();
            // With a limit of 2, a box with 0 or 1 copies passes without this message and one with
            // 2 copies gets it. An unset parameter reads as 0, so the message then comes from the
            // first request on.
            if (limite <= copias) {
                MensagemEstacao(QStringLiteral("A quantidade permitida de 2° Via para etiqueta "
                                               "\"%1\" foi atingida. Limite: %2")
                                    .arg(numero, QString::number(limite)),
                    15);
                if (caixa.value(QStringLiteral("segunda_via")).toInt() != 0)
                    return false;
            }
            TEtiqueta e = etiquetaDaCopia(caixa, numero);
            // Must follow etiquetaDaCopia, which clears the reason, and must run while the dialog
            // still exists.
            e.idMotivoSegundaVia = d.Edit3->text().trimmed();
            iniciaCopiaLiberada(senha, std::move(e), false);
            return false;
        }();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
    return abandonado;
}

// --- Last label reprint

void SegundaViaEstacao::B_UltimaEtiquetaClick(bool habilitado)
{
    // Suspended before the password window opens, so readings stay undecoded while the operator
    // types. A disabled button passes through the same pair of calls without a reprint.
    m_tela.suspendeLeiturasBalanca(true);
    try {
        if (habilitado)
            reimprime();
    } catch (...) {
        m_tela.suspendeLeiturasBalanca(false);
        throw;
    }
    m_tela.suspendeLeiturasBalanca(false);
}

void SegundaViaEstacao::reimprime()
{
    // Password and permission come before the station is paused, so a refusal here leaves its
    // modes and buttons as they were.
    const std::unique_ptr<TF_VerificaSenha> senha = senhaConfirmada();
    if (!senha)
        return;
    if (!permiteReimpressao(Data_Base(), senha->Usuario->text())) {
        ExibeMensagemPadrao(QStringLiteral("Usuário sem permissão para Reimprimir Etiquetas! "
                                           "Verificar permissões no cadastro de Funcionários, aba "
                                           "\"Produção\"!"),
            24, true);
        return;
    }
    m_tela.pausaParaCorrecao();
    m_tela.modoCopia(true);
    m_tela.desabilitaTrabalho();
    try {
        // Weighing is resumed after this call whether it ends normally, returns early or throws.
        ultimaEtiqueta(*senha);
    } catch (...) {
        m_tela.retomaPesagemSemArquivo();
        throw;
    }
    m_tela.retomaPesagemSemArquivo();
}

void SegundaViaEstacao::ultimaEtiqueta(const TF_VerificaSenha &senha)
{
    // The last label is looked up by company, order, origin and terminal together, so another
    // terminal's newer box is not meant.
    const QSqlRecord ultima = consultaUltimaEtiqueta(Data_Base(),
        { m_tela.empresaDaLinha(), m_tela.ordemDaCorrecao(), m_tela.origemDaEstacao(),
            m_tela.terminalDaCorrecao() });
    if (ultima.isEmpty()) {
        MensagemEstacao(QStringLiteral("Etiqueta Inexistente!"), kFonteMensagem);
        // Nothing has been labelled under this key yet, so the production button goes on again;
        // reimprime resumes weighing.
        m_tela.liberaProducao();
        return;
    }
    const QString numero = ultima.value(QStringLiteral("ultima_etiqueta")).toString().trimmed();
    m_tela.caixaDaCorrecao(numero);
    // Uses the same query as the second copy, because etiquetaDaCopia reads its layout, language
    // and lot fields from this row.
    const QSqlRecord caixa = consultaCaixaCorrecao(Data_Base(), numero);
    if (caixa.isEmpty()) {
        ExibeMensagemPadrao(
            QStringLiteral("Etiqueta \"%1\" não localizada !").arg(numero), 24, true);
        return;
    }
    if (caixa.value(QStringLiteral("ativo")).toInt() == 0) {
        askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"),
            QStringLiteral("Layout (%1) encontra-se Inativo! Alterar o layout do Produto Origem "
                           "para prosseguir com a copia!")
                .arg(caixa.value(QStringLiteral("id_layout_exp")).toString()),
            QMessageBox::Ok, QMessageBox::Ok });
        return;
    }
    // `true` marks the release as a reprint. The station is restored only once the job has been
    // started.
    iniciaCopiaLiberada(senha, etiquetaDaCopia(caixa, numero), true);
    m_tela.restauraAposCorrecao(false);
}
