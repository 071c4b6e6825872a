#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QVariant>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;

// The print-date controls: the date edit, "Data Impressão" and "Fixar" with its caption.
struct ControlesData
{
    QDateEdit *data = nullptr; // AdrockDateTimeEdit1
    QCheckBox *alterar = nullptr; // Checkbox_Data
    QCheckBox *fixa = nullptr; // cbDataFixa
    QLabel *fixar = nullptr; // lblFixar
};

// What decides the print date of the box in entry.
struct SituacaoData
{
    bool tendal = false; // box origin T: the date check boxes always show
    bool linhaPermiteAlterar = false; // the line's PERMITE_ALT_DT_IMPRES_SD_PRD
    QString horaInicioDia; // 'HH:mm', empty when not set
    QSqlRecord detalhes; // the product's details with its order item (empty without)
    bool dataEtiquetaInformada = false; // the order item carries its own label date
    bool dataProducaoDataAbate = false; // the slaughter destination dates by slaughter
    std::optional<QDate> dataPorcionado; // a portioned-product bar code's production date
};

// The date printed on the box: the working day, the order item's label, production or slaughter
// date, or the operator's when the line and the user allow it; never later than today.
class DataImpressaoEstacao
{
public:
    explicit DataImpressaoEstacao(ControlesData controles)
        : m_controles(controles)
    { }

    void AtualizaDataImpressao(const SituacaoData &s);
    void AtualizaPermissaoData(const SituacaoData &s);
    // The box's "Data Impressão" toggles with its caption when enabled and visible.
    void alternaPorLegenda(QCheckBox *caixa);
    void Checkbox_DataClick();
    // Leaving the date: a day later than the server's is refused, the date back to today and
    // the caller stopped (SilentAbort).
    void AdrockDateTimeEdit1Exit();

    const QVariant &data_producao() const { return m_dataProducao; }
    const QDate &p_data() const { return m_pData; }
    // The date of the box being confirmed: the edit's.
    void lembraData();

private:
    bool linhaProibeAlteracao(const SituacaoData &s) const;

    ControlesData m_controles;
    QVariant m_dataProducao; // data_producao
    QDate m_pData; // p_data
    bool m_permiteAlterarDataImpressa = false;
};
