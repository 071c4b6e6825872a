#pragma once

#include "corrections/CorrecaoTela.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TF_ImpressaoEtiquetasDetalhe;

// What the reversals read of the station window and ask of it, besides what every correction
// does.
class EstornoTela : public CorrecaoTela
{
public:
    // The user's reversal rights row of the login (empty without one).
    virtual QSqlRecord direitosDeEstorno() const = 0;
    // The login's line drives an automated conveyor.
    virtual bool linhaAutomatizada() const = 0;
    // Entering the reversal mode: every other mode off, Estorno on, the work buttons off.
    virtual void entraModoEstorno() = 0;
    virtual void saiModoEstorno() = 0;
    virtual void usaPrePesagem(bool usa) = 0;
    // The order item in force prints pallet labels.
    virtual bool itemImprimePallet() const = 0;
    virtual void imprimeEtiquetaPallet(double idPallet) = 0;
    // The pallet panel set up again after the last box went (an emptied pallet may give way to
    // the previous one).
    virtual void palletAposEstorno() = 0;
    // The box number of the summary's current row: the newest box of the order at this
    // station or the one the operator picked; empty when the summary is empty.
    virtual QString caixaDoResumo() const = 0;
    // The summary, the products grid and the open pallet read again.
    virtual void atualizaAposEstorno() = 0;
};

// The reversal of labels: a box of the station's origin chosen in the reading dialog, with a
// reason typed there, or the station's last box with the company's reason, within a time limit
// after its label. The box is freed (shelf, process records, pre-label row, internal labels)
// and reversed by the server in one statement.
class EstornoEstacao
{
public:
    explicit EstornoEstacao(EstornoTela &tela);
    ~EstornoEstacao();

    void B_EstornoClick();
    void b_EstornaUltimaEtiquetaClick();

private:
    // How a reversal ends for the station: restored with the print date's permission read
    // again, or restored as after an abandoned action.
    enum class Fim { Normal, Abandonado };
    // Runs the action with weighing paused and the station in the reversal mode, and restores
    // the station however it ends (an error is an abandoned action).
    void emModoEstorno(const std::function<Fim()> &acao);
    // The warning of a user without reversal rights; true when told.
    bool semDireitos();
    void criaDialogo();
    // The origin rule and the state refusals of a box; true when it may be reversed here.
    bool podeEstornar(const QSqlRecord &caixa, const QString &numeroCaixa);
    // The station's refresh after a reversal, then the station restored.
    void conclui();

    EstornoTela &m_tela;
    std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> m_dialogo;
};
