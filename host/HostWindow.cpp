/*
 * Shows one large button and a status line naming the connection, and passes each click on to the
 * module. The module is held by reference, so it must outlive the window.
 */
#include "HostWindow.h"

#include "ModuleLibrary.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

HostWindow::HostWindow(ModuleLibrary &module, const QString &connectedAs, QWidget *parent)
    : QMainWindow(parent)
    , m_module(module)
{
    setWindowTitle(QStringLiteral("NIVOR — Produção"));
    // The layout makes central the button's parent and setCentralWidget gives central to the
    // window, so Qt deletes them all with it.
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *station = new QPushButton(QString::fromUtf8("Saída da Produção"));
    station->setObjectName(QStringLiteral("B_SaidaProducao"));
    station->setMinimumHeight(64);
    QFont font = station->font();
    // Relative to the platform's font: 9 points become 15.
    font.setPointSize(font.pointSize() + 6);
    station->setFont(font);
    layout->addWidget(station);
    layout->addStretch();
    setCentralWidget(central);
    statusBar()->addWidget(new QLabel(connectedAs));
    resize(480, 240);
    connect(station, &QPushButton::clicked, this, &HostWindow::openStation);
}

void HostWindow::openStation()
{
    // The module reports what it cannot do as an exception; the host shows it and goes on.
    try {
        m_module.openStation();
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}
