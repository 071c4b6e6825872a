#pragma once

#include <QDialog>

// A lookup window of the first generation of the plant's lookups. The module creates it at load and
// frees it at LibExit, but no operation of the station shows it; TF_PesquisaGlobal5 is the
// lookup in use.
class TF_PesquisaGlobal : public QDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
};
