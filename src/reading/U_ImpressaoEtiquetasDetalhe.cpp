#include "reading/U_ImpressaoEtiquetasDetalhe.h"

#include "devices/AbrePortaLeitor.h"
#include "devices/ArquivoPortas.h"
#include "devices/CarregaParametrizacaoPeriferico.h"
#include "devices/ConfiguraPortaSerial.h"
#include "devices/DeviceConnection.h"
#include "devices/FechaDispositivo.h"
#include "frame/ErrorSound.h"
#include "frame/MessageSeam.h"
#include "frame/ModuleGuard.h"
#include "frame/ModuleSettings.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_ImpressaoEtiquetasMensagem.h"
#include "frame/U_NIVOR.h"
#include "labels/U_PreviaEtiqueta.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/ToolbarButton.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kEstornoProducao = QStringLiteral("ESTORNO_PRODUCAO");
const QString kNormal = QStringLiteral("NORMAL");
const QString kUltimaEtiqueta = QStringLiteral("ULTIMA_ETIQUETA");

template<typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QToolButton *botaoPesquisa(QWidget *pai, const char *nome)
{
    auto *b = nomeado(new QToolButton(pai), nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A plain "0" names no reason and no product.
bool semCodigo(const QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    return t.isEmpty() || t == u"0";
}

} // namespace

TF_ImpressaoEtiquetasDetalhe::TF_ImpressaoEtiquetasDetalhe(QWidget *parent)
    : TFilter5(parent)
    , m_leitor(criaConexaoLeitor(QStringLiteral("COM1"), this))
    , m_somOk(new ErrorSoundPlayer(this))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasDetalhe"));
    m_leitor->setDelimiters(QString(), QStringLiteral("\r\n"));
    m_somOk->setObjectName(QStringLiteral("PlayerOK1"));
    m_somOk->setFileName(ModuleSettings::load().okSoundFile);
    montaTela();
    conectaAcoes();
    empresaLinha = EmpresaAtual();
}

TF_ImpressaoEtiquetasDetalhe::~TF_ImpressaoEtiquetasDetalhe()
{
    detachHandlers();
}

