// The station's function keys. They are seen before the focused control; a key whose row
// applies goes no further, any other goes on to the control. Enter is the control's own here.

#include "frame/ModuleGuard.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// A button the key stands for acts only as the button itself would: a disabled button's action
// is not reached through its key either.
void clica(QAbstractButton *botao)
{
    botao->click();
}

bool podeReceberFoco(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}

} // namespace

bool TF_ImpressaoEtiquetas::previewKey(QWidget *, QKeyEvent *event)
{
    // A key whose action stopped with an error was acted on all the same: it goes no further,
    // or it would act again for each of the control's parents the key travels up to.
    bool tratada = true;
    ModuleGuard::run(this, [&] { tratada = FormKeyDown(event->key(), event->modifiers()); });
    return tratada;
}

bool TF_ImpressaoEtiquetas::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    tela.teclaPressionada = key;
    // "Alt" rows need Alt alone; with any other modifiers a key acts as the plain key.
    const bool soAlt = (modifiers & ~Qt::KeypadModifier) == Qt::AltModifier;
    const QWidget *foco = focusWidget();
    const bool focoNoNumeroLote = foco == dbeNumeroLote;
    const bool focoNasPecasLote = foco == dbeQuantidadePecas;
    const auto visivel = [this](const QWidget *widget) { return widget->isVisibleTo(this); };
    // Enter and Ctrl+Delete in the slaughter-lot fields are the lot list's.
    if ((focoNoNumeroLote || focoNasPecasLote) && m_lotesAbate->tecla(foco, key, modifiers))
        return true;

    switch (key) {
    case Qt::Key_F1:
        clica(B_Producao);
        return true;
    case Qt::Key_F2:
        clica(btnProduto);
        return true;
    case Qt::Key_F4:
        if (!visivel(PnlPallet))
            return false;
        if (visivel(b_pallet))
            clica(b_pallet);
        return true;
    case Qt::Key_F5:
        clica(podeReceberFoco(b_confirmaLote) ? b_confirmaLote : BitBtn3);
        return true;
    case Qt::Key_F6:
        if (soAlt) {
            clica(B_Tara);
            return true;
        }
        if (!visivel(PnlPallet))
            return false;
        if (visivel(b_reabrirpallet))
            clica(b_reabrirpallet);
        return true;
    case Qt::Key_F11:
        clica(soAlt ? b_EstornaUltimaEtiqueta : B_Estorno);
        return true;
    case Qt::Key_F7:
        if (!visivel(pnlEtiqueta))
            return false;
        edtEtiqueta->setFocus();
        return true;
    case Qt::Key_F10:
        clica(B_SegundaVia);
        return true;
    case Qt::Key_F8:
        B_UltimaEtiquetaClick();
        return true;
    case Qt::Key_F3:
        if (visivel(pnlLoteAbate)) {
            CarregaUltimosLotes();
            if (focoNasPecasLote)
                dbeNumeroLote->setFocus();
            else if (focoNoNumeroLote)
                dbeQuantidadePecas->setFocus();
            else
                dbeNumeroLote->setFocus();
            return true;
        }
        if (!ConfereEtiquetasInternas(true))
            AdrockSpinEdit1->setFocus();
        return true;
    case Qt::Key_F9:
        if (soAlt)
            clica(B_Lote);
        else
            btnLerPreEtiquetaClick();
        return true;
    case Qt::Key_F12:
        if (focoNoNumeroLote || focoNasPecasLote || !visivel(pnlParar))
            return false;
        clica(b_parar);
        return true;
    case Qt::Key_Left:
        if (!focoNasPecasLote)
            return false;
        dbeNumeroLote->setFocus();
        return true;
    case Qt::Key_Right:
        if (!focoNoNumeroLote)
            return false;
        dbeQuantidadePecas->setFocus();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!focoNoNumeroLote && !focoNasPecasLote)
            return false;
        m_lotesAbate->move(key);
        return true;
    default:
        return false;
    }
}
