#pragma once

#include <QDialog>

class TNumEdit;

// "Informe a Tara...": one tare field, Enter for OK, Escape to cancel. The station creates it
// with itself and writes the packaging weight into it at every tare computation; it is never
// shown by the station.
class TF_ImpressaoEtiquetasTara : public QDialog
{
    Q_OBJECT

public:
    explicit TF_ImpressaoEtiquetasTara(QWidget *parent = nullptr);

    TNumEdit *NumEdit2 = nullptr;
};
