#pragma once

#include "devices/WeighingState.h"
#include "station/CalculoTara.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSqlQueryModel;
class TNumEdit;

// What the tares read of the station window.
class TarasEstacaoTela
{
public:
    virtual ~TarasEstacaoTela() = default;

    // The product in entry (empty without one) and the product code the product field names.
    virtual const QSqlRecord &produtoEmEntrada() const = 0;
    virtual QString codigoProdutoDaEntrada() const = 0;
    // The order list's item (null without one).
    virtual QVariant itemDaOrdem() const = 0;
    // The pieces field's value when the field is enabled.
    virtual std::optional<int> pecasInformadas() const = 0;
    // A company production parameter.
    virtual QVariant parametroProducao(const QString &campo) const = 0;
    virtual QVariant linhaProducao() const = 0;
};

// The tare panel the tares write to: packaging figures, trolley, hook rack, the total tare,
// the industrial container with its rods, the tare button and the tare dialog's field.
struct ControlesTara
{
    QLabel *embalagem = nullptr; // lblTaraEmbalagem
    QLabel *plastico = nullptr; // lblTaraPlastico
    QLabel *individual = nullptr; // lblTaraIndividual
    QLabel *coletiva = nullptr; // lblTaraColetiva
    QLabel *carretilha = nullptr; // lblCarretilha
    QLabel *gancheira = nullptr; // lblGancheira
    QLabel *tara = nullptr; // lblTara
    QFrame *painelRecipiente = nullptr; // pnlTaraRecipienteIndustrial
    QComboBox *recipiente = nullptr; // cmbRecipienteIndustrial
    QLabel *taraRecipiente = nullptr; // lblTaraRecipiente
    TNumEdit *varas = nullptr; // edtVaras
    QLabel *taraVara = nullptr; // lblTaraVara
    QPushButton *botaoTara = nullptr; // B_Tara
    TNumEdit *dialogoTara = nullptr; // NumEdit2 of the tare dialog
};

// The tares of the box in entry: the packaging tare of the product and order item, the plastic
// packaging, the trolley and hook rack of bone-in parts, the industrial container and its rods.
// The total goes to the weighing's tare (p_tara), which the scale readers subtract, with the
// carton they add back to the gross weight shown under plastic packaging.
class TarasEstacao
{
public:
    TarasEstacao(TarasEstacaoTela &tela, ControlesTara controles, WeighingState &pesagem,
        QSqlQueryModel *recipientes);

    // Recomputes the tare; a negative total is refused with the operator's warning and stops
    // the caller (SilentAbort), the previous figures staying.
    void Atualiza_Tara();
    // Shows the container panel for a product that uses industrial containers.
    void ExibeTaraRecipiente(const QString &codigoProduto);
    // Container and rods from the line's last box of the day of this product.
    void BuscaUltimoRecipiente();
    // The container and rods tare, then the tare.
    void AtualizaTaraRecipiente();
    void B_TaraClick();
    // Enter in the rods field: on to the container picker, or the rods' exit.
    void edtVarasKeyPress();

    // The start of a new working state: no tares.
    void reinicia();

    // The last tare computed, the packaging figures it came from, the container picked and the
    // rods' tare.
    const ResultadoTara &resultado() const { return m_resultado; }
    double pesoEmbalagemExterna() const { return m_pesoEmbalagemExterna; }
    double taraEmbalagem() const;
    QSqlRecord recipienteEscolhido() const;
    double taraTotalVara() const;

private:
    void mostra();
    // The container panel is shown (for a product that uses containers).
    bool comRecipiente() const;

    TarasEstacaoTela &m_tela;
    ControlesTara m_controles;
    WeighingState &m_pesagem; // the tare and plastic packaging the scale readers use
    QSqlQueryModel *m_recipientes;
    ResultadoTara m_resultado;
    double m_pesoEmbalagemExterna = 0;
    double m_taraVara = 0; // vtaraVara
    double m_taraTotalRecipiente = 0;
    int m_pecas = 0; // p_qtd_pc: kept while the pieces field is disabled
    QSqlRecord m_tarasDaEmbalagem; // Q_Tara
};
