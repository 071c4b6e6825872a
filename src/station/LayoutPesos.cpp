// The weights the operator reads from a distance, the weighing options and the confirmation;
// below them the box's slaughter lots when the order asks for them.

#include "frame/NumEdit.h"
#include "station/EstiloEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/VisorPeso.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {

// The caller gets the display as a plain QLabel, so code that updates a weight needs only setText.
// It starts at "0.000", the same three decimals the standard weight field uses, so the display has
// a figure before the first weight is written to it.
QLabel *visorDePeso(QWidget *parent, const char *name, const QColor &cor)
{
    auto *visor = cria<VisorPeso>(parent, name, cor);
    visor->setText(QStringLiteral("0.000"));
    return visor;
}

} // namespace

// Builds the panel from top to bottom: three weight displays, the options, the confirm row and a
// message line. The widgets that other methods need go into members, the layouts stay local. No
// signal is connected here. montaTela places the returned panel in the middle column with stretch
// 1, so it takes the height its neighbours leave.
QWidget *TF_ImpressaoEtiquetas::montaPainelPesos()
{
    PnlPesos = painel(this, "PnlPesos");
    auto *coluna = new QVBoxLayout(PnlPesos);
    coluna->setContentsMargins(8, 6, 8, 6);
    coluna->setSpacing(6);

    auto *visores = new QGridLayout;
    visores->setHorizontalSpacing(10);
    lblPesoBruto = visorDePeso(PnlPesos, "lblPesoBruto", QColor(0xe8, 0xe8, 0xe8));
    lblTara = visorDePeso(PnlPesos, "lblTara", QColor(0xff, 0xd7, 0x5a));
    lblPesoLiq = visorDePeso(PnlPesos, "lblPesoLiq", QColor(0x55, 0xff, 0x6a));
    // The order of this list is the order on screen: gross in column 0, tare in column 1, net in
    // column 2. The displays must exist before it is built, since it copies their pointers.
    const QList<std::pair<QString, QLabel *>> pesos
        = { { QStringLiteral("Peso Bruto"), lblPesoBruto }, { QStringLiteral("Tara"), lblTara },
              { QString::fromUtf8("Peso Líquido"), lblPesoLiq } };
    // The trailing underscore keeps this column counter apart from coluna, the panel's vertical
    // layout, which is still needed after the loop.
    int coluna_ = 0;
    for (const auto &[titulo, visor] : pesos) {
        QLabel *legenda = rotulo(PnlPesos, titulo, kFonteTitulo, true);
        legenda->setAlignment(Qt::AlignCenter);
        visores->addWidget(legenda, 0, coluna_);
        visores->addWidget(visor, 1, coluna_);
        // Spare width is shared 3 : 3 : 4, so the net weight gets four tenths of it and the other
        // two three tenths each. The test compares pointers, so reordering the list keeps the
        // wider column with the net weight.
        visores->setColumnStretch(coluna_, visor == lblPesoLiq ? 4 : 3);
        ++coluna_;
    }
    // Only row 1 stretches: the captions in row 0 keep their height and the displays grow.
    visores->setRowStretch(1, 1);
    // Stretch 1 here, and none on the layouts added later, gives the panel's extra height to the
    // weight displays.
    coluna->addLayout(visores, 1);

    auto *opcoes = new QGridLayout;
    CheckBox5 = cria<QCheckBox>(PnlPesos, "CheckBox5", QString::fromUtf8("Peso Padrão"));
    cbPesoPadraoVariavel = cria<QCheckBox>(
        PnlPesos, "cbPesoPadraoVariavel", QString::fromUtf8("&Peso Padrão Variável"));
    ndtPesoPadrao = cria<TNumEdit>(PnlPesos, "ndtPesoPadrao");
    ndtPesoPadrao->setDecimals(3);
    ndtPesoPadrao->setMinimumHeight(kAlturaCampo);
    ndtPesoPadrao->setMaximumWidth(140);
    fonte(ndtPesoPadrao, kFonteTitulo, true);
    CheckBox2 = cria<QCheckBox>(PnlPesos, "CheckBox2", QString::fromUtf8("&Pesagem Automática"));
    CheckBox2->setToolTip(
        QString::fromUtf8("Registra a pesagem automaticamente assim que a balança é estabilizada"));
    CheckBox1 = cria<QCheckBox>(PnlPesos, "CheckBox1", QString::fromUtf8("&Múltiplas Etiquetas"));
    // The boxes get their common look in one pass, after all four exist; a pointer not yet set
    // would be passed on as it is.
    for (QCheckBox *box : { CheckBox5, cbPesoPadraoVariavel, CheckBox2, CheckBox1 })
        caixaDeMarcar(box);
    // The standard weight's box and its field share cell (0, 0) through a row of their own. The
    // trailing stretch keeps them together at the left when the cell is wider than both.
    auto *padrao = new QHBoxLayout;
    padrao->addWidget(CheckBox5);
    padrao->addWidget(ndtPesoPadrao);
    padrao->addStretch(1);
    opcoes->addLayout(padrao, 0, 0);
    opcoes->addWidget(cbPesoPadraoVariavel, 1, 0);
    opcoes->addWidget(CheckBox2, 0, 1);
    opcoes->addWidget(CheckBox1, 1, 1);
    coluna->addLayout(opcoes);
    // Set by the product entry.
    cbPesoPadraoVariavel->setEnabled(false);

    auto *confirma = new QHBoxLayout;
    b_Liga = cria<ToggleSwitch>(PnlPesos, "b_Liga", ToggleSwitch::Forma::Chave);
    b_Liga->setToolTip(QString::fromUtf8("Liga e desliga a leitura do arquivo da balança"));
    // Only a station that reads its weights from a scale file uses it.
    b_Liga->setVisible(false);
    LedConfirma = cria<ToggleSwitch>(PnlPesos, "LedConfirma", ToggleSwitch::Forma::Lampada);
    LedConfirma->setFixedSize(44, 44);
    LedConfirma->setToolTip(QString::fromUtf8("Peso pronto para confirmar"));
    BitBtn3 = cria<QPushButton>(PnlPesos, "BitBtn3", QStringLiteral("<F5> Confirma"));
    botaoDeTrabalho(BitBtn3, QString::fromUtf8("Confirma Impressão da Etiqueta"));
    BitBtn3->setMinimumHeight(kAlturaBotao + 8);
    fonte(BitBtn3, kFonteTitulo + 4, true);

    pnlEtiquetaExpedida = cria<QFrame>(PnlPesos, "pnlEtiquetaExpedida");
    // QLabel derives from QFrame, so a bare QFrame selector would give the label inside its own
    // green, rounded background as well. The object name in the selector limits that rule to this
    // frame; renaming the frame without changing the selector would lose the colour. The QLabel
    // rule reaches the label inside and turns its text white.
    pnlEtiquetaExpedida->setStyleSheet(
        QStringLiteral("QFrame#pnlEtiquetaExpedida { background: #1f8f3a;"
                       " border-radius: 6px; } QLabel { color: white; }"));
    pnlEtiquetaExpedida->setMinimumWidth(180);
    auto *expedida = new QVBoxLayout(pnlEtiquetaExpedida);
    expedida->setContentsMargins(4, 4, 4, 4);
    lblConfirmaPesagem = cria<QLabel>(pnlEtiquetaExpedida, "lblConfirmaPesagem");
    fonte(lblConfirmaPesagem, kFonteTitulo + 2, true);
    expedida->addWidget(lblConfirmaPesagem);
    // Flashed when a label job has registered its box.
    pnlEtiquetaExpedida->setVisible(false);

    confirma->addWidget(LedConfirma);
    confirma->addWidget(b_Liga);
    // The button alone has stretch. A hidden widget takes no room in a box layout, so while the
    // switch and the green panel are hidden the button fills the row beside the lamp, and it
    // narrows when one of them appears.
    confirma->addWidget(BitBtn3, 1);
    confirma->addWidget(pnlEtiquetaExpedida);
    coluna->addLayout(confirma);

    Label5 = cria<QLabel>(PnlPesos, "Label5");
    fonte(Label5, kFonteTitulo + 4, true);
    Label5->setWordWrap(true);
    // Keeps one strip free while the text is empty, so a short message does not push the rows
    // above it. A longer one wraps and may still make the label taller.
    Label5->setMinimumHeight(40);
    Label5->setStyleSheet(QStringLiteral("color: navy;"));
    coluna->addWidget(Label5);
    return PnlPesos;
}

