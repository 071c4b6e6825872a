-- Relations the module's statements rely on, and the indexes of the lookups it runs per box,
-- per scale reading or per order change. Box records keep only the keys that every box has:
-- a label job must never lose a box to a constraint on an optional reference.

-- Companies, users and lines
ALTER TABLE nivor.permissao_empresa
  ADD FOREIGN KEY (codigo_empresa) REFERENCES nivor_fis.empresa;
ALTER TABLE nivor_pcp.linha_producao
  ADD FOREIGN KEY (codigo_empresa) REFERENCES nivor_fis.empresa;
ALTER TABLE nivor_pcp.usuario_linha_producao
  ADD FOREIGN KEY (id_linha_producao) REFERENCES nivor_pcp.linha_producao ON DELETE CASCADE;
ALTER TABLE nivor_pcp.linha_producao_processo
  ADD FOREIGN KEY (id_linha_producao) REFERENCES nivor_pcp.linha_producao ON DELETE CASCADE,
  ADD FOREIGN KEY (id_processo) REFERENCES nivor_pcp.processo;
ALTER TABLE nivor_pcp.parametros
  ADD CONSTRAINT uk_parametros_empresa UNIQUE (codigo_empresa),
  ADD FOREIGN KEY (codigo_empresa) REFERENCES nivor_fis.empresa;
ALTER TABLE nivor_pcp.local_producao
  ADD FOREIGN KEY (id_parametros) REFERENCES nivor_pcp.parametros;
ALTER TABLE nivor_pcp.local_producao_usuario
  ADD FOREIGN KEY (id_local_producao) REFERENCES nivor_pcp.local_producao ON DELETE CASCADE;

-- Products and layouts
ALTER TABLE nivor_ven.produto
  ADD FOREIGN KEY (codigo_empresa) REFERENCES nivor_fis.empresa;
CREATE INDEX ix_produto_codigo ON nivor_ven.produto (codigo_produto);
ALTER TABLE nivor_ven.produto_ean
  ADD FOREIGN KEY (sequencial_produto) REFERENCES nivor_ven.produto ON DELETE CASCADE;
CREATE INDEX ix_produto_ean_produto ON nivor_ven.produto_ean (sequencial_produto);
ALTER TABLE nivor_ven.layout_exp_registro
  ADD FOREIGN KEY (id_layout_exp) REFERENCES nivor_ven.layout_exp ON DELETE CASCADE;
CREATE INDEX ix_layout_exp_registro_layout ON nivor_ven.layout_exp_registro (id_layout_exp, ordem);
ALTER TABLE nivor_ven.layout_exp_campo
  ADD FOREIGN KEY (id_layout_exp_registro) REFERENCES nivor_ven.layout_exp_registro ON DELETE CASCADE;
CREATE INDEX ix_layout_exp_campo_registro ON nivor_ven.layout_exp_campo (id_layout_exp_registro, ordem);
ALTER TABLE nivor_ven.layout_exp_grf
  ADD FOREIGN KEY (id_layout_exp) REFERENCES nivor_ven.layout_exp ON DELETE CASCADE,
  ADD FOREIGN KEY (id_pacote_grf) REFERENCES nivor_pcp.pacote_grf ON DELETE CASCADE;
ALTER TABLE nivor_pcp.arquivos_grf
  ADD FOREIGN KEY (id_pacote_grf) REFERENCES nivor_pcp.pacote_grf ON DELETE CASCADE;

-- Stations and scales
ALTER TABLE nivor_pcp.parametro_balanca_item
  ADD FOREIGN KEY (id_parametro_balanca) REFERENCES nivor_pcp.parametro_balanca ON DELETE CASCADE,
  ADD FOREIGN KEY (id_balanca) REFERENCES nivor_pcp.balanca;
CREATE INDEX ix_parametro_balanca_estacao ON nivor_pcp.parametro_balanca (upper(estacao));
CREATE INDEX ix_parametro_balanca_item_estacao ON nivor_pcp.parametro_balanca_item (id_parametro_balanca);
ALTER TABLE nivor_pcp.linha_producao_proc_terminal
  ADD FOREIGN KEY (id_parametro_balanca) REFERENCES nivor_pcp.parametro_balanca ON DELETE CASCADE;
ALTER TABLE nivor_pcp.linha_proc_terminal_produto
  ADD FOREIGN KEY (id_linha_producao_proc_term) REFERENCES nivor_pcp.linha_producao_proc_terminal ON DELETE CASCADE;

-- Orders
ALTER TABLE nivor_pcp.tabela_pcp
  ADD FOREIGN KEY (id_linha_producao) REFERENCES nivor_pcp.linha_producao,
  ADD FOREIGN KEY (codigo_empresa) REFERENCES nivor_fis.empresa;
CREATE INDEX ix_tabela_pcp_linha ON nivor_pcp.tabela_pcp (id_linha_producao, situacao, data_programacao);
ALTER TABLE nivor_pcp.item_tabela_pcp
  ADD FOREIGN KEY (id_tabela_pcp) REFERENCES nivor_pcp.tabela_pcp ON DELETE CASCADE,
  ADD FOREIGN KEY (sequencial_produto) REFERENCES nivor_ven.produto;
