#pragma once

// The network printer "ETQ" of a label job test: the printer emulator on a loopback port, keeping
// the jobs of the running test function (and data row) in a folder of their own, and the port
// map naming it.

#include "PrinterEmulator.h"
#include "devices/PortMap.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Null when it could not listen.
inline std::unique_ptr<PrinterEmulator> impressoraDoTeste(const QTemporaryDir &pasta)
{
    const QString nome = QTest::currentDataTag()
        ? QString(QTest::currentTestFunction()) + "_" + QTest::currentDataTag()
        : QString(QTest::currentTestFunction());
    auto impressora = std::make_unique<PrinterEmulator>(pasta.filePath(nome));
    if (!impressora->listen(0))
        return nullptr;
    setPortMap(PortMap::fromText(QString("ETQ=tcp://127.0.0.1:%1").arg(impressora->port())));
    return impressora;
}
