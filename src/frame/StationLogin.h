#pragma once

#include <functional>

class QDialog;
class QWidget;

// How Ex_F_ImpressaoEtiquetasLogin runs the station's login window. The login unit registers
// the factory of its window; without one the station is not available.
using StationLoginFactory = std::function<QDialog *(QWidget *owner)>;
void registerStationLogin(StationLoginFactory factory);

// Creates the login window; modal: compares the server's clock with the local one (refusing
// with a warning when they differ by more than three hours), runs the window and frees it;
// not modal: shows it and returns (the window is freed with the module).
void runStationLogin(bool modal);
