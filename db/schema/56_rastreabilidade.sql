-- Piece traceability of an order item: how many pieces of a product the order's boxes hold,
-- how many heads entered the order and how many pieces remain to be produced from them.

-- A box's pieces in units of its item's traceability factor: a missing factor counts as 1, a
-- zero factor counts the pieces themselves.
CREATE FUNCTION nivor_pcp.pecas_por_fator(p_quantidade numeric, p_fator numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN COALESCE(p_fator, 1) = 0 THEN COALESCE(p_quantidade, 0)
              ELSE COALESCE(p_quantidade, 0) / COALESCE(p_fator, 1) END;
$$;

-- For the item's order and the product:
--   quantidade_pc_saida_produto  pieces in the order's boxes of the product
--   quantidade_pc_saida_grupo    pieces of the other products of its group, each box in its
--                                item's factor, then in the product's factor
--   quantidade_cabeca_entrada    heads entering: the order's deboning weighings (deboning
--                                lines), or the carcass weighings of the company's lots
--                                slaughtered on the order's programming date (offal lines)
--   quantidade_pc_entrada_conv   heads times the product's factor
--   quantidade_pc_restante       entry less the pieces of the product, its group and the
--                                products its group composes or is composed of
-- p_toda_a_ordem says what counts. False, the station's panel: production boxes only, and only
-- the deboning weighings of the group's raw materials. True, the box validation: every box and
-- every deboning weighing of the order.
-- Carcasses: an item with a sales order counts those whose classification its destination's
-- traceability model accepts; an item without counts every carcass once for each domestic
-- destination.
CREATE FUNCTION nivor_pcp.rastreabilidade_pecas(p_id_item_tabela_pcp numeric,
                                                p_codigo_produto text,
                                                p_toda_a_ordem boolean DEFAULT false)
RETURNS TABLE (quantidade_pc_saida_produto numeric, quantidade_pc_saida_grupo numeric,
               quantidade_cabeca_entrada numeric, quantidade_pc_entrada_conv numeric,
               quantidade_pc_restante numeric)
LANGUAGE sql STABLE
AS $$
  WITH item AS (
    SELECT i.id_tabela_pcp, pr.sequencial_produto, pr.id_grupo,
           CASE WHEN COALESCE(i.fator_rastreabilidade_desossa, 0) = 0 THEN 1
                ELSE i.fator_rastreabilidade_desossa END AS fator,
           t.codigo_empresa, t.data_programacao, lp.tipo_processo,
           COALESCE(t.id_ordem_venda, i.id_ordem_venda) AS id_ordem_venda
      FROM nivor_pcp.item_tabela_pcp i
      JOIN nivor_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
      JOIN nivor_pcp.linha_producao lp ON lp.id_linha_producao = t.id_linha_producao
      JOIN nivor_ven.produto pr ON CAST(pr.codigo_produto AS text) = p_codigo_produto
     WHERE i.id_item_tabela_pcp = p_id_item_tabela_pcp
  ),
  caixas AS (
    SELECT le.sequencial_produto, le.id_item_tabela_pcp, pr.id_grupo, le.quantidade
      FROM nivor_pcp.lote_entrada le
      JOIN item ON item.id_tabela_pcp = le.id_tabela_pcp
      JOIN nivor_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto
     WHERE p_toda_a_ordem OR le.producao = 1
  ),
  produto AS (
    SELECT COALESCE(sum(c.quantidade), 0) AS pecas
      FROM caixas c, item
     WHERE c.sequencial_produto = item.sequencial_produto
  ),
  -- Only boxes whose item is the order's item for their product.
  grupo AS (
    SELECT round(COALESCE(sum(nivor_pcp.pecas_por_fator(c.quantidade,
                                                         io.fator_rastreabilidade_desossa)), 0)
                 * max(item.fator), 2) AS pecas
      FROM item
      LEFT JOIN (caixas c
                 JOIN nivor_pcp.item_tabela_pcp io
                   ON io.id_item_tabela_pcp = c.id_item_tabela_pcp
                  AND io.sequencial_produto = c.sequencial_produto)
        ON c.id_grupo = item.id_grupo
       AND c.sequencial_produto <> item.sequencial_produto
       AND io.id_tabela_pcp = item.id_tabela_pcp
  ),
  composicao AS (
    SELECT COALESCE((SELECT max(s.pecas)
                       FROM (SELECT sum(c.quantidade) AS pecas
                               FROM caixas c, item
                              WHERE c.id_grupo IN (SELECT f.id_grupo
                                                     FROM nivor_pcp.familia_composicao_produto f
                                                    WHERE f.sequencial_produto
                                                          = item.sequencial_produto)
                              GROUP BY c.sequencial_produto) s), 0)
         + COALESCE((SELECT sum(c.quantidade)
                       FROM caixas c, item
                      WHERE c.sequencial_produto IN (SELECT f.sequencial_produto
                                                       FROM nivor_pcp.familia_composicao_produto f
                                                      WHERE f.id_grupo = item.id_grupo)), 0)
           AS pecas
  ),
  desossa AS (
    SELECT count(*) AS cabecas
      FROM item
      JOIN nivor_pcp.ordem_producao op ON op.id_tabela_pcp = item.id_tabela_pcp
      JOIN nivor_pec.pesagem_desossa pd ON pd.id_ordem_producao = op.id_ordem_producao
     WHERE item.tipo_processo = 'D'
       AND (p_toda_a_ordem
            OR pd.sequencial_produto IN (SELECT gm.sequencial_produto
                                           FROM nivor_pcp.grupo_materia_prima gm
                                          WHERE gm.id_grupo = item.id_grupo))
  ),
  destino AS (
    SELECT da.modelo_rastreabilidade, true AS por_classificacao
      FROM item
      JOIN nivor_ven.ordem_venda ov ON ov.id_ordem_venda = item.id_ordem_venda
      JOIN nivor_pec.destino_abate da ON da.id_destino_abate = ov.id_destino_abate
    UNION ALL
    SELECT da.modelo_rastreabilidade, false
      FROM item
      JOIN nivor_pec.destino_abate da ON da.mercado_interno = 1 AND da.tipo_destino = 'D'
     WHERE item.id_ordem_venda IS NULL
  ),
  carcacas AS (
    SELECT count(*) AS cabecas
      FROM item
      JOIN nivor_pec.ordem_compra_gado oc
        ON oc.codigo_empresa = item.codigo_empresa
       AND CAST(oc.data_abate AS date) = CAST(item.data_programacao AS date)
      JOIN nivor_pec.lote_abate la ON la.id_ordem_compra_gado = oc.id_ordem_compra_gado
      JOIN nivor_pec.carcaca_pesagem cp ON cp.id_lote_abate = la.id_lote_abate
      JOIN nivor_pec.registro_abate ra ON ra.id_carcaca_pesagem = cp.id_carcaca_pesagem
      JOIN destino d
        ON NOT d.por_classificacao
        OR (d.modelo_rastreabilidade = 'N' AND ra.resultado_classificacao IN ('EX', 'NR'))
        OR (d.modelo_rastreabilidade IN ('S', 'B') AND ra.resultado_classificacao = 'EX')
     WHERE item.tipo_processo = 'M'
  ),
  cabecas AS (
    SELECT desossa.cabecas + carcacas.cabecas AS cabecas FROM desossa, carcacas
  )
  SELECT produto.pecas, grupo.pecas, cabecas.cabecas,
         round(cabecas.cabecas * item.fator, 2),
         round(cabecas.cabecas * item.fator - (produto.pecas + grupo.pecas + composicao.pecas), 2)
    FROM item, produto, grupo, composicao, cabecas;
$$;
