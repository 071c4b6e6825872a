#include "stops/PainelTiles.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The tiles' light red with red text, and the yellow of the one chosen.
const QString kTile
    = QStringLiteral("QPushButton { background: #FFCECE; color: #C00000; border: 1px solid #C00000;"
                     " font-size: 11pt; font-weight: bold; padding: 6px; }");
const QString kTileEscolhido
    = QStringLiteral("QPushButton { background: yellow; color: #C00000; border: 1px solid #C00000;"
                     " font-size: 11pt; font-weight: bold; padding: 6px; }");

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
    for (QPushButton *t : std::as_const(m_tiles))
        t->setStyleSheet(
            !m_escolha.isNull() && t->property("id") == m_escolha ? kTileEscolhido : kTile);
}
