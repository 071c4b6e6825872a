// The scale file mode of the station window: another program keeps writing the scale's
// reading into a file, which the window polls every 500 ms while the scale switch is on.

#include "devices/JanelaArquivoBalanca.h"
#include "devices/ScaleDispatch.h"
#include "devices/ScaleText.h"
#include "login/U_ImpressaoEtiquetasLogin.h"
#include "station/ToggleSwitch.h"
#include "station/U_ImpressaoEtiquetas.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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

QString TF_ImpressaoEtiquetas::arquivoBalanca() const
{
    return F_ImpressaoEtiquetasLogin ? F_ImpressaoEtiquetasLogin->arquivo_balanca : QString();
}

void TF_ImpressaoEtiquetas::Liga()
{
    Timer2->start();
    reiniciaJanelaArquivo(estadoBalanca, contador);
    LedConfirma->liga(false);
    BitBtn3->setEnabled(false);
    const QString arquivo = arquivoBalanca();
    // A reading left from before the switch-on is not this box's.
    if (!arquivo.isEmpty())
        QFile::remove(arquivo);
}

void TF_ImpressaoEtiquetas::Desliga()
{
    Timer2->stop();
}

void TF_ImpressaoEtiquetas::Timer2Timer()
{
    const QString arquivo = arquivoBalanca();
    if (Edit2->text().isEmpty() || arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    const std::optional<QString> linha = primeiraLinha(arquivo);
    const ScaleFileReading leitura = linha
        ? pesoLinhaArquivo(parametroPeriferico.Balanca, *linha, origemLogin())
        : ScaleFileReading { ScaleFileReading::Unreadable, 0 };
    if (leitura.outcome == ScaleFileReading::Unreadable) {
        QFile::remove(arquivo);
        return;
    }
    if (leitura.outcome == ScaleFileReading::Weight)
        nPeso = leitura.peso;
    if (detalhesProduto().isEmpty())
        return;

    const double limite = detalhesProduto().value(QStringLiteral("limite_peso")).toDouble();
    Atualiza_Tara();
    const double tara = readDecimal(lblTara->text()).value_or(0);
    const LeituraArquivoBalanca pesos
        = avaliaLeituraArquivo(estadoBalanca, contador, nPeso, limite, tara);
    nPeso = pesos.bruto;
    lblPesoBruto->setText(formatWeight(pesos.bruto));
    lblPesoLiq->setText(formatWeight(pesos.liquido));
    QFile::remove(arquivo);
    BitBtn3->setEnabled(pesos.estavel);
    LedConfirma->liga(pesos.estavel);
    if (pesos.estavel)
        DisparaPesagemAutomatica();
}
