/*
 * Resolves each setting in a fixed order: environment variable, then ini file, then built-in
 * default. load() gets the file from open(), which asks settingsFile() for the path, and passes
 * each key through setting(); the file object lives just for that call.
 */
#include "frame/ModuleSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

QString setting(
    const QSettings &ini, const char *variable, const QString &key, const QString &fallback)
{
    // An empty variable counts as absent, like an empty value in the file.
    const QString fromEnvironment = qEnvironmentVariable(variable);
    // An unset variable also reads as an empty string, so one test covers both cases.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromFile = ini.value(key).toString();
    return fromFile.isEmpty() ? fallback : fromFile;
}

} // namespace

QString ModuleSettings::settingsFile()
{
    const QString named = qEnvironmentVariable("NIVOR_MODULE_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("nivor-etiquetas.ini"));
}

std::unique_ptr<QSettings> ModuleSettings::open()
{
    return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
}

ModuleSettings ModuleSettings::load()
{
    const std::unique_ptr<QSettings> ini = open();
    ModuleSettings s;
    s.errorSoundFile = setting(*ini, "NIVOR_ERROR_SOUND", QStringLiteral("sound/error_file"),
        QString::fromUtf8(kDefaultErrorSound));
    s.okSoundFile = setting(*ini, "NIVOR_OK_SOUND", QStringLiteral("sound/ok_file"),
        QString::fromUtf8(kDefaultOkSound));
    // The fallback is empty, so a printer named nowhere stays empty in the result instead of
    // getting a name here.
    s.reportPrinter
        = setting(*ini, "NIVOR_REPORT_PRINTER", QStringLiteral("report/printer"), QString());
    s.reportPdfFolder = setting(
        *ini, "NIVOR_REPORT_PDF_FOLDER", QStringLiteral("report/pdf_folder"), QDir::tempPath());
    return s;
}
