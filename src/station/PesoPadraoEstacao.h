#pragma once

#include "station/CalculoTara.h"
#include "station/ModoPesoPadrao.h"

#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class TNumEdit;
class ToggleSwitch;
struct EtiquetaPorcionado;
struct WeighingState;

// The weighing controls the standard weight drives.
struct ControlesPesoPadrao
{
    QCheckBox *pesoPadrao = nullptr; // CheckBox5
    QCheckBox *pesoPadraoVariavel = nullptr; // cbPesoPadraoVariavel
    QCheckBox *pesagemAutomatica = nullptr; // CheckBox2
    QCheckBox *multiplasEtiquetas = nullptr; // CheckBox1
    TNumEdit *valor = nullptr; // ndtPesoPadrao
    QLabel *pesoBruto = nullptr; // lblPesoBruto
    QLabel *pesoLiquido = nullptr; // lblPesoLiq
    QPushButton *confirma = nullptr; // BitBtn3
    ToggleSwitch *lampada = nullptr; // LedConfirma
    ToggleSwitch *balanca = nullptr; // b_Liga
};

// What the standard weight reads of the station window.
class PesoPadraoTela
{
public:
    virtual ~PesoPadraoTela() = default;

    // The product in entry: its code, whether its details are open, its standard-weight
    // settings; the portioned-product bar code of the entry when it was one.
    virtual QString codigoProdutoPadrao() const = 0;
    virtual bool produtoAberto() const = 0;
    virtual bool permitePesoPadrao() const = 0;
    virtual QString tipoPesoPadrao() const = 0;
    virtual const std::optional<EtiquetaPorcionado> &porcionadoDaEntrada() const = 0;
    // The lot in force is a leftover lot; the scale speaks the Prix protocol.
    virtual bool loteSobra() const = 0;
    virtual bool balancaPrix() const = 0;
    // The line's process type and its automatic-weighing default.
    virtual QString tipoProcessoLinha() const = 0;
    virtual bool pesagemAutomaticaPadrao() const = 0;
    virtual bool entradaHabilitada() const = 0;
    // Weighing paused (false) or resumed (true) when no scale file feeds it.
    virtual void pesagemSemArquivo(bool ativa) = 0;
    virtual void atualizaTaras() = 0;
    // The last tare computed (its plastic packaging part).
    virtual const ResultadoTara &tarasDaCaixa() const = 0;
};

// The standard weight of a box: whether the product is weighed or labelled with its registered
// net weight (fixed) or weighed within a band around it (variable), and the standard-weight
// entry that stands in for the scale.
class PesoPadraoEstacao
{
public:
    PesoPadraoEstacao(PesoPadraoTela &tela, ControlesPesoPadrao controles, WeighingState &estado);

    void DefineModoPesoPadrao(bool entradaProduto, bool produtoOuItemMudou);
    void CheckBox5Click();
    void AtualizaPesoPadrao();
    void ndtPesoPadraoEnter();
    void ndtPesoPadraoExit();
    // Leaves standard-weight entry (a change of line): switch and confirm off, no weight.
    void desliga();
    double BuscaPesoLiquidoProduto(const QString &codigoProduto) const;

private:
    PesoPadraoTela &m_tela;
    ControlesPesoPadrao m_c;
    WeighingState &m_estado;
};