CREATE INDEX ix_item_tabela_pcp_ordem ON nivor_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto);
CREATE INDEX ix_item_tabela_pcp_produto ON nivor_pcp.item_tabela_pcp (sequencial_produto);
ALTER TABLE nivor_pcp.historico_horas_tabela_pcp
  ADD FOREIGN KEY (id_tabela_pcp) REFERENCES nivor_pcp.tabela_pcp ON DELETE CASCADE;
CREATE INDEX ix_historico_horas_ordem ON nivor_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);
ALTER TABLE nivor_pcp.ordem_producao
  ADD FOREIGN KEY (id_tabela_pcp) REFERENCES nivor_pcp.tabela_pcp ON DELETE CASCADE;
ALTER TABLE nivor_pcp.ordem_producao_lote
  ADD FOREIGN KEY (id_ordem_producao) REFERENCES nivor_pcp.ordem_producao ON DELETE CASCADE;

-- Box records and their companions
ALTER TABLE nivor_pcp.lote_entrada
  ADD FOREIGN KEY (sequencial_produto) REFERENCES nivor_ven.produto;
CREATE INDEX ix_lote_entrada_numero_caixa ON nivor_pcp.lote_entrada (numero_caixa);
CREATE INDEX ix_lote_entrada_ordem ON nivor_pcp.lote_entrada (id_tabela_pcp, data_producao);
CREATE INDEX ix_lote_entrada_item ON nivor_pcp.lote_entrada (id_item_tabela_pcp);
CREATE INDEX ix_lote_entrada_linha ON nivor_pcp.lote_entrada (id_linha_producao, data_etiqueta);
CREATE INDEX ix_lote_entrada_pallet ON nivor_pcp.lote_entrada (id_pallet) WHERE id_pallet IS NOT NULL;
ALTER TABLE nivor_pcp.lote_entrada_lote_abate
  ADD FOREIGN KEY (id_lote_entrada) REFERENCES nivor_pcp.lote_entrada ON DELETE CASCADE;
CREATE INDEX ix_lote_entrada_lote_abate_caixa ON nivor_pcp.lote_entrada_lote_abate (id_lote_entrada, id_lote_abate);
CREATE INDEX ix_etiqueta_interna_codigo ON nivor_pcp.etiqueta_interna (codigo_barra);
CREATE INDEX ix_etiqueta_interna_caixa ON nivor_pcp.etiqueta_interna (id_lote_entrada);
ALTER TABLE nivor_pcp.item_prateleira
  ADD FOREIGN KEY (id_prateleira) REFERENCES nivor_pcp.prateleira ON DELETE CASCADE,
  ADD FOREIGN KEY (id_lote_entrada) REFERENCES nivor_pcp.lote_entrada ON DELETE SET NULL;
CREATE INDEX ix_item_prateleira_caixa ON nivor_pcp.item_prateleira (id_lote_entrada);
ALTER TABLE nivor_pcp.producao_automatica
  ADD FOREIGN KEY (id_lote_entrada) REFERENCES nivor_pcp.lote_entrada ON DELETE SET NULL;
CREATE INDEX ix_producao_automatica_caixa ON nivor_pcp.producao_automatica (id_lote_entrada);
CREATE INDEX ix_segunda_via_caixa ON nivor_pcp.segunda_via (id_lote_entrada);
CREATE INDEX ix_pallet_item ON nivor_pcp.pallet (id_item_tabela_pcp, situacao);
CREATE INDEX ix_pallet_etiqueta_pendente ON nivor_pcp.pallet (upper(etiqueta_pendente_terminal))
  WHERE etiqueta_pendente_terminal IS NOT NULL;
CREATE INDEX ix_pre_etiqueta_alfa ON nivor_pcp.pre_etiqueta (id_alfa);
CREATE INDEX ix_pesagem_desossa_caixa ON nivor_pec.pesagem_desossa (id_lote_entrada);

-- Slaughter
ALTER TABLE nivor_pec.lote_abate
  ADD FOREIGN KEY (id_ordem_compra_gado) REFERENCES nivor_pec.ordem_compra_gado;

-- Reading, stops, reasons
ALTER TABLE nivor_pcp.item_parametro_codigo_barras
  ADD FOREIGN KEY (id_parametro_codigo_barras) REFERENCES nivor_pcp.parametro_codigo_barras ON DELETE CASCADE;
ALTER TABLE nivor_pcp.categoria_parada_motivo
  ADD FOREIGN KEY (id_categoria_parada) REFERENCES nivor_pcp.categoria_parada ON DELETE CASCADE;
CREATE INDEX ix_controle_parada_linha ON nivor_pcp.controle_parada_producao (id_linha_producao, data_hora_inicio);
CREATE INDEX ix_inconsistencia_data ON nivor_fis.inconsistencia_contabilizacao (data, especie);
