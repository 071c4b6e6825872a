#pragma once

#include "stops/ConsultasParadas.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class QGridLayout;
class QPushButton;

// A panel of tiles, one per option (a stop category or reason), laid out in `colunas` columns
// and scrolled when they do not fit. A tile touched is the choice and turns yellow; showing
// other options clears the choice.
class PainelTiles : public QWidget
{
    Q_OBJECT

public:
    PainelTiles(int colunas, QWidget *parent);

    void mostra(const QList<OpcaoParada> &opcoes);
    // The option chosen; 0 when none is.
    double escolha() const { return m_escolha.isNull() ? 0 : m_escolha.toDouble(); }
    // The tile of an option, by its description (for the window's callers and tests).
    QPushButton *tile(const QString &descricao) const;

signals:
    void escolhido(const QVariant &id);

private:
    void pinta();

    int m_colunas;
    QGridLayout *m_grade = nullptr;
    QList<QPushButton *> m_tiles;
    QVariant m_escolha;
};
