// The station window's label corrections: the reversal actions passed on to their
// collaborator, and what the corrections see of the window.

#include "devices/DeviceConnection.h"
#include "devices/StationReader.h"
#include "devices/StationScales.h"
#include "frame/U_NIVOR.h"
#include "labels/U_PreviaEtiqueta.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/EstiloEstacao.h"
#include "station/OrigemLinha.h"
#include "station/RetornoEtiquetaEstacao.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace EstiloEstacao;

void TF_ImpressaoEtiquetas::criaCorrecoes()
{
    EstornoTela &estorno = *this;
    m_estorno = std::make_unique<EstornoEstacao>(estorno);
    SegundaViaTela &segundaVia = *this;
    m_segundaVia = std::make_unique<SegundaViaEstacao>(segundaVia);
}

void TF_ImpressaoEtiquetas::B_SegundaViaClick()
{
    m_segundaVia->B_SegundaViaClick(B_SegundaVia->isEnabled());
}

void TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick()
{
    m_segundaVia->B_UltimaEtiquetaClick(B_UltimaEtiqueta->isEnabled());
}

void TF_ImpressaoEtiquetas::B_EstornoClick()
{
    if (!B_Estorno->isEnabled()) {
        AtualizaPermissaoData();
        return;
    }
    m_estorno->B_EstornoClick();
}

void TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick()
{
    if (!b_EstornaUltimaEtiqueta->isEnabled()) {
        AtualizaPermissaoData();
        return;
    }
    m_estorno->b_EstornaUltimaEtiquetaClick();
}

// --- What the corrections see of the window.

QWidget *TF_ImpressaoEtiquetas::janelaDaCorrecao()
{
    return this;
}

void TF_ImpressaoEtiquetas::pausaParaCorrecao()
{
    const DeviceConnection *serial = m_balancas->conexaoSerial();
    if ((serial && serial->isOpen()) || m_balancas->conexaoRede().isOpen())
        estadoBalanca.pesagemAtiva = false;
    if (m_leitor->aberto())
        m_leitor->fechaPorta();
}

void TF_ImpressaoEtiquetas::restauraAposCorrecao(bool atualizaData)
{
    pesagem.producao = true;
    Habilita_Desabilita_Botoes(true);
    Edit2->setEnabled(false);
    SpeedButton1->setEnabled(false);
    AdrockSpinEdit1->setEnabled(false);
    corDeBotao(Edit2);
    corDeBotao(AdrockSpinEdit1);
    if (!pesagem.replicar && !origemConfirmaSemPesagem(origemLogin())) {
        BitBtn3->setEnabled(false);
        LedConfirma->liga(false);
    }
    if (atualizaData)
        AtualizaPermissaoData();
}

void TF_ImpressaoEtiquetas::atualizaPermissaoData()
{
    AtualizaPermissaoData();
}

void TF_ImpressaoEtiquetas::caixaDaCorrecao(const QString &numeroCaixa)
{
    pesagem.numero_caixa = numeroCaixa;
}

void TF_ImpressaoEtiquetas::idiomaDaCaixaLida(const QVariant &idIdioma)
{
    m_entradaProduto.idioma_padrao = idIdioma.toInt();
}

bool TF_ImpressaoEtiquetas::oferecePreEtiqueta() const
{
    return pesagem.vUtilizaPrePesagem || linhaAutomatizada();
}

QSqlRecord TF_ImpressaoEtiquetas::direitosDeEstorno() const
{
    return F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->Q_DireitosUsuarioEstorno
                                     : QSqlRecord();
}

QString TF_ImpressaoEtiquetas::origemDaEstacao() const
{
    return contexto.Origem;
}

bool TF_ImpressaoEtiquetas::linhaAutomatizada() const
{
    return linhaAtual().value(QStringLiteral("utiliza_esteira_automatizada")).toInt() == 1;
}

void TF_ImpressaoEtiquetas::entraModoEstorno()
{
    pesagem.producao = false;
    correcoes = EstadoCorrecoes {};
    correcoes.Estorno = true;
    Habilita_Desabilita_Botoes(false);
}

void TF_ImpressaoEtiquetas::saiModoEstorno()
{
    correcoes.Estorno = false;
}

