-- Production lots, slaughter data, the customer order, and the production orders of the day.
-- Dates are relative to the day the demo is loaded: every line has an order programmed for
-- today, and the deboning line also carries on yesterday's forequarter order. All orders were
-- started by the supervisor this morning (open period in the hours history).

-- Production lots (the "Lote" of the station): operation PR (production) per station origin.
-- 101 validates weights against the order item limits; 102 is the leftover lot the operator may
-- switch to with <Alt+F9> (the operator's staff record asks for a password, which the supervisor
-- gives at the release login); 103, the export lot, only the supervisor may use.
INSERT INTO nivor_pcp.parametro_lote
       (id_parametro_lote, codigo_empresa, descricao, numero_lote, operacao, origem,
        valida_peso, valida_qtde_peca, sobra_producao, amostra)
VALUES
  (1, 1, 'PRODUÇÃO NORMAL - DESOSSA', 101, 'PR', 'P', 1, 1, 0, 0),
  (2, 1, 'SOBRA DE PRODUÇÃO - DESOSSA', 102, 'PR', 'P', 0, 0, 1, 0),
  (3, 1, 'PRODUÇÃO NORMAL - MIÚDOS', 201, 'PR', 'M', 1, 0, 0, 0),
  (4, 1, 'PRODUÇÃO NORMAL - TENDAL', 301, 'PR', 'T', 1, 0, 0, 0);

INSERT INTO nivor_pcp.parametro_lote_usuario (id_parametro_lote, usuario)
SELECT l.id_parametro_lote, u.usuario
  FROM nivor_pcp.parametro_lote l
 CROSS JOIN (VALUES ('OPERADOR'), ('SUPERVISOR'), ('VISITANTE')) AS u(usuario);

INSERT INTO nivor_pcp.parametro_lote
       (id_parametro_lote, codigo_empresa, descricao, numero_lote, operacao, origem,
        valida_peso, valida_qtde_peca, sobra_producao, amostra)
VALUES
  (5, 1, 'PRODUÇÃO EXPORTAÇÃO - DESOSSA', 103, 'PR', 'P', 1, 1, 0, 0);
INSERT INTO nivor_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES
  (5, 'SUPERVISOR');

-- Slaughter destinations: 1 domestic market (slaughter lot printed on the labels),
-- 2 European Union export (piece traceability; not used by the demo orders).
INSERT INTO nivor_pec.destino_abate
       (id_destino_abate, tipo_destino, mercado_interno, exige_etiqueta_interna, lote_abate_testeira,
        modelo_rastreabilidade, utiliza_controle_peca, data_producao_data_abate)
VALUES
  (1, 'D', 1, 0, 1, 'N', 0, 0),
  (2, 'E', 0, 0, 1, 'S', 1, 0);

-- Yesterday's slaughter: two cattle purchase orders, four slaughter lots (head counts); the
-- station's operator names a lot by its sequence. Lot 4 went to no production order.
INSERT INTO nivor_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate) VALUES
  (1, 1, CURRENT_DATE - 1),
  (2, 1, CURRENT_DATE - 1);

INSERT INTO nivor_pec.lote_abate
       (id_lote_abate, numero_lote, sequencia, quantidade, producao, id_ordem_compra_gado,
        id_tabela_pcp, id_item_tabela_pcp, sequencial_produto)
VALUES
  (1, 1, 1, 120, 0, 1, NULL, NULL, NULL),
  (2, 2, 2, 95, 0, 1, NULL, NULL, NULL),
  (3, 3, 3, 80, 0, 2, NULL, NULL, NULL),
  (10, 4, 4, 60, 0, 2, NULL, NULL, NULL);

-- Customer, supply contract and the sales order that the hindquarter order serves.
INSERT INTO nivor_fin.cliente (codigo_cliente, razao_social) VALUES
  (5001, 'DISTRIBUIDORA DE CARNES PLANALTO LTDA.');

INSERT INTO nivor_pcp.contrato (id_contrato, codigo_cliente, descricao) VALUES
  (1, 5001, 'Fornecimento semanal de cortes resfriados');

INSERT INTO nivor_ven.ordem_venda (id_ordem_venda, id_destino_abate) VALUES
  (70001, 1);

-- Production orders (origin P deboning, M offal, T tendal; operation P production).
--   1001 today      deboning, hindquarter cuts for the sales order
--   1002 yesterday  deboning, forequarter cuts; the boxes record their slaughter lots
--   2001 today      offal of yesterday's slaughter
--   3001 today      hanging quarters for dispatch
--   1003 today      deboning, suspended (inactive)
INSERT INTO nivor_pcp.tabela_pcp
       (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_ordem_venda, id_contrato,
        origem, operacao, situacao, prioridade, data_programacao, data_encerramento,
        lote_abate_etiqueta, id_turno)
