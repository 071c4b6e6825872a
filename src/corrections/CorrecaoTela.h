#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QWidget;

// What the label corrections (second copies, reversals, the last-label reprint) read of the
// station window and ask of it.
class CorrecaoTela
{
public:
    virtual ~CorrecaoTela() = default;

    // The window the corrections' dialogs belong to.
    virtual QWidget *janelaDaCorrecao() = 0;
    // The company of the login's line.
    virtual QVariant empresaDaLinha() const = 0;
    // The station's production parameters (Q_Parametros).
    virtual QVariant parametroProducao(const QString &campo) const = 0;
    // Weighing paused while a correction runs (when the scale's port is open or its socket
    // connected); the station's serial reader closed, so the dialog can open the same port.
    virtual void pausaParaCorrecao() = 0;
    // The station after a correction: production mode, the work buttons back, the product and
    // pieces fields disabled, the confirm off (but under replicate mode or on a deboning or
    // sausage line); with `atualizaData`, the print-date permission refreshed last.
    virtual void restauraAposCorrecao(bool atualizaData) = 0;
    // AtualizaPermissaoData: the print date's permission read again.
    virtual void atualizaPermissaoData() = 0;
    // The box the correction is about (numero_caixa); it keeps that value afterwards.
    virtual void caixaDaCorrecao(const QString &numeroCaixa) = 0;
    // The language of a box read back becomes the station's label language.
    virtual void idiomaDaCaixaLida(const QVariant &idIdioma) = 0;
    // The station's box origin (P, E, M, I, T).
    virtual QString origemDaEstacao() const = 0;
    // The station's terminal name (nomeTerminal).
    virtual QString terminalDaCorrecao() const = 0;
    // The reading dialog offers pre-labels: pre-weighing or an automated line.
    virtual bool oferecePreEtiqueta() const = 0;
};