void TF_ImpressaoEtiquetasDetalhe::montaTela()
{
    SpeedButton2->setText(QStringLiteral("<F5> &OK"));
    SpeedButton1->setText(QStringLiteral("<F4> &Cancel"));
    B_ConfigScanner = addToolbarButton(ToolBar1, QStringLiteral("B_ConfigScanner"),
        QStringLiteral("<F8> Configurar"), QStringLiteral("Configurar a porta do leitor"));

    auto *modos = new QHBoxLayout;
    AdrockRadioButton1
        = nomeado(new QRadioButton(QStringLiteral("Leitor"), this), "AdrockRadioButton1");
    AdrockRadioButton2
        = nomeado(new QRadioButton(QStringLiteral("Manual"), this), "AdrockRadioButton2");
    // The entry mode in focus shows in red.
    for (QRadioButton *modo : { AdrockRadioButton1, AdrockRadioButton2 })
        modo->setStyleSheet(QStringLiteral("QRadioButton:focus { color: red; }"));
    ComLed3 = nomeado(new QLabel(this), "ComLed3");
    ComLed3->setFixedSize(16, 16);
    modos->addWidget(AdrockRadioButton1);
    modos->addWidget(AdrockRadioButton2);
    modos->addStretch();
    modos->addWidget(ComLed3);

    auto *pesquisa = new QGridLayout;
    CheckBox1 = nomeado(new QCheckBox(QStringLiteral("Etiqueta"), this), "CheckBox1");
    Edit1 = nomeado(new QLineEdit(this), "Edit1");
    SpeedButton4 = botaoPesquisa(this, "SpeedButton4");
    CheckBox2 = nomeado(new QCheckBox(QStringLiteral("Produto"), this), "CheckBox2");
    Edit2 = nomeado(new QLineEdit(this), "Edit2");
    SpeedButton5 = botaoPesquisa(this, "SpeedButton5");
    Label1 = nomeado(new QLabel(this), "Label1");
    pesquisa->addWidget(CheckBox1, 0, 0);
    pesquisa->addWidget(Edit1, 0, 1);
    pesquisa->addWidget(SpeedButton4, 0, 2);
    pesquisa->addWidget(CheckBox2, 1, 0);
    pesquisa->addWidget(Edit2, 1, 1);
    pesquisa->addWidget(SpeedButton5, 1, 2);
    pesquisa->addWidget(Label1, 2, 1, 1, 2);

    pnlPreEtiqueta = nomeado(new QFrame(this), "pnlPreEtiqueta");
    auto *pre = new QHBoxLayout(pnlPreEtiqueta);
    pre->setContentsMargins(0, 0, 0, 0);
    CheckBox3 = nomeado(new QCheckBox(QStringLiteral("Pré-Etiqueta"), pnlPreEtiqueta), "CheckBox3");
    Edit4 = nomeado(new QLineEdit(pnlPreEtiqueta), "Edit4");
    SpeedButton3 = botaoPesquisa(pnlPreEtiqueta, "SpeedButton3");
    pre->addWidget(CheckBox3);
    pre->addWidget(Edit4, 1);
    pre->addWidget(SpeedButton3);

    GroupBox1 = nomeado(new QGroupBox(QStringLiteral("Detalhes da Etiqueta"), this), "GroupBox1");
    auto *detalhes = new QFormLayout(GroupBox1);
    const auto detalhe = [this, detalhes](const char *nome, const QString &rotulo) {
        auto *l = nomeado(new QLabel(GroupBox1), nome);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detalhes->addRow(rotulo, l);
        return l;
    };
    Label4 = detalhe("Label4", QStringLiteral("Produto:"));
    Label6 = detalhe("Label6", QStringLiteral("Data Produção:"));
    Label8 = detalhe("Label8", QStringLiteral("Quantidade:"));
    Label10 = detalhe("Label10", QStringLiteral("Número de Série:"));
    Label14 = detalhe("Label14", QStringLiteral("Peso Bruto:"));
    Label15 = detalhe("Label15", QStringLiteral("Tara:"));
    Label16 = detalhe("Label16", QStringLiteral("Peso Líquido:"));
    Label18 = detalhe("Label18", QStringLiteral("Lote:"));
    Label20 = detalhe("Label20", QStringLiteral("Usuário:"));
    pnlIDPreEtiqueta = nomeado(new QFrame(GroupBox1), "pnlIDPreEtiqueta");
    auto *idPre = new QHBoxLayout(pnlIDPreEtiqueta);
    idPre->setContentsMargins(0, 0, 0, 0);
    idPre->addWidget(new QLabel(QStringLiteral("Pré-Etiqueta:"), pnlIDPreEtiqueta));
    Label33 = nomeado(new QLabel(pnlIDPreEtiqueta), "Label33");
    idPre->addWidget(Label33, 1);
    detalhes->addRow(pnlIDPreEtiqueta);
    btnPreviaEtiqueta = nomeado(
        new QPushButton(QString::fromUtf8("Prévia da Etiqueta"), GroupBox1), "btnPreviaEtiqueta");
    btnPreviaEtiqueta->setAutoDefault(false);
    btnPreviaEtiqueta->setEnabled(false);
    detalhes->addRow(btnPreviaEtiqueta);

    const auto painelMotivo
        = [this](const char *painel, const char *campo, const char *botao, const char *descricao,
              QLineEdit *&edit, QToolButton *&busca, QLabel *&texto) {
              auto *p = nomeado(new QFrame(this), painel);
              auto *l = new QHBoxLayout(p);
              l->setContentsMargins(0, 0, 0, 0);
              l->addWidget(new QLabel(QStringLiteral("Motivo:"), p));
              edit = nomeado(new QLineEdit(p), campo);
              edit->setMaximumWidth(80);
              busca = botaoPesquisa(p, botao);
              texto = nomeado(new QLabel(p), descricao);
              l->addWidget(edit);
              l->addWidget(busca);
              l->addWidget(texto, 1);
              return p;
          };
    pnlMotivoEstorno = painelMotivo("pnlMotivoEstorno", "edtMotivoEstorno", "btnMotivoEstorno",
        "lblMotivoEstorno", edtMotivoEstorno, btnMotivoEstorno, lblMotivoEstorno);
    pnlMotivoSegundaVia = painelMotivo(
        "pnlMotivoSegundaVia", "Edit3", "SpeedButton6", "Label21", Edit3, SpeedButton6, Label21);

    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(12, 8, 12, 8);
    conteudo->addLayout(modos);
    conteudo->addLayout(pesquisa);
    conteudo->addWidget(pnlPreEtiqueta);
    conteudo->addWidget(GroupBox1);
    conteudo->addWidget(pnlMotivoEstorno);
    conteudo->addWidget(pnlMotivoSegundaVia);
    contentLayout()->addLayout(conteudo);
    setMinimumWidth(520);
    atualizaLampada();
}

