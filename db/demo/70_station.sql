-- The weighing station ESTACAO01 at the output of the lines: its printer, barcode reader and
-- two scales, the products it weighs, and the layouts of the box bar codes it reads back.

-- Scale models. ROTINA 'G' decodes the scale's text by the positions configured below (the
-- generic decoder); any other letter uses the built-in reader of the model named.
INSERT INTO nivor_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
                               posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
VALUES
  (1, 'TOLEDO', 'G', 0, 0, 0),
  (2, 'LIDER', 'M', 0, 0, 0),
  (3, 'DIGITRON', 'M', 0, 0, 0),
  (4, 'LIBRATEK', 'M', 0, 0, 0);

-- Station parameters. The label printer is the workstation's current printer (TSPRN), a
-- 203 dpi label printer. The barcode reader is a USB (keyboard) reader; its serial settings are kept
-- ready for a serial reader on COM2 (TIPO_LEITOR 'S'). The scale settings of this row are the
-- fallback of the scale items: 9600 baud, 8 data bits, no parity, 1 stop bit, frames between
-- STX (2) and ETX (3).
INSERT INTO nivor_pcp.parametro_balanca
       (id_parametro_balanca, codigo_empresa, estacao, balanca, porta_impressora_1, porta_impressora_2,
        armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada,
        casas_decimais_arredonda_peso, controle_fluxo, fim_string, inicio_string, intervalo_peso,
        mascara_string_peso, numero_decimais, paridade, porta, posicoes_estab, posicoes_peso,
        quantidade_verificacao_peso, sleep, tamanho_string, utiliza_estabilizacao_balanca,
        variacao_verificacao_peso, utiliza_estabilizacao_balancao,
        porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor,
        bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
        enviar_feedback_leitor_serial,
        tipo_leitor_2, porta_leitor_2, bits_segundos_leitor_2, bits_dados_leitor_2, paridade_leitor_2,
        bits_parada_leitor_2, controle_fluxo_leitor_2, tamanho_string_leitor_2, string_inicio_leitor_2,
        string_fim_leitor_2, env_feedback_leitor_serial_2, ativa_leitor_2,
        utiliza_leitor_ph, utiliza_rfid, equip_clas_utiliza, equip_clas_confirmacao_auto,
        usa_spool_impressao_etiqueta, terminal_sem_porta_serial, trocar_prod_balanca_zerada,
        terminal_dif, resolucao_impressora_zebra, nome_alias)
VALUES
  (1, 1, 'ESTACAO01', 'TOLEDO', 'TSPRN', NULL,
   0, 8, 1, 9600, 'E', 'I',
   3, 'NENHUM', 3, 2, 0,
   '###0.000', 3, 'NENHUM', NULL, 1, 2,
   3, 0, 7, 1,
   0, 1,
   'COM2', 'U', NULL, E'\r', 9600,
   8, 1, 'NENHUM', 'NENHUM',
   0,
   NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL,
   NULL, 0, 0,
   0, 0, 0, 0,
   0, 0, 0,
   0, '1', 'ESTAÇÃO 01 - SAÍDA DA PRODUÇÃO');

-- Scales of the station.
--   1 (default) platform scale on the network, 127.0.0.1:4001, read by the generic decoder.
--     Each reading is STX followed by 9 characters: a status character ('E' stable, 'I'
--     oscillating), the weight in kg as 7 characters with 3 decimals ("012.345") and ETX,
--     e.g. STX E012.345 ETX. Stability comes from the status character.
--   2 bench scale on serial port COM1 (9600 8N1), read by the LIDER reader: STX, weight with
--     decimal point, a status character ('I' oscillating, anything else stable), ETX,
--     e.g. STX 012.345E ETX.
-- The network item has no serial port: its device name is host:port.
INSERT INTO nivor_pcp.parametro_balanca_item
       (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, descricao_balanca,
        tamanho_buffer, comando_leitura_balanca, protocolo_captura_peso, comunicacao, ip, ip_porta,
        detectar_porta_serial, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem,
        porta, armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab,
        caracter_zerada, casas_decimais_arredonda_peso, controle_fluxo, fim_string, inicio_string,
        intervalo_peso, mascara_string_peso, numero_decimais, paridade, posicoes_estab,
        posicoes_peso, quantidade_verificacao_peso, sleep, tamanho_string,
        utiliza_estabilizacao_balanca, variacao_verificacao_peso, data_deteccao_porta)
VALUES
  (1, 1, 1, 1, 'PLATAFORMA TOLEDO 300 KG (REDE)',
   9, NULL, 0, 'I', '127.0.0.1', 4001,
   0, NULL, NULL, NULL,
   NULL, 0, NULL, NULL, NULL, 'E',
   'I', 3, NULL, 3, 2,
   0, '###0.000', 3, NULL, 1,
   2, 3, 0, 7,
   1, 0, NULL),
  (2, 1, 2, 0, 'BANCADA LÍDER 60 KG (SERIAL COM1)',
   0, NULL, 0, 'S', NULL, NULL,
   0, NULL, NULL, NULL,
   'COM1', 0, 8, 1, 9600, 'E',
   'I', 3, 'NENHUM', 3, 2,
   0, '###0.000', 3, 'NENHUM', NULL,
   NULL, 3, 0, NULL,
   1, 0, NULL);

-- The station as an output ('S') station of the lines, and the products it weighs. One link
-- per line: 1 deboning, 2 offal, 3 tendal.
INSERT INTO nivor_pcp.linha_producao_proc_terminal (id_linha_producao_proc_term, id_parametro_balanca, tipo) VALUES
  (1, 1, 'S'),
  (2, 1, 'S'),
  (3, 1, 'S');

INSERT INTO nivor_pcp.linha_proc_terminal_produto (id_linha_producao_proc_term, sequencial_produto)
SELECT CASE l.origem WHEN 'P' THEN 1 WHEN 'M' THEN 2 ELSE 3 END, p.sequencial_produto
  FROM nivor_ven.produto p
  JOIN nivor_ven.linha l ON l.sequencial_linha = p.sequencial_linha;

-- Layouts of the bar codes read back from the box labels (chosen by the code's length).
-- The box number is 9 digits followed by the 3-digit factory code:
--   1  box bar code, 30 digits: product (1-6), box number (7-18), net grams (19-24),
--      production date DDMMYY (25-30)
--   2  the 12-digit box number alone
INSERT INTO nivor_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) VALUES
  (1, 'ETIQUETA DE CAIXA - CÓDIGO COMPLETO (30 DÍGITOS)', 30),
  (2, 'ETIQUETA DE CAIXA - NÚMERO DA CAIXA (12 DÍGITOS)', 12);

INSERT INTO nivor_pcp.item_parametro_codigo_barras
       (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)
VALUES
  (1, 1, 'NUMERO_CAIXA', 7, 9),
  (2, 1, 'CODIGO_FABRICA', 16, 3),
  (3, 2, 'NUMERO_CAIXA', 1, 9),
  (4, 2, 'CODIGO_FABRICA', 10, 3);
