/*
 * Shows a small window with the production balance of the station's current order and product, and
 * keeps it fresh while visible. The constructor builds the labels and a two-second timer, which
 * stays idle until the window shows. Showing it starts the timer and refreshes at once; hiding it
 * stops the timer. Each refresh asks the station for its product again, queries the balance, lets
 * the balance rules work out the quantities and writes the results into the labels, so nothing
 * read is kept between ticks.
 */
#include "station/U_ImpressaoEtiquetaSaldoProducao.h"

#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "station/ConsultasSaldo.h"
#include "station/EstiloEstacao.h"
#include "station/RegrasSaldo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace EstiloEstacao;

namespace {

QLabel *valor(QWidget *parent, const char *nome, int pontos)
{
    QLabel *campo = cria<QLabel>(parent, nome);
    fonte(campo, pontos, true);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo->setMinimumWidth(220);
    return campo;
}

// The label is created as a child of the window; adding it to this layout makes the box its
// parent, and the box then deletes it.
QGroupBox *grupo(QWidget *parent, const QString &titulo, QLabel *campo)
{
    auto *caixa = new QGroupBox(titulo, parent);
    auto *dentro = new QHBoxLayout(caixa);
    dentro->addWidget(campo);
    return caixa;
}

} // namespace

TF_ImpressaoEtiquetaSaldoProducao::TF_ImpressaoEtiquetaSaldoProducao(
    std::function<QSqlRecord()> produto, QWidget *parent)
    : QDialog(
        parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_produto(std::move(produto))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaSaldoProducao"));
    setWindowTitle(QString::fromUtf8("Saldo Produção"));
    setModal(false);

    ID_TABELA_PCP = valor(this, "ID_TABELA_PCP", kFonteBase);
    CONTRATO = valor(this, "CONTRATO", kFonteBase);
    CLIENTE = valor(this, "CLIENTE", kFonteBase);
    // Overrides the right alignment set by valor(), which suits quantities and not these texts.
    for (QLabel *texto : { ID_TABELA_PCP, CONTRATO, CLIENTE })
        texto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QUANTIDADE_PRODUZIR = valor(this, "QUANTIDADE_PRODUZIR", kFonteTitulo);
    QUANTIDADE_PRODUZIDA = valor(this, "QUANTIDADE_PRODUZIDA", 20);
    FALTA_PRODUZIR = valor(this, "FALTA_PRODUZIR", 20);

    auto *dados = new QFormLayout;
    dados->addRow(QString::fromUtf8("Ordem de Produção"), ID_TABELA_PCP);
    dados->addRow(QStringLiteral("Contrato"), CONTRATO);
    dados->addRow(QStringLiteral("Cliente"), CLIENTE);
    dados->addRow(QStringLiteral("Quantidade Estimada"), QUANTIDADE_PRODUZIR);
    auto *coluna = new QVBoxLayout(this);
    // The window takes the size of its texts: a long contract or client is shown whole.
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    coluna->addLayout(dados);
    auto *grupos = new QHBoxLayout;
    grupos->addWidget(grupo(this, QStringLiteral("Produzida"), QUANTIDADE_PRODUZIDA));
    grupos->addWidget(grupo(this, QStringLiteral("Falta Produzir"), FALTA_PRODUZIR));
    coluna->addLayout(grupos);

    TimerSaldo = new QTimer(this);
    TimerSaldo->setObjectName(QStringLiteral("TimerSaldo"));
    TimerSaldo->setInterval(2000);
    // A refresh that fails is reported and tried again at the next tick.
    connect(TimerSaldo, &QTimer::timeout, this,
        [this] { ModuleGuard::run(this, [this] { TimerSaldoTimer(); }); });
}

// Centres the window over its parent, whose geometry is in screen coordinates only when the parent
// is itself a top-level window. For a parent centred at (500, 300) and a window whose own centre
// is (200, 100), it moves to (300, 200).
void TF_ImpressaoEtiquetaSaldoProducao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    TimerSaldo->start();
    // Without this first call the labels would stay blank, or keep the last showing's figures,
    // until the first tick two seconds later.
    ModuleGuard::run(this, [this] { TimerSaldoTimer(); });
}

void TF_ImpressaoEtiquetaSaldoProducao::hideEvent(QHideEvent *event)
{
    TimerSaldo->stop();
    QDialog::hideEvent(event);
}

// Has no guard of its own: the timer and showEvent wrap it in ModuleGuard, and a direct caller
// must deal with a failure itself.
void TF_ImpressaoEtiquetaSaldoProducao::TimerSaldoTimer()
{
    const QSqlRecord produto = m_produto();
    const QSqlRecord saldo
        = consultaSaldoProducao(Data_Base(), produto.value(QStringLiteral("id_tabela_pcp")),
            produto.value(QStringLiteral("sequencial_produto")));
    // No balance to show: all six labels are cleared, so the previous product's figures do not
    // linger.
    if (saldo.isEmpty()) {
        for (QLabel *campo : { ID_TABELA_PCP, CONTRATO, CLIENTE, QUANTIDADE_PRODUZIR,
                 QUANTIDADE_PRODUZIDA, FALTA_PRODUZIR })
            campo->clear();
        return;
    }
    // A NULL quantity converts to 0 here.
    const SaldoProducao s
        = saldoProducao(saldo.value(QStringLiteral("quantidade_produzir")).toDouble(),
            saldo.value(QStringLiteral("quantidade_produzida_u")).toDouble(),
            saldo.value(QStringLiteral("quantidade_produzida_p")).toDouble());
    ID_TABELA_PCP->setText(saldo.value(QStringLiteral("id_tabela_pcp")).toString());
    CONTRATO->setText(saldo.value(QStringLiteral("contrato")).toString());
    CLIENTE->setText(saldo.value(QStringLiteral("cliente")).toString());
    QUANTIDADE_PRODUZIR->setText(formataSaldo(s.quantidadeProduzir));
    QUANTIDADE_PRODUZIDA->setText(formataSaldo(s.quantidadeProduzida));
    FALTA_PRODUZIR->setText(formataSaldo(s.faltaProduzir));
}
