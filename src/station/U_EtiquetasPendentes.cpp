/*
 * Lists the terminal's boxes whose label delivery is unconfirmed and lets the operator reprint or
 * cancel the selected one. carrega reads them into m_pendentes and mostraLista rebuilds the table
 * from it, so a table row and a list index are the same number, which selecionada relies on. A
 * finished reprint or cancellation reads the list again, as a timer does while the window is open,
 * and the dialog closes itself once the list is empty.
 */
#include "station/U_EtiquetasPendentes.h"

#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_MensagemPadrao.h"
#include "labels/CaixaRegistrada.h"
#include "labels/SessaoEtiqueta.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order must match the values built in mostraLista, which are placed by position; the table's
// column count also comes from this list.
const QStringList kColunas = { QStringLiteral("Caixa"), QStringLiteral("Produto"),
    QStringLiteral("Descrição"), QStringLiteral("Peso"), QStringLiteral("Peças"),
    QStringLiteral("Registrada em"), QStringLiteral("Situação") };

// What the list says of a box whose job died before it could say anything.
const QString kSituacaoDesconhecida
    = QStringLiteral("Interrompida: a etiqueta pode ter sido enviada");

} // namespace

// Builds the window without reading anything: the table is empty until carrega is called, and its
// return value tells the caller whether there is something to show.
TF_EtiquetasPendentes::TF_EtiquetasPendentes(
    const QString &nomeTerminal, const QString &portaImpressora, QWidget *parent)
    : QDialog(parent)
    , m_nomeTerminal(nomeTerminal)
    , m_portaImpressora(portaImpressora)
{
    setObjectName(QStringLiteral("TF_EtiquetasPendentes"));
    setWindowTitle(QStringLiteral("Etiquetas Pendentes"));
    resize(760, 420);

    auto *aviso = new QLabel(
        QStringLiteral("Estas caixas foram registradas nesta estação, mas a entrega da etiqueta "
                       "à impressora não foi confirmada. Reimprima a etiqueta (mesmo número, "
                       "marcada como 2ª via) ou, se ela não saiu e a caixa não existe, cancele a "
                       "caixa informando o motivo."),
        this);
    aviso->setWordWrap(true);

    grdPendentes = new QTableWidget(0, int(kColunas.size()), this);
    grdPendentes->setObjectName(QStringLiteral("grdPendentes"));
    grdPendentes->setHorizontalHeaderLabels(kColunas);
    grdPendentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPendentes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPendentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPendentes->verticalHeader()->hide();
    grdPendentes->horizontalHeader()->setStretchLastSection(true);

    edtMotivo = new QLineEdit(this);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(300);
    auto *rotuloMotivo = new QLabel(QStringLiteral("Motivo do cancelamento:"), this);
    rotuloMotivo->setBuddy(edtMotivo);

    btnReimprimir = new QPushButton(QStringLiteral("&Reimprimir"), this);
    btnReimprimir->setObjectName(QStringLiteral("btnReimprimir"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar Caixa"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnReimprimir);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(aviso);
    layout->addWidget(grdPendentes, 1);
    layout->addWidget(rotuloMotivo);
    layout->addWidget(edtMotivo);
    layout->addLayout(botoes);

    // The actions run through ModuleGuard because database and label errors are thrown, and an
    // exception must not unwind through Qt's signal delivery.
    connect(btnReimprimir, &QPushButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { btnReimprimirClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { btnCancelarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    // Runs from construction on, also while the window is hidden; releLista does nothing in that
    // case.
    auto *releitura = new QTimer(this);
    releitura->setInterval(kReleituraMs);
    connect(releitura, &QTimer::timeout, this,
        [this] { ModuleGuard::run(this, [this] { releLista(); }); });
    releitura->start();
}

bool TF_EtiquetasPendentes::carrega()
{
    const EtiquetaPendente *atual = selecionada();
    // The id is copied before m_pendentes is replaced, since atual points into the old list. With
    // no selection it stays an invalid QVariant.
    const QVariant escolhida = atual ? atual->idLoteEntrada : QVariant();
    m_pendentes = etiquetasPendentes(Data_Base(), m_nomeTerminal);
    mostraLista(escolhida);
    return !m_pendentes.isEmpty();
}

void TF_EtiquetasPendentes::releLista()
{
    // A hidden window is skipped, so the timer neither queries the database nor accepts a dialog
    // that is not open.
    if (isVisible() && !carrega())
        accept();
}

// Rebuilds each row and then finds the chosen box by id, not by row: if the box above it leaves
// the list, a box in row 2 is selected again in row 1. A box that has gone gives way to the first
// row.
void TF_EtiquetasPendentes::mostraLista(const QVariant &escolhida)
{
    grdPendentes->setRowCount(int(m_pendentes.size()));
    for (int linha = 0; linha < m_pendentes.size(); ++linha) {
        const EtiquetaPendente &p = m_pendentes.at(linha);
        const QStringList valores = { p.numeroCaixa, p.codigoProduto, p.descricao,
            QLocale().toString(p.peso, 'f', 3), QString::number(p.quantidade),
            QLocale().toString(p.dataRegistro, QLocale::ShortFormat),
            p.situacao.isEmpty() ? kSituacaoDesconhecida : p.situacao };
        // The table owns its items, and setItem deletes the one it replaces, so refilling on each
        // reading does not pile them up.
        for (int coluna = 0; coluna < valores.size(); ++coluna)
            grdPendentes->setItem(linha, coluna, new QTableWidgetItem(valores.at(coluna)));
    }
    int linhaEscolhida = 0;
    for (int linha = 0; linha < m_pendentes.size(); ++linha)
        if (m_pendentes.at(linha).idLoteEntrada == escolhida)
            linhaEscolhida = linha;
    // selectRow also moves the current row, which is what selecionada reads.
    if (!m_pendentes.isEmpty())
        grdPendentes->selectRow(linhaEscolhida);
    btnReimprimir->setEnabled(!m_pendentes.isEmpty());
    btnCancelar->setEnabled(!m_pendentes.isEmpty());
}

// The pointer goes into m_pendentes and lasts only until the next carrega; null means no row is
// current, or the row is outside the list.
const EtiquetaPendente *TF_EtiquetasPendentes::selecionada() const
{
    const int linha = grdPendentes->currentRow();
    return linha >= 0 && linha < m_pendentes.size() ? &m_pendentes.at(linha) : nullptr;
}

// The box is read again by its number, which can end in three ways: not found, layout inactive, or
// a reprint job. Each of them ends by reading the list again, so a box settled meanwhile
// disappears.
void TF_EtiquetasPendentes::btnReimprimirClick()
{
    const EtiquetaPendente *pendente = selecionada();
    if (!pendente)
        return;
    const std::optional<CaixaRegistrada> caixa
        = leCaixaRegistrada(Data_Base(), pendente->numeroCaixa);
    if (!caixa) {
        ExibeMensagemPadrao(
            QStringLiteral("Etiqueta \"%1\" não localizada !").arg(pendente->numeroCaixa), 24,
            true);
    } else if (!caixa->layoutAtivo) {
        ExibeMensagemPadrao(QStringLiteral("Layout (%1) encontra-se Inativo! Verifique o layout "
                                           "do produto para reimprimir a etiqueta!")
                                .arg(caixa->etiqueta.idLayoutImpressao),
            20, true);
    } else {
        // Held by QPointer because the job's lifetime is not this window's: the pointer turns null
        // when the job is destroyed.
        const QPointer<TGeraEtiquetaTesteira> job = TGeraEtiquetaTesteira::CriarEtq(
            reimpressaoPendente(*caixa, m_portaImpressora, m_nomeTerminal), false);
        // The job reports in the main thread (messages, its end): the window waits with the
        // event loop running.
        QEventLoop espera;
        connect(job, &QObject::destroyed, &espera, &QEventLoop::quit);
        // The job's destruction is what ends the wait. If it is already gone, the loop must not be
        // entered, as nothing would quit it. The timer keeps firing during the wait and may
        // replace m_pendentes, so pendente is not used after it.
        if (job)
            espera.exec();
    }
    if (!carrega())
        accept();
}

void TF_EtiquetasPendentes::btnCancelarClick()
{
    const EtiquetaPendente *pendente = selecionada();
    if (!pendente)
        return;
    // Trims the ends and collapses inner spaces, so a reason made only of blanks counts as empty
    // and is refused.
    const QString motivo = edtMotivo->text().simplified();
    if (motivo.isEmpty()) {
        ExibeMensagemPadrao(QStringLiteral("Informe o motivo do cancelamento da caixa %1!")
                                .arg(pendente->numeroCaixa),
            20, true);
        edtMotivo->setFocus();
        return;
    }
    // A label that may be out makes the box real: only the operator who looked can say there is
    // none, and the reason records who did.
    const bool podeTerSaido = pendente->podeTerSaido();
    // The stronger question also shows what the job last reported, or the unknown-state text when
    // it reported nothing, so the operator knows why the label may exist.
    const QString pergunta = podeTerSaido
        ? QStringLiteral("A etiqueta da caixa %1 pode ter saído na impressora (%2).\n\nConfirme, "
                         "na impressora e na linha, que NENHUMA etiqueta desta caixa existe: a "
                         "caixa deixa de existir. Nenhuma etiqueta da caixa %1 existe?")
              .arg(pendente->numeroCaixa,
                  pendente->situacao.isEmpty() ? kSituacaoDesconhecida : pendente->situacao)
        : QStringLiteral("Cancelar a caixa %1? Faça isso somente se a etiqueta não saiu na "
                         "impressora: a caixa deixa de existir.")
              .arg(pendente->numeroCaixa);
    // "No" is the default button and anything but "Yes" leaves the box as it is, so a stray Enter
    // does not cancel it.
    const QMessageBox::StandardButton resposta = askOperator({ QMessageBox::Question, windowTitle(),
        pergunta, QMessageBox::Yes | QMessageBox::No, QMessageBox::No });
    if (resposta != QMessageBox::Yes)
        return;
    SessaoEtiqueta sessao;
    sessao.db = Data_Base();
    // The database user is recorded as the one who confirmed only when the label may have come
    // out; otherwise the name stays empty.
    const QString confirmadoPor = podeTerSaido ? sessao.db.userName().toUpper() : QString();
    cancelaCaixaSemEtiqueta(sessao, pendente->idLoteEntrada,
        motivoCancelamentoPendente(motivo, confirmadoPor), true, podeTerSaido);
    // Reached only when the cancellation did not throw; after an error the typed reason is still
    // there for another try.
    edtMotivo->clear();
    if (!carrega())
        accept();
}
