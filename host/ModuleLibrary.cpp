/*
 * Loads the station module at run time, looks up its three C functions and forwards the host's
 * calls through the stored pointers. The constructor refuses a library that lacks one of them, so
 * the calls need no null check. They do not test whether the library is still loaded, so neither
 * dbSync nor openStation may follow release.
 */
#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

QString ModuleLibrary::defaultPath()
{
    const QString named = qEnvironmentVariable("NIVOR_MODULE");
    if (!named.isEmpty())
        return named;
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate : { here.filePath(QStringLiteral("libNivorEtiquetas.so")),
             here.filePath(QStringLiteral("../src/libNivorEtiquetas.so")) }) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    }
    // A bare file name leaves the search to the system's library loader.
    return QStringLiteral("libNivorEtiquetas.so");
}

ModuleLibrary::ModuleLibrary(const QString &path)
    : m_library(path)
{
    if (!m_library.load())
        throw std::runtime_error(
            ("cannot load the station module: " + m_library.errorString()).toStdString());
    m_dbSync = reinterpret_cast<DBSyncFn>(m_library.resolve("DBSync"));
    m_login = reinterpret_cast<LoginFn>(m_library.resolve("Ex_F_ImpressaoEtiquetasLogin"));
    m_libExit = reinterpret_cast<LibExitFn>(m_library.resolve("LibExit"));
    if (!m_dbSync || !m_login || !m_libExit) {
        m_library.unload();
        throw std::runtime_error(
            "the station module lacks its entry points: " + path.toStdString());
    }
}

ModuleLibrary::~ModuleLibrary()
{
    release();
}

void ModuleLibrary::dbSync(const QString &connectionName)
{
    const QByteArray name = connectionName.toUtf8();
    m_dbSync(nullptr, name.constData(), nullptr);
}

void ModuleLibrary::openStation()
{
    m_login(nullptr, 1);
}

void ModuleLibrary::release()
{
    // Lets the destructor follow an explicit release without running LibExit twice.
    if (!m_library.isLoaded())
        return;
    m_libExit();
    m_library.unload();
}
