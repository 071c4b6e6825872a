#pragma once

#include "devices/ParametrizacaoPeriferico.h"
#include "lookup/C_Filter5.h"
#include "reading/EtiquetaInterna.h"

#include <QList>
#include <QString>
#include <QVariant>

class DeviceConnection;
class ErrorSoundPlayer;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;

// What the label conference asks of the station.
class ConferenciaTela
{
public:
    virtual ~ConferenciaTela() = default;

    // The box's piece quantity back to 0 (every label read was dropped).
    virtual void zeraQuantidadePecas() = 0;
    // The internal label code the product field held is used up.
    virtual void esqueceEtiquetaPendente() = 0;
};

// "Etiquetas Lidas": the operator reads every internal label of the pieces packed into the box;
// each is checked against the order item, the product and earlier use, and the labels accepted
// are collected in the station's list (qEtq), which the station keeps for the box. Nothing is
// written here.
class TF_ImpressaoEtiquetaConferencia : public TFilter5
{
    Q_OBJECT

public:
    TF_ImpressaoEtiquetaConferencia(
        ConferenciaTela &tela, QList<TEtiquetaInterna> &qEtq, QWidget *parent);
    ~TF_ImpressaoEtiquetaConferencia() override;

    QLineEdit *edtCodBarManual = nullptr;
    QTableView *grdEtq = nullptr;
    QLabel *lblLidas = nullptr;
    QTimer *TimerLeitorUSB = nullptr;

    TParametrizacaoPeriferico parametroPeriferico;
    double vIdItemTabelaPCP = 0;
    bool vConfirmado = false;
    bool v_lerQRCODE = false;
    QString v_QRCODE;
    QVariant empresaLinha;

    void edtCodBarManualExit();
    void DataPacketLeitorPacket(const QString &pacote);
    void AtualizaResumoEtiquetas();
    void TimerLeitorUSBTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool previewKey(QWidget *target, QKeyEvent *event) override;
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

private:
    void FormShow();
    // A key of a keyboard-wedge reader in the code box; true when it goes no further.
    bool edtCodBarManualKeyPress(QKeyEvent *event);
    void mostraLista();

    ConferenciaTela &m_tela;
    QList<TEtiquetaInterna> &m_qEtq;
    QStandardItemModel *dsEtq = nullptr;
    DeviceConnection *m_leitor = nullptr; // ComPortLeitor with DataPacketLeitor
    ErrorSoundPlayer *m_somOk = nullptr; // PlayerOK1
};
