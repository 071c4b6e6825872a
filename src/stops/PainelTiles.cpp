/*
 * Shows a list of options as buttons in a scrolled grid and keeps the id of the one touched.
 * mostra rebuilds the grid and drops the earlier choice; a click stores the button's id, repaints
 * through pinta and then emits escolhido, so a listener already finds escolha() up to date.
 */
#include "stops/PainelTiles.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A tile: red text on the light red of the tiles, or on yellow when it is the one chosen.
QString estiloTile(bool escolhido)
{
    return QStringLiteral("QPushButton { background: %1; color: #C00000; border: 1px solid #C00000;"
                          " font-size: 11pt; font-weight: bold; padding: 6px; }")
        .arg(escolhido ? QStringLiteral("yellow") : QStringLiteral("#FFCECE"));
}

} // namespace

PainelTiles::PainelTiles(int colunas, QWidget *parent)
    : QWidget(parent)
    , m_colunas(colunas)
{
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *conteudo = new QWidget(rolagem);
    m_grade = new QGridLayout(conteudo);
    m_grade->setAlignment(Qt::AlignTop);
    rolagem->setWidget(conteudo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rolagem);
}

void PainelTiles::mostra(const QList<OpcaoParada> &opcoes)
{
    // Deleting the buttons also takes them out of the grid. A listener of escolhido must not call
    // mostra on this same panel, as the button deleted here would still be sending its click.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_escolha = QVariant();
    for (const OpcaoParada &opcao : opcoes) {
        auto *tile = new QPushButton(opcao.descricao, m_grade->parentWidget());
        tile->setMinimumHeight(56);
        // The columns share the panel's width; a long description is cut, not scrolled.
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        tile->setToolTip(opcao.descricao);
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setProperty("id", opcao.id);
        connect(tile, &QPushButton::clicked, this, [this, tile] {
            m_escolha = tile->property("id");
            pinta();
            emit escolhido(m_escolha);
        });
        // The list's size before the append is the new tile's index: with 3 columns the fifth tile
        // has index 4 and goes to row 1, column 1.
        m_grade->addWidget(tile, int(m_tiles.size()) / m_colunas, int(m_tiles.size()) % m_colunas);
        m_tiles.append(tile);
    }
    pinta();
}

QPushButton *PainelTiles::tile(const QString &descricao) const
{
    for (QPushButton *t : m_tiles) {
        if (t->text() == descricao)
            return t;
    }
    return nullptr;
}

void PainelTiles::pinta()
{
    // Without a choice the null check keeps the tiles light red, even one whose own id is null.
    for (QPushButton *t : std::as_const(m_tiles))
        t->setStyleSheet(estiloTile(!m_escolha.isNull() && t->property("id") == m_escolha));
}
