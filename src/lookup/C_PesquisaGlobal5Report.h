#pragma once

#include <QDialog>

// A lookup window of the report variant of the plant's lookups. The module creates it at load and
// frees it at LibExit, but no operation of the station shows it; TF_PesquisaGlobal5 is the
// lookup in use.
class TF_PesquisaGlobal5Report : public QDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
};