// Builds the lot panel: a caption over a group with the two entry fields, the grid of lots below
// them and the confirm button at the right. The group is a widget of its own, so that focus
// entering the lot entry can be told from focus elsewhere in the window.
QWidget *TF_ImpressaoEtiquetas::montaPainelLoteAbate()
{
    pnlLoteAbate = painel(this, "pnlLoteAbate");
    auto *fora = new QVBoxLayout(pnlLoteAbate);
    fora->setContentsMargins(6, 4, 6, 4);
    fora->addWidget(rotulo(pnlLoteAbate, QStringLiteral("Lote Abate (F3)"), kFonteTitulo, true));

    GroupBox3 = cria<QGroupBox>(pnlLoteAbate, "GroupBox3");
    auto *grade = new QGridLayout(GroupBox3);
    dbeNumeroLote = cria<QLineEdit>(GroupBox3, "dbeNumeroLote");
    dbeQuantidadePecas = cria<QLineEdit>(GroupBox3, "dbeQuantidadePecas");
    for (QLineEdit *edit : { dbeNumeroLote, dbeQuantidadePecas }) {
        edit->setMinimumHeight(kAlturaCampo);
        fonte(edit, kFonteTitulo, true);
    }
    grade->addWidget(rotulo(GroupBox3, QString::fromUtf8("Número Lote"), kFonteBase, true), 0, 0);
    grade->addWidget(dbeNumeroLote, 0, 1);
    grade->addWidget(rotulo(GroupBox3, QString::fromUtf8("Qtd de peças"), kFonteBase, true), 0, 2);
    grade->addWidget(dbeQuantidadePecas, 0, 3);

    DBCtrlGrid3 = cria<QTableView>(GroupBox3, "DBCtrlGrid3");
    // The grid cannot take the focus, so a click on it leaves the cursor in the field being typed
    // in.
    DBCtrlGrid3->setFocusPolicy(Qt::NoFocus);
    DBCtrlGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are not edited in place. What is typed goes from the two fields into the list's
    // buffer, and the grid's items are rebuilt from the list; text typed into a cell would be lost
    // at the next rebuild.
    DBCtrlGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGrid3->verticalHeader()->setVisible(false);
    DBCtrlGrid3->horizontalHeader()->setStretchLastSection(true);
    DBCtrlGrid3->setMaximumHeight(150);
    // Starts with no rows and two columns: column 0 takes the lot as typed, column 1 its pieces,
    // in the order of the headers below. A view does not own the model set on it, so the model is
    // created with the grid as its parent and goes away with it.
    Q_LoteAbateGrade = cria<QStandardItemModel>(DBCtrlGrid3, "Q_LoteAbate", 0, 2);
    Q_LoteAbateGrade->setHorizontalHeaderLabels(
        { QString::fromUtf8("Número Lote"), QString::fromUtf8("Qtd de peças") });
    DBCtrlGrid3->setModel(Q_LoteAbateGrade);
    // Row 1, spanning columns 0 to 3: the grid lies under both captions and both fields.
    grade->addWidget(DBCtrlGrid3, 1, 0, 1, 4);

    b_confirmaLote
        = cria<QPushButton>(GroupBox3, "b_confirmaLote", QStringLiteral("Confirma (F5)"));
    botaoDeTrabalho(b_confirmaLote, QStringLiteral("Confirma os lotes de abate da caixa"));
    // Column 4, spanning rows 0 and 1, puts the button beside the fields and the grid alike.
    grade->addWidget(b_confirmaLote, 0, 4, 2, 1);
    fora->addWidget(GroupBox3);
    // Shown for orders that print the slaughter lots of each box.
    pnlLoteAbate->setVisible(false);
    return pnlLoteAbate;
}
