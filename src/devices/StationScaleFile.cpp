// The scale file mode of the station's scales: another program keeps writing the scale's
// reading into a file, which the station polls every 500 ms while the scale switch is on.

#include "devices/JanelaArquivoBalanca.h"
#include "devices/ScaleDispatch.h"
#include "devices/ScaleText.h"
#include "devices/StationScales.h"
#include "devices/StationScalesView.h"

#include <QFile>

#include <optional>

namespace {

// The first line of the file, or nothing when it cannot be read.
std::optional<QString> primeiraLinha(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString linha = QString::fromLatin1(arquivo.readLine());
    while (linha.endsWith(u'\n') || linha.endsWith(u'\r'))
        linha.chop(1);
    return linha;
}

} // namespace

void StationScales::Liga()
{
    m_view.setFilePolling(true);
    reiniciaJanelaArquivo(m_estado, m_contador);
    m_view.display().setConfirmIndicator(false);
    const QString arquivo = m_view.scaleFile();
    // A reading left from before the switch-on is not this box's.
    if (!arquivo.isEmpty())
        QFile::remove(arquivo);
}

void StationScales::Desliga()
{
    m_view.setFilePolling(false);
}

void StationScales::Timer2Timer()
{
    const QString arquivo = m_view.scaleFile();
    if (m_view.productCode().isEmpty() || arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    const std::optional<QString> linha = primeiraLinha(arquivo);
    const ScaleFileReading leitura = linha
        ? pesoLinhaArquivo(m_parametroPeriferico.Balanca, *linha, m_view.processOrigin())
        : ScaleFileReading { ScaleFileReading::Unreadable, 0 };
    if (leitura.outcome == ScaleFileReading::Unreadable) {
        QFile::remove(arquivo);
        return;
    }
    if (leitura.outcome == ScaleFileReading::Weight)
        m_nPeso = leitura.peso;
    if (!m_view.display().productDetailsOpen())
        return;

    const double limite = m_view.display().limitePeso();
    m_view.updateTare();
    const LeituraArquivoBalanca pesos
        = avaliaLeituraArquivo(m_estado, m_contador, m_nPeso, limite, m_estado.p_tara);
    m_nPeso = pesos.bruto;
    m_view.display().setGrossText(formatWeight(pesos.bruto));
    m_view.display().setNetText(formatWeight(pesos.liquido));
    QFile::remove(arquivo);
    m_view.display().setConfirmIndicator(pesos.estavel);
    if (pesos.estavel)
        DisparaPesagemAutomatica();
}
