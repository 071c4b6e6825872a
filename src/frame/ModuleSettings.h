#pragma once

#include <QString>

#include <memory>

class QSettings;

// The module's local settings: an ini file named by NIVOR_MODULE_SETTINGS, or
// "nivor-etiquetas.ini" beside the host's executable, with environment variables taking
// precedence over the file. Read afresh on every load(), so a changed file counts at once.
//
//   [sound]  error_file   NIVOR_ERROR_SOUND        the error sound (a .wav file)
//            ok_file      NIVOR_OK_SOUND           the sound of a label read back
//   [report] printer      NIVOR_REPORT_PRINTER     printer of reports; empty: the system's
//                                                  default printer; "pdf": a PDF file
//            pdf_folder   NIVOR_REPORT_PDF_FOLDER  where PDF reports go; the temporary folder
struct ModuleSettings
{
    static constexpr const char *kDefaultErrorSound = "/usr/local/share/nivor/Erro.wav";
    static constexpr const char *kDefaultOkSound = "/usr/local/share/nivor/Ok.wav";

    QString errorSoundFile;
    QString okSoundFile;
    QString reportPrinter;
    QString reportPdfFolder;

    static ModuleSettings load();
    static QString settingsFile();
    // The settings file opened read-only, for units that keep groups of their own in it.
    static std::unique_ptr<QSettings> open();
};
