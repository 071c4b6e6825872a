#pragma once

#include "labels/TEtiqueta.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// What the station holds when it issues a box's label: the line, order, product and item, the
// weighing with its tares, the dates, lot, shelves, process, container and pre-label.
struct DadosEmissao
{
    QPointer<QObject> retorno; // the station's feedback to the job
    bool progressoQuantidade = false; // the label-quantity window shows the job's progress
    QString codigoProduto; // the product the product field names
    QSqlRecord linha; // the login's line
    QSqlRecord detalhes; // Q_DetalhesProduto
    QSqlRecord ordem; // the picked row of Q_OrdemProducao
    QString origemLogin; // D, E, M, I, T
    QString Origem; // box origin
    QString Operacao;
    bool reclassifica = false;
    QString operacao_lote;
    bool utilizaRendimento = false;
    double vPreEtiquetasID = 0;
    double vPreEtiquetasQtdePecas = 0;
    QString vPreEtiquetasEtiqueta;
    QList<double> etiquetasInternas; // the ids of the internal labels read (qEtq)
    QString vEmpresaEtiqueta;
    bool controla_prateleira = false;
    QString tipo_prateleira;
    bool utilizaEstocagemProducao = false;
    bool utilizaEstocagemMiudos = false;
    QDate data_producao;
    QDate p_data;
    bool generica = true;
    double Peso_Gravar = 0;
    double vPesoPadraoReal = 0;
    double taraAgregada = 0;
    QVariant idioma_padrao;
    bool valida_qtde_peca = false;
    double peso_minimo = 0;
    double peso_maximo = 0;
    double parametro_lote = 0;
    QString numeroLote; // Label22
    double tipo_movimento = 0;
    QVariant tipoMovimentoReprocessamento; // the station parameter REPROCESSAMENTO
    QVariant tipoMovimentoReclassificacao; // RECLASSIFICACAO
    QString v_especieMovimento;
    QString v_especieReprocessamento;
    QString v_especieReclassificacao;
    double p_tara = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    double peso_embalagem_agregado = 0;
    double tara_embalagem = 0;
    double peso_embalagem_externa = 0;
    int p_quantidade = 0;
    bool utilizaControlePC = false;
    QString nomeTerminal;
    double nId_Pallet = 0;
    QList<TLoteAbate> lotesAbate; // the box's slaughter lots, when the order prints them
    bool atualizaLoteAbate = false;
    std::optional<QSqlRecord> processo; // the login's process, when the line has processes
    std::optional<QVariant> idRecipienteIndustrial;
    double pesoRecipiente = 0;
    double vTaraTotalVara = 0;
    double qtdeVara = 0;
    QString portaImpressora;
    QVariant idLocalProducao;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;
    bool imprimeTesteira = true;
};

// The box's label job record as the station fills it (ImprimeEtiqueta). The number is the box's
// (drawn by the caller); nothing is read from the database here but the lot, the expiry days
// of a product without any and the raw material's origin.
TEtiqueta registroDaCaixa(const DadosEmissao &d, int qtdEtq, const QString &numeroCaixa,
    bool somenteImpressao, const QSqlRecord &numeracao);
