// The module's local settings: file, environment and defaults.

#include "frame/ModuleSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Checks which source wins for a setting: a non-empty environment variable, then the ini file,
// then the built-in default.
class TestModuleSettings : public QObject
{
    Q_OBJECT

private slots:
    // Environment variables belong to the whole process, so a value set for one data row would
    // otherwise still be there for the next row and for fileBesideTheHost.
    void cleanup()
    {
        for (const char *name : { "NIVOR_MODULE_SETTINGS", "NIVOR_ERROR_SOUND",
                 "NIVOR_REPORT_PRINTER", "NIVOR_REPORT_PDF_FOLDER" })
            qunsetenv(name);
    }

    void sources_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("pdfFolder");
        const QByteArray file
            = "[sound]\nerror_file=/srv/som/erro.wav\n[report]\nprinter=pdf\npdf_folder=/srv/pdf\n";
        // A null QByteArray stands for "no file" in the first column and "variable not set" in the
        // second.
        QTest::newRow("defaults") << QByteArray() << QByteArray()
                                  << "/usr/local/share/nivor/Erro.wav"
                                  << "" << QDir::tempPath();
        QTest::newRow("file") << file << QByteArray() << "/srv/som/erro.wav"
                              << "pdf"
                              << "/srv/pdf";
        QTest::newRow("environment first")
            << file << QByteArray("/tmp/outro.wav") << "/tmp/outro.wav"
            << "pdf"
            << "/srv/pdf";
        // QByteArray("") is empty but not null, so sources() does set the variable, to an empty
        // value. The file's sound must then win, as if the variable were missing.
        QTest::newRow("empty variable is absent") << file << QByteArray("") << "/srv/som/erro.wav"
                                                  << "pdf"
                                                  << "/srv/pdf";
    }
    void sources()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, environment);
        QFETCH(QString, sound);
        QFETCH(QString, printer);
        QFETCH(QString, pdfFolder);
        QTemporaryDir dir;
        const QString path = dir.filePath("modulo.ini");
        // The block closes the file, and so flushes it, before load() reads it. Without a file the
        // variable still names the path, so the defaults row also covers a settings path where
        // nothing exists.
        if (!file.isEmpty()) {
            QFile ini(path);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(file);
        }
        qputenv("NIVOR_MODULE_SETTINGS", path.toUtf8());
        if (!environment.isNull())
            qputenv("NIVOR_ERROR_SOUND", environment);
        const ModuleSettings settings = ModuleSettings::load();
        QCOMPARE(settings.errorSoundFile, sound);
        QCOMPARE(settings.reportPrinter, printer);
        QCOMPARE(settings.reportPdfFolder, pdfFolder);
    }

    // Needs NIVOR_MODULE_SETTINGS to be unset, which cleanup has seen to after the rows of
    // sources().
    void fileBesideTheHost()
    {
        QCOMPARE(ModuleSettings::settingsFile(),
            QDir(QCoreApplication::applicationDirPath()).filePath("nivor-etiquetas.ini"));
    }
};

QTEST_GUILESS_MAIN(TestModuleSettings)
#include "tst_module_settings.moc"
