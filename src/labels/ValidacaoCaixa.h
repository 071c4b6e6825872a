#pragma once

#include "frame/FormatSettings.h"
#include "labels/U_RastreioOrigem.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The pure side of the box validation: the messages that carry numbers or dates, written as the
// workstation writes them (numbers in their plain decimal form, dates in the short date format),
// and the rules that decide on figures read from the database.

QString mensagemPecasRastreabilidade(int qtdPC, double restante, const FormatSettings &formato);
QString mensagemCodigoFabrica(double idLinhaProducao, const FormatSettings &formato);
QString mensagemQuantidadeMinima(int qtdPcMinima);
QString mensagemQuantidadeMaxima(int qtdPcMaxima);
QString mensagemProducaoManual(
    const QString &codigoProduto, const QVariant &idTabelaPcp, const FormatSettings &formato);
// The limits through the picture "0.000 Kg".
QString mensagemFaixaPeso(double pesoMinimo, double pesoMaximo, const FormatSettings &formato);
QString mensagemDiasFuturosEstoque(
    const QDate &dataProducao, const QDate &maiorData, const FormatSettings &formato);
QString mensagemValidade(const QDate &dataValidade, const FormatSettings &formato);
QString mensagemRendimento(const QString &codigoProduto);
// The weights through the picture "#####0.00".
QString mensagemSaldoRastreio(const TRastreioOrigem &saldo, const FormatSettings &formato);

// A generic order item as its boxes stand: its state, how many boxes and what they weigh, and
// the quantity programmed plus its tolerance.
struct ProducaoItemGenerico
{
    QString situacao;
    double caixas = 0;
    double peso = 0;
    double programado = 0;
};

// An active item is concluded once the box takes it past its programmed quantity: kilograms
// (the boxes' weight and the box's) unless the item counts units ("U"), then boxes.
bool concluiItemGenerico(
    const ProducaoItemGenerico &item, const QString &unidadeMedida, double pesoLiquido);

// The received item's balance binds only items measured in kilograms.
bool saldoRastreioInsuficiente(const TRastreioOrigem &saldo, double pesoLiquido);
