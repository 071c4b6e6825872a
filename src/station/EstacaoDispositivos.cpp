// The station window's scales, scale file and barcode reader: the window's events handed to
// the station's scales and reader.

#include "devices/StationReader.h"
#include "devices/StationScales.h"
#include "frame/ModuleGuard.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"
#include "station/VisorBalancaEstacao.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

// Builds the adapter through which the devices reach the window, then the barcode reader and the
// scales, and connects three widgets to them. The other methods hold no logic of their own: they
// hand window calls, timer ticks and incoming data to m_balancas or m_leitor. Neither pointer is
// tested before use, so criaDispositivos has to run before them. The two devices are tied
// together: the scales are built with the reader, and the reader is opened and closed with the
// parameters the scales hold.
void TF_ImpressaoEtiquetas::criaDispositivos()
{
    // The order of these three is fixed: the reader takes a reference to the adapter, and the
    // scales take references to both.
    m_visorBalanca = std::make_unique<VisorBalancaEstacao>(*this);
    m_leitor = std::make_unique<StationReader>(*m_visorBalanca, nullptr);
    m_balancas
        = std::make_unique<StationScales>(*m_visorBalanca, estadoBalanca, *m_leitor, nullptr);

    // activated reports a choice made by the user; filling the combo or moving its index in code
    // does not reach cmbBalancaClick.
    connect(cmbBalanca, &QComboBox::activated, this,
        ModuleGuard::slot(this, [this](int) { cmbBalancaClick(); }));
    // toggled fires on a change of state, including one made in code, so switching b_Liga from a
    // method also runs Liga or Desliga.
    connect(b_Liga, &QAbstractButton::toggled, this, ModuleGuard::slot(this, [this](bool ligado) {
        if (ligado)
            Liga();
        else
            Desliga();
    }));
    // textChanged also fires when code sets or clears the field. Starting a running QTimer would
    // begin its interval again, so the isActive test keeps the wait counted from the change that
    // started it, not from the last character.
    connect(Edit2, &QLineEdit::textChanged, this, ModuleGuard::slot(this, [this](const QString &) {
        if (ProdutoIdentificadoPorCodigoBarras() && !TimerLeitorUSB->isActive())
            TimerLeitorUSB->start();
    }));
}

void TF_ImpressaoEtiquetas::PreparaBalancasEstacao(bool trocaDeLinha)
{
    m_balancas->PreparaBalancasEstacao(trocaDeLinha);
}

void TF_ImpressaoEtiquetas::CriaListaDeBalanca()
{
    m_balancas->CriaListaDeBalanca();
}

void TF_ImpressaoEtiquetas::AjustaComboBalanca()
{
    m_balancas->AjustaComboBalanca();
}

void TF_ImpressaoEtiquetas::AbreBalanca()
{
    m_balancas->AbreBalanca();
}

void TF_ImpressaoEtiquetas::cmbBalancaClick()
{
    m_balancas->cmbBalancaClick();
}

void TF_ImpressaoEtiquetas::IniciaBalancaProducao()
{
    m_balancas->IniciaBalancaProducao();
}

void TF_ImpressaoEtiquetas::ComDataPacketBalancaPacket(const QString &pacote)
{
    m_balancas->ComDataPacketBalancaPacket(pacote);
}

void TF_ImpressaoEtiquetas::ssClientBalancaRead(const QString &quadro)
{
    m_balancas->ssClientBalancaRead(quadro);
}

void TF_ImpressaoEtiquetas::ssClientBalancaError()
{
    m_balancas->ssClientBalancaError();
}

void TF_ImpressaoEtiquetas::Timer1Timer()
{
    m_balancas->Timer1Timer();
}

void TF_ImpressaoEtiquetas::Timer2Timer()
{
    m_balancas->Timer2Timer();
}

void TF_ImpressaoEtiquetas::Liga()
{
    m_balancas->Liga();
}

void TF_ImpressaoEtiquetas::Desliga()
{
    m_balancas->Desliga();
}

void TF_ImpressaoEtiquetas::LimpaBuffersBalanca()
{
    m_balancas->LimpaBuffersBalanca();
}

void TF_ImpressaoEtiquetas::LiberaBalancas()
{
    m_balancas->LiberaBalancas();
}

void TF_ImpressaoEtiquetas::DisparaPesagemAutomatica()
{
    m_balancas->DisparaPesagemAutomatica();
}

bool TF_ImpressaoEtiquetas::modoSolicitacao() const
{
    return m_balancas->modoSolicitacao();
}

bool TF_ImpressaoEtiquetas::confirmaSolicitaPeso() const
{
    return m_balancas->confirmaSolicitaPeso();
}

void TF_ImpressaoEtiquetas::AguardaPesagemSolicitada()
{
    m_balancas->AguardaPesagemSolicitada();
}

void TF_ImpressaoEtiquetas::AbreLeitor()
{
    m_leitor->AbreLeitor(m_balancas->parametros());
}

void TF_ImpressaoEtiquetas::FechaLeitor()
{
    m_leitor->FechaLeitor(m_balancas->parametros());
}

void TF_ImpressaoEtiquetas::DataPacketLeitorPacket(const QString &codigo)
{
    m_leitor->DataPacketLeitorPacket(codigo);
}

void TF_ImpressaoEtiquetas::ProcessaLeituraCodigo()
{
    m_leitor->ProcessaLeituraCodigo();
}

void TF_ImpressaoEtiquetas::LocalizaProdutoPorGTIN(const QString &gtin)
{
    m_leitor->LocalizaProdutoPorGTIN(gtin);
}

void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer()
{
    m_leitor->TimerLeitorUSBTimer();
}

bool TF_ImpressaoEtiquetas::teclaLeitorTeclado(QKeyEvent *event)
{
    // The reader gets just the key code and its text, so modifiers and auto-repeat play no part in
    // its answer.
    return m_leitor->teclaLeitorTeclado(event->key(), event->text());
}