VALUES
  (1001, 'DESOSSA TRASEIRO - CORTES RESFRIADOS A VÁCUO', 1, 1, 70001, 1,
   'P', 'P', 'A', 1, CURRENT_DATE, NULL, 0, NULL),
  (1002, 'DESOSSA DIANTEIRO - CORTES CONGELADOS', 1, 1, NULL, NULL,
   'P', 'P', 'A', 2, CURRENT_DATE - 1, NULL, 1, NULL),
  (2001, 'MIÚDOS DO ABATE DE ONTEM', 1, 2, NULL, NULL,
   'M', 'P', 'A', 1, CURRENT_DATE, NULL, 0, NULL),
  (3001, 'TENDAL - QUARTOS PARA EXPEDIÇÃO', 1, 3, NULL, NULL,
   'T', 'P', 'A', 1, CURRENT_DATE, NULL, 0, NULL);

-- Order items. Quantities in boxes (U) or kilograms (P) with a 5 % tolerance; piece and net
-- weight limits per box; layout 2 (box label) for cuts and offal, 1 (quarter label) for the
-- tendal. Deboning items are weighed at the deboning stage (process 2), the first the station offers. The
-- contrafilé goes on homogeneous pallets of 3 boxes (small, so that the demo fills one soon),
-- each put away at address 1001 when concluded. Nothing is produced yet.
INSERT INTO nivor_pcp.item_tabela_pcp
       (situacao, id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_produto,
        codigo_empresa, codigo_almoxarifado, id_ordem_venda, id_parametro_lote, id_processo,
        id_idioma, id_layout_exp, id_layout_exp_secundario, id_layout_exp_reprocesso,
        id_layout_etiqueta_pallet, id_endereco_almoxarifado,
        quantidade_produzir, quantidade_produzida, quantidade_produzida_pallet,
        unidade_produzida_pallet, tolerancia, qtd_minima_pecas, qtd_maxima_pecas,
        limite_minimo_peso, limite_maximo_peso, percentual_variacao_embalagem,
        tara_embalagem, tara_ordem_producao, tipo_unidade_medida,
        data_producao, data_etiqueta, data_abate, dias_validade, dias_congelamento,
        imprime_validade, imprimir_data_abate_reprocesso, imprime_etiqueta_pallet,
        pallet_distinto, enderecar_automaticamente, exige_etiqueta_interna,
        fator_rastreabilidade_desossa, permite_selecionar_op, prioridade_producao, sexo)
