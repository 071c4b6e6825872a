#pragma once

// Ex_F_ImpressaoEtiquetasLogin: creates the station's login window; modal: compares the
// server's clock with the local one (refusing with a warning when they differ by more than
// three hours), runs the window and frees it; not modal: shows it and returns (the window is
// freed with the module).
void runStationLogin(bool modal);
