#include "labels/U_PreviaEtiqueta.h"

#include "frame/FormatSettings.h"
#include "frame/MessageSeam.h"
#include "frame/U_Datamodule_Library.h"
#include "labels/CaixaRegistrada.h"
#include "labels/ComposicaoLayout.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TF_PreviaEtiqueta::TF_PreviaEtiqueta(
    QWidget *parent, const QString &numeroCaixa, PreviaEtiquetaCaixa previa)
    : QDialog(parent)
    , m_previa(std::move(previa))
{
    setObjectName(QStringLiteral("TF_PreviaEtiqueta"));
    setWindowTitle(QString::fromUtf8("Prévia da Etiqueta - Caixa %1").arg(numeroCaixa));
    auto *coluna = new QVBoxLayout(this);
    imgEtiqueta = new QLabel(this);
    imgEtiqueta->setObjectName(QStringLiteral("imgEtiqueta"));
    imgEtiqueta->setAlignment(Qt::AlignCenter);
    imgEtiqueta->setMinimumSize(200, 200);
    imgEtiqueta->setStyleSheet(QStringLiteral("background: #808080;"));
    coluna->addWidget(imgEtiqueta, 1);
    lblDetalhe = new QLabel(this);
    lblDetalhe->setObjectName(QStringLiteral("lblDetalhe"));
    lblDetalhe->setWordWrap(true);
    coluna->addWidget(lblDetalhe);
    auto *botoes = new QHBoxLayout;
    btnAnterior = new QPushButton(QStringLiteral("< &Anterior"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnProxima = new QPushButton(QString::fromUtf8("&Próxima >"), this);
    btnProxima->setObjectName(QStringLiteral("btnProxima"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    botoes->addWidget(btnAnterior);
    botoes->addWidget(btnProxima);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);
    coluna->addLayout(botoes);
    // A job of several labels (one per row of the layout's data) is paged through.
    const bool varias = m_previa.previa.labels.size() > 1;
    btnAnterior->setVisible(varias);
    btnProxima->setVisible(varias);
    connect(btnAnterior, &QPushButton::clicked, this, [this] { mostra(m_indice - 1); });
    connect(btnProxima, &QPushButton::clicked, this, [this] { mostra(m_indice + 1); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    // Two thirds of the screen's height, the label's proportions.
    const QSize rotulo = imagem().isNull() ? QSize(800, 1200) : imagem().size();
    const int altura = screen() ? screen()->availableGeometry().height() * 2 / 3 : 800;
    resize(qMax(420, altura * rotulo.width() / qMax(1, rotulo.height()) + 40), altura + 90);
    mostra(0);
}

const QImage &TF_PreviaEtiqueta::imagem() const
{
    static const QImage vazia;
    return m_indice < m_previa.previa.labels.size() ? m_previa.previa.labels.at(m_indice) : vazia;
}

void TF_PreviaEtiqueta::mostra(qsizetype indice)
{
    const qsizetype total = m_previa.previa.labels.size();
    m_indice = qBound<qsizetype>(0, indice, qMax<qsizetype>(0, total - 1));
    btnAnterior->setEnabled(m_indice > 0);
    btnProxima->setEnabled(m_indice + 1 < total);
    QStringList detalhe;
    detalhe << QString::fromUtf8("Layout %1 - %2 pontos/mm - %3 x %4 mm")
                   .arg(textoId(m_previa.idLayout))
                   .arg(m_previa.pontosPorMm)
                   .arg(imagem().width() / m_previa.pontosPorMm, 0, 'f', 1)
                   .arg(imagem().height() / m_previa.pontosPorMm, 0, 'f', 1);
    if (total > 1)
        detalhe << QString::fromUtf8("Etiqueta %1 de %2").arg(m_indice + 1).arg(total);
    if (m_previa.previa.unknownCommands > 0)
        detalhe << QString::fromUtf8("%1 comando(s) não desenhado(s): %2")
                       .arg(m_previa.previa.unknownCommands)
                       .arg(m_previa.previa.unknownCodes.join(QLatin1Char(' ')));
    detalhe << m_previa.previa.problems;
    lblDetalhe->setText(detalhe.join(QLatin1Char('\n')));
    ajustaImagem();
}

void TF_PreviaEtiqueta::ajustaImagem()
{
    if (imagem().isNull()) {
        imgEtiqueta->setText(QString::fromUtf8("A etiqueta não desenhou nenhum rótulo."));
        return;
    }
    imgEtiqueta->setPixmap(QPixmap::fromImage(imagem()).scaled(
        imgEtiqueta->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TF_PreviaEtiqueta::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ajustaImagem();
}

void MostraPreviaEtiqueta(QWidget *parent, const QString &numeroCaixa)
{
    const CaixaRegistrada caixa = exigeCaixaRegistrada(Data_Base(), numeroCaixa);
    SessaoEtiqueta sessao;
    sessao.db = Data_Base();
    sessao.formato = formatSettings();
    TF_PreviaEtiqueta janela(parent, numeroCaixa, previaEtiquetaCaixa(sessao, caixa.etiqueta));
    MessageRequest pedido;
    pedido.title = janela.windowTitle();
    presentWindow(janela, pedido);
}