VALUES
  -- 1001 hindquarter cuts
  ('A', 100101, 1001, 1, 1011, 1, 10, NULL, 1, 2,
   1, 2, NULL, NULL, NULL, NULL,
   120, 0, NULL, NULL, 5, 8, 14,
   10.000, 22.000, 30,
   NULL, NULL, 'U',
   NULL, NULL, NULL, 60, 0,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 1, NULL),
  ('A', 100102, 1001, 2, 1012, 1, 10, NULL, 1, 2,
   1, 2, NULL, NULL, NULL, 1001,
   200, 0, 3, 'C', 5, 3, 6,
   10.000, 27.000, 30,
   1.230, NULL, 'U',
   NULL, NULL, NULL, 60, 0,
   1, 0, 1, 0, 1, 0,
   NULL, NULL, 2, NULL),
  ('A', 100103, 1001, 5, 1031, 1, 11, NULL, 1, 2,
   1, 2, NULL, NULL, NULL, NULL,
   2000, 0, NULL, NULL, 5, 1, 1,
   19.500, 20.500, 5,
   NULL, NULL, 'P',
   NULL, NULL, NULL, 365, 1,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 3, NULL),
  -- 1002 forequarter cuts
  ('A', 100201, 1002, 3, 1021, 1, 11, NULL, 1, 2,
   1, 2, NULL, NULL, NULL, NULL,
   150, 0, NULL, NULL, 5, 4, 8,
   20.000, 30.000, 30,
   NULL, NULL, 'U',
   NULL, NULL, CURRENT_DATE - 1, 365, 1,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 1, NULL),
  ('A', 100202, 1002, 4, 1022, 1, 11, NULL, 1, 2,
   1, 2, NULL, NULL, NULL, NULL,
   150, 0, NULL, NULL, 5, 2, 6,
   18.000, 30.000, 30,
   NULL, NULL, 'U',
   NULL, NULL, CURRENT_DATE - 1, 365, 1,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 2, NULL),
  ('A', 100203, 1002, 5, 1031, 1, 11, NULL, 1, 2,
   1, 2, NULL, NULL, NULL, NULL,
   1000, 0, NULL, NULL, 5, 1, 1,
   19.500, 20.500, 5,
   NULL, NULL, 'P',
   NULL, NULL, CURRENT_DATE - 1, 365, 1,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 3, NULL),
  -- 2001 offal
  ('A', 200101, 2001, 6, 2011, 1, 12, NULL, 3, NULL,
   1, 2, NULL, NULL, NULL, NULL,
   80, 0, NULL, NULL, 5, NULL, NULL,
   10.000, 25.000, 30,
   NULL, NULL, 'U',
   NULL, NULL, CURRENT_DATE - 1, 7, 0,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 1, NULL),
  ('A', 200102, 2001, 7, 2012, 1, 12, NULL, 3, NULL,
   1, 2, NULL, NULL, NULL, NULL,
   60, 0, NULL, NULL, 5, NULL, NULL,
   12.000, 24.000, 30,
   NULL, NULL, 'U',
   NULL, NULL, CURRENT_DATE - 1, 365, 1,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 2, NULL),
  ('A', 200103, 2001, 8, 2013, 1, 12, NULL, 3, NULL,
   1, 2, NULL, NULL, NULL, NULL,
   60, 0, NULL, NULL, 5, NULL, NULL,
   10.000, 20.000, 30,
   NULL, NULL, 'U',
   NULL, NULL, CURRENT_DATE - 1, 365, 1,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 3, NULL),
  -- 3001 hanging quarters
  ('A', 300101, 3001, 9, 3011, 1, 13, NULL, 4, NULL,
   1, 1, NULL, NULL, NULL, NULL,
   4000, 0, NULL, NULL, 5, NULL, NULL,
   NULL, NULL, NULL,
   NULL, NULL, 'P',
   NULL, NULL, CURRENT_DATE - 1, 12, 0,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 1, NULL),
  ('A', 300102, 3001, 10, 3012, 1, 13, NULL, 4, NULL,
   1, 1, NULL, NULL, NULL, NULL,
   4000, 0, NULL, NULL, 5, NULL, NULL,
   NULL, NULL, NULL,
   NULL, NULL, 'P',
   NULL, NULL, CURRENT_DATE - 1, 12, 0,
   1, 0, 0, 0, 0, 0,
   NULL, NULL, 2, NULL);

-- An order of the deboning line suspended by planning: never offered to the station.
INSERT INTO nivor_pcp.tabela_pcp
       (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_ordem_venda, id_contrato,
        origem, operacao, situacao, prioridade, data_programacao, data_encerramento,
        lote_abate_etiqueta, id_turno)
VALUES
  (1003, 'DESOSSA TRASEIRO - PEDIDO SUSPENSO', 1, 1, NULL, NULL,
   'P', 'P', 'I', 3, CURRENT_DATE, NULL, 0, NULL);
INSERT INTO nivor_pcp.item_tabela_pcp
SELECT situacao, 100301, 1003, sequencial_produto, codigo_produto, codigo_empresa,
       codigo_almoxarifado, NULL, id_parametro_lote, id_processo, id_idioma, id_layout_exp,
       id_layout_exp_secundario, id_layout_exp_reprocesso, id_layout_etiqueta_pallet,
       id_endereco_almoxarifado, quantidade_produzir, quantidade_produzida,
       quantidade_produzida_pallet, unidade_produzida_pallet, tolerancia, qtd_minima_pecas,
       qtd_maxima_pecas, limite_minimo_peso, limite_maximo_peso, percentual_variacao_embalagem,
       tara_embalagem, tara_ordem_producao, tipo_unidade_medida, data_producao, data_etiqueta,
       data_abate, dias_validade, dias_congelamento, imprime_validade,
       imprimir_data_abate_reprocesso, imprime_etiqueta_pallet, pallet_distinto,
       enderecar_automaticamente, exige_etiqueta_interna, fator_rastreabilidade_desossa,
       permite_selecionar_op, 1, sexo
  FROM nivor_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 100102;

-- The forequarter order consumes yesterday's slaughter lots: the deboning order that ties them
-- to it lets the station accept those lots on the boxes.
INSERT INTO nivor_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_recepcao_produto, id_recepcao_item_rastreado) VALUES
  (1, 1002, NULL, NULL);
INSERT INTO nivor_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES
  (1, 1),
  (1, 2),
  (1, 3);

-- Every order running since this morning (05:30, or the load time when earlier): one open
-- period each.
INSERT INTO nivor_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
SELECT t.id_tabela_pcp, 'A', least(localtimestamp(0), CURRENT_DATE + TIME '05:30'), NULL, 'SUPERVISOR'
  FROM nivor_pcp.tabela_pcp t
 ORDER BY t.id_tabela_pcp;