void TF_ImpressaoEtiquetasDetalhe::conectaAcoes()
{
    const auto liga
        = [this](auto *emissor, auto sinal, void (TF_ImpressaoEtiquetasDetalhe::*acao)()) {
              connect(emissor, sinal, this,
                  [this, acao] { ModuleGuard::run(this, [&] { (this->*acao)(); }); });
          };
    const auto pesquisa = [this] { ModuleGuard::run(this, [this] { Edit1Exit(); }); };
    connect(Edit1, &QLineEdit::editingFinished, this, pesquisa);
    connect(Edit4, &QLineEdit::editingFinished, this, pesquisa);
    connect(SpeedButton4, &QToolButton::clicked, this, pesquisa);
    connect(SpeedButton3, &QToolButton::clicked, this, pesquisa);
    connect(Edit2, &QLineEdit::editingFinished, this, [this] {
        ModuleGuard::run(this, [this] {
            Edit2Exit();
            Edit1Exit();
        });
    });
    liga(SpeedButton5, &QToolButton::clicked, &TF_ImpressaoEtiquetasDetalhe::pesquisaProduto);
    liga(B_ConfigScanner, &QToolButton::clicked,
        &TF_ImpressaoEtiquetasDetalhe::B_ConfigScannerClick);
    liga(AdrockRadioButton1, &QRadioButton::clicked,
        &TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton1Click);
    liga(AdrockRadioButton2, &QRadioButton::clicked,
        &TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton2Click);
    liga(CheckBox1, &QCheckBox::clicked, &TF_ImpressaoEtiquetasDetalhe::CheckBox1Click);
    liga(btnPreviaEtiqueta, &QPushButton::clicked,
        &TF_ImpressaoEtiquetasDetalhe::btnPreviaEtiquetaClick);
    liga(CheckBox2, &QCheckBox::clicked, &TF_ImpressaoEtiquetasDetalhe::CheckBox2Click);
    liga(CheckBox3, &QCheckBox::clicked, &TF_ImpressaoEtiquetasDetalhe::CheckBox3Click);
    liga(edtMotivoEstorno, &QLineEdit::editingFinished,
        &TF_ImpressaoEtiquetasDetalhe::edtMotivoEstornoExit);
    liga(Edit3, &QLineEdit::editingFinished, &TF_ImpressaoEtiquetasDetalhe::Edit3Exit);
    connect(btnMotivoEstorno, &QToolButton::clicked, this, [this] {
        ModuleGuard::run(this, [this] { pesquisaMotivo(edtMotivoEstorno, TipoMotivo::Estorno); });
    });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] {
        ModuleGuard::run(this, [this] { pesquisaMotivo(Edit3, TipoMotivo::SegundaVia); });
    });
    connect(m_leitor, &DeviceConnection::frame, this, [this](const QString &codigo) {
        ModuleGuard::run(this, [&] { DataPacketLeitorPacket(codigo); });
    });
}

