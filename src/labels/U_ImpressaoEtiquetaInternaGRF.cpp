#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include "frame/Errors.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/U_NIVOR.h"
#include "labels/ArquivoPortaGrf.h"
#include "labels/ConsultasGrf.h"
#include "labels/Cp1252.h"
#include "labels/ErroTransporte.h"
#include "labels/SaidaImpressora.h"
#include "labels/U_PortaImpressao.h"
#include "lookup/ToolbarButton.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton *botao(QWidget *pai, const QString &nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void informa(QMessageBox::Icon icone, const QString &texto)
{
    askOperator({ icone, QStringLiteral("Atenção"), texto, QMessageBox::Ok, QMessageBox::Ok });
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(QStringLiteral("Impressão Etiquetas GRF"));
    btnConfirmar = addToolbarButton(ToolBar1, QStringLiteral("btnConfirmar"),
        QStringLiteral("&Enviar"), QStringLiteral("Envia .GRF para a Impressora"));
    btnPorta = addToolbarButton(ToolBar1, QStringLiteral("btnPorta"), QStringLiteral("&Porta"),
        QStringLiteral("Porta Impressora"));
    // Left to right: Enviar, Porta, Sair.
    QAction *sair = ToolBar1->actions().first();
    for (QToolButton *b : { btnConfirmar, btnPorta }) {
        for (QAction *a : ToolBar1->actions()) {
            if (ToolBar1->widgetForAction(a) == b) {
                ToolBar1->removeAction(a);
                break;
            }
        }
        ToolBar1->insertWidget(sair, b);
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *pacotes = new QWidget;
    pacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto *lp = new QVBoxLayout(pacotes);
    auto *barra = new QHBoxLayout;
    btnSelecionarTodos = botao(pacotes, QStringLiteral("btnSelecionarTodos"), QStringLiteral("+"),
        QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = botao(pacotes, QStringLiteral("btnDesmarcarTodos"), QStringLiteral("-"),
        QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = botao(pacotes, QStringLiteral("btnInverterSelecao"), QStringLiteral("±"),
        QStringLiteral("Inverter Seleção"));
    for (QToolButton *b : { btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao })
        barra->addWidget(b);
    barra->addStretch();
    lp->addLayout(barra);
    Q_Grf = new QStandardItemModel(0, 3, this);
    Q_Grf->setHorizontalHeaderLabels(
        { QString(), QStringLiteral("Código Pacote"), QStringLiteral("Descrição Pacote") });
    gridPacotes = new QTableView(pacotes);
    gridPacotes->setObjectName(QStringLiteral("gridPacotes"));
    gridPacotes->setModel(Q_Grf);
    gridPacotes->horizontalHeader()->setStretchLastSection(true);
    lp->addWidget(gridPacotes);
    PageControl1->addTab(pacotes, QStringLiteral("Pacotes"));

    Q_Layout = new QSqlQueryModel(this);
    gridLayouts = new QTableView;
    gridLayouts->setObjectName(QStringLiteral("gridLayouts"));
    gridLayouts->setModel(Q_Layout);
    gridLayouts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLayouts->horizontalHeader()->setStretchLastSection(true);
    PageControl1->addTab(gridLayouts, QStringLiteral("Layouts Utilizados"));
    contentLayout()->addWidget(PageControl1);

    connect(btnSelecionarTodos, &QToolButton::clicked, this, [this] { marca(1); });
    connect(btnDesmarcarTodos, &QToolButton::clicked, this, [this] { marca(0); });
    connect(btnInverterSelecao, &QToolButton::clicked, this, [this] { marca(-1); });
    connect(btnPorta, &QToolButton::clicked, this, [this] {
        ModuleGuard::run(this, [this] {
            TF_PortaImpressao porta(this);
            porta.exec();
        });
    });
    connect(btnConfirmar, &QToolButton::clicked, this,
        [this] { ModuleGuard::run(this, [this] { btnConfirmarClick(); }); });
    FormShow();
}

void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    const QSqlDatabase db = Data_Base();
    QSqlQuery pacotes = pacotesGrf(db);
    QList<double> ids;
    while (pacotes.next()) {
        auto *marcado = new QStandardItem;
        marcado->setCheckable(true);
        marcado->setCheckState(Qt::Unchecked);
        marcado->setEditable(false);
        auto *id = new QStandardItem(pacotes.value(QStringLiteral("id_pacote_grf")).toString());
        id->setEditable(false);
        auto *descricao = new QStandardItem(pacotes.value(QStringLiteral("descricao")).toString());
        descricao->setEditable(false);
        Q_Grf->appendRow({ marcado, id, descricao });
        ids << pacotes.value(QStringLiteral("id_pacote_grf")).toDouble();
    }
    Q_Layout->setQuery(layoutsDaListaGrf(db));
    btnConfirmar->setEnabled(Q_Grf->rowCount() > 0);

    // The linked packages and the packages walked together, once, in id order: a package is
    // checked when it is the current linked one, and only then does the linked list advance.
    QSqlQuery ligados = pacotesLigadosDaListaGrf(db);
    bool temLigado = ligados.next();
    for (int linha = 0; linha < ids.size() && temLigado; ++linha) {
        if (ids.at(linha) == ligados.value(0).toDouble()) {
            Q_Grf->item(linha, 0)->setCheckState(Qt::Checked);
            temLigado = ligados.next();
        }
    }
    PageControl1->setCurrentIndex(0);
}

void TF_ImpressaoEtiquetaInternaGRF::marca(int modo)
{
    for (int linha = 0; linha < Q_Grf->rowCount(); ++linha) {
        QStandardItem *item = Q_Grf->item(linha, 0);
        const bool marcar = modo == -1 ? item->checkState() != Qt::Checked : modo == 1;
        item->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    if (askOperator({ QMessageBox::Question, QStringLiteral("Confirmação"),
            QStringLiteral("Deseja enviar os arquivos selecionados para a impressora ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No })
        != QMessageBox::Yes)
        return;
    const QSqlDatabase db = Data_Base();
    LimpaClausulaIn(1, db);
    const std::optional<QString> porta = lePortaGrf();
    if (!porta) {
        informa(QMessageBox::Critical, QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    for (int linha = 0; linha < Q_Grf->rowCount(); ++linha) {
        if (Q_Grf->item(linha, 0)->checkState() == Qt::Checked)
            InsereClausulaIn(1, Q_Grf->item(linha, 1)->text().toDouble(), db);
    }
    QSqlQuery arquivos = arquivosDosPacotesGrf(db);
    int enviados = 0;
    while (arquivos.next()) {
        try {
            escreveNaPorta(
                *porta, paraCp1252(arquivos.value(QStringLiteral("arquivo")).toString()) + "\r\n");
        } catch (const ErroTransporte &erro) {
            throw ModuleError(
                QStringLiteral("Problemas ao enviar o arquivo %1 para a porta %2: %3")
                    .arg(arquivos.value(QStringLiteral("nome_arquivo")).toString().trimmed(),
                        *porta, erro.message()));
        }
        registraImpressaoGrf(db, arquivos.value(QStringLiteral("id_arquivos_grf")),
            arquivos.value(QStringLiteral("descricao_pacote")),
            arquivos.value(QStringLiteral("nome_arquivo")), NomeTerminal(), *porta);
        ++enviados;
    }
    if (enviados == 0) {
        informa(
            QMessageBox::Warning, QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    informa(QMessageBox::Information, QStringLiteral("Registros Enviados com Sucesso!"));
    close();
}

void TF_ImpressaoEtiquetaInternaGRF::closeEvent(QCloseEvent *event)
{
    ModuleGuard::run(nullptr, [] { LimpaClausulaIn(99, Data_Base()); });
    TF_Single_Form5::closeEvent(event);
}
