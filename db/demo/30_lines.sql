-- Production lines of the plant and the users allowed on them.
--
--   1  Desossa Bovina     deboning (D): boxes of cuts, with production stages; the operator
--                         picks the stage at login and may choose among the day's orders
--   2  Miúdos Bovinos     offal (M): boxes of offal, one box = one piece count
--   3  Tendal             hanging bone-in quarters (T), weighed on the rail scale
--
-- All lines belong to factory 01 of the company: box numbers end in 001.

INSERT INTO nivor_pcp.processo (id_processo, descricao) VALUES
  (1, 'Recepção de Quartos da Câmara'),
  (2, 'Desossa e Refile'),
  (3, 'Embalagem a Vácuo'),
  (4, 'Encaixotamento e Túnel de Congelamento');

INSERT INTO nivor_pcp.linha_producao
       (id_linha_producao, descricao, codigo_empresa, ativa, tipo_processo, codigo_fabrica,
        codigo_almoxarifado_producao, timeout_pesagem, permite_selecionar_op,
        permite_alt_dt_impres_sd_prd, possui_etapas_producao, informar_qtde_pecas,
        identifica_produto_produzir, localiza_op_said_prod_codbarra,
        lote_abate_etiqueta_op_destino, obriga_ordem_recebimento_op, desativar_controle_pc_produz,
        utiliza_esteira_automatizada, fornecedor_esteira_automat, pre_etiqueta_saida_producao,
        pre_etiqueta_idalfanumerico, utiliza_pre_etq_quantidade, imprime_etiqueta_erro,
        id_layout_pre_etq_produto, id_layout_pre_etq_quantidade, id_layout_pre_etq_erro,
        id_layout_etq_entrada_desossa)
VALUES
  (1, 'DESOSSA BOVINA - LINHA 1', 1, 1, 'D', '01',
   10, 30, 1,
   1, 1, 1,
   NULL, 0,
   0, 0, 0,
   0, NULL, 0,
   0, 0, 0,
   NULL, NULL, NULL,
   NULL),
  (2, 'MIÚDOS BOVINOS', 1, 1, 'M', '01',
   12, 30, 0,
   0, 0, 0,
   NULL, 0,
   0, 0, 0,
   0, NULL, 0,
   0, 0, 0,
   NULL, NULL, NULL,
   NULL),
  (3, 'TENDAL - QUARTOS COM OSSO', 1, 1, 'T', '01',
   13, 30, 0,
   1, 0, 0,
   NULL, 0,
   0, 0, 0,
   0, NULL, 0,
   0, 0, 0,
   NULL, NULL, NULL,
   NULL);

-- Stages of the deboning line. Only the stages weighed by hand at their output ('M') are
-- offered at the station login: "Desossa e Refile" and "Embalagem a Vácuo". The other two are
-- weighed automatically ('A') elsewhere.
INSERT INTO nivor_pcp.linha_producao_processo
       (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, agrupar,
        imprimir_etiqueta, pesagem_entrada, pesagem_saida, codigo_almoxarifado, possui_processo_irmao)
VALUES
  (11, 1, 1, 1, 0, 0, 'A', 'A', NULL, 0),
  (12, 1, 2, 2, 0, 1, 'A', 'M', 11, 0),
  (13, 1, 3, 3, 0, 1, 'M', 'M', 10, 0),
  (14, 1, 4, 4, 0, 0, 'M', 'A', 11, 0);

-- Every demo user is linked to every line; the label rights of the staff record decide which
-- of them the station shows (none for VISITANTE).
INSERT INTO nivor_pcp.usuario_linha_producao (usuario, id_linha_producao)
SELECT u.usuario, l.id_linha_producao
  FROM (VALUES ('OPERADOR'), ('SUPERVISOR'), ('VISITANTE')) AS u(usuario)
 CROSS JOIN nivor_pcp.linha_producao l;
