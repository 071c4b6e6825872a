/*
 * Keeps the production lot that the station's boxes are recorded under. A lot found by BuscaLote
 * has its number put on the lot label, from which CarregaParametroLote reads it back to load the
 * operation and validation flags and pass the consequences to the window and the weighing. The
 * flag for the operator's own lot governs the rest: while it is set, BuscaLote and leLoteDoItem
 * leave the lot alone, and B_LoteClick works as the way back. guardaConsultas has to run before
 * the first search, because the statement texts are empty until then.
 */
#include "station/LotesEstacao.h"

#include "devices/WeighingState.h"
#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_MensagemPadrao.h"
#include "frame/U_NIVOR.h"
#include "login/U_LoginLiberacaoPesagemDesossa.h"
#include "station/ConsultasEmissao.h"
#include "station/ConsultasLote.h"
#include "station/ConsultasOrdem.h"
#include "station/RegrasLote.h"
#include "station/U_ImpressaoEtiquetasAlteraLote.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Only the given role is replaced in a copy of the widget's palette, so its other colours stay.
// The role is a parameter because labels draw their text with WindowText and buttons with
// ButtonText.
void corDoTexto(QWidget *widget, QPalette::ColorRole papel, const QColor &cor)
{
    QPalette p = widget->palette();
    p.setColor(papel, cor);
    widget->setPalette(p);
}

// Null, 0, a negative id and text that is not a number all count as no order.
bool positivo(const QVariant &id)
{
    return !id.isNull() && id.toDouble() > 0;
}

} // namespace

LotesEstacao::LotesEstacao(LotesEstacaoTela &tela, ControlesLote controles, WeighingState &pesagem)
    : m_tela(tela)
    , m_c(controles)
    , m_pesagem(pesagem)
{ }

void LotesEstacao::guardaConsultas()
{
    m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    m_estado.sqlBuscaLoteOP = QString::fromUtf8(kSqlBuscaLoteOP);
    m_estado.sqlBuscaLote = QString::fromUtf8(kSqlBuscaLote);
}

void LotesEstacao::pintaLote()
{
    // One flag picks both colours: red for the operator's lot, otherwise blue labels and a navy
    // button.
    const bool doOperador = m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario;
    const QColor rotulos = doOperador ? QColor(Qt::red) : QColor(Qt::blue);
    corDoTexto(m_c.numero, QPalette::WindowText, rotulos);
    corDoTexto(m_c.descricao, QPalette::WindowText, rotulos);
    corDoTexto(m_c.botao, QPalette::ButtonText, doOperador ? QColor(Qt::red) : QColor(0, 0, 0x80));
}

// The order item's own lot for an order with a programming date, else the first lot of the
// operation that the user may use. Nothing changes while the operator's lot is in force.
void LotesEstacao::BuscaLote()
{
    // Painted before the early return, so the colours follow the flag even when no search is made.
    pintaLote();
    if (m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario)
        return;
    const QVariant ordem = m_tela.ordemDaCaixa();
    // The programming date is queried only for a positive order id; without an order the item
    // counts as not programmed.
    const bool programada
        = positivo(ordem) && !consultaDataProgramacao(Data_Base(), ordem).isNull();
    const QSqlRecord &produto = m_tela.produtoEmEntrada();
    // These three values serve both statements; each branch below adds the ones its own statement
    // needs.
    QVariantMap binds { { QStringLiteral("codigo_empresa"), m_tela.empresaDaLinha() },
        { QStringLiteral("origem"), m_tela.origemDasCaixas() },
        { QStringLiteral("username"), usuarioComoPadrao(UsuarioAtual()) } };
    QString sql;
    if (buscaLoteDoItem(
            programada, !produto.isEmpty(), !m_tela.codigoProdutoDaEntrada().isEmpty())) {
        sql = m_estado.sqlBuscaLoteOP;
        binds.insert(
            QStringLiteral("id_tabela_pcp"), produto.value(QStringLiteral("id_tabela_pcp")));
        binds.insert(QStringLiteral("id_item_tabela_pcp"),
            produto.value(QStringLiteral("id_item_tabela_pcp")));
    } else {
        sql = m_estado.sqlBuscaLote;
        binds.insert(QStringLiteral("operacao"), m_tela.operacaoDaEstacao());
    }
    const QSqlRecord lote = consultaBuscaLote(Data_Base(), sql, binds);
    // Provisional value: CarregaParametroLote replaces it once the lot's row is read. With no lot
    // found it becomes an empty string.
    m_estado.operacao_lote = lote.value(QStringLiteral("Operação")).toString().toUpper();
    if (lote.isEmpty()) {
        m_c.numero->clear();
        MensagemEstacao(QString::fromUtf8("Lote não cadastrado nos lotes de produção para este "
                                          "tipo de operação ou usuário sem permissão para o "
                                          "mesmo!"),
            13);
        return;
    }
    // The number must be on the label before CarregaParametroLote is called, since that method
    // takes no argument and reads it from there.
    m_c.numero->setText(lote.value(QStringLiteral("Número do Lote")).toString());
    m_c.descricao->setText(lote.value(QStringLiteral("Descrição")).toString());
    CarregaParametroLote();
}

