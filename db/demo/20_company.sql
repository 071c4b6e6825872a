-- The demo company: a beef slaughterhouse and deboning plant registered with the federal
-- meat service (SIF), with its system configuration, production, livestock and material
-- parameters, stores, shifts, and the company rights of the demo users.

INSERT INTO nivor_fis.empresa (codigo_empresa, razao_social, sif, nome_fantasia) VALUES
  (1, 'FRIGORÍFICO CAMPO VERDE LTDA.', '2741', 'Frigorífico Campo Verde');

-- One-row system configuration. No scale file (weights come from the scales themselves), no
-- yield control, no on-line accounting, reversals done at once (no approval workflow).
INSERT INTO nivor.config_nivor (id_config_nivor, arquivo_balanca, utiliza_rendimento,
                                permite_data_abate_impres_etq, utiliza_wf_producao,
                                contabilizacao_online)
VALUES (1, '', 0, 1, 0, 0);

-- Stock movement kinds the station writes into its boxes.
INSERT INTO nivor_mat.tipo_movimentacao (codigo_tipo_movimentacao, codigo_especie, descricao) VALUES
  (101, 'PRD', 'Entrada por produção (saída da produção)'),
  (102, 'REP', 'Entrada por reprocessamento'),
  (103, 'RCL', 'Entrada por reclassificação');

-- Stores (cold rooms) and the addresses where concluded pallets are put away.
INSERT INTO nivor_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES
  (10, 1, 'CÂMARA 01 - RESFRIADOS (PRODUTO ACABADO)'),
  (11, 1, 'CÂMARA 02 - ESTOCAGEM DE CONGELADOS'),
  (12, 1, 'CÂMARA 03 - MIÚDOS'),
  (13, 1, 'CÂMARA 04 - TENDAL DE QUARTOS (CARNE COM OSSO)');

INSERT INTO nivor_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao) VALUES
  (1001, 10, 1, 'Câmara 01 - Rua A - Porta-pallet 01'),
  (1002, 10, 1, 'Câmara 01 - Rua A - Porta-pallet 02'),
  (1101, 11, 2, 'Câmara 02 - Rua B - Porta-pallet 01'),
  (1102, 11, 2, 'Câmara 02 - Rua B - Porta-pallet 02');

INSERT INTO nivor_mat.parametro_materiais (codigo_empresa, dias_futuros_estoque) VALUES (1, 2);

-- Box numbers: 9 digits from the sequence followed by the 3-digit factory code of the line,
-- the same picture for the first copy (station) and further copies (label job).
INSERT INTO nivor_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa)
VALUES (1, 1, '000000000');

INSERT INTO nivor_pec.parametros (codigo_empresa, habilitado_ue) VALUES (1, 0);

-- Production parameters of the company (the station's parameters). The working day starts at
-- 05:00: before that hour the station looks for the orders programmed for the day before.
-- Stop control is on: 2 idle minutes open the stop window. A label can be reversed as "last
-- label" for 60 seconds; a box may get two second copies. Offal boxes go to shelves.
INSERT INTO nivor_pcp.parametros
       (id_parametros, codigo_empresa, producao_por_local, layout_pallet_homogeneo,
        utiliza_estocagem_producao, utiliza_estocagem_miudos,
        producao, reprocessamento, reclassificacao, hora_inicio_dia,
        impressao_automatica_producao, impressao_automatica_miudos, impressao_automatica_tendal,
        tara_carretilha, tara_gancheira, desmontar_pallet_ler_etq_exp,
        utiliza_controle_paradas, id_motivo_estorno, limite_tempo_estorno_etiqueta,
        utiliza_coleta_amostra_lote, quantidade_segunda_via, confirmar_produto_saida_prod,
        utiliza_controle_producao, dias_limite_producao, quantidade_max_etiq_multipla,
        id_tabela_pcp, tempo_ocioso_ctrl_paradas)
VALUES (1, 1, 0, 3,
        0, 1,
        101, 102, 103, TIMESTAMP '2000-01-01 05:00:00',
        0, 0, 1,
        1.250, 0.350, 0,
        1, 5, 60,
        0, 2, 0,
        1, 3, 10,
        NULL, 2);

-- Shifts of the plant (the demo orders are bound to none, so they show in every shift).
INSERT INTO nivor_pcp.turno (id_turno, descricao, hora_inicio, hora_fim) VALUES
  (1, '1º Turno', '05:00', '13:20'),
  (2, '2º Turno', '13:20', '21:40'),
  (3, '3º Turno - Higienização', '21:40', '05:00');

-- Company rights and reversal rights of the demo users.
-- Reversal: T any label, U only the last label; reading A = reader or typing.
INSERT INTO nivor.permissao_empresa (usuario, codigo_empresa) VALUES
  ('OPERADOR', 1),
  ('SUPERVISOR', 1),
  ('VISITANTE', 1);

INSERT INTO nivor_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) VALUES
  (1, 'OPERADOR', 'U', 'A'),
  (1, 'SUPERVISOR', 'T', 'A'),
  (1, 'VISITANTE', NULL, NULL);

-- The supervisor configures the company's stations: any printer or scale port of any station
-- (a network printer, a file); operators keep to the port names their own station offers.
INSERT INTO nivor_pcp.usuario_configura_estacao (usuario, codigo_empresa) VALUES
  ('SUPERVISOR', 1);
