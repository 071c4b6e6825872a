#pragma once

// What the label job tests share: a demo box record, a station stand-in that records what the
// job asked of it, the operator's answers (support/MessageRecorder.h), and running a job to its
// end.

#include "labels/EtiquetaFeedback.h"
#include "labels/TEtiqueta.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "support/MessageRecorder.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>

// The station: records every call, and runs a hook on each display refresh.
class EstacaoTeste : public QObject, public EtiquetaFeedback
{
    Q_OBJECT

public:
    QStringList chamadas;
    std::function<void()> aoReabrirResumo;

    void barraStatusInicia(const QString &t) override { chamadas << "status-inicia:" + t; }
    void barraStatusTexto(const QString &t) override { chamadas << "status:" + t; }
    void barraProgressaoInicia(int m) override { chamadas << QString("progresso-max:%1").arg(m); }
    void barraProgressaoAvanca() override { chamadas << "progresso+"; }
    void reabreRastreabilidade() override { chamadas << "rastreabilidade"; }
    void reabreResumo() override
    {
        chamadas << "resumo";
        if (aoReabrirResumo)
            aoReabrirResumo();
    }
    void reabreBuscaPallet() override { throw std::runtime_error("pallet query failed"); }
    void reabreSaldoProducao() override { chamadas << "saldo"; }
    void confirmacaoPesagem() override { chamadas << "confirma:on"; }
};

// A production box of the demo plant: deboning line 1, order 1001, picanha-like item 100101,
// box label layout 2, station ESTACAO01.
inline TEtiqueta caixaDemo(const QString &porta)
{
    TEtiqueta e;
    e.geraLoteEntrada = true;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    e.portaImpressora = porta;
    e.nomeTerminal = "ESTACAO01";
    e.idLinhaProducao = 1;
    e.codigoEmpresa = 1;
    e.idTabelaPcp = 1001;
    e.idItemTabelaPcp = 100101;
    e.sequencialProduto = 1;
    e.codigoProduto = "1011";
    e.idParametroLote = 1;
    e.numeroLote = 101;
    e.idIdioma = 1;
    e.idLayoutImpressao = 2;
    e.pesoLiquido = 12.345;
    e.pesoBruto = 14.195;
    e.tara = 1.85;
    e.qtdPC = 10;
    e.tipoMovimento = 1;
    e.especieMovimento = "PRD";
    e.tipoEmbalagem = 1;
    e.dataProducao = QDateTime(QDate::currentDate(), QTime(10, 30));
    e.dataImpressa = e.dataProducao;
    e.dataValidade = QDateTime(QDate::currentDate().addDays(60), QTime(0, 0));
    e.codigoFabricaCodBar = "01";
    e.producao = 1;
    return e;
}

// Starts the job and waits until it has ended and freed itself.
inline bool rodaJob(const TEtiqueta &e, int limiteMs = 30000)
{
    const QPointer<TGeraEtiquetaTesteira> job = TGeraEtiquetaTesteira::CriarEtq(e, false);
    return QTest::qWaitFor([&] { return job.isNull(); }, limiteMs);
}
