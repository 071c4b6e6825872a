#pragma once

#include <QMainWindow>

class ModuleLibrary;

// The ERP stand-in's main window: offers the station as often as the user asks.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow(ModuleLibrary &module, const QString &connectedAs, QWidget *parent = nullptr);

private:
    void openStation();

    ModuleLibrary &m_module;
};
