// The product being produced (code, pieces, print date) and the tares that go with it.

#include "frame/NumEdit.h"
#include "station/EstiloEstacao.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {

// The date fields of this panel come from here, so they share one format, height and least width.
// The format sets only what is shown and typed; code reads the date itself from the widget.
QDateEdit *campoData(QWidget *parent, const char *name)
{
    auto *edit = cria<QDateEdit>(parent, name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    edit->setMinimumHeight(kAlturaCampo);
    edit->setMinimumWidth(170);
    return edit;
}

} // namespace

// Builds three rows inside Panel5, itself inside the group box: product and pieces, print date,
// and the slaughter date of reprocessed boxes. Widgets other methods need go into members, while
// plain captions and layouts stay local. No signal is connected here.
QWidget *TF_ImpressaoEtiquetas::montaPainelProduto()
{
    GroupBox1 = cria<QGroupBox>(this, "GroupBox1");
    auto *fora = new QVBoxLayout(GroupBox1);
    fora->setContentsMargins(8, 4, 8, 6);
    Panel5 = cria<QFrame>(GroupBox1, "Panel5");
    auto *linhas = new QVBoxLayout(Panel5);
    // The group box's layout already has margins; a second set would indent the rows twice.
    linhas->setContentsMargins(0, 0, 0, 0);

    Edit2 = cria<QLineEdit>(Panel5, "Edit2");
    Edit2->setMinimumHeight(kAlturaCampo + 6);
    fonte(Edit2, kFonteTitulo + 4, true);
    SpeedButton1 = cria<QToolButton>(Panel5, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Pesquisa Produto"));
    // Without a focus policy the search button can be clicked while the cursor stays in the
    // product field, and Tab passes over it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The least size is square, with the same height as the product field beside it.
    SpeedButton1->setMinimumSize(kAlturaCampo + 6, kAlturaCampo + 6);
    AdrockSpinEdit1 = cria<QSpinBox>(Panel5, "AdrockSpinEdit1");
    // A spin box holds values set by code to its range as well as typed ones: setting 120000 would
    // leave 99999, and a negative total would become 0.
    AdrockSpinEdit1->setRange(0, 99999);
    AdrockSpinEdit1->setMinimumHeight(kAlturaCampo + 6);
    AdrockSpinEdit1->setMinimumWidth(110);
    fonte(AdrockSpinEdit1, kFonteTitulo + 4, true);
    QLabel *pecas = rotulo(Panel5, QString::fromUtf8("Peças (F3)"), kFonteBase, true);
    pecas->setBuddy(AdrockSpinEdit1);
    QLabel *produto = rotulo(Panel5, QStringLiteral("Produto"), kFonteBase, true);

    AdrockDateTimeEdit1 = campoData(Panel5, "AdrockDateTimeEdit1");
    lblDataImpressao = rotulo(Panel5, QString::fromUtf8("&Data Impressão"), kFonteBase, true);
    // rotulo is given no name, unlike cria, so the one caption that is kept in a member gets its
    // object name here.
    lblDataImpressao->setObjectName(QStringLiteral("lblDataImpressao"));
    // The "&" in the caption works through this link: Alt+D moves the focus to the date field. The
    // field is created first because the link needs it.
    lblDataImpressao->setBuddy(AdrockDateTimeEdit1);
    // The captions of both rows share one width, so that the fields line up.
    const int largura = qMax(produto->sizeHint().width(), lblDataImpressao->sizeHint().width());
    // The wider of the two size hints goes to both captions. If "Produto" asked for 60 pixels and
    // the date caption for 110, both would become 110. The hints depend on text and font, so a
    // caption changed after this point keeps the old width.
    produto->setFixedWidth(largura);
    lblDataImpressao->setFixedWidth(largura);

    auto *linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(produto);
    // Only the product field stretches; the button, the caption and the pieces keep their own
    // widths at the right.
    linhaProduto->addWidget(Edit2, 1);
    linhaProduto->addWidget(SpeedButton1);
    linhaProduto->addSpacing(8);
    linhaProduto->addWidget(pecas);
    linhaProduto->addWidget(AdrockSpinEdit1);
    linhas->addLayout(linhaProduto);

    Checkbox_Data = cria<QCheckBox>(Panel5, "Checkbox_Data");
    Checkbox_Data->setToolTip(QString::fromUtf8("Alterar a data de impressão"));
    cbDataFixa = cria<QCheckBox>(Panel5, "cbDataFixa");
    lblFixar = cria<QLabel>(Panel5, "lblFixar", QStringLiteral("&Fixar"));
    // The text sits in a label of its own instead of in the check box, so the box is tied to it
    // here for Alt+F to reach it.
    lblFixar->setBuddy(cbDataFixa);
    for (QCheckBox *box : { Checkbox_Data, cbDataFixa })
        caixaDeMarcar(box);

    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(lblDataImpressao);
    linhaData->addWidget(AdrockDateTimeEdit1);
    linhaData->addWidget(Checkbox_Data);
    linhaData->addSpacing(16);
    linhaData->addWidget(cbDataFixa);
    linhaData->addWidget(lblFixar);
    linhaData->addStretch(1);
    linhas->addLayout(linhaData);

    // The slaughter date has its own frame, so the whole row, caption included, can be shown or
    // hidden in one call and leaves no gap while hidden.
    pnlDataAbate = cria<QFrame>(Panel5, "pnlDataAbate");
    auto *abate = new QHBoxLayout(pnlDataAbate);
    abate->setContentsMargins(0, 0, 0, 0);
    cxDataAbateRep = campoData(pnlDataAbate, "cxDataAbateRep");
    QLabel *dataAbate = rotulo(pnlDataAbate, QStringLiteral("Data Abate(Rep.)"), kFonteBase, true);
    abate->addWidget(dataAbate);
    abate->addWidget(cxDataAbateRep);
    abate->addStretch(1);
    // Only orders that print the slaughter date of reprocessed boxes use it.
    cxDataAbateRep->setVisible(false);
    // Field and frame are hidden separately. A child hidden explicitly stays hidden when its
    // parent is shown, so code that brings this row up has to show both.
    pnlDataAbate->setVisible(false);
    linhas->addWidget(pnlDataAbate);

    fora->addWidget(Panel5);
    return GroupBox1;
}

// Builds a grid of six tares, three to a row, and below it the row for an industrial container.
// Each value starts at "0.000" until other code writes a tare into its label.
QWidget *TF_ImpressaoEtiquetas::montaPainelTaras()
{
    GroupBox2 = cria<QGroupBox>(this, "GroupBox2", QStringLiteral("Taras"));
    auto *coluna = new QVBoxLayout(GroupBox2);
    coluna->setContentsMargins(8, 2, 8, 4);
    auto *linha = new QGridLayout;
    linha->setHorizontalSpacing(8);
    int posicao = 0;
    // Adds one caption and its value at the next free place and returns the value's label for its
    // member. Each tare takes two columns, so the place comes from the running count: the fifth,
    // Carretilha, has posicao 4, which gives row 4 / 3 = 1, caption in column (4 % 3) * 2 = 2 and
    // value in column 3. The order of the calls is therefore the order on screen. It captures
    // locals by reference and must not outlive this method.
    const auto tara = [&](const char *name, const QString &titulo) {
        auto *label = cria<QLabel>(GroupBox2, name, QStringLiteral("0.000"));
        fonte(label, kFonteBase, true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha->addWidget(rotulo(GroupBox2, titulo), posicao / 3, (posicao % 3) * 2);
        linha->addWidget(label, posicao / 3, (posicao % 3) * 2 + 1);
        ++posicao;
        return label;
    };
    lblTaraEmbalagem = tara("lblTaraEmbalagem", QStringLiteral("Embalagem"));
    lblTaraPlastico = tara("lblTaraPlastico", QString::fromUtf8("Plástico"));
    lblTaraIndividual = tara("lblTaraIndividual", QStringLiteral("Individual"));
    lblTaraColetiva = tara("lblTaraColetiva", QStringLiteral("Coletiva"));
    lblCarretilha = tara("lblCarretilha", QStringLiteral("Carretilha"));
    lblGancheira = tara("lblGancheira", QStringLiteral("Gancheira"));
    // The odd columns hold the values. They share the spare width equally, while the captions in
    // the even columns keep their own.
    for (int c : { 1, 3, 5 })
        linha->setColumnStretch(c, 1);
    coluna->addLayout(linha);

    // A frame of its own lets container and rods appear or disappear together, without touching
    // the six tares above.
    pnlTaraRecipienteIndustrial = cria<QFrame>(GroupBox2, "pnlTaraRecipienteIndustrial");
    auto *recipiente = new QHBoxLayout(pnlTaraRecipienteIndustrial);
    recipiente->setContentsMargins(0, 0, 0, 0);
    cmbRecipienteIndustrial
        = cria<QComboBox>(pnlTaraRecipienteIndustrial, "cmbRecipienteIndustrial");
    cmbRecipienteIndustrial->setMinimumHeight(kAlturaCampo);
    lblTaraRecipiente
        = cria<QLabel>(pnlTaraRecipienteIndustrial, "lblTaraRecipiente", QStringLiteral("0.000"));
    edtVaras = cria<TNumEdit>(pnlTaraRecipienteIndustrial, "edtVaras");
    // No decimals: this field takes a whole number, unlike the tare labels around it with their
    // three decimals.
    edtVaras->setDecimals(0);
    edtVaras->setMinimumHeight(kAlturaCampo);
    edtVaras->setMaximumWidth(90);
    lblTaraVara = cria<QLabel>(pnlTaraRecipienteIndustrial, "lblTaraVara", QStringLiteral("0.000"));
    recipiente->addWidget(
        rotulo(pnlTaraRecipienteIndustrial, QStringLiteral("Recipiente"), kFonteBase, true));
    // The container list takes the spare width, so long entries have the most room; the tares and
    // the rod field keep theirs.
    recipiente->addWidget(cmbRecipienteIndustrial, 1);
    recipiente->addWidget(lblTaraRecipiente);
    recipiente->addSpacing(12);
    recipiente->addWidget(
        rotulo(pnlTaraRecipienteIndustrial, QStringLiteral("Vara"), kFonteBase, true));
    recipiente->addWidget(edtVaras);
    recipiente->addWidget(lblTaraVara);
    // Shown for products weighed in an industrial container.
    pnlTaraRecipienteIndustrial->setVisible(false);
    coluna->addWidget(pnlTaraRecipienteIndustrial);
    return GroupBox2;
}
