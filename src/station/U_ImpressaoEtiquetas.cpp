// The station window's life: creation, close, destruction and resizing.

#include "station/U_ImpressaoEtiquetas.h"

#include "devices/StationReader.h"
#include "devices/StationScales.h"
#include "frame/ModuleGuard.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "labels/TrabalhadorEtiquetas.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/U_ImpressaoEtiquetaSaldoProducao.h"
#include "station/VisorBalancaEstacao.h"

#include <QListView>
#include <QScopeGuard>
#include <QShowEvent>

QPointer<TF_ImpressaoEtiquetas> F_ImpressaoEtiquetas;

TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(QWidget *owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetas"));
    setWindowTitle(QString::fromUtf8("Saída da Produção"));
    montaTela();
    criaTemporizadores();
    criaEntrada();
    conectaAcoes();
    criaDispositivos();
    FormCreate();
}

TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    // Nothing of the window runs from here on: the product field losing the focus to the base
    // destructor would otherwise run the product entry on a window partly gone.
    detachHandlers();
    ModuleGuard::run(this, [this] { FormDestroy(); });
}

void TF_ImpressaoEtiquetas::FormCreate()
{
    // The base window's creation already let the caller's pending events run.
    pesagem.vPreEtiquetasID = 0;
    m_lotes->guardaConsultas();

    CriaJanelasAuxiliares();
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(this);

    AjustaSeparadoresDecimais();

    // The module's connection opened again after the server came back: boxes whose job died
    // with the old one are settled before the next box.
    if (DataModule_Library)
        connect(DataModule_Library, &TDataModule_Library::conexaoRestabelecida, this,
            &TF_ImpressaoEtiquetas::agendaEtiquetasPendentes);
}

void TF_ImpressaoEtiquetas::agendaEtiquetasPendentes()
{
    // After the station's label worker has cleared the marks of labels it delivered while the
    // server was away, so the list holds only what the operator must settle. Once for what
    // comes together (a reconnect, boxes of one run left pending) and while the list is open,
    // which reads itself again.
    if (m_pendentesAgendados)
        return;
    m_pendentesAgendados = true;
    TrabalhadorEtiquetas::aposPendencias(this, [this] {
        ModuleGuard::run(this, [this] { MostraEtiquetasPendentes(); });
        m_pendentesAgendados = false;
    });
}

void TF_ImpressaoEtiquetas::AjustaSeparadoresDecimais()
{
    m_separadores.ajusta();
}

void TF_ImpressaoEtiquetas::done(int result)
{
    ModuleGuard::run(this, [this] { FormClose(); });
    TF_Single_Form5::done(result);
}

void TF_ImpressaoEtiquetas::FormClose()
{
    estadoBalanca.pesagemAtiva = false;
    FechaLeitor();
    m_saldo->janelaSaldo()->hide();
}

void TF_ImpressaoEtiquetas::FormDestroy()
{
    // Whatever fails on the way, the module's number format goes back to "," and ".".
    const auto restaura = qScopeGuard([this] { m_separadores.restaura(); });

    // The message window is ours only when this station created it; as our child it goes with
    // the window, and its global clears itself.
    LiberaBalancas();
}

void TF_ImpressaoEtiquetas::resizeEvent(QResizeEvent *event)
{
    TF_Single_Form5::resizeEvent(event);
    ModuleGuard::run(this, [this] { FormResize(); });
}

void TF_ImpressaoEtiquetas::FormResize()
{
    tela.linhasProdutos = ctrlProdutos->height() / 50 - 1;
    if (m_grade)
        m_grade->ajustaLinhas(tela.linhasProdutos);
}

QSqlRecord TF_ImpressaoEtiquetas::linhaAtual() const
{
    return F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->linhaAtual() : QSqlRecord();
}

QString TF_ImpressaoEtiquetas::origemLogin() const
{
    return F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->v_origem : QString();
}