void TF_ImpressaoEtiquetasDetalhe::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    if (!event->spontaneous())
        ModuleGuard::run(this, [this] { FormShow(); });
}

void TF_ImpressaoEtiquetasDetalhe::FormShow()
{
    cancelou = false;
    parametroPeriferico
        = CarregaParametrizacaoPadrao(Data_Base(), empresaLinha.toInt(), NomeTerminal());
    pnlMotivoEstorno->setVisible(origemChamada == kEstornoProducao);
    pnlMotivoSegundaVia->setVisible(origemChamada == kNormal);
    pnlPreEtiqueta->setVisible(oferecePreEtiqueta);
    CheckBox2->setEnabled(!correcaoEmCurso);
    if (parametroPeriferico.TerminalSemPortaSerial == 0 && parametroPeriferico.leitorSerial())
        AbrePortaLeitor(m_leitor->device(), m_leitor->splitter(), parametroPeriferico);
    setToolbarButtonVisible(ToolBar1, B_ConfigScanner,
        parametroPeriferico.TerminalSemPortaSerial == 0 && parametroPeriferico.leitorSerial());
    atualizaLampada();
    m_somHabilitado = QFile::exists(m_somOk->fileName());
    limpaDetalhes();

    AdrockRadioButton1Click();
    if (!parametroPeriferico.leitorSerial()) {
        AdrockRadioButton1->setEnabled(false);
        AdrockRadioButton2->setEnabled(true);
        AdrockRadioButton2->setChecked(true);
        CheckBox1Click();
        Edit1->setFocus();
    } else if (AdrockRadioButton1->isEnabled()) {
        AdrockRadioButton1->setChecked(true);
        AdrockRadioButton1->setFocus();
    } else if (AdrockRadioButton2->isEnabled()) {
        AdrockRadioButton2->setChecked(true);
        CheckBox1Click();
        Edit1->setFocus();
    }
    SpeedButton2->setEnabled(false);
}

void TF_ImpressaoEtiquetasDetalhe::atualizaLampada()
{
    ComLed3->setStyleSheet(m_leitor->isOpen()
            ? QStringLiteral("background: #1ec81e; border-radius: 8px;")
            : QStringLiteral("background: #d21e1e; border-radius: 8px;"));
}

void TF_ImpressaoEtiquetasDetalhe::limpaDetalhes()
{
    for (QLabel *l : { Label4, Label6, Label8, Label10, Label18, Label20, Label33 })
        l->clear();
    for (QLabel *l : { Label14, Label15, Label16 })
        l->setText(QStringLiteral("0.0"));
    btnPreviaEtiqueta->setEnabled(false);
}

void TF_ImpressaoEtiquetasDetalhe::btnPreviaEtiquetaClick()
{
    MostraPreviaEtiqueta(this, Label10->text());
}

// --- Entry modes

void TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton1Click()
{
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    for (QLineEdit *e : { Edit1, Edit4 }) {
        e->clear();
        e->setReadOnly(true);
    }
    Edit2->clear();
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::ClickFocus);
    Edit2->setStyleSheet(QStringLiteral("background: palette(button);"));
    SpeedButton5->setEnabled(false);
    pnlIDPreEtiqueta->setVisible(false);
    limpaDetalhes();
}

void TF_ImpressaoEtiquetasDetalhe::AdrockRadioButton2Click()
{
    CheckBox1Click();
    CheckBox2->setEnabled(!correcaoEmCurso);
    limpaDetalhes();
    if (isActiveWindow())
        Edit1->setFocus();
}

void TF_ImpressaoEtiquetasDetalhe::CheckBox1Click()
{
    marcaPesquisa(CheckBox1);
}

