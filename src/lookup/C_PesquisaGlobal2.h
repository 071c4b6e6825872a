#pragma once

#include <QDialog>

// A lookup window of the second generation of the plant's lookups. The module creates it at load
// and frees it at LibExit, but no operation of the station shows it; TF_PesquisaGlobal5 is the
// lookup in use.
class TF_PesquisaGlobal2 : public QDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
};
