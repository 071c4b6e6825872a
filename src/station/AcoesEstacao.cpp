// What each control and timer of the window runs. Every handler runs inside the module's guard,
// so that no error crosses the event loop.

#include "frame/ModuleGuard.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

void TF_ImpressaoEtiquetas::conectaAcoes()
{
    const auto liga = [this](QAbstractButton *botao, void (TF_ImpressaoEtiquetas::*acao)()) {
        connect(botao, &QAbstractButton::clicked, this,
            ModuleGuard::slot(this, [this, acao] { (this->*acao)(); }));
    };
    liga(B_Producao, &TF_ImpressaoEtiquetas::B_ProducaoClick);
    liga(btnProduto, &TF_ImpressaoEtiquetas::btnProdutoClick);
    liga(BitBtn3, &TF_ImpressaoEtiquetas::BitBtn31Click);
    liga(b_pallet, &TF_ImpressaoEtiquetas::b_palletClick);
    liga(b_reabrirpallet, &TF_ImpressaoEtiquetas::b_reabrirpalletClick);
    liga(b_confirmaLote, &TF_ImpressaoEtiquetas::b_confirmaLoteClick);
    liga(B_Tara, &TF_ImpressaoEtiquetas::B_TaraClick);
    liga(B_Estorno, &TF_ImpressaoEtiquetas::B_EstornoClick);
    liga(b_EstornaUltimaEtiqueta, &TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick);
    liga(B_SegundaVia, &TF_ImpressaoEtiquetas::B_SegundaViaClick);
    liga(B_UltimaEtiqueta, &TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick);
    liga(B_PreviaEtiqueta, &TF_ImpressaoEtiquetas::B_PreviaEtiquetaClick);
    liga(B_Lote, &TF_ImpressaoEtiquetas::B_LoteClick);
    liga(B_SaldoProducao, &TF_ImpressaoEtiquetas::B_SaldoProducaoClick);
    liga(btnLerPreEtiqueta, &TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick);
    liga(b_parar, &TF_ImpressaoEtiquetas::b_pararClick);

    const auto tique = [this](QTimer *timer, void (TF_ImpressaoEtiquetas::*acao)()) {
        connect(timer, &QTimer::timeout, this,
            ModuleGuard::slot(this, [this, acao] { (this->*acao)(); }));
    };
    tique(Timer1, &TF_ImpressaoEtiquetas::Timer1Timer);
    tique(Timer2, &TF_ImpressaoEtiquetas::Timer2Timer);
    tique(TimerLeitorUSB, &TF_ImpressaoEtiquetas::TimerLeitorUSBTimer);
    tique(TimerEtiquetaLida, &TF_ImpressaoEtiquetas::TimerEtiquetaLidaTimer);

    connect(
        Edit2, &QLineEdit::editingFinished, this, ModuleGuard::slot(this, [this] { Edit2Exit(); }));
    conectaEntrada();
}

void TF_ImpressaoEtiquetas::btnProdutoClick()
{
    if (Edit2->isVisible() && Edit2->isEnabled())
        Edit2->setFocus();
}

// Keys typed into the product field, focus entering it and the pieces, clicks on the print
// date's captions.
bool TF_ImpressaoEtiquetas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        bool consumida = false;
        ModuleGuard::run(this, [&] {
            auto *tecla = static_cast<QKeyEvent *>(event);
            consumida = teclaLeitorTeclado(tecla) || Edit2KeyPress(tecla);
        });
        if (consumida)
            return true;
    }
    // The print date's captions toggle their check boxes.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == lblDataImpressao || watched == lblFixar))
        ModuleGuard::run(this,
            [&] { m_data->alternaPorLegenda(watched == lblFixar ? cbDataFixa : Checkbox_Data); });
    if (event->type() == QEvent::FocusIn && (watched == Edit2 || watched == AdrockSpinEdit1))
        ModuleGuard::run(this, [&] {
            if (watched == Edit2)
                Edit2Enter();
            else
                AdrockSpinEdit1Enter();
        });
    return TF_Single_Form5::eventFilter(watched, event);
}