void TF_ImpressaoEtiquetas::usaPrePesagem(bool usa)
{
    pesagem.vUtilizaPrePesagem = usa;
}

bool TF_ImpressaoEtiquetas::itemImprimePallet() const
{
    return m_ordens->ordemEscolhida().value(QStringLiteral("imprime_etiqueta_pallet")).toInt() == 1;
}

void TF_ImpressaoEtiquetas::imprimeEtiquetaPallet(double idPallet)
{
    ImprimeEtiquetaPallet(idPallet);
}

void TF_ImpressaoEtiquetas::palletAposEstorno()
{
    habilitarPallet(1);
}

QString TF_ImpressaoEtiquetas::caixaDoResumo() const
{
    if (Q_Resumo->rowCount() == 0)
        return QString();
    const QModelIndex atual = DBCtrlGrid1->currentIndex();
    return Q_Resumo->item(atual.isValid() ? atual.row() : 0, 0)->text();
}

void TF_ImpressaoEtiquetas::B_PreviaEtiquetaClick()
{
    const QString numero = caixaDoResumo();
    if (!numero.isEmpty())
        MostraPreviaEtiqueta(this, numero);
}

void TF_ImpressaoEtiquetas::atualizaAposEstorno()
{
    BuscaResumoProducao(UsuarioAtual(), m_ordens->idTabelaPcp());
    if (pnlProcesso->isVisibleTo(this))
        atualizaGradeProdutos();
    m_pallets->reabreBuscaPallet();
}

void TF_ImpressaoEtiquetas::modoCopia(bool ultimaEtiqueta)
{
    pesagem.producao = false;
    correcoes = EstadoCorrecoes {};
    correcoes.ultima_etiqueta = ultimaEtiqueta;
    correcoes.segunda_via = !ultimaEtiqueta;
}

void TF_ImpressaoEtiquetas::voltaAProducao()
{
    pesagem.producao = true;
}

void TF_ImpressaoEtiquetas::desabilitaTrabalho()
{
    Habilita_Desabilita_Botoes(false);
}

bool TF_ImpressaoEtiquetas::fechaPortaBalanca()
{
    DeviceConnection *serial = m_balancas->conexaoSerial();
    if (!serial || !serial->isOpen())
        return false;
    serial->close();
    return true;
}

void TF_ImpressaoEtiquetas::reabreBalanca()
{
    estadoBalanca.pesagemAtiva = true;
    AbreBalanca();
}

void TF_ImpressaoEtiquetas::retomaPesagemSemArquivo()
{
    if (temArquivoBalanca())
        return;
    estadoBalanca.pesagemAtiva = true;
    const DeviceConnection *serial = m_balancas->conexaoSerial();
    if (serial && serial->isOpen())
        LimpaBuffersBalanca();
}

void TF_ImpressaoEtiquetas::suspendeLeiturasBalanca(bool suspende)
{
    if (DeviceConnection *serial = m_balancas->conexaoSerial())
        suspende ? serial->detach() : serial->attach();
    if (!suspende)
        BitBtn3->setEnabled(false);
}

QVariant TF_ImpressaoEtiquetas::ordemDaCorrecao() const
{
    const QVariant ordem = m_ordens->idTabelaPcp();
    return ordem.isNull() ? QVariant(0) : ordem;
}

void TF_ImpressaoEtiquetas::liberaProducao()
{
    B_Producao->setEnabled(true);
}

QString TF_ImpressaoEtiquetas::portaDaImpressora() const
{
    return F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->portaImpressora() : QString();
}

QString TF_ImpressaoEtiquetas::terminalDaCorrecao() const
{
    return contexto.nomeTerminal;
}

int TF_ImpressaoEtiquetas::idiomaDaEstacao() const
{
    return m_entradaProduto.idioma_padrao;
}

bool TF_ImpressaoEtiquetas::imprimeEtiquetaDoProduto(const QString &codigoProduto)
{
    return ImprimirEtiqueta(codigoProduto);
}

// The copy runs on the station's label worker, after the boxes before it.
void TF_ImpressaoEtiquetas::iniciaCopia(TEtiqueta etiqueta)
{
    etiqueta.estacao = m_retorno;
    m_jobEmissao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
}
