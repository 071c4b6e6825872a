#pragma once

#include "reading/CodigoLido.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// The statements of the label reading dialog. Boxes are looked up within the company of the
// station's line only: a label of another company's box is not one this station may act on.

// Q_ParametoCodigoBarras: the bar-code layout for codes of `tamanho` characters; nothing when
// the plant reads no code of that length.
std::optional<LayoutCodigoBarras> consultaLayoutCodigoBarras(const QSqlDatabase &db, int tamanho);

// IMPRIME_EMPRESA of the company's box numbers is 1.
bool boxNumerosComEmpresa(const QSqlDatabase &db, const QVariant &codigoEmpresa);

// Q_Etiqueta: an unshipped box not tied to a sales order lot, by its number, or (with
// `preEtiqueta`) through the automatic production row of a pre-label number, whose box may be
// missing (ID_LOTE_ENTRADA null; MENSAGEM_ERRO says what happened). Columns: ID_LOTE_ENTRADA,
// NUMERO_CAIXA, ID_TABELA_PCP, CODIGO_PRODUTO ("00000"), COD_PRODUTO, DESCRICAO, NUMERO_LOTE,
// DATA_PRODUCAO, DATA_ETIQUETA (both "dd/mm/yyyy", the label's also its time), QUANTIDADE,
// PESO_BRUTO, TARA_TOTAL, PESO_LIQUIDO, ID_IDIOMA, PESAGEM_GERADA_PROCESSO_AUTOM, SEGUNDA_VIA,
// LIMITE_SEGUNDOS_ETIQUETA, CANCELADO, USUARIO_CRIACAO, MENSAGEM_ERRO, ID_PRE_ETIQUETA. Empty
// when nothing is found.
QSqlRecord consultaEtiqueta(
    const QSqlDatabase &db, const QString &numero, bool preEtiqueta, const QVariant &codigoEmpresa);

// Q_Produto: the product's produced, unshipped box with the highest number, with the same
// details (CODIGO_PRODUTO "0000"; ID_IDIOMA of the material's layout).
QSqlRecord consultaUltimaCaixaDoProduto(
    const QSqlDatabase &db, const QVariant &codigoProduto, const QVariant &codigoEmpresa);

// SITUACAO of the production order.
QVariant situacaoDaOrdem(const QSqlDatabase &db, const QVariant &idTabelaPcp);

QVariant descricaoDoProduto(
    const QSqlDatabase &db, const QVariant &codigoProduto, const QVariant &codigoEmpresa);

// The reasons a reversal or a second copy is given: the description of one (null when it
// does not exist), and the lookup over all of them ("Código", "Descrição").
enum class TipoMotivo { Estorno, SegundaVia };
QVariant descricaoDoMotivo(const QSqlDatabase &db, TipoMotivo tipo, const QVariant &id);
QString textoPesquisaMotivos(TipoMotivo tipo);
// The lookup over the company's products ("Código", "Descrição"), bound to :codigo_empresa.
QString textoPesquisaProdutosDaEmpresa();

// Q_EtiquetaInterna: the internal label (id_etiqueta_interna, codigo_barra, id_lote_entrada)
// with the number of the box it went into (numero_caixa); empty when the plant has no such
// label.
QSqlRecord consultaEtiquetaInterna(const QSqlDatabase &db, const QString &codigoBarra);

// The pre-label of an alphanumeric key: codigo_produto, id_pre_etiqueta; empty when none.
QSqlRecord consultaPreEtiquetaAlfanumerica(const QSqlDatabase &db, const QString &idAlfa);
// The pre-label of a number and product (both 0 when not numeric): id_pre_etiqueta,
// id_linha_producao, pecas, amostra, data_coleta_amostra, id_tabela_pcp, codigo_produto,
// utiliza_pre_pesagem; empty when none.
QSqlRecord consultaPreEtiqueta(const QSqlDatabase &db, double idPreEtiqueta, double codigoProduto);
// A box was made from the pre-label already.
bool preEtiquetaComCaixa(const QSqlDatabase &db, const QVariant &idPreEtiqueta);
