#include "SaldoBench.h"

#include "CpuServidor.h"
#include "Percentis.h"
#include "frame/Database.h"
#include "frame/U_Datamodule_Library.h"
#include "station/ConsultasSaldo.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Boxes of every item of order 1001, as the label job registers them.
const char kCaixas[] = R"(
INSERT INTO nivor_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto,
       id_item_tabela_pcp, id_tabela_pcp, peso, producao, nome_terminal, exclui_estoque)
SELECT nextval('nivor_pcp.sq_lote_entrada'), 'B' || i.id_item_tabela_pcp || '-' || n,
       i.sequencial_produto, i.id_item_tabela_pcp, i.id_tabela_pcp, 10 + n % 10, 1, 'ESTACAO01', 1
  FROM nivor_pcp.item_tabela_pcp i, generate_series(1, CAST(:caixas AS integer)) n
 WHERE i.id_tabela_pcp = 1001)";

void mede(const char *nome, int refreshes, const std::function<void()> &refresh)
{
    QList<double> tempos;
    const std::optional<double> cpuInicio = cpuServidorMs();
    for (int i = 0; i < refreshes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        refresh();
        tempos << relogio.nsecsElapsed() / 1e6;
    }
    const std::optional<double> cpuFim = cpuServidorMs();
    imprimePercentis(nome, tempos);
    if (cpuInicio && cpuFim)
        printf("%s: server CPU %.3f ms per refresh\n", nome, (*cpuFim - *cpuInicio) / refreshes);
}

} // namespace

int runSaldoBench(int refreshes, int caixasPorItem)
{
    try {
        Db::run(Data_Base(), QString::fromUtf8(kCaixas),
            { { QStringLiteral("caixas"), caixasPorItem } });
        printf("boxes per item of order 1001: %d; 1 statement per refresh of each view\n",
            caixasPorItem);
        mede("balance window refresh", refreshes,
            [] { consultaSaldoProducao(Data_Base(), 1001, 5); });
        FiltroGradeProdutos grade;
        grade.nomeComputador = QStringLiteral("ESTACAO01");
        grade.ordem = TOrdemProdutosProcesso::MAIS_PRODUZIDO;
        grade.filtroMinhaEstacao = 1;
        grade.idProcesso = 2;
        grade.idTabelaPcp = 1001;
        mede("products grid refresh", refreshes, [&] {
            QSqlQuery linhas = consultaGradeProdutos(Data_Base(), grade);
            while (linhas.next()) { }
        });
    } catch (const std::exception &e) {
        fprintf(stderr, "etiquetas-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
