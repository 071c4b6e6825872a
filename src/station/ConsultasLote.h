#pragma once

// The production-lot searches as written; the station keeps them at creation and rebuilds the
// searches from them when the lot in force changes.

// Lots the user may use for an operation (:codigo_empresa, :origem, :operacao, :username).
inline constexpr const char *kSqlBuscaLote
    = "SELECT t.numero_lote \"Número do Lote\", t.descricao \"Descrição\", t.operacao "
      "\"Operação\",\n"
      "       t.id_parametro_lote\n"
      "  FROM nivor_pcp.parametro_lote t\n"
      "  JOIN nivor_pcp.parametro_lote_usuario u ON u.id_parametro_lote = t.id_parametro_lote\n"
      " WHERE t.codigo_empresa = :codigo_empresa\n"
      "   AND t.origem = :origem\n"
      "   AND t.operacao = :operacao\n"
      "   AND u.usuario LIKE :username";

// The order item's own lot, when the user may use it (:codigo_empresa, :origem,
// :id_item_tabela_pcp, :id_tabela_pcp, :username).
inline constexpr const char *kSqlBuscaLoteOP
    = "SELECT t.numero_lote \"Número do Lote\", t.descricao \"Descrição\", t.operacao "
      "\"Operação\",\n"
      "       t.id_parametro_lote\n"
      "  FROM nivor_ven.produto p\n"
      "  JOIN nivor_pcp.item_tabela_pcp i ON i.sequencial_produto = p.sequencial_produto\n"
      "  JOIN nivor_pcp.parametro_lote t ON t.id_parametro_lote = i.id_parametro_lote\n"
      "  JOIN nivor_pcp.parametro_lote_usuario u ON u.id_parametro_lote = t.id_parametro_lote\n"
      " WHERE t.codigo_empresa = :codigo_empresa\n"
      "   AND t.origem = :origem\n"
      "   AND i.id_item_tabela_pcp = :id_item_tabela_pcp\n"
      "   AND i.id_tabela_pcp = :id_tabela_pcp\n"
      "   AND u.usuario LIKE :username";
