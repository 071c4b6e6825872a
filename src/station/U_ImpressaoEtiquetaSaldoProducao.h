#pragma once

#include <QDialog>
#include <QSqlRecord>

#include <functional>

class QLabel;
class QTimer;

// "Saldo Produção": what the current order must still produce of the current product, read
// again every two seconds while the window shows. A small tool window, always on top; the
// station creates it with itself and shows it without waiting.
class TF_ImpressaoEtiquetaSaldoProducao : public QDialog
{
    Q_OBJECT

public:
    // `produto` gives the station's product details (id_tabela_pcp, sequencial_produto) at
    // each refresh.
    TF_ImpressaoEtiquetaSaldoProducao(std::function<QSqlRecord()> produto, QWidget *parent);

    // One refresh: the balance read for the product in entry and shown.
    void TimerSaldoTimer();

    QTimer *TimerSaldo = nullptr;
    QLabel *ID_TABELA_PCP = nullptr;
    QLabel *CONTRATO = nullptr;
    QLabel *CLIENTE = nullptr;
    QLabel *QUANTIDADE_PRODUZIR = nullptr;
    QLabel *QUANTIDADE_PRODUZIDA = nullptr;
    QLabel *FALTA_PRODUZIR = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<QSqlRecord()> m_produto;
};