void TF_ImpressaoEtiquetasDetalhe::CheckBox2Click()
{
    marcaPesquisa(CheckBox2);
}

void TF_ImpressaoEtiquetasDetalhe::CheckBox3Click()
{
    marcaPesquisa(CheckBox3);
}

void TF_ImpressaoEtiquetasDetalhe::marcaPesquisa(QCheckBox *marcada)
{
    const bool manual = AdrockRadioButton2->isChecked();
    const QList<std::pair<QCheckBox *, QLineEdit *>> caixas
        = { { CheckBox1, Edit1 }, { CheckBox2, Edit2 }, { CheckBox3, Edit4 } };
    for (const auto &[caixa, campo] : caixas) {
        caixa->setChecked(caixa == marcada);
        const bool editavel = manual && caixa == marcada;
        campo->setReadOnly(!editavel);
        campo->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::ClickFocus);
        campo->setStyleSheet(editavel ? QString() : QStringLiteral("background: palette(button);"));
    }
    SpeedButton5->setEnabled(manual && marcada == CheckBox2);
    if (marcada != CheckBox3)
        pnlIDPreEtiqueta->setVisible(false);
}

// --- Reading a code

void TF_ImpressaoEtiquetasDetalhe::LocalizaParametros(const QString &colunaRelacionada, int tamanho)
{
    m_layout = consultaLayoutCodigoBarras(Data_Base(), tamanho);
    if (m_layout && !colunaRelacionada.isEmpty()) {
        const LayoutCodigoBarras todos = *m_layout;
        m_layout->clear();
        if (todos.contains(colunaRelacionada))
            m_layout->insert(colunaRelacionada, todos.value(colunaRelacionada));
    }
}

void TF_ImpressaoEtiquetasDetalhe::DataPacketLeitorPacket(const QString &codigo)
{
    Edit1->clear();
    Edit4->clear();
    limpaDetalhes();
    DadosEntrada = codigoSemRuido(codigo);
    LocalizaParametros(QString(), int(DadosEntrada.size()));
    if (!m_layout)
        return;
    InterpretaCodigoLido();
    m_leitor->clearBuffers();
    DadosEntrada.clear();
}

void TF_ImpressaoEtiquetasDetalhe::InterpretaCodigoLido()
{
    if (!m_layout)
        return;
    const LeituraCodigo leitura = numeroCaixaDoCodigo(
        DadosEntrada, *m_layout, boxNumerosComEmpresa(Data_Base(), empresaLinha));
    if (leitura.tipo == LeituraCodigo::Incompleto)
        return;
    if (leitura.tipo == LeituraCodigo::Invalido) {
        DadosEntrada.clear();
        aviso(QStringLiteral("Código de barra inválido !"));
        return;
    }
    const QSqlRecord caixa
        = consultaEtiqueta(Data_Base(), leitura.numeroCaixa, CheckBox3->isChecked(), empresaLinha);
    if (caixa.isEmpty() || caixa.value(QStringLiteral("id_lote_entrada")).isNull()) {
        m_etiqueta = QSqlRecord();
        SpeedButton2->setEnabled(false);
        aviso(QStringLiteral("Número de Etiqueta inexistente !"));
        return;
    }
    (CheckBox3->isChecked() ? Edit4 : Edit1)->setText(leitura.numeroCaixa);
    m_etiqueta = caixa;
    mostraDetalhes(caixa, false);
    leituraAceita(caixa);
    m_somOk->play();
}

