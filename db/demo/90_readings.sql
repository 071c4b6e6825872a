-- What the demo station reads back: a cut whose pieces carry internal labels, read before its
-- box is weighed, and pre-labels printed when boxes of picanha were packed.

-- 1013 Fraldinha, picanha's twin but for its internal labels, on an order of its own (1004)
-- of the deboning line.
INSERT INTO nivor_mat.material (codigo_material, id_layout_exp, codigo_almoxarifado, conta_contabil, descricao) VALUES
  (9013, 2, 10, '1.1.04.01.0001', 'FRALDINHA BOVINA RESFRIADA A VÁCUO');

CREATE TEMP TABLE fraldinha AS SELECT * FROM nivor_ven.produto WHERE codigo_produto = 1011;
UPDATE fraldinha
   SET sequencial_produto = 11, codigo_produto = 1013,
       descricao = 'FRALDINHA BOVINA RESFRIADA A VÁCUO',
       descricao_ministerio = 'Fraldinha bovina resfriada, embalada a vácuo',
       codigo_material = 9013, codigo_barra = '7895555010139', exige_etiqueta_interna = 1,
       quantidade_minima_pecas = 1, quantidade_maxima_pecas = 12, registro_rotulo = '0103/2741';
INSERT INTO nivor_ven.produto SELECT * FROM fraldinha;
INSERT INTO nivor_ven.produto_ean (sequencial_produto, codigo_ean, codigo_empresa, padrao)
VALUES (11, '7895555010139', 1, '13');
INSERT INTO nivor_ven.produto_pcp (descricao, sequencial_produto, id_idioma)
VALUES ('FRALDINHA BOVINA RESFRIADA A VÁCUO', 11, 1);
INSERT INTO nivor_pcp.linha_proc_terminal_produto (id_linha_producao_proc_term, sequencial_produto)
VALUES (1, 11);

INSERT INTO nivor_pcp.tabela_pcp
       (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_ordem_venda, id_contrato,
        origem, operacao, situacao, prioridade, data_programacao, data_encerramento,
        lote_abate_etiqueta, id_turno)
VALUES
  (1004, 'DESOSSA TRASEIRO - FRALDINHA COM ETIQUETAS INTERNAS', 1, 1, NULL, NULL,
   'P', 'P', 'A', 4, CURRENT_DATE, NULL, 0, NULL);
CREATE TEMP TABLE item_fraldinha AS
  SELECT * FROM nivor_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 100101;
UPDATE item_fraldinha
   SET id_item_tabela_pcp = 100401, id_tabela_pcp = 1004, sequencial_produto = 11,
       codigo_produto = 1013, quantidade_produzir = 60, qtd_minima_pecas = 1,
       qtd_maxima_pecas = 12;
INSERT INTO nivor_pcp.item_tabela_pcp SELECT * FROM item_fraldinha;
INSERT INTO nivor_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
VALUES (1004, 'A', least(localtimestamp(0), CURRENT_DATE + TIME '05:30'), NULL, 'SUPERVISOR');

-- The internal labels of 24 pieces of fraldinha: the order item (10 digits), the product
-- (8 digits) and the piece (4 digits).
INSERT INTO nivor_pcp.etiqueta_interna (id_etiqueta_interna, codigo_barra, id_lote_entrada)
SELECT n, '0000100401' || '00001013' || lpad(n::text, 4, '0'), NULL
  FROM generate_series(1, 24) AS n;

-- Pre-labels of boxes of picanha (order 1001, 10 pieces each), read as the product code in 9
-- digits and the pre-label number in 10: 000001011 0000005001 to 0000005005. The last one's box
-- is a sample the quality control has not collected yet.
INSERT INTO nivor_pcp.pre_etiqueta (id_pre_etiqueta, id_alfa, id_linha_producao, id_tabela_pcp,
                                    sequencial_produto, pecas, amostra, data_coleta_amostra)
SELECT 5000 + n, NULL, 1, 1001, 1, 10, CASE WHEN n = 5 THEN 'S' ELSE 'N' END, NULL
  FROM generate_series(1, 5) AS n;
