#pragma once

#include "lookup/C_Form5.h"

class QSqlQueryModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

// "Impressão Etiquetas GRF": sends the printer graphics packages that the current order's
// layouts need (IN-list key 99, filled by the caller) to the port kept in PORT.INI, logging
// every file sent.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);

    QToolButton *btnConfirmar = nullptr;
    QToolButton *btnPorta = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *gridPacotes = nullptr;
    QTableView *gridLayouts = nullptr;
    QToolButton *btnSelecionarTodos = nullptr;
    QToolButton *btnDesmarcarTodos = nullptr;
    QToolButton *btnInverterSelecao = nullptr;

    QStandardItemModel *Q_Grf = nullptr;
    QSqlQueryModel *Q_Layout = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void marca(int modo); // 1 all, 0 none, -1 invert
    void btnConfirmarClick();
};