void TF_ImpressaoEtiquetasDetalhe::mostraDetalhes(const QSqlRecord &caixa, bool comUsuario)
{
    const auto v
        = [&caixa](const char *coluna) { return caixa.value(QLatin1String(coluna)).toString(); };
    const auto peso = [&caixa](const char *coluna) {
        return QString::number(caixa.value(QLatin1String(coluna)).toDouble(), 'f', 3);
    };
    Label4->setText(v("codigo_produto") + QStringLiteral(" - ") + v("descricao"));
    Label18->setText(v("numero_lote"));
    Label6->setText(v("data_producao"));
    Label8->setText(v("quantidade"));
    Label10->setText(v("numero_caixa"));
    Label14->setText(peso("peso_bruto"));
    Label15->setText(peso("tara_total"));
    Label16->setText(peso("peso_liquido"));
    if (comUsuario)
        Label20->setText(v("usuario_criacao"));
    btnPreviaEtiqueta->setEnabled(!Label10->text().isEmpty());
}

void TF_ImpressaoEtiquetasDetalhe::leituraAceita(const QSqlRecord &caixa)
{
    if (defineIdioma)
        defineIdioma(caixa.value(QStringLiteral("id_idioma")));
    SpeedButton2->setEnabled(true);
}

// --- The search

TF_ImpressaoEtiquetasDetalhe::Pesquisa TF_ImpressaoEtiquetasDetalhe::Edit1Exit()
{
    if (cancelou)
        return Pesquisa::Recusada;
    const bool preEtiqueta = CheckBox3->isChecked();
    const QString texto = (preEtiqueta ? Edit4 : Edit1)->text().trimmed();
    if (!(AdrockRadioButton2->isChecked() && (CheckBox1->isChecked() || preEtiqueta))) {
        pesquisaProdutoDigitado();
        return SpeedButton2->isEnabled() ? Pesquisa::Aceita : Pesquisa::Recusada;
    }
    limpaDetalhes();
    m_etiqueta = QSqlRecord();
    if (texto.isEmpty())
        return Pesquisa::Recusada;

    QSqlRecord caixa = consultaEtiqueta(Data_Base(), texto, preEtiqueta, empresaLinha);
    if (caixa.isEmpty() && !preEtiqueta) {
        // A keyboard reader types the whole label code: its box number is searched too.
        LocalizaParametros(QString(), int(texto.size()));
        const LeituraCodigo leitura = m_layout
            ? numeroCaixaDoCodigo(texto, *m_layout, boxNumerosComEmpresa(Data_Base(), empresaLinha))
            : LeituraCodigo {};
        if (leitura.tipo == LeituraCodigo::Caixa && leitura.numeroCaixa != texto) {
            caixa = consultaEtiqueta(Data_Base(), leitura.numeroCaixa, false, empresaLinha);
            if (!caixa.isEmpty())
                Edit1->setText(leitura.numeroCaixa);
        }
    }
    if (caixa.isEmpty()) {
        SpeedButton2->setEnabled(false);
        aviso(preEtiqueta ? QStringLiteral("Pré-etiqueta não possui produção relacionada.!")
                          : QStringLiteral("Número de Etiqueta inexistente ou já expedida!\n"
                                           "Caso a etiqueta for expedida, utilize a reimpressão."));
        return Pesquisa::Recusada;
    }
    if (v_OrigemEstorno == kUltimaEtiqueta
        && limiteTempoEstorno
            < caixa.value(QStringLiteral("limite_segundos_etiqueta")).toLongLong()) {
        askOperator({ QMessageBox::Warning, QStringLiteral("Atenção"),
            QStringLiteral("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\n"
                           "A mesma ultrapassou o limite de %1 segundos parametrizados. Data "
                           "Produção Etiqueta: %2!")
                .arg(limiteTempoEstorno)
                .arg(caixa.value(QStringLiteral("data_etiqueta")).toString()),
            QMessageBox::Ok, QMessageBox::Ok });
        return Pesquisa::ForaDoLimite;
    }
    if (preEtiqueta) {
        if (caixa.value(QStringLiteral("id_lote_entrada")).isNull()) {
            SpeedButton2->setEnabled(false);
            QString mensagem = QStringLiteral("Pré-etiqueta não possui produção relacionada!");
            const QVariant erro = caixa.value(QStringLiteral("mensagem_erro"));
            if (!erro.isNull())
                mensagem += QStringLiteral("\nÚltima ocorrência: ") + erro.toString();
            aviso(mensagem);
            return Pesquisa::Recusada;
        }
        const QVariant idPre = caixa.value(QStringLiteral("id_pre_etiqueta"));
        pnlIDPreEtiqueta->setVisible(!idPre.isNull());
        Label33->setText(idPre.toString());
    }
    m_etiqueta = caixa;
    mostraDetalhes(caixa, true);
    leituraAceita(caixa);
    if (origemChamada == kEstornoProducao) {
        const QVariant ordem = caixa.value(QStringLiteral("id_tabela_pcp"));
        if (situacaoDaOrdem(Data_Base(), ordem).toString() != u"A") {
            SpeedButton2->setEnabled(false);
            aviso(QStringLiteral("A Ordem de Produção %1 já foi encerrada.").arg(ordem.toString()));
            return Pesquisa::Recusada;
        }
    }
    return Pesquisa::Aceita;
}

