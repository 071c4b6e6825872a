#pragma once

#include <QLibrary>
#include <QString>

// The station module as the host sees it: a library with three C entry points.
class ModuleLibrary
{
public:
    // The module file named by NIVOR_MODULE, else libNivorEtiquetas beside the host or in the
    // build tree's src folder.
    static QString defaultPath();

    // Loads the library and resolves the entry points; std::runtime_error when it cannot.
    explicit ModuleLibrary(const QString &path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary &) = delete;
    ModuleLibrary &operator=(const ModuleLibrary &) = delete;

    void dbSync(const QString &connectionName);
    void openStation();
    // LibExit and unload; also done by the destructor.
    void release();

private:
    using DBSyncFn = void (*)(void *, const char *, void *);
    using LoginFn = void (*)(void *, unsigned char);
    using LibExitFn = void (*)();

    QLibrary m_library;
    DBSyncFn m_dbSync = nullptr;
    LoginFn m_login = nullptr;
    LibExitFn m_libExit = nullptr;
};