void LotesEstacao::CarregaParametroLote()
{
    const QString numero = m_c.numero->text();
    // An empty label or "0" means there is no lot to load, and everything read from the previous
    // one stays as it is.
    if (numero.isEmpty() || numero == u"0")
        return;
    const QSqlRecord lote = consultaParametroLote(Data_Base(), m_tela.empresaDaLinha(), numero);
    // An unknown number is reported and changes nothing, so the flags are replaced only when a row
    // was found.
    if (lote.isEmpty()) {
        MensagemEstacao(QString::fromUtf8("Lote inválido!"), 13, false, true);
        return;
    }
    m_estado.parametro_lote = lote.value(QStringLiteral("id_parametro_lote"));
    // Only the value 1 turns a flag on; 0 and null both read as off. The same holds for
    // valida_peso and sobra_producao.
    m_estado.valida_qtde_peca = lote.value(QStringLiteral("valida_qtde_peca")).toInt() == 1;
    m_pesagem.validaPesoMinimoMaximo = lote.value(QStringLiteral("valida_peso")).toInt() == 1;
    m_estado.operacao_lote = lote.value(QStringLiteral("operacao_lote"));
    m_c.descricao->setText(lote.value(QStringLiteral("descricao")).toString());
    m_estado.loteSobra = lote.value(QStringLiteral("sobra_producao")).toInt() == 1;
    // The boxes are a reclassification exactly while the lot's operation is one, so that a lot
    // chosen after a reclassification lot records its boxes as its own operation again.
    m_tela.defineReclassificacao(m_estado.operacao_lote.toString().toUpper() == u"RC");
    // Comes after loteSobra is stored, because the window's standard-weight mode depends on
    // whether this is a leftover lot.
    m_tela.modoPesoPadraoDoLote();
}

