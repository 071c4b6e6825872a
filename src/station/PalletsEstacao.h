#pragma once

#include "station/ConsultasPallet.h"
#include "station/RegrasPallet.h"

#include <QHash>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class TGeraEtiquetaTesteira;

// What the pallets read of the station window and ask of it.
class PalletsTela
{
public:
    virtual ~PalletsTela() = default;

    // The product code of the box in entry (empty without one).
    virtual QString produtoDosPallets() const = 0;
    // The warehouse of the chosen process (null when the line has no processes), the line's
    // production warehouse.
    virtual std::optional<QVariant> almoxarifadoProcesso() const = 0;
    virtual QVariant almoxarifadoLinha() const = 0;
    // DESMONTAR_PALLET_LER_ETQ_EXP of the station parameters.
    virtual QVariant desmontarPalletAutomatico() const = 0;
    virtual QString terminalDosPallets() const = 0;
    // A reversal is running.
    virtual bool estornoEmCurso() const = 0;
    // The company's homogeneous-pallet layout and whether it is active (Q_LayoutPallet).
    virtual QSqlRecord layoutPalletDaEmpresa() const = 0;
    // The pallet label's layout: the item's, else the company's; an inactive or missing one is
    // told and stops the caller.
    virtual double layoutEtiquetaPallet(const QVariant &layoutDoItem) = 0;
    // Starts the pallet label's job with that layout.
    virtual QPointer<TGeraEtiquetaTesteira> iniciaEtiquetaPallet(double idPallet, double layout)
        = 0;
    // No usable pallet layout: the station waits for another order.
    virtual void semLayoutPallet() = 0;
};

// The pallet panel and the buttons the pallets write to.
struct ControlesPallet
{
    QWidget *painel = nullptr; // PnlPallet
    QLabel *pallet = nullptr; // lb_Pallet
    QLabel *programado = nullptr; // lb_Programado
    QLabel *produzido = nullptr; // lb_Produzido
    QLabel *saldo = nullptr; // lb_Saldo
    QLabel *unidadeProgramado = nullptr; // lb_UndProgramado
    QLabel *unidadeProduzido = nullptr; // lb_UndProduzido
    QLabel *unidadeSaldo = nullptr; // lb_UndSaldo
    QPushButton *encerrar = nullptr; // b_pallet
    QPushButton *reabrir = nullptr; // b_reabrirpallet
    QToolButton *etiquetaPallet = nullptr; // btnEtqPallet
};

// The homogeneous pallets of the order item in force: every box of the item goes onto its open
// pallet; a pallet that holds its programmed quantity is concluded (allocated to its address
// when the item says so) and labelled, and the next one opened; an empty open pallet may give
// way to the previous one. A concluded pallet's label stays due from this terminal until its
// job reports it delivered; due labels whose job is gone are printed again the next time the
// panel is enabled.
class PalletsEstacao
{
public:
    PalletsEstacao(PalletsTela &tela, ControlesPallet controles);

    // Q_OrdemProducaoAfterOpen: the candidate orders were read again, standing on `item`.
    void ordensAbertas(const QSqlRecord &item);
    // cmbPrioridadeOPCloseUp: the operator picked `item`.
    void ordemEscolhida(const QSqlRecord &item);
    // Q_OrdemProducaoAfterScroll: the label button follows the item.
    void ordemRolada(const QSqlRecord &item);

    void habilitarPallet(int ativa);
    double CriaPallet(
        const QString &codigoProduto, const QVariant &almoxarifado, const QVariant &idItem);
    // True when this station concluded it; false when another had.
    bool ConcluirPallet(double idPallet);
    // The label job's refresh after each box: the open pallet read again, concluded when full.
    void reabreBuscaPallet();
    // The confirm's check before a single label: a full pallet is concluded and labelled.
    void concluiPalletCheio();
    void b_palletClick();
    void b_reabrirpalletClick();

    double nId_Pallet() const { return m_idPallet; }
    double nId_PalletAnterior() const { return m_idPalletAnterior; }
    // The open pallet as last read (Q_BuscaPallet); empty when none.
    const QSqlRecord &Q_BuscaPallet() const { return m_aberto; }

private:
    bool imprimePallets() const;
    FiltroPallet filtro() const;
    // Q_BuscaPallet opened; true when its after-open concluded a full pallet.
    bool abreBuscaPallet();
    bool Q_BuscaPalletAfterOpen();
    // What to do with the previous pallet (m_anterior) while the open one is empty; only the
    // panel's full set-up may take it back after a reversal.
    PalletAnterior decideAnterior(bool podeRetomar) const;
    void ofereceAnterior();
    void escondeAnterior();
    // Concluded (unless another station did: false) and labelled, then the next pallet opened.
    // The layout is checked first: without one the pallet stays open.
    bool concluiEImprime(double idPallet);
    void imprime(double idPallet, double layout);
    void imprimeEtiquetasPendentes();
    double produzido() const;
    double saldo() const;
    double programado() const;

    PalletsTela &m_tela;
    ControlesPallet m_c;
    QSqlRecord m_item; // the order list's row the pallets are for
    QSqlRecord m_aberto; // Q_BuscaPallet
    QSqlRecord m_anterior; // Q_BuscaPalletAnterior
    double m_idPallet = 0; // nId_Pallet
    double m_idPalletAnterior = 0; // nId_PalletAnterior
    bool m_emCaixas = true;
    // The pallet labels this station started, while their jobs run.
    QHash<double, QPointer<TGeraEtiquetaTesteira>> m_etiquetas;
};
