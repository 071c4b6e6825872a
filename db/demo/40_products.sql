-- Products of the plant, with their sales lines, packaging, materials, GTIN-13 codes,
-- descriptions per label language, industrial containers and shelves.
--
--   line P (deboning)  1011 Picanha, 1012 Contrafilé (resfriados a vácuo),
--                      1021 Acém (variable standard weight), 1022 Paleta,
--                      1031 Retalho 80/20 (fixed standard weight of 20 kg), all congelados
--   line M (offal)     2011 Fígado (weighed in an industrial container), 2012 Coração
--                      (box with plastic packaging, kept on shelves), 2013 Língua
--   line T (tendal)    3011 Traseiro pistola, 3012 Dianteiro: hanging quarters, tare of the
--                      trolley and hook added to the packaging

-- Product lines (sales lines) and the station origin of their products.
-- 1 cortes desossados (P), 2 miúdos (M), 3 carne com osso / tendal (T)
INSERT INTO nivor_ven.linha (sequencial_linha, origem) VALUES
  (1, 'P'),
  (2, 'M'),
  (3, 'T');

-- Packaging and tares (kg):
--   1 caixa de papelão para cortes a vácuo          2 caixa de papelão para congelados 25 kg
--   3 saco plástico de polietileno para miúdos       4 caixa de papelão com saco plástico (miúdos)
--   5 malha tubular de algodão para quartos
INSERT INTO nivor_ven.embalagem (id_embalagem, peso, peso_embalagem_plastica, utiliza_embalagem_plastica) VALUES
  (1, 1.050, 0.040, 0),
  (2, 1.200, 0.060, 0),
  (3, 0.060, 0.000, 0),
  (4, 0.800, 0.040, 1),
  (5, 0.120, 0.000, 0);

-- Materials: default label layout (2 box label, 1 hanging-quarter label), store and stock account.
INSERT INTO nivor_mat.material (codigo_material, id_layout_exp, codigo_almoxarifado, conta_contabil, descricao) VALUES
  (9011, 2, 10, '1.1.04.01.0001', 'PICANHA BOVINA RESFRIADA A VÁCUO'),
  (9012, 2, 10, '1.1.04.01.0001', 'CONTRAFILÉ BOVINO RESFRIADO A VÁCUO'),
  (9021, 2, 11, '1.1.04.01.0002', 'ACÉM BOVINO CONGELADO'),
  (9022, 2, 11, '1.1.04.01.0002', 'PALETA BOVINA SEM OSSO CONGELADA'),
  (9031, 2, 11, '1.1.04.01.0002', 'CARNE BOVINA INDUSTRIAL (RETALHO 80/20) CONGELADA'),
  (9041, 2, 12, '1.1.04.01.0003', 'FÍGADO BOVINO RESFRIADO'),
  (9042, 2, 12, '1.1.04.01.0003', 'CORAÇÃO BOVINO CONGELADO'),
  (9043, 2, 12, '1.1.04.01.0003', 'LÍNGUA BOVINA CONGELADA'),
  (9051, 1, 13, '1.1.04.01.0004', 'TRASEIRO BOVINO ESPECIAL (PISTOLA) RESFRIADO'),
  (9052, 1, 13, '1.1.04.01.0004', 'DIANTEIRO BOVINO COM OSSO RESFRIADO');

-- The paleta was blocked by quality control and released again: its latest history row counts.
INSERT INTO nivor_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, tipo) VALUES
  (1, 9022, 'B'),
  (2, 9022, 'L');