// Works as a toggle. With an automatic lot it asks for permission and opens the dialog; with the
// operator's lot in force it drops that lot and searches again. A disabled button blocks both
// ways, however the call arrives.
void LotesEstacao::B_LoteClick(QWidget *janela)
{
    if (!m_c.botao->isEnabled())
        return;
    if (m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        m_c.botao->setText(QStringLiteral("<F9>&Lote"));
        // Has to be cleared before BuscaLote, which would otherwise return without searching. No
        // permission is asked on this way back.
        m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
        BuscaLote();
        return;
    }
    if (!permiteAlterarLote(janela))
        return;

    m_tela.pausaPesagem();
    // The guard resumes weighing on every way out: a cancelled dialog, an empty choice, a refused
    // lot or an exception. Being declared before the dialog, it runs after the dialog has been
    // destroyed.
    const auto retoma = qScopeGuard([this] { m_tela.pesagemSemArquivo(true); });
    TF_ImpressaoEtiquetasAlteraLote dialogo(
        m_tela.origemDasCaixas(), m_tela.operacaoDaEstacao(), janela);
    presentWindow(dialogo,
        { QMessageBox::NoIcon, dialogo.windowTitle(), QString(),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
    // OK alone is not enough: the dialog must also hold a lot record.
    if (dialogo.botaoSaida != TF_ImpressaoEtiquetasAlteraLote::kOk
        || dialogo.Q_ParametroLote().isEmpty())
        return;
    aplicaLoteEscolhido(dialogo.Q_ParametroLote(), dialogo.CheckBox1->isChecked());
}

// The operator's staff record decides; when it asks for a password, a user and password are
// released at the release login, and that user (whoever logged in) must be allowed to change
// lots himself.
bool LotesEstacao::permiteAlterarLote(QWidget *janela)
{
    // Stays empty when the user has no staff record, which permissaoAlterarLote receives as a case
    // of its own, distinct from a record with both rights off.
    std::optional<DireitoAlterarLote> direito;
    if (const std::optional<QSqlRecord> funcionario = consultaFuncionarioLote(Data_Base()))
        direito = DireitoAlterarLote {
            funcionario->value(QStringLiteral("permite_alterar_lote_imp_eqta")).toInt() == 1,
            funcionario->value(QStringLiteral("solicita_senha_altera_lote")).toInt() == 1
        };
    PermissaoLote permissao = permissaoAlterarLote(direito);
    QString usuario = UsuarioAtual();
    if (permissao == PermissaoLote::PedeLiberacao) {
        TF_LoginLiberacaoPesagemDesossa liberacao(janela);
        presentWindow(liberacao,
            { QMessageBox::NoIcon, liberacao.windowTitle(), QString(),
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok });
        // From here on the name is that of the releasing user, so the refusal below names the
        // person whose right was checked.
        usuario = liberacao.usuarioLiberacao();
        const bool conectou = liberacao.Conected && !usuario.isEmpty();
        // The right is queried only after a successful login with a user name; otherwise both
        // arguments are false.
        permissao = permissaoLiberada(
            conectou, conectou && consultaPermiteAlterarLote(Data_Base(), usuario));
    }
    // Only this outcome shows a warning. Any other result except Concedida refuses without a
    // message.
    if (permissao == PermissaoLote::NegadaComAviso)
        MensagemEstacao(
            QString::fromUtf8("O usuário \"%1\" não possui permissão para alterar o lote!")
                .arg(usuario),
            13);
    return permissao == PermissaoLote::Concedida;
}

// The lot chosen in the dialog: for the next boxes, or for good as the order item's lot. A lot
// made the item's for good needs the order and its item; without them nothing changes.
void LotesEstacao::aplicaLoteEscolhido(const QSqlRecord &lote, bool definitivo)
{
    const QVariant id = lote.value(QStringLiteral("id_parametro_lote"));
    // The lot is checked against the logged-in user, even when someone else released the change.
    if (!consultaValidaLote(Data_Base(), UsuarioAtual(), id)) {
        MensagemEstacao(QString::fromUtf8("Lote inexistente ou não permitido para o usuário! "
                                          "Verifique se está cadastrado nos lotes de produção "
                                          "ou se o usuário possui permissão para o mesmo!"),
            13);
        return;
    }
    if (definitivo) {
        const QVariant ordem = m_tela.ordemDaCaixa();
        const QVariant produto
            = m_tela.produtoEmEntrada().value(QStringLiteral("sequencial_produto"));
        // The conditions run left to right, so the lot is written to the item only with a positive
        // order and a product. A write that returns 0 is treated like a missing order, and all
        // these cases return before the lot in force is touched.
        if (!positivo(ordem) || produto.isNull()
            || gravaLoteDoItem(Data_Base(), id, ordem, produto) == 0) {
            MensagemEstacao(QString::fromUtf8("O Lote não pode ser definitivo porque ainda não "
                                              "foi localizada a Ordem de Produção!"),
                15);
            return;
        }
    }
    // Values from the dialog's record go in first. CarregaParametroLote then overwrites them from
    // the lot's row, and they stand if it finds none.
    m_estado.parametro_lote = id;
    m_estado.valida_qtde_peca = lote.value(QStringLiteral("valida_qtde_peca")).toInt() == 1;
    m_pesagem.validaPesoMinimoMaximo = lote.value(QStringLiteral("valida_peso")).toInt() == 1;
    m_c.numero->setText(lote.value(QStringLiteral("numero_lote")).toString());
    m_c.descricao->setText(lote.value(QStringLiteral("descricao")).toString());
    CarregaParametroLote();
    m_tela.focaProduto();
    // A permanent choice leaves the flag off, so later searches keep running. A temporary one sets
    // it, which holds the lot until the button is pressed again.
    if (!definitivo) {
        m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
        m_c.botao->setText(QStringLiteral("<F9>&Voltar Lote"));
    }
    // Runs last because the colours depend on the flag that may just have been set.
    pintaLote();
}

// Takes the lot straight from the loaded product record instead of searching for it; only the
// description needs a query. An item without a lot leaves the current one in place.
void LotesEstacao::leLoteDoItem()
{
    const QSqlRecord &produto = m_tela.produtoEmEntrada();
    const QVariant lote = produto.value(QStringLiteral("id_parametro_lote"));
    if (lote.isNull() || m_estado.gerandoCaixaEmLoteEspecificadoPeloUsuario)
        return;
    m_estado.parametro_lote = lote;
    m_estado.operacao_lote = produto.value(QStringLiteral("operacao_lote"));
    const QVariant numero = produto.value(QStringLiteral("numero_lote"));
    m_c.numero->setText(numero.toString());
    const QVariant descricao = consultaDescricaoLote(Data_Base(), numero, m_tela.empresaDaLinha());
    // A lot without a description stops the load: the operator is told first, then the exception
    // ends the caller's work without a normal return.
    if (descricao.isNull()) {
        ExibeMensagemPadrao(QStringLiteral("Parametro Lote Inválido!\nVerifique se a Descrição "
                                           "esta informada no Lote: %1")
                                .arg(numero.toString()),
            18, true);
        throw SilentAbort();
    }
    m_c.descricao->setText(descricao.toString());
}
