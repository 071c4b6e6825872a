/*
 * Runs the dialog in which a lot number is typed or searched for and then checked against the
 * database. Leaving the field, choosing from the search and pressing OK all go through validaLote,
 * which keeps the record it finds in m_lote for the caller to read. botaoSaida tells how the
 * dialog ended and m_fechando holds back the field's check during a cancel; both are reset at each
 * show.
 */
#include "station/U_ImpressaoEtiquetasAlteraLote.h"

#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_NIVOR.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "station/ConsultasLote.h"
#include "station/RegrasLote.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

TF_ImpressaoEtiquetasAlteraLote::TF_ImpressaoEtiquetasAlteraLote(
    QString origem, QString operacao, QWidget *parent)
    : TFilter5(parent)
    , m_origem(std::move(origem))
    , m_operacao(std::move(operacao))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasAlteraLote"));
    setWindowTitle(QStringLiteral("Informe o Lote"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("..."));
    SpeedButton3->setToolTip(QStringLiteral("Pesquisar o lote (F3)"));
    // Without this a click on the button would take the focus from Edit1, and the unfinished
    // number would be checked before the search opens.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    Label16 = new QLabel(this);
    Label16->setObjectName(QStringLiteral("Label16"));
    CheckBox1 = new QCheckBox(QStringLiteral("Alterar Definitivo"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto *numero = new QHBoxLayout;
    numero->addWidget(Edit1, 1);
    numero->addWidget(SpeedButton3);
    auto *campos = new QFormLayout;
    campos->setContentsMargins(12, 8, 12, 8);
    campos->addRow(QStringLiteral("Lote"), numero);
    campos->addRow(QString(), Label16);
    campos->addRow(QString(), CheckBox1);
    contentLayout()->addLayout(campos);

    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        ModuleGuard::run(this, [this] {
            // editingFinished also fires when the field loses the focus because the dialog is
            // closing or being hidden; a number must not be rejected then.
            if (!m_fechando && isVisible())
                validaLote();
        });
    });
    connect(SpeedButton3, &QToolButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { SpeedButton3Click(); }); });
}

void TF_ImpressaoEtiquetasAlteraLote::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    botaoSaida = 0;
    m_fechando = false;
    Edit1->setFocus();
}

bool TF_ImpressaoEtiquetasAlteraLote::previewKey(QWidget *target, QKeyEvent *event)
{
    if (target == Edit1 && event->key() == Qt::Key_F3) {
        ModuleGuard::run(this, [this] { SpeedButton3Click(); });
        return true;
    }
    return TFilter5::previewKey(target, event);
}

bool TF_ImpressaoEtiquetasAlteraLote::validaLote()
{
    const std::optional<QString> numero = normalizaNumeroLote(Edit1->text());
    // Leaving the field and then pressing OK checks the same number twice; the second time the
    // record already held answers without a query.
    if (numero && !m_lote.isEmpty()
        && m_lote.value(QStringLiteral("numero_lote")).toString() == *numero)
        return true;
    // m_lote is replaced even when the check fails, so a rejected number cannot leave the former
    // lot behind. Text that yields no number skips the query and is refused like an unknown lot.
    m_lote = numero
        ? consultaLoteDoUsuario(Data_Base(), EmpresaAtual(), *numero, m_origem, m_operacao)
        : QSqlRecord();
    if (m_lote.isEmpty()) {
        Label16->clear();
        MensagemEstacao(
            QString::fromUtf8("Lote inválido ou não permitido para o usuário!"), 13, false, true);
        Edit1->setFocus();
        return false;
    }
    Edit1->setText(m_lote.value(QStringLiteral("numero_lote")).toString());
    Label16->setText(m_lote.value(QStringLiteral("descricao")).toString());
    return true;
}

// The lots of the session's company, origin and operation that the session user may use; the
// number chosen is checked as if typed.
void TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click()
{
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant numero;
    // A search that is cancelled or returns null leaves the typed number and the lot already found
    // as they were.
    if (!pesquisa.Open(textoPesquisaLotes(),
            pesquisaLotesBinds(EmpresaAtual(), m_origem, m_operacao), 1, numero)
        || numero.isNull())
        return;
    Edit1->setText(numero.toString());
    validaLote();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton2Click()
{
    if (!validaLote())
        return;
    botaoSaida = kOk;
    TFilter5::SpeedButton2Click();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton1Click()
{
    // Raised before the base method runs, so that a focus change during the close does not start
    // the check and its message.
    m_fechando = true;
    TFilter5::SpeedButton1Click();
}

void TF_ImpressaoEtiquetasAlteraLote::reject()
{
    m_fechando = true;
    botaoSaida = kCancela;
    TFilter5::reject();
}
