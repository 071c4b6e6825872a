#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The print file of a register layout: "etiqueta_" and the box number, in the folder given.
// When that name is taken, the current date and time ("ddMMyy_HH_mm_ss") is appended, retried
// while the name exists; after the eleventh alternative there is no name (empty text).
// The box number reaches the file system only as a plain name: characters other than letters,
// digits, '-', '_' and '.' become '_', so no number can point outside the folder.

QString nomeBaseArquivoImpressao(const QString &numeroCaixa);

QString escolheArquivoImpressao(const QString &pasta, const QString &numeroCaixa,
    const std::function<bool(const QString &)> &existe, const std::function<QDateTime()> &agora);
