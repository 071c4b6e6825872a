// Panel3: the line, process, order, scale and order-label rows and who is working where; and
// the pieces traceability below it.

#include "station/EstiloEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {

constexpr int kLarguraRotulo = 150;

// One row of Panel3: a panel of its own, so that hiding it closes the gap.
QHBoxLayout *linhaDoPainel(QFrame *panel, const QString &rotuloTexto)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    if (!rotuloTexto.isEmpty()) {
        QLabel *label = rotulo(panel, rotuloTexto, kFonteBase, true);
        label->setFixedWidth(kLarguraRotulo);
        row->addWidget(label);
    }
    return row;
}

QComboBox *lista(QWidget *parent, const char *name)
{
    auto *combo = cria<QComboBox>(parent, name);
    combo->setMinimumHeight(kAlturaCampo);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

} // namespace

QWidget *TF_ImpressaoEtiquetas::montaPainelLinha()
{
    Panel3 = painel(this, "Panel3");
    auto *coluna = new QVBoxLayout(Panel3);
    coluna->setContentsMargins(8, 6, 8, 6);
    coluna->setSpacing(4);

    pnlLinha = cria<QFrame>(Panel3, "pnlLinha");
    DBLookupComboBox2 = lista(pnlLinha, "DBLookupComboBox2");
    linhaDoPainel(pnlLinha, QStringLiteral("Linha"))->addWidget(DBLookupComboBox2, 1);
    coluna->addWidget(pnlLinha);

    pnlProcesso = cria<QFrame>(Panel3, "pnlProcesso");
    cmbProcessoDetalhe = lista(pnlProcesso, "cmbProcessoDetalhe");
    linhaDoPainel(pnlProcesso, QStringLiteral("Processo"))->addWidget(cmbProcessoDetalhe, 1);
    coluna->addWidget(pnlProcesso);

    Panel8 = cria<QFrame>(Panel3, "Panel8");
    QHBoxLayout *ordem = linhaDoPainel(Panel8, QString::fromUtf8("Ordem Produção"));
    cmbPrioridadeOP = lista(Panel8, "cmbPrioridadeOP");
    Q_OrdemProducao = cria<QSqlQueryModel>(this, "Q_OrdemProducao");
    cmbPrioridadeOP->setModel(Q_OrdemProducao);
    ordem->addWidget(cmbPrioridadeOP, 3);
    lblBalanca = rotulo(Panel8, QString::fromUtf8("Balança"), kFonteBase, true);
    lblBalanca->setObjectName(QStringLiteral("lblBalanca"));
    ordem->addSpacing(8);
    ordem->addWidget(lblBalanca);
    cmbBalanca = lista(Panel8, "cmbBalanca");
    ordem->addWidget(cmbBalanca, 2);
    StatusBalanca = cria<ToggleSwitch>(Panel8, "StatusBalanca", ToggleSwitch::Forma::Lampada);
    StatusBalanca->setToolTip(QString::fromUtf8("Balança conectada"));
    ordem->addWidget(StatusBalanca);
    coluna->addWidget(Panel8);

    pnlEtiqueta = cria<QFrame>(Panel3, "pnlEtiqueta");
    edtEtiqueta = cria<QLineEdit>(pnlEtiqueta, "edtEtiqueta");
    edtEtiqueta->setMinimumHeight(kAlturaCampo);
    linhaDoPainel(pnlEtiqueta, QStringLiteral("Etiqueta O.P(F7)"))->addWidget(edtEtiqueta, 1);
    coluna->addWidget(pnlEtiqueta);

    Panel9 = cria<QFrame>(Panel3, "Panel9");
    QHBoxLayout *quem = linhaDoPainel(Panel9, QStringLiteral("Lote"));
    Label22 = cria<QLabel>(Panel9, "Label22");
    Label16 = cria<QLabel>(Panel9, "Label16");
    Label14 = cria<QLabel>(Panel9, "Label14");
    Label15 = cria<QLabel>(Panel9, "Label15");
    for (QLabel *label : { Label22, Label14, Label15 })
        fonte(label, kFonteTitulo, true);
    Label15->setStyleSheet(QStringLiteral("color: #8b0000;"));
    quem->addWidget(Label22);
    quem->addWidget(Label16, 1);
    quem->addWidget(rotulo(Panel9, QString::fromUtf8("Usuário"), kFonteBase, true));
    quem->addWidget(Label14);
    quem->addSpacing(16);
    quem->addWidget(Label15);
    coluna->addWidget(Panel9);
    return Panel3;
}

QWidget *TF_ImpressaoEtiquetas::montaPainelRastreabilidade()
{
    Panel6 = cria<QFrame>(this, "Panel6");
    auto *fora = new QVBoxLayout(Panel6);
    fora->setContentsMargins(0, 0, 0, 0);
    gbRastreabilidadePc = cria<QGroupBox>(
        Panel6, "gbRastreabilidadePc", QString::fromUtf8("Rastreabilidade Peças"));
    auto *linha = new QHBoxLayout(gbRastreabilidadePc);
    const auto valor = [&](const char *name, const QString &titulo) {
        linha->addWidget(rotulo(gbRastreabilidadePc, titulo));
        auto *label = cria<QLabel>(gbRastreabilidadePc, name, QStringLiteral("0"));
        fonte(label, kFonteTitulo, true);
        linha->addWidget(label);
        linha->addSpacing(12);
        return label;
    };
    lblPcProduzidas = valor("lblPcProduzidas", QStringLiteral("Produzidas"));
    lblPcRestante = valor("lblPcRestante", QStringLiteral("Restante"));
    lblPcTotais = valor("lblPcTotais", QString::fromUtf8("Peças Totais"));
    lblPcProduzidasGrupo = valor("lblPcProduzidasGrupo", QStringLiteral("Produzidas Grupo"));
    linha->addStretch(1);
    fora->addWidget(gbRastreabilidadePc);
    return Panel6;
}
