#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

// The station window's working state, one small struct per concern. The fields keep the names
// the rest of the station (and the plant's support staff) know them by.

// The line the station works for and what derives from it.
struct ContextoEstacao
{
    QString Origem; // box origin: P, E, M, I or T
    QString Operacao; // always "PR": the station only produces
    double tipo_movimento = 0; // stock movement type of production
    QString vEmpresaEtiqueta; // the line's factory code, printed into box numbers
    QString nomeTerminal;
    QVariant utiliza_rendimento = 0;
    bool v_permite_data_abate_impres_etq = false;
    bool DataProducaoDataAbate = false;
    bool leituraEtiquetaPorcionado = false;
};

// The weighing and product entry in progress (the scale's own fields are the window's
// WeighingState).
struct EstadoPesagem
{
    bool multiplas_etiquetas = false;
    bool vUtilizaPrePesagem = false;
    bool replicar = false;
    bool producao = false;
    bool utilizaControlePC = false;
    bool vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    bool vProdutoExigeLeituraEtiqueta = false;
    // Set while the station waits for an order: a pending product entry stops quietly.
    bool AbortaProcesso = false;
    double vPreEtiquetasID = 0; // the pre-label read for the next box, its code and pieces
    double vPreEtiquetasQtdePecas = 0;
    QString vPreEtiquetasEtiqueta;
    QString codigoEAN13Lido;
    QString codigoEAN13LidoOld;
    QString numero_caixa;
    bool validou = false; // the last confirm passed the station's checks
    int p_quantidade = 0; // pieces of the box being confirmed
    double vPesoPadraoReal = 0; // weighed net weight of a variable standard-weight box
    bool controla_prateleira = false; // the product's boxes go on shelves
    QString tipo_prateleira; // "P" the product's shelves, "A" loose shelves
    QString clausula_in; // the boxes of a multiple-labels run, quoted
    double peso_bruto_repl = 0; // the weights the multiple-labels window issues
    double peso_liq_repl = 0;
    double tara_repl = 0;
    QString codigo_produto_new_pecas;
    QString codigo_produto_old_pecas;
    double peso_maximo = 0;
    double peso_minimo = 0;
};

// Which correction, if any, the next label job belongs to.
struct EstadoCorrecoes
{
    bool reimpressao = false;
    bool segunda_via = false;
    bool reprocessa = false;
    bool reclassifica = false;
    bool ultima_etiqueta = false;
    bool Estorno = false;
};

// The window itself: keys, sizes and how the start-up ended.
struct EstadoTela
{
    int teclaPressionada = 0;
    int linhasProdutos = 0; // rows the products grid shows at its current height
    bool inicioAbandonado = false;
};
