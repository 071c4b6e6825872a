#pragma once

#include "corrections/EstornoEstacao.h"
#include "corrections/SegundaViaEstacao.h"
#include "devices/WeighingState.h"
#include "labels/CarregaGrf.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "lookup/C_Form5.h"
#include "reading/U_ImpressaoEtiquetaConferencia.h"
#include "reading/U_LeituraPreEtiqueta.h"
#include "station/DataImpressaoEstacao.h"
#include "station/EmissaoEtiqueta.h"
#include "station/EntradaProduto.h"
#include "station/EstadoEstacao.h"
#include "station/GradeProdutosEstacao.h"
#include "station/LotesAbateEstacao.h"
#include "station/LotesEstacao.h"
#include "station/OrdemProducaoEstacao.h"
#include "station/PalletsEstacao.h"
#include "station/ParametrosEstacao.h"
#include "station/PesoPadraoEstacao.h"
#include "station/SaldoProducaoEstacao.h"
#include "station/SeparadoresEstacao.h"
#include "station/TarasEstacao.h"
#include "station/U_ImpressaoEtiquetaQuantidade.h"
#include "stops/U_ControleParadaProducao.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QSqlQueryModel;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class TNumEdit;
class StationReader;
class StationScales;
class ToggleSwitch;
class VisorBalancaEstacao;
class RetornoEtiquetaEstacao;