void TF_ImpressaoEtiquetasDetalhe::pesquisaProdutoDigitado()
{
    if (Edit2->text().trimmed().isEmpty())
        return;
    const QSqlRecord caixa = consultaUltimaCaixaDoProduto(Data_Base(), Edit2->text(), empresaLinha);
    if (caixa.isEmpty()) {
        SpeedButton2->setEnabled(false);
        aviso(QStringLiteral("Produto inválido ou com caixas já expedidas!\n"
                             "Caso as caixas forem expedidas, utilize a reimpressão."));
        return;
    }
    m_etiqueta = caixa;
    mostraDetalhes(caixa, false);
    leituraAceita(caixa);
}

QString TF_ImpressaoEtiquetasDetalhe::numeroCaixa() const
{
    if (CheckBox3->isChecked())
        return m_etiqueta.value(QStringLiteral("numero_caixa")).toString().trimmed();
    return Edit1->text().trimmed();
}

// --- Product and reasons

void TF_ImpressaoEtiquetasDetalhe::pesquisaProduto()
{
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant codigo;
    if (!pesquisa.Open(textoPesquisaProdutosDaEmpresa(),
            { { QStringLiteral("codigo_empresa"), empresaLinha } }, 1, codigo)
        || codigo.isNull())
        return;
    Edit2->setText(codigo.toString());
    Edit2Exit();
}

void TF_ImpressaoEtiquetasDetalhe::Edit2Exit()
{
    if (Edit2->isReadOnly() || semCodigo(Edit2))
        return;
    Label1->setText(descricaoDoProduto(Data_Base(), Edit2->text(), empresaLinha).toString());
}

void TF_ImpressaoEtiquetasDetalhe::pesquisaMotivo(QLineEdit *campo, TipoMotivo tipo)
{
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant codigo;
    if (!pesquisa.Open(textoPesquisaMotivos(tipo), {}, 1, codigo) || codigo.isNull())
        return;
    campo->setText(codigo.toString());
    campo == edtMotivoEstorno ? edtMotivoEstornoExit() : Edit3Exit();
}

void TF_ImpressaoEtiquetasDetalhe::mostraMotivo(
    QLineEdit *campo, QLabel *descricao, TipoMotivo tipo)
{
    if (semCodigo(campo)) {
        descricao->clear();
        return;
    }
    descricao->setText(descricaoDoMotivo(Data_Base(), tipo, campo->text()).toString());
}

void TF_ImpressaoEtiquetasDetalhe::edtMotivoEstornoExit()
{
    mostraMotivo(edtMotivoEstorno, lblMotivoEstorno, TipoMotivo::Estorno);
}

void TF_ImpressaoEtiquetasDetalhe::Edit3Exit()
{
    mostraMotivo(Edit3, Label21, TipoMotivo::SegundaVia);
}

// --- OK, cancel, reader set-up, close

