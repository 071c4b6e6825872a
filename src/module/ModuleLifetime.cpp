#include "module/ModuleLifetime.h"

#include "frame/FormatSettings.h"
#include "frame/ModuleGuard.h"
#include "frame/ModuleResources.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "lookup/LookupWindows.h"
#include "lookup/U_ProcessarContabilizacaoInconsistencia.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

bool g_loaded = false;
std::unique_ptr<LookupWindows> g_lookupWindows;
// A window cannot be freed once the application is gone (a host that exits without
// LibExit); it is then left to the end of the process.
struct WindowDeleter
{
    void operator()(QWidget *window) const
    {
        if (QCoreApplication::instance())
            delete window;
    }
};
std::unique_ptr<TF_Erro, WindowDeleter> g_erro;

} // namespace

namespace ModuleLifetime {

void ensureLoaded()
{
    if (g_loaded)
        return;
    moduleLabelLock();
    auto lookupWindows = std::make_unique<LookupWindows>();
    std::unique_ptr<TF_Erro, WindowDeleter> erro(new TF_Erro);
    erro->mostraInconsistencias = mostraInconsistenciasContabeis;
    // The data module reads the optional translation file beside the host's executable; a file
    // that cannot be read fails the load (and leaves the module unloaded).
    auto dataModule = std::make_unique<TDataModule_Library>(QCoreApplication::applicationDirPath());
    g_lookupWindows = std::move(lookupWindows);
    g_erro = std::move(erro);
    F_Erro = g_erro.get();
    DataModule_Library = dataModule.release();
    formatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    defineCriaEstacao([](TF_ImpressaoEtiquetasLogin *login) -> QDialog * {
        F_ImpressaoEtiquetas = new TF_ImpressaoEtiquetas(login);
        return F_ImpressaoEtiquetas;
    });
    g_loaded = true;
}

bool loaded()
{
    return g_loaded;
}

void unload()
{
    if (!g_loaded)
        return;
    defineCriaEstacao({});
    g_lookupWindows.reset();
    // Errors that escape an event handler from now on have no error window to go to.
    ModuleGuard::setHandler({});
    F_Erro = nullptr;
    g_erro.reset();
    TDataModule_Library *dataModule = std::exchange(DataModule_Library, nullptr);
    delete dataModule;
    releaseModuleApplicationWindow();
    g_loaded = false;
}

} // namespace ModuleLifetime