// "Saída da Produção": the station window beside a production line. The login creates it
// (FormCreate runs in the constructor), keeps it in F_ImpressaoEtiquetas and runs it with
// exec(); FormShow runs when it is shown. A start-up that cannot go on (no production movement
// type, no factory code, a database error) closes the window at once, so exec() returns and the
// login closes.
//
// The window owns the widgets and keeps the station's step names as short calls; the behaviour
// of each concern lives in a collaborator that owns its state and statements and sees the
// window through a narrow interface (the parameters, the product entry, the scales and the
// reader). Controls carry the names the plant's staff know them by, also as objectName, which is
// how tests reach them.
class TF_ImpressaoEtiquetas : public TF_Single_Form5,
                              private OrdemProducaoTela,
                              private LotesEstacaoTela,
                              private LotesAbateTela,
                              private TarasEstacaoTela,
                              private PesoPadraoTela,
                              private PalletsTela,
                              private SaldoProducaoTela,
                              private GradeProdutosTela,
                              private QuantidadeEtiquetasTela,
                              private EstornoTela,
                              private SegundaViaTela,
                              private ConferenciaTela,
                              private PreEtiquetaTela
{
    Q_OBJECT

public:
    explicit TF_ImpressaoEtiquetas(QWidget *owner);
    ~TF_ImpressaoEtiquetas() override;

    // --- State
    ContextoEstacao contexto;
    EstadoPesagem pesagem;
    EstadoCorrecoes correcoes;
    EstadoTela tela;
    // The weighing fields the scale readers keep; the weighing cycle owns their other uses.
    WeighingState estadoBalanca;

    // True once a start-up was abandoned (the window then closes without being used).
    bool inicioAbandonado() const { return tela.inicioAbandonado; }

    // The work buttons: true while a product may be entered and weighed, false while the
    // station waits for an order.
    void Habilita_Desabilita_Botoes(bool situacao);
    // B_Estorno and b_EstornaUltimaEtiqueta from the user's reversal rights.
    void AplicaDireitosEstorno();
    // Barcode-only product identification on this line; sets whether Edit2 is read-only.
    bool ProdutoIdentificadoPorCodigoBarras();

    // The company's production parameters (station/ParametrosEstacao).
    void AbreParametros(const QVariant &codigoEmpresa);
    void Q_ParametrosAfterOpen();
    void AbreParametroNumeroEtiqueta(const QVariant &codigoEmpresa);
    const ParametrosEstacao &parametros() const { return m_parametros; }

    // The line, process and order (station/OrdemProducaoEstacao, EstacaoOrdens.cpp).
    void DBLookupComboBox2CloseUp();
    void cmbProcessoDetalheCloseUp();
    void ReiniciaEstacao();
    void LocalizaOrdemProducao(const QString &codigoProduto);
    void LocalizaProximaOrdem() override;
    void cmbPrioridadeOPClick();
    void cmbPrioridadeOPCloseUp();
    void edtEtiquetaExit();
    void SpeedButton1Click();
    const OrdemProducaoEstacao &ordens() const { return *m_ordens; }
    // The order found has no programming date.
    bool ordemGenerica() const { return m_ordens->generica() != 0; }

    // The print date (station/DataImpressaoEstacao).
    void AtualizaDataImpressao();
    void AtualizaPermissaoData();
    void AdrockDateTimeEdit1Exit();

    // The product entry (station/EntradaProduto, EstacaoEntrada.cpp).
    void Edit2Enter();
    void Edit2Exit();
    void Edit2Change();
    // A key typed into Edit2; true when it goes no further.
    bool Edit2KeyPress(QKeyEvent *event);
    void AdrockSpinEdit1Enter();
    void AdrockSpinEdit1Change();
    void AdrockSpinEdit1Exit();
    void AtualizaBotaoPreEtiqueta();
    // The chosen product's details; empty while no product is entered.
    const QSqlRecord &detalhesProduto() const { return m_entradaProduto.Q_DetalhesProduto(); }

    // The weigh-and-label cycle (station/EmissaoEtiqueta, EstacaoEmissao.cpp).
    void ImprimeEtiqueta(
        int qtdEtq, const QString &numeroCaixa, QString &numeroUsado, bool somenteImpressao);
    bool ImprimirEtiqueta(const QString &codigoProduto);
    double BuscaLayoutImpressao();
    double buscaLayoutImpressaoSecundario();
    void ImprimeEtiquetaPallet(double idPallet);

    // The pallets of the order item (station/PalletsEstacao).
    void habilitarPallet(int ativa);
    const PalletsEstacao &pallets() const { return *m_pallets; }
    void VerificaPrateleira();

    // The production balance, the products grid and the label quantities
    // (station/SaldoProducaoEstacao, station/GradeProdutosEstacao, EstacaoSaldo.cpp).
    void atualizarGridProdutosProcessos(const QString &terminal, TOrdemProdutosProcesso ordem,
        int filtro, const QVariant &idProcesso, const QVariant &idTabelaPcp);
    // The grid filled again for the current order, process, filter and sort.
    void atualizaGradeProdutos();
    const GradeProdutosEstacao &gradeProdutos() const { return *m_grade; }
    TF_ImpressaoEtiquetaSaldoProducao *F_ImpressaoEtiquetaSaldoProducao() const
    {
        return m_saldo->janelaSaldo();
    }
    TF_ImpressaoEtiquetaQuantidade *F_ImpressaoEtiquetaQuantidade = nullptr;
    // The production stop control, made with the station and started when the company uses it
    // (EstacaoParadas.cpp).
    TF_ControleParadaProducao *F_ControleParadaProducao() const { return m_paradas; }
    // The terminal's boxes whose label was never confirmed as delivered, offered for a reprint
    // or a cancellation; nothing shows when there are none (U_EtiquetasPendentes).
    void MostraEtiquetasPendentes();
    // The same, once the event loop turns (after the start-up, the message of a reconnect, or a
    // job that left a box pending).
    void agendaEtiquetasPendentes();
    // The label job of the last box, while it runs, and that box's number.
    const QPointer<TGeraEtiquetaTesteira> &jobEmissao() const { return m_jobEmissao; }
    const QString &ultimaCaixaEmitida() const { return m_ultimaCaixaEmitida; }

    // The standard weight (station/PesoPadraoEstacao).
    void CheckBox5Click();
    void AtualizaPesoPadrao();

    // The production lot and the box's slaughter lots (station/LotesEstacao,
    // station/LotesAbateEstacao, EstacaoLotes.cpp).
    const EstadoLotes &lotes() const { return m_lotes->estado(); }
    const ListaLoteAbate &Q_LoteAbate() const { return m_lotesAbate->lista(); }
    const LotesAbateEstacao &lotesAbate() const { return *m_lotesAbate; }
    void CarregaParametroLote();
    void AbreLotesAbateOrdem();
    void GroupBox3Enter();
    void SomaPecasLotes();
    void Q_ResumoAfterScroll();

    // The module formats numbers with "." and "," while a station exists.
    void AjustaSeparadoresDecimais();

    // Scales and the barcode reader (station/EstacaoDispositivos.cpp): calls into the
    // station's scales and reader (devices/StationScales, StationReader), which reach the
    // window through VisorBalancaEstacao.
    StationScales &balancas() const { return *m_balancas; }
    StationReader &leitor() const { return *m_leitor; }
    // At show; on a change of line only when the new line is of another company.
    void PreparaBalancasEstacao(bool trocaDeLinha = false);
    void CriaListaDeBalanca();
    void AjustaComboBalanca();
    void AbreBalanca();
    void cmbBalancaClick();
    // The scale part of starting production.
    void IniciaBalancaProducao();
    void ComDataPacketBalancaPacket(const QString &pacote);
    void ssClientBalancaRead(const QString &quadro);
    void ssClientBalancaError();
    void LimpaBuffersBalanca();
    void LiberaBalancas();
    void Liga();
    void Desliga();
    // Concludes a stable weighing: under automatic weighing the confirm button is clicked.
    void DisparaPesagemAutomatica();
    // The scale answers on request only (one command byte per confirm).
    bool modoSolicitacao() const;
    // A scale that answers on request, standard weight off and a product named: the next
    // confirm asks the scale for the weight.
    bool confirmaSolicitaPeso() const;
    // The waiting display of a scale that answers on request.
    void AguardaPesagemSolicitada();

    // The barcode reader.
    void AbreLeitor();
    void FechaLeitor();
    void DataPacketLeitorPacket(const QString &codigo);
    void ProcessaLeituraCodigo();
    void LocalizaProdutoPorGTIN(const QString &gtin);

    // Steps that other parts of the station fill in.
    void CriaJanelasAuxiliares();
    void Atualiza_Tara();
    void VerificaQuantidadeProduzida();
    void DefineModoPesoPadrao(bool entradaProduto);
    void AbreOrdemProducao();
    void ExibePainelLoteAbate();
    void ReiniciaLoteAbate();
    void CarregaUltimosLotes();
    void IniciaControleParadas();
    void PreparaGradeProdutos();
    void AtualizaTaraRecipienteProduto();
    void BuscaResumoProducao(const QString &NomeUser, const QVariant &vIdOp);
    void BuscaLote();
    // The label-quantity window of multiple labels, shown modally.
    void MostraQuantidadeEtiquetas();
    bool ConfereEtiquetasInternas(bool forcar);

    // Actions of the controls and keys.
    void B_ProducaoClick();
    void btnProdutoClick();
    void BitBtn31Click();
    // The confirm action; `sender` is the station's scales when a scale's answer completes a
    // weighing it was asked for.
    void BitBtn31Click(QObject *sender);
    void b_palletClick();
    void b_reabrirpalletClick();
    void b_confirmaLoteClick();
    void B_TaraClick();
    void B_EstornoClick();
    void b_EstornaUltimaEtiquetaClick();
    void B_SegundaViaClick();
    void B_UltimaEtiquetaClick();
    void B_PreviaEtiquetaClick();
    void B_LoteClick();
    void B_SaldoProducaoClick();
    void btnLerPreEtiquetaClick();
    void b_pararClick();
    void Timer1Timer();
    void Timer2Timer();
    void TimerLeitorUSBTimer();
    void TimerEtiquetaLidaTimer();

    // The login's current line (an empty record without a login).
    QSqlRecord linhaAtual() const;
    // The login's process type of the line: D, E, M, I or T.
    QString origemLogin() const;

    // Closing runs FormClose whichever way the window goes (button, Esc, abandoned start-up).
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;

private:
    // --- Top toolbar (ToolBar1, with B_Sair from the base window)
    QToolButton *B_SaldoProducao = nullptr;
    QToolButton *btnEtqPallet = nullptr;
    QToolButton *btnCarregarGRF = nullptr;
    QToolButton *btnLerPreEtiqueta = nullptr;

    // --- Left: the products of the order in the current process
    QFrame *pnlProdutosProcessos = nullptr;
    QComboBox *cmbItens = nullptr;
    QComboBox *cmbClassificar = nullptr;
    QListView *ctrlProdutos = nullptr;

    // --- Right: the last boxes, their slaughter lots, the open pallet
    QFrame *PnlResumo = nullptr;
    QTableView *DBCtrlGrid1 = nullptr;
    QFrame *pnlResumoLote = nullptr;
    QTableView *grdResumoLote = nullptr;
    QFrame *PnlPallet = nullptr;
    QLabel *lb_Pallet = nullptr;
    QLabel *lb_Programado = nullptr;
    QLabel *lb_Produzido = nullptr;
    QLabel *lb_Saldo = nullptr;
    QLabel *lb_UndProgramado = nullptr;
    QLabel *lb_UndProduzido = nullptr;
    QLabel *lb_UndSaldo = nullptr;
    QPushButton *b_pallet = nullptr;
    QPushButton *b_reabrirpallet = nullptr;
    QPushButton *B_PreviaEtiqueta = nullptr; // the preview of the label chosen in the grid

    // --- Panel3: line, process, order, scale, order label, lot / user / origin
    QFrame *Panel3 = nullptr;
    QFrame *pnlLinha = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QFrame *pnlProcesso = nullptr;
    QComboBox *cmbProcessoDetalhe = nullptr;
    QFrame *Panel8 = nullptr;
    QComboBox *cmbPrioridadeOP = nullptr;
    QLabel *lblBalanca = nullptr;
    QComboBox *cmbBalanca = nullptr;
    ToggleSwitch *StatusBalanca = nullptr;
    QFrame *pnlEtiqueta = nullptr;
    QLineEdit *edtEtiqueta = nullptr;
    QFrame *Panel9 = nullptr;
    QLabel *Label22 = nullptr; // production lot number
    QLabel *Label16 = nullptr; // production lot description
    QLabel *Label14 = nullptr; // user
    QLabel *Label15 = nullptr; // origin

    // --- Panel6: pieces traceability
    QFrame *Panel6 = nullptr;
    QGroupBox *gbRastreabilidadePc = nullptr;
    QLabel *lblPcProduzidas = nullptr;
    QLabel *lblPcRestante = nullptr;
    QLabel *lblPcTotais = nullptr;
    QLabel *lblPcProduzidasGrupo = nullptr;

    // --- GroupBox1 / Panel5: product, pieces, print date
    QGroupBox *GroupBox1 = nullptr;
    QFrame *Panel5 = nullptr;
    QLineEdit *Edit2 = nullptr; // product code
    QToolButton *SpeedButton1 = nullptr; // product search
    QSpinBox *AdrockSpinEdit1 = nullptr; // pieces
    QDateEdit *AdrockDateTimeEdit1 = nullptr; // print date
    QLabel *lblDataImpressao = nullptr; // caption of the print date, toggles Checkbox_Data
    QCheckBox *Checkbox_Data = nullptr;
    QCheckBox *cbDataFixa = nullptr;
    QLabel *lblFixar = nullptr;
    QFrame *pnlDataAbate = nullptr;
    QDateEdit *cxDataAbateRep = nullptr;

    // --- GroupBox2: tares
    QGroupBox *GroupBox2 = nullptr;
    QLabel *lblTaraEmbalagem = nullptr;
    QLabel *lblTaraPlastico = nullptr;
    QLabel *lblTaraIndividual = nullptr;
    QLabel *lblTaraColetiva = nullptr;
    QLabel *lblCarretilha = nullptr;
    QLabel *lblGancheira = nullptr;
    QFrame *pnlTaraRecipienteIndustrial = nullptr;
    QComboBox *cmbRecipienteIndustrial = nullptr;
    QLabel *lblTaraRecipiente = nullptr;
    TNumEdit *edtVaras = nullptr;
    QLabel *lblTaraVara = nullptr;

    // --- PnlPesos: weights, standard weight, confirmation
    QFrame *PnlPesos = nullptr;
    QLabel *lblPesoBruto = nullptr;
    QLabel *lblTara = nullptr;
    QLabel *lblPesoLiq = nullptr;
    QCheckBox *CheckBox5 = nullptr; // standard weight
    QCheckBox *cbPesoPadraoVariavel = nullptr;
    TNumEdit *ndtPesoPadrao = nullptr;
    QCheckBox *CheckBox2 = nullptr; // automatic weighing
    QCheckBox *CheckBox1 = nullptr; // multiple labels
    QPushButton *BitBtn3 = nullptr; // confirm
    ToggleSwitch *b_Liga = nullptr;
    ToggleSwitch *LedConfirma = nullptr;
    QFrame *pnlEtiquetaExpedida = nullptr;
    QLabel *lblConfirmaPesagem = nullptr;
    QLabel *Label5 = nullptr; // product description and messages

    // --- pnlLoteAbate: the box's slaughter lots
    QFrame *pnlLoteAbate = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLineEdit *dbeNumeroLote = nullptr;
    QLineEdit *dbeQuantidadePecas = nullptr;
    QTableView *DBCtrlGrid3 = nullptr;
    QPushButton *b_confirmaLote = nullptr;

    // --- Bottom toolbar
    QFrame *pnlBotoes = nullptr;
    QPushButton *B_Producao = nullptr;
    QPushButton *btnProduto = nullptr;
    QPushButton *B_UltimaEtiqueta = nullptr;
    QPushButton *B_SegundaVia = nullptr;
    QPushButton *B_Estorno = nullptr;
    QPushButton *b_EstornaUltimaEtiqueta = nullptr;
    QPushButton *B_Tara = nullptr;
    QPushButton *B_Lote = nullptr;
    QPushButton *B_Reprocessamento = nullptr;
    QFrame *pnlParar = nullptr;
    QPushButton *b_parar = nullptr;

    // --- Timers
    QTimer *Timer1 = nullptr; // scale status, 500 ms, running
    QTimer *Timer2 = nullptr; // scale file, 500 ms, while the scale switch is on
    QTimer *TimerLeitorUSB = nullptr; // keyboard-wedge reader, 200 ms
    QTimer *TimerEtiquetaLida = nullptr; // label-read panel, 4000 ms

    // --- Lists shown in the window
    QSqlQueryModel *Q_OrdemProducao = nullptr;
    QStandardItemModel *Q_Resumo = nullptr;
    QStandardItemModel *Q_LoteAbateGrade = nullptr;

    ParametrosEstacao m_parametros;
    EntradaProduto m_entradaProduto;

    std::unique_ptr<OrdemProducaoEstacao> m_ordens;
    std::unique_ptr<DataImpressaoEstacao> m_data;
    std::unique_ptr<TarasEstacao> m_taras;
    std::unique_ptr<PesoPadraoEstacao> m_pesoPadrao;
    std::unique_ptr<PalletsEstacao> m_pallets;
    std::unique_ptr<LotesEstacao> m_lotes;
    std::unique_ptr<LotesAbateEstacao> m_lotesAbate;
    std::unique_ptr<SaldoProducaoEstacao> m_saldo;
    QPointer<TF_ControleParadaProducao> m_paradas;
    // The stop control learns the station's order, line and activity while its panel shows.
    void informaOrdemParadas();
    void informaLinhaParadas();
    void sinalizaAtividadeParadas();
    std::unique_ptr<GradeProdutosEstacao> m_grade;
    std::unique_ptr<EstornoEstacao> m_estorno;
    std::unique_ptr<SegundaViaEstacao> m_segundaVia;
    // Q_GRF: the layouts the order in force may print, for the graphics button.
    QList<LinhaGrf> m_grf;

    // The product code the product field names, for the order search, the tares, the lots,
    // the balance, the scales and the label: a portioned-product bar code's product, decoded
    // once at the entry.
    QString codigoProdutoDaEntrada() const override;

    // What the order search sees of the window.
    QSqlRecord linhaDaOrdem() const override;
    QVariant processoDaOrdem() const override;
    QString horaInicioDia() const override;
    void ordemInativa(const QString &mensagem) override;
    void semOrdemAtiva(const QString &mensagem) override;
    void painelDataAbate(bool mostra, const std::optional<QDateTime> &data) override;
    void ordemEmVigor(const QVariant &idTabelaPcp) override;
    void ordensAbertas() override;

    // What the standard weight sees of the window.
    QString codigoProdutoPadrao() const override;
    bool produtoAberto() const override;
    bool permitePesoPadrao() const override;
    QString tipoPesoPadrao() const override;
    const std::optional<EtiquetaPorcionado> &porcionadoDaEntrada() const override;
    bool loteSobra() const override;
    bool balancaPrix() const override;
    QString tipoProcessoLinha() const override;
    bool pesagemAutomaticaPadrao() const override;
    bool entradaHabilitada() const override;
    void pesagemSemArquivo(bool ativa) override;
    void atualizaTaras() override;
    const ResultadoTara &tarasDaCaixa() const override;

    // What the pallets see of the window.
    QString produtoDosPallets() const override;
    std::optional<QVariant> almoxarifadoProcesso() const override;
    QVariant almoxarifadoLinha() const override;
    QVariant desmontarPalletAutomatico() const override;
    QString terminalDosPallets() const override;
    bool estornoEmCurso() const override;
    QSqlRecord layoutPalletDaEmpresa() const override;
    double layoutEtiquetaPallet(const QVariant &layoutDoItem) override;
    QPointer<TGeraEtiquetaTesteira> iniciaEtiquetaPallet(double idPallet, double layout) override;
    void semLayoutPallet() override;
    void criaPallets();
    // What the lots see of the window (besides what the others see).
    QVariant empresaDaLinha() const override;
    QString origemDasCaixas() const override;
    QString operacaoDaEstacao() const override;
    QVariant ordemDaCaixa() const override;
    void modoPesoPadraoDoLote() override;
    void defineReclassificacao(bool reclassifica) override;
    void focaProduto() override;
    void retomaPesagem() override;

    // What the balance, the products grid and the label quantities see of the window.
    const QSqlRecord &detalhesDoSaldo() const override;
    QVariant ordemDoSaldo() const override;
    bool gradeAtiva() const override;
    QString terminalDaGrade() const override;
    QVariant ordemDaGrade() const override;
    QVariant processoDaGrade() const override;
    void produtoDaGrade(const QString &codigoProduto) override;
    QVariant empresaDasEtiquetas() const override;
    bool jobEmAndamento() const override;
    void emiteEtiquetas(int quantidade) override;
    void paraJob() override;
    void esqueceJob() override;
    void multiplasEtiquetas(bool ativas) override;

    // What the corrections see of the window (EstacaoCorrecoes.cpp).
    QWidget *janelaDaCorrecao() override;
    void pausaParaCorrecao() override;
    void restauraAposCorrecao(bool atualizaData) override;
    void atualizaPermissaoData() override;
    void caixaDaCorrecao(const QString &numeroCaixa) override;
    void idiomaDaCaixaLida(const QVariant &idIdioma) override;
    bool oferecePreEtiqueta() const override;
    QSqlRecord direitosDeEstorno() const override;
    QString origemDaEstacao() const override;
    bool linhaAutomatizada() const override;
    void entraModoEstorno() override;
    void saiModoEstorno() override;
    void usaPrePesagem(bool usa) override;
    bool itemImprimePallet() const override;
    void imprimeEtiquetaPallet(double idPallet) override;
    void palletAposEstorno() override;
    QString caixaDoResumo() const override;
    void atualizaAposEstorno() override;
    void modoCopia(bool ultimaEtiqueta) override;
    void voltaAProducao() override;
    void desabilitaTrabalho() override;
    bool fechaPortaBalanca() override;
    void reabreBalanca() override;
    void retomaPesagemSemArquivo() override;
    void suspendeLeiturasBalanca(bool suspende) override;
    QVariant ordemDaCorrecao() const override;
    void liberaProducao() override;
    QString portaDaImpressora() const override;
    QString terminalDaCorrecao() const override;
    int idiomaDaEstacao() const override;
    bool imprimeEtiquetaDoProduto(const QString &codigoProduto) override;
    void iniciaCopia(TEtiqueta etiqueta) override;
    void criaCorrecoes();

    // What the label conference and the pre-label reading see of the window
    // (EstacaoLeituras.cpp).
    void zeraQuantidadePecas() override;
    void esqueceEtiquetaPendente() override;
    QSqlRecord linhaDaPreEtiqueta() const override;
    bool coletaAmostraLote() const override;
    void entraProdutoDaPreEtiqueta(const QString &codigoProduto) override;
    QVariant ordemDaPreEtiqueta() const override;
    void preEtiquetaCancelada() override;

    // What the tares see of the window.
    const QSqlRecord &produtoEmEntrada() const override;
    QVariant itemDaOrdem() const override;
    std::optional<int> pecasInformadas() const override;
    QVariant parametroProducao(const QString &campo) const override;
    QVariant linhaProducao() const override;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void FormResize();
    // True when the key was handled here and goes no further.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    void reiniciaEstadoTrabalho();
    void selecionaLinhaDoLogin();
    void aplicaOrigem();
    void verificaCodigoFabrica(const QVariant &codigoEmpresa);
    void zeraPesos();
    void aplicaPesoPadraoDoUsuario();
    void leConfiguracao();
    void abandonaInicio();

    // Layout, one builder per area.
    void montaTela();
    void montaBarraSuperior();
    QWidget *montaPainelProdutos();
    QWidget *montaPainelResumo();
    QWidget *montaPainelLinha();
    QWidget *montaPainelRastreabilidade();
    QWidget *montaPainelProduto();
    QWidget *montaPainelTaras();
    QWidget *montaPainelPesos();
    QWidget *montaPainelLoteAbate();
    QWidget *montaBarraInferior();
    void criaTemporizadores();
    void conectaAcoes();

    // The lot collaborators over their controls, and the lot fields' and summary's actions.
    void criaLotes();

    // The keyboard-wedge reader's keys in Edit2; true when the key goes no further.
    bool teclaLeitorTeclado(QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void criaDispositivos();
    // The tare collaborator over its panel, and the tare dialog it writes to.
    void criaTaras();
    // The order, print-date, product-entry and standard-weight collaborators and their
    // controls' actions.
    void criaEntrada();
    void conectaEntrada();

    // Steps of the confirm.
    void confirmaCaixa();
    void verificaJanelaDeProducao();
    void verificaPesoPadraoVariavel();
    void emiteCaixa();
    void emiteMultiplasEtiquetas();
    void limpaProdutoPorcionado();
    void rearmaPesagem();
    void finalizaConfirmacao();
    DadosEmissao dadosEmissao(const QString &produto);
    QPointer<TGeraEtiquetaTesteira> m_jobEmissao;
    // The pending list is queued to show, or showing.
    bool m_pendentesAgendados = false;
    QString m_ultimaCaixaEmitida;
    RetornoEtiquetaEstacao *m_retorno = nullptr;
    friend class RetornoEtiquetaEstacao;

    // Steps of the product entry.
    SituacaoData situacaoData() const;
    void abreDetalhesProduto(const QVariant &ordem, const QVariant &item);
    // A product refused while loading: the scale switch off, the message, the lot labels
    // cleared and the product field focused, the product forgotten.
    void recusaProduto(const QString &mensagem, int tamanhoFonte, bool semOrdem);
    void carregaProduto();
    bool entraCodigo(const QString &codigo);
    void carregaDetalhesDoProduto();
    void presetPecas();
    void leDestinoAbate();
    void mostraRastreabilidade();
    void confirmaEtiquetaInterna();
    // The weighing paused, the scale's buffers cleared.
    void pausaPesagem() override;
    bool temArquivoBalanca() const;
    void ligaBalancaAutomatica(bool liga);

    SeparadoresEstacao m_separadores;
    // The devices' view of the window; it goes after the devices.
    friend class VisorBalancaEstacao;
    std::unique_ptr<VisorBalancaEstacao> m_visorBalanca;
    std::unique_ptr<StationReader> m_leitor;
    std::unique_ptr<StationScales> m_balancas;
};

// The station window while it exists (the login sets it; it clears itself when the window goes).
extern QPointer<TF_ImpressaoEtiquetas> F_ImpressaoEtiquetas;
