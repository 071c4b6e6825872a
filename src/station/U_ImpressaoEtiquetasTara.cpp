#include "station/U_ImpressaoEtiquetasTara.h"

#include "frame/NumEdit.h"

#include <QFormLayout>

TF_ImpressaoEtiquetasTara::TF_ImpressaoEtiquetasTara(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasTara"));
    setWindowTitle(QStringLiteral("Informe a Tara..."));
    NumEdit2 = new TNumEdit(this);
    NumEdit2->setObjectName(QStringLiteral("NumEdit2"));
    NumEdit2->setDecimals(3);
    auto *campos = new QFormLayout(this);
    campos->addRow(QStringLiteral("Tara"), NumEdit2);
    // Enter in the field is OK; Escape is the dialog's own cancel.
    connect(NumEdit2, &QLineEdit::returnPressed, this, &QDialog::accept);
}
