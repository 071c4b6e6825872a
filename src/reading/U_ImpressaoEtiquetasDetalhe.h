#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "lookup/C_Filter5.h"
#include "reading/ConsultasLeitura.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>

class DeviceConnection;
class ErrorSoundPlayer;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The label reading dialog: the operator names one box already labelled, by reading its label,
// by typing its number, by a product code (the product's latest box) or by a pre-label number;
// the dialog shows the box's details and asks for the reason of a reversal or of a second copy.
// It changes nothing in the database: OK means "this box, with these reasons" and the caller
// acts on it. The caller sets the caption, the company, why it is opened and the entry modes,
// and reads the box (Q_Etiqueta, numeroCaixa) and the reason boxes afterwards.
class TF_ImpressaoEtiquetasDetalhe : public TFilter5
{
    Q_OBJECT

public:
    // How a search ended: the box was accepted (OK enabled), refused with a message, or, for
    // the station's last label, found older than the reversal's time limit (the caller drops
    // its action).
    enum class Pesquisa { Aceita, Recusada, ForaDoLimite };

    explicit TF_ImpressaoEtiquetasDetalhe(QWidget *parent);
    ~TF_ImpressaoEtiquetasDetalhe() override;

    QToolButton *B_ConfigScanner = nullptr;
    QRadioButton *AdrockRadioButton1 = nullptr; // Leitor
    QRadioButton *AdrockRadioButton2 = nullptr; // Manual
    QCheckBox *CheckBox1 = nullptr; // Etiqueta
    QLineEdit *Edit1 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QCheckBox *CheckBox2 = nullptr; // Produto
    QLineEdit *Edit2 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *pnlPreEtiqueta = nullptr;
    QCheckBox *CheckBox3 = nullptr; // Pré-Etiqueta
    QLineEdit *Edit4 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QLabel *ComLed3 = nullptr; // the reader port's lamp
    QGroupBox *GroupBox1 = nullptr; // Detalhes da Etiqueta
    QLabel *Label4 = nullptr; // product
    QLabel *Label6 = nullptr; // production date
    QLabel *Label8 = nullptr; // quantity
    QLabel *Label10 = nullptr; // box number
    QLabel *Label14 = nullptr; // gross
    QLabel *Label15 = nullptr; // tare
    QLabel *Label16 = nullptr; // net
    QLabel *Label18 = nullptr; // lot
    QLabel *Label20 = nullptr; // user
    QFrame *pnlIDPreEtiqueta = nullptr;
    QLabel *Label33 = nullptr;
    QPushButton *btnPreviaEtiqueta = nullptr; // the preview of the box found
    QFrame *pnlMotivoEstorno = nullptr;
    QLineEdit *edtMotivoEstorno = nullptr;
    QToolButton *btnMotivoEstorno = nullptr;
    QLabel *lblMotivoEstorno = nullptr;
    QFrame *pnlMotivoSegundaVia = nullptr;
    QLineEdit *Edit3 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QLabel *Label21 = nullptr;

    bool cancelou = false;
    QString DadosEntrada;
    TParametrizacaoPeriferico parametroPeriferico;
    // "ESTORNO_PRODUCAO" asks for a reversal reason; "NORMAL" for a second-copy reason.
    QString origemChamada = QStringLiteral("NORMAL");
    // "ULTIMA_ETIQUETA" while the station's last label is checked before its reversal.
    QString v_OrigemEstorno = QStringLiteral("ESTORNO");
    QVariant empresaLinha;

    // What the station tells the dialog before showing it: whether it offers pre-labels
    // (pre-weighing or an automated line), whether a correction runs (no product search then),
    // the reversal's time limit for the last label in seconds, and where the language of a box
    // read goes.
    bool oferecePreEtiqueta = false;
    bool correcaoEmCurso = true;
    int limiteTempoEstorno = 5;
    std::function<void(const QVariant &idIdioma)> defineIdioma;

    // The box found by the last search or read (empty when none).
    const QSqlRecord &Q_Etiqueta() const { return m_etiqueta; }
    // The box number the caller acts on: the pre-label's box, else the label field's text.
    QString numeroCaixa() const;

    void DataPacketLeitorPacket(const QString &codigo);
    void InterpretaCodigoLido();
    Pesquisa Edit1Exit();
    void LocalizaParametros(const QString &colunaRelacionada, int tamanho);
    void B_ConfigScannerClick();
    void AdrockRadioButton1Click();
    void AdrockRadioButton2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void edtMotivoEstornoExit();
    void Edit3Exit();
    void Edit2Exit();
    void btnPreviaEtiquetaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    void FormShow();
    void FormClose();
    void montaTela();
    void conectaAcoes();
    void limpaDetalhes();
    // The details of a box found; with the user who made it when `comUsuario`.
    void mostraDetalhes(const QSqlRecord &caixa, bool comUsuario);
    void leituraAceita(const QSqlRecord &caixa);
    // Exactly one search box is checked; the boxes' editability follows the entry mode.
    void marcaPesquisa(QCheckBox *marcada);
    void pesquisaProduto();
    // Q_Produto for the code in Edit2 (nothing with an empty box).
    void pesquisaProdutoDigitado();
    void pesquisaMotivo(QLineEdit *campo, TipoMotivo tipo);
    // Shows the reason's description; an empty box or a plain "0" is not looked up.
    void mostraMotivo(QLineEdit *campo, QLabel *descricao, TipoMotivo tipo);
    // A reason box checked at OK: false (told, focused) when empty or unknown.
    bool motivoValido(QLineEdit *campo, TipoMotivo tipo, const QString &vazio);
    void atualizaLampada();
    void aviso(const QString &texto);

    DeviceConnection *m_leitor = nullptr; // ComPortLeitor with DataPacketLeitor
    ErrorSoundPlayer *m_somOk = nullptr; // PlayerOK1
    bool m_somHabilitado = false;
    QSqlRecord m_etiqueta;
    // The layout items last looked up (Q_ParametoCodigoBarras).
    std::optional<LayoutCodigoBarras> m_layout;
};