INSERT INTO nivor_ven.produto
       (sequencial_produto, codigo_produto, descricao, descricao_ministerio, codigo_empresa,
        codigo_material, codigo_almoxarifado, codigo_barra, codigo_unidade_medida, sequencial_linha,
        id_embalagem, id_grupo, id_ficha_tecnica,
        quantidade_embalagem, embalagem_individual, embalagem_coletiva, especie_volume,
        peso_liquido, peso_bruto,
        permite_peso_padrao, tipo_peso_padrao, valida_producao_peso_padrao,
        variacao_peso_padrao_minimo, variacao_peso_padrao_maximo,
        quantidade_minima_pecas, quantidade_maxima_pecas,
        tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, tara_vara,
        utiliza_recipiente_industrial, utiliza_pre_pesagem, exige_etiqueta_interna,
        dias_validade, calcula_validade_sobre, registro_rotulo, imprimir_etiqueta_producao)
VALUES
  (1, 1011, 'PICANHA BOVINA RESFRIADA A VÁCUO',
   'Picanha bovina resfriada, embalada a vácuo', 1,
   9011, 10, '7895555010115', 'KG', 1,
   1, NULL, NULL,
   10, 0.040, 1.050, 'CAIXA',
   15.000, 16.450,
   0, NULL, 0, 0, 0,
   8, 14,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   60, 'E', '0101/2741', 1),
  (2, 1012, 'CONTRAFILÉ BOVINO RESFRIADO A VÁCUO',
   'Contrafilé bovino resfriado, embalado a vácuo', 1,
   9012, 10, '7895555010122', 'KG', 1,
   1, NULL, NULL,
   4, 0.045, 1.050, 'CAIXA',
   20.000, 21.230,
   0, NULL, 0, 0, 0,
   3, 6,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   60, 'E', '0102/2741', 1),
  (3, 1021, 'ACÉM BOVINO CONGELADO',
   'Acém bovino sem osso congelado, em bloco de 25 kg', 1,
   9021, 11, '7895555010214', 'KG', 1,
   2, NULL, NULL,
   6, 0.030, 1.200, 'CAIXA',
   25.000, 26.380,
   1, 'V', 1, 0.500, 0.500,
   4, 8,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   365, 'E', '0201/2741', 1),
  (4, 1022, 'PALETA BOVINA SEM OSSO CONGELADA',
   'Paleta bovina sem osso congelada', 1,
   9022, 11, '7895555010221', 'KG', 1,
   2, NULL, NULL,
   4, 0.030, 1.200, 'CAIXA',
   24.000, 25.320,
   0, NULL, 0, 0, 0,
   2, 6,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   365, 'E', '0202/2741', 1),
  (5, 1031, 'CARNE BOVINA INDUSTRIAL (RETALHO 80/20) CONGELADA',
   'Carne bovina industrial (retalho 80% carne magra e 20% gordura) congelada em bloco', 1,
   9031, 11, '7895555010313', 'KG', 1,
   2, NULL, NULL,
   1, 0.060, 1.200, 'CAIXA',
   20.000, 21.260,
   1, 'A', 0, 0, 0,
   1, 1,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   365, 'E', '0301/2741', 1),
  (6, 2011, 'FÍGADO BOVINO RESFRIADO',
   'Fígado bovino resfriado', 1,
   9041, 12, '7895555020114', 'KG', 2,
   3, NULL, NULL,
   3, 0.000, 0.060, 'MONOBLOCO',
   18.000, 18.060,
   0, NULL, 0, 0, 0,
   NULL, NULL,
   NULL, 0, 0, 0, 0,
   1, 0, 0,
   7, 'E', '0401/2741', 1),
  (7, 2012, 'CORAÇÃO BOVINO CONGELADO',
   'Coração bovino congelado', 1,
   9042, 12, '7895555020121', 'KG', 2,
   4, NULL, NULL,
   8, 0.040, 0.800, 'CAIXA',
   18.000, 19.120,
   0, NULL, 0, 0, 0,
   NULL, NULL,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   365, 'E', '0402/2741', 1),
  (8, 2013, 'LÍNGUA BOVINA CONGELADA',
   'Língua bovina congelada', 1,
   9043, 12, '7895555020138', 'KG', 2,
   2, NULL, NULL,
   10, 0.030, 1.200, 'CAIXA',
   15.000, 16.500,
   0, NULL, 0, 0, 0,
   NULL, NULL,
   NULL, 0, 0, 0, 0,
   0, 0, 0,
   365, 'E', '0403/2741', 1),
  (9, 3011, 'TRASEIRO BOVINO ESPECIAL (PISTOLA) RESFRIADO',
   'Traseiro especial bovino (pistola) com osso, resfriado', 1,
   9051, 13, '7895555030113', 'KG', 3,
   5, NULL, NULL,
   1, 0.000, 0.120, 'PEÇA',
   70.000, 70.000,
   0, NULL, 0, 0, 0,
   1, 1,
   'CCO', 1, 0.000, 0.000, 0,
   0, 0, 0,
   12, 'E', '0501/2741', 1),
  (10, 3012, 'DIANTEIRO BOVINO COM OSSO RESFRIADO',
   'Dianteiro bovino com osso, resfriado', 1,
   9052, 13, '7895555030120', 'KG', 3,
   5, NULL, NULL,
   1, 0.000, 0.120, 'PEÇA',
   75.000, 75.000,
   0, NULL, 0, 0, 0,
   1, 1,
   'CCO', 1, 0.400, 1.400, 0,
   0, 0, 0,
   12, 'E', '0502/2741', 1);

