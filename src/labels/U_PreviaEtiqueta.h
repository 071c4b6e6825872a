#pragma once

#include "labels/PreviaEtiquetaCaixa.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

// The preview of a registered box's label: the label as the printer of the station that made it
// would print it, drawn by the module itself, with what the drawing could not follow (commands
// it does not know, a graphic not in memory, a bar code its data does not fit).
class TF_PreviaEtiqueta : public QDialog
{
    Q_OBJECT

public:
    TF_PreviaEtiqueta(QWidget *parent, const QString &numeroCaixa, PreviaEtiquetaCaixa previa);

    QLabel *imgEtiqueta = nullptr;
    QLabel *lblDetalhe = nullptr;
    QPushButton *btnAnterior = nullptr;
    QPushButton *btnProxima = nullptr;
    QPushButton *btnFechar = nullptr;

    // The label shown, at its size in dots.
    const QImage &imagem() const;
    const PreviaEtiquetaCaixa &previa() const { return m_previa; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void mostra(qsizetype indice);
    void ajustaImagem();

    PreviaEtiquetaCaixa m_previa;
    qsizetype m_indice = 0;
};

// The preview of the box's label in the layout it prints with, shown modally over parent.
// ModuleError when the box is unknown or its label cannot be composed.
void MostraPreviaEtiqueta(QWidget *parent, const QString &numeroCaixa);