bool TF_ImpressaoEtiquetasDetalhe::motivoValido(
    QLineEdit *campo, TipoMotivo tipo, const QString &vazio)
{
    const QString codigo = campo->text().trimmed();
    QString mensagem;
    if (codigo.isEmpty())
        mensagem = vazio;
    else if (descricaoDoMotivo(Data_Base(), tipo, codigo).isNull())
        mensagem
            = QStringLiteral("O Motivo de Estorno informado(%1) não foi encontrado!").arg(codigo);
    if (mensagem.isEmpty())
        return true;
    aviso(mensagem);
    campo->setFocus();
    return false;
}

void TF_ImpressaoEtiquetasDetalhe::SpeedButton2Click()
{
    // The box being left is searched first, so OK stands for what the dialog shows.
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
    if (!SpeedButton2->isEnabled())
        return;
    if (origemChamada == kEstornoProducao) {
        if (m_etiqueta.value(QStringLiteral("cancelado")).toInt() == 1
            && m_etiqueta.value(QStringLiteral("pesagem_gerada_processo_autom")).toInt() == 0) {
            aviso(QStringLiteral("Etiqueta está Cancelada!"));
            return;
        }
        if (!motivoValido(edtMotivoEstorno, TipoMotivo::Estorno,
                QStringLiteral("É necessário informar o motivo do Estorno!")))
            return;
    } else if (origemChamada == kNormal) {
        if (!motivoValido(
                Edit3, TipoMotivo::SegundaVia, QStringLiteral("É necessário informar o motivo!")))
            return;
    }
    TFilter5::SpeedButton2Click();
}

void TF_ImpressaoEtiquetasDetalhe::SpeedButton1Click()
{
    cancelou = true;
    TFilter5::SpeedButton1Click();
}

void TF_ImpressaoEtiquetasDetalhe::B_ConfigScannerClick()
{
    if (!parametroPeriferico.leitorSerial())
        return;
    auto *porta = m_leitor->serialPort();
    if (m_leitor->isOpen())
        m_leitor->close();
    if (configuraPortaSerial(*porta, this))
        GravaConfiguracaoPorta(*porta, QString(), QStringLiteral("PORT.INI"));
    AbrePortaLeitor(m_leitor->device(), m_leitor->splitter(), parametroPeriferico);
    m_leitor->clearBuffers();
    atualizaLampada();
}

void TF_ImpressaoEtiquetasDetalhe::done(int result)
{
    FormClose();
    TFilter5::done(result);
}

void TF_ImpressaoEtiquetasDetalhe::closeEvent(QCloseEvent *event)
{
    cancelou = true;
    TFilter5::closeEvent(event);
}

void TF_ImpressaoEtiquetasDetalhe::FormClose()
{
    FechaDispositivo(m_leitor->device());
    atualizaLampada();
}

bool TF_ImpressaoEtiquetasDetalhe::previewKey(QWidget *target, QKeyEvent *event)
{
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return TFilter5::previewKey(target, event);
    switch (event->key()) {
    case Qt::Key_F5:
        if (SpeedButton2->isEnabled())
            SpeedButton2->click();
        return true;
    case Qt::Key_F4:
        SpeedButton1->click();
        return true;
    case Qt::Key_F9:
        ModuleGuard::run(this, [this] { Edit1Exit(); });
        return true;
    case Qt::Key_F8:
        if (B_ConfigScanner->isVisible())
            B_ConfigScanner->click();
        return true;
    case Qt::Key_F3:
        if (target == Edit2 && SpeedButton5->isEnabled())
            SpeedButton5->click();
        else if (target == edtMotivoEstorno)
            btnMotivoEstorno->click();
        else if (target == Edit3)
            SpeedButton6->click();
        return true;
    default:
        return TFilter5::previewKey(target, event);
    }
}

void TF_ImpressaoEtiquetasDetalhe::aviso(const QString &texto)
{
    MensagemEstacao(texto, 14, false, true);
}