-- GTIN-13 of each product (company prefix 789 5555, item reference = product code).
INSERT INTO nivor_ven.produto_ean (sequencial_produto, codigo_ean, codigo_empresa, padrao)
SELECT p.sequencial_produto, p.codigo_barra, 1, '13'
  FROM nivor_ven.produto p;

-- Product descriptions per label language (1 Portuguese, 2 Spanish, 3 English); the two
-- export cuts have all three.
INSERT INTO nivor_ven.produto_pcp (descricao, sequencial_produto, id_idioma)
SELECT p.descricao, p.sequencial_produto, 1
  FROM nivor_ven.produto p;
INSERT INTO nivor_ven.produto_pcp (descricao, sequencial_produto, id_idioma) VALUES
  ('PICAÑA BOVINA ENFRIADA AL VACÍO', 1, 2),
  ('CHILLED VACUUM PACKED BEEF RUMP CAP (PICANHA)', 1, 3),
  ('BIFE ANGOSTO BOVINO ENFRIADO AL VACÍO', 2, 2),
  ('CHILLED VACUUM PACKED BEEF STRIPLOIN', 2, 3);

-- Industrial containers the offal is weighed in (tare in kg), chosen at the station.
INSERT INTO nivor_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
  (1, 1, 'MONOBLOCO PLÁSTICO VAZADO 30 L', 1.850),
  (2, 2, 'MONOBLOCO PLÁSTICO LISO 40 L', 2.300),
  (3, 3, 'BANDEJA DE AÇO INOX', 0.950),
  (4, 4, 'CARRINHO DE MIÚDOS EM AÇO INOX', 18.500);

-- Shelves of the offal cold room: two shelves reserved for the heart boxes and one loose shelf
-- for any product. Positions are laid out in layers (ORDEM): level 1 fills before level 2.
INSERT INTO nivor_pcp.prateleira (id_prateleira, sequencial_produto, corredor, numero_prateleira) VALUES
  (1, 7, 'A', 1),
  (2, 7, 'A', 2),
  (3, NULL, 'B', 1);

INSERT INTO nivor_pcp.item_prateleira (id_item_prateleira, id_prateleira, id_lote_entrada, nivel, posicao, ordem)
SELECT pr.id_prateleira * 100 + (n.nivel - 1) * 2 + n.posicao, pr.id_prateleira, NULL, n.nivel, n.posicao, n.nivel
  FROM nivor_pcp.prateleira pr
 CROSS JOIN (VALUES (1, 1), (1, 2), (2, 1), (2, 2)) AS n(nivel, posicao);

