-- Tables of the plant database that the station module reads and writes.
-- Identifiers are numeric, box numbers text, flags 0/1 numbers, dates server timestamps.

CREATE TABLE nivor.clausula_in (
  chave numeric(10) NOT NULL,
  numero numeric,
  data timestamp(0),
  caracter varchar(4000),
  id_sessao text NOT NULL DEFAULT nivor.sessao_atual()
);
COMMENT ON TABLE nivor.clausula_in IS 'scratch lists of values keyed by a list number, used to build IN-lists; each session sees only its own rows';

CREATE TABLE nivor.config_nivor (
  id_config_nivor numeric(1) NOT NULL DEFAULT 1 CHECK (id_config_nivor = 1),
  arquivo_balanca varchar(255),
  utiliza_rendimento numeric(1),
  permite_data_abate_impres_etq numeric(1),
  utiliza_wf_producao numeric(1),
  contabilizacao_online numeric(1) NOT NULL DEFAULT 0,
  CONSTRAINT pk_config_nivor PRIMARY KEY (id_config_nivor)
);
COMMENT ON TABLE nivor.config_nivor IS 'one-row system configuration; a column is read by name';

CREATE TABLE nivor.nivor_session (
  name varchar(100) NOT NULL,
  c_value varchar(4000),
  n_value numeric,
  id_sessao text NOT NULL DEFAULT nivor.sessao_atual()
);
COMMENT ON TABLE nivor.nivor_session IS 'parameters the host leaves for the module; consumed (deleted) when read';

CREATE TABLE nivor.permissao_empresa (
  usuario varchar(30) NOT NULL,
  codigo_empresa numeric NOT NULL,
  CONSTRAINT pk_permissao_empresa PRIMARY KEY (usuario, codigo_empresa)
);
COMMENT ON TABLE nivor.permissao_empresa IS 'companies a user may work in';

CREATE TABLE nivor_fis.empresa (
  codigo_empresa numeric NOT NULL,
  razao_social varchar(100),
  sif varchar(20),
  nome_fantasia varchar(100),
  CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)
);
COMMENT ON TABLE nivor_fis.empresa IS 'companies (company name, inspection number)';

CREATE TABLE nivor_fis.inconsistencia_contabilizacao (
  id_inconsistencia_contabilizacao bigint GENERATED ALWAYS AS IDENTITY,
  especie varchar(100),
  descricao_erro varchar(4000),
  data timestamp(0) NOT NULL,
  codigo_empresa numeric,
  chave varchar(100),
  documento varchar(50),
  CONSTRAINT pk_inconsistencia_contabilizacao PRIMARY KEY (id_inconsistencia_contabilizacao)
);
COMMENT ON TABLE nivor_fis.inconsistencia_contabilizacao IS 'accounting inconsistencies reported by server procedures';

CREATE TABLE nivor_fin.cliente (
  codigo_cliente numeric NOT NULL,
  razao_social varchar(100),
  CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);
COMMENT ON TABLE nivor_fin.cliente IS 'customers';

CREATE TABLE nivor_rh.funcionario (
  username varchar(30) NOT NULL,
  imprimir_etiqueta_desossa numeric(1),
  imprimir_etiqueta_embutidos numeric(1),
  imprimir_etiqueta_miudos numeric(1),
  imprimir_etiqueta_tendal numeric(1),
  imprimir_etiq_industrializado numeric(1),
  utiliza_peso_padrao numeric(1),
  permite_alterar_data_impressa numeric(1),
  solicita_senha_altera_lote numeric(1),
  permite_reimpressao_etiquetas numeric(1),
  permite_alterar_lote_imp_eqta numeric(1),
  permite_impressao_2_via numeric(1),
  nome varchar(100),
  CONSTRAINT pk_funcionario PRIMARY KEY (username)
);
COMMENT ON TABLE nivor_rh.funcionario IS 'staff record of a database user, with per-user printing rights';

CREATE TABLE nivor_mat.almoxarifado (
  codigo_almoxarifado numeric NOT NULL,
  codigo_empresa numeric,
  descricao varchar(200),
  CONSTRAINT pk_almoxarifado PRIMARY KEY (codigo_almoxarifado)
);
COMMENT ON TABLE nivor_mat.almoxarifado IS 'stores and store addresses (pallet allocation)';

CREATE TABLE nivor_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric NOT NULL,
  codigo_almoxarifado numeric,
  id_camara numeric,
  descricao varchar(200),
  CONSTRAINT pk_endereco_almoxarifado PRIMARY KEY (id_endereco_almoxarifado)
);
COMMENT ON TABLE nivor_mat.endereco_almoxarifado IS 'stores and store addresses (pallet allocation)';

CREATE TABLE nivor_mat.historico_bloqueio_material (
  id_historico_bloqueio_material numeric NOT NULL,
  codigo_material numeric,
  tipo varchar(1),
  CONSTRAINT pk_historico_bloqueio_material PRIMARY KEY (id_historico_bloqueio_material)
);
COMMENT ON TABLE nivor_mat.historico_bloqueio_material IS 'blocks placed on a material';

CREATE TABLE nivor_mat.material (
  codigo_material numeric NOT NULL,
  id_layout_exp numeric,
  codigo_almoxarifado numeric,
  conta_contabil varchar(30),
  descricao varchar(200),
  CONSTRAINT pk_material PRIMARY KEY (codigo_material)
);
COMMENT ON TABLE nivor_mat.material IS 'material of a product (default label layout, store)';

CREATE TABLE nivor_mat.parametro_materiais (
  codigo_empresa numeric NOT NULL,
  dias_futuros_estoque integer,
  CONSTRAINT pk_parametro_materiais PRIMARY KEY (codigo_empresa)
);
COMMENT ON TABLE nivor_mat.parametro_materiais IS 'stock movement kinds and material parameters';

CREATE TABLE nivor_mat.tipo_movimentacao (
  codigo_tipo_movimentacao numeric NOT NULL,
  codigo_especie varchar(10),
  descricao varchar(200),
  CONSTRAINT pk_tipo_movimentacao PRIMARY KEY (codigo_tipo_movimentacao)
);
COMMENT ON TABLE nivor_mat.tipo_movimentacao IS 'stock movement kinds and material parameters';

CREATE TABLE nivor_ven.embalagem (
  id_embalagem numeric NOT NULL,
  peso numeric(14,3),
  peso_embalagem_plastica numeric(14,3),
  utiliza_embalagem_plastica numeric(1),
  CONSTRAINT pk_embalagem PRIMARY KEY (id_embalagem)
);
COMMENT ON TABLE nivor_ven.embalagem IS 'packaging kinds and their tares';

CREATE TABLE nivor_ven.layout_exp (
  id_layout_exp numeric NOT NULL,
  descricao varchar(100),
  prefixo varchar(50),
  extensao varchar(10),
  tipo varchar(10),
  id_idioma numeric,
  sql text,
  ativo numeric(1),
  novo_layout numeric(1),
  layout_etiqueta text,
  layout_etiqueta_300dpi text,
  layout_etiqueta_600dpi text,
  data_ultima_utilizacao timestamp(0),
  CONSTRAINT pk_layout_exp PRIMARY KEY (id_layout_exp)
);
COMMENT ON TABLE nivor_ven.layout_exp IS 'label layouts, their lines and fields, and the graphics packages they need';

CREATE TABLE nivor_ven.layout_exp_campo (
  id_layout_exp_campo numeric NOT NULL,
  id_layout_exp_registro numeric,
  ordem integer,
  tipo varchar(1),
  formato varchar(100),
  tamanho integer,
  conteudo varchar(4000),
  nome varchar(100),
  elimina_espaco_vazio numeric(1),
  CONSTRAINT pk_layout_exp_campo PRIMARY KEY (id_layout_exp_campo)
);
COMMENT ON TABLE nivor_ven.layout_exp_campo IS 'label layouts, their lines and fields, and the graphics packages they need';

CREATE TABLE nivor_ven.layout_exp_grf (
  id_layout_exp numeric NOT NULL,
  id_pacote_grf numeric NOT NULL,
  CONSTRAINT pk_layout_exp_grf PRIMARY KEY (id_layout_exp, id_pacote_grf)
);
COMMENT ON TABLE nivor_ven.layout_exp_grf IS 'label layouts, their lines and fields, and the graphics packages they need';

CREATE TABLE nivor_ven.layout_exp_registro (
  id_layout_exp_registro numeric NOT NULL,
  id_layout_exp numeric,
  ordem integer,
  fixo numeric(1),
  CONSTRAINT pk_layout_exp_registro PRIMARY KEY (id_layout_exp_registro)
);
COMMENT ON TABLE nivor_ven.layout_exp_registro IS 'label layouts, their lines and fields, and the graphics packages they need';

CREATE TABLE nivor_ven.linha (
  sequencial_linha numeric NOT NULL,
  origem varchar(1),
  CONSTRAINT pk_linha PRIMARY KEY (sequencial_linha)
);
COMMENT ON TABLE nivor_ven.linha IS 'product lines and their origin code';

CREATE TABLE nivor_ven.ordem_venda (
  id_ordem_venda numeric NOT NULL,
  id_destino_abate numeric,
  CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda)
);
COMMENT ON TABLE nivor_ven.ordem_venda IS 'sales orders that production orders serve';

CREATE TABLE nivor_ven.produto (
  sequencial_produto numeric NOT NULL,
  codigo_produto numeric,
  descricao varchar(120),
  descricao_ministerio varchar(200),
  codigo_empresa numeric,
  codigo_material numeric,
  codigo_almoxarifado numeric,
  codigo_barra varchar(50),
  codigo_unidade_medida varchar(6),
  sequencial_linha numeric,
  id_embalagem numeric,
  id_grupo numeric,
  id_ficha_tecnica numeric,
  quantidade_embalagem numeric(14,3),
  embalagem_individual numeric(14,3),
  embalagem_coletiva numeric(14,3),
  especie_volume varchar(20),
  peso_liquido numeric(14,3),
  peso_bruto numeric(14,3),
  permite_peso_padrao numeric(1),
  tipo_peso_padrao varchar(1),
  valida_producao_peso_padrao numeric(1),
  variacao_peso_padrao_minimo numeric(14,3),
  variacao_peso_padrao_maximo numeric(14,3),
  quantidade_minima_pecas integer,
  quantidade_maxima_pecas integer,
  tipo_classificacao varchar(5),
  utiliza_gancheira numeric(1),
  tara_gancheira numeric(14,3),
  tara_carretilha numeric(14,3),
  tara_vara numeric(14,3),
  utiliza_recipiente_industrial numeric(1),
  utiliza_pre_pesagem numeric(1),
  exige_etiqueta_interna numeric(1),
  dias_validade integer,
  calcula_validade_sobre varchar(1),
  registro_rotulo varchar(50),
  imprimir_etiqueta_producao numeric(1),
  CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto)
);
COMMENT ON TABLE nivor_ven.produto IS 'product master: codes, packaging, tares, standard weights, piece limits, validity';

CREATE TABLE nivor_ven.produto_ean (
  sequencial_produto numeric,
  codigo_ean varchar(14) NOT NULL,
  codigo_empresa numeric NOT NULL,
  padrao varchar(4),
  CONSTRAINT pk_produto_ean PRIMARY KEY (codigo_empresa, codigo_ean)
);
COMMENT ON TABLE nivor_ven.produto_ean IS 'EAN codes of a product';

CREATE TABLE nivor_ven.produto_pcp (
  descricao varchar(100),
  sequencial_produto numeric NOT NULL,
  id_idioma numeric NOT NULL,
  CONSTRAINT pk_produto_pcp PRIMARY KEY (sequencial_produto, id_idioma)
);

CREATE TABLE nivor_ven.recepcao_produto (
  id_recepcao_produto numeric NOT NULL,
  data_recepcao timestamp(0),
  CONSTRAINT pk_recepcao_produto PRIMARY KEY (id_recepcao_produto)
);

CREATE TABLE nivor_pec.carcaca_pesagem (
  id_carcaca_pesagem numeric NOT NULL,
  id_lote_abate numeric,
  CONSTRAINT pk_carcaca_pesagem PRIMARY KEY (id_carcaca_pesagem)
);
COMMENT ON TABLE nivor_pec.carcaca_pesagem IS 'carcass weighing';

CREATE TABLE nivor_pec.destino_abate (
  id_destino_abate numeric NOT NULL,
  tipo_destino varchar(1),
  mercado_interno numeric(1),
  exige_etiqueta_interna numeric(1),
  lote_abate_testeira numeric(1),
  modelo_rastreabilidade varchar(1),
  utiliza_controle_peca numeric(1),
  data_producao_data_abate numeric(1),
  CONSTRAINT pk_destino_abate PRIMARY KEY (id_destino_abate)
);
COMMENT ON TABLE nivor_pec.destino_abate IS 'market destination of a slaughter (domestic or export)';

CREATE TABLE nivor_pec.lote_abate (
  id_lote_abate numeric NOT NULL,
  numero_lote numeric,
  sequencia numeric,
  quantidade numeric(14,3),
  producao numeric(14,3),
  id_ordem_compra_gado numeric,
  id_tabela_pcp numeric,
  id_item_tabela_pcp numeric,
  sequencial_produto numeric,
  CONSTRAINT pk_lote_abate PRIMARY KEY (id_lote_abate)
);
COMMENT ON TABLE nivor_pec.lote_abate IS 'slaughter lot';

CREATE TABLE nivor_pec.ordem_compra_gado (
  id_ordem_compra_gado numeric NOT NULL,
  codigo_empresa numeric,
  data_abate timestamp(0),
  CONSTRAINT pk_ordem_compra_gado PRIMARY KEY (id_ordem_compra_gado)
);
COMMENT ON TABLE nivor_pec.ordem_compra_gado IS 'cattle purchase order (slaughter date)';

CREATE TABLE nivor_pec.parametros (
  codigo_empresa numeric NOT NULL,
  habilitado_ue numeric(1),
  CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);
COMMENT ON TABLE nivor_pec.parametros IS 'livestock parameters of a company';

CREATE TABLE nivor_pec.pesagem_desossa (
  id_pesagem_desossa numeric NOT NULL,
  id_lote_entrada numeric,
  id_ordem_producao numeric,
  sequencial_produto numeric,
  data_movimento timestamp(0),
  nome_terminal varchar(64),
  pesagem_gerada_processo_autom numeric(1),
  CONSTRAINT pk_pesagem_desossa PRIMARY KEY (id_pesagem_desossa)
);
COMMENT ON TABLE nivor_pec.pesagem_desossa IS 'deboning weighings';

CREATE TABLE nivor_pec.registro_abate (
  id_carcaca_pesagem numeric NOT NULL,
  id_lote_abate numeric,
  resultado_classificacao varchar(5),
  CONSTRAINT pk_registro_abate PRIMARY KEY (id_carcaca_pesagem)
);
COMMENT ON TABLE nivor_pec.registro_abate IS 'slaughter record of a carcass (traceability)';

CREATE TABLE nivor_pcp.arquivos_grf (
  id_arquivos_grf numeric NOT NULL,
  id_pacote_grf numeric,
  nome_arquivo varchar(255),
  arquivo text,
  CONSTRAINT pk_arquivos_grf PRIMARY KEY (id_arquivos_grf)
);
COMMENT ON TABLE nivor_pcp.arquivos_grf IS 'packages of printer graphics files and the files themselves';

CREATE TABLE nivor_pcp.arquivos_grf_impressao (
  id_arquivos_grf_impressao numeric NOT NULL,
  id_arquivos_grf numeric,
  descricao_pacote varchar(100),
  nome_arquivo varchar(255),
  porta_impressao varchar(100),
  estacao_trabalho varchar(100),
  usuario_impressao varchar(30),
  data_impressao timestamp(0),
  CONSTRAINT pk_arquivos_grf_impressao PRIMARY KEY (id_arquivos_grf_impressao)
);
COMMENT ON TABLE nivor_pcp.arquivos_grf_impressao IS 'log of graphics files sent to a printer';

CREATE TABLE nivor_pcp.balanca (
  id_balanca numeric NOT NULL,
  nome_modelo_balanca varchar(50),
  rotina varchar(1),
  forma_envio_peso integer,
  posicao_inicio_seq_pesagem integer,
  tamanho_seq_pesagem integer,
  CONSTRAINT pk_balanca PRIMARY KEY (id_balanca)
);
COMMENT ON TABLE nivor_pcp.balanca IS 'station (terminal) parameters, the scales of a station, and scale models';

CREATE TABLE nivor_pcp.categoria_parada (
  id_categoria_parada numeric NOT NULL,
  descricao varchar(100),
  CONSTRAINT pk_categoria_parada PRIMARY KEY (id_categoria_parada)
);
COMMENT ON TABLE nivor_pcp.categoria_parada IS 'categories and reasons of production stops';

CREATE TABLE nivor_pcp.categoria_parada_motivo (
  id_categoria_parada_motivo numeric NOT NULL,
  id_categoria_parada numeric,
  descricao varchar(100),
  CONSTRAINT pk_categoria_parada_motivo PRIMARY KEY (id_categoria_parada_motivo)
);
COMMENT ON TABLE nivor_pcp.categoria_parada_motivo IS 'categories and reasons of production stops';

CREATE TABLE nivor_pcp.contrato (
  id_contrato numeric NOT NULL,
  codigo_cliente numeric,
  descricao varchar(100),
  CONSTRAINT pk_contrato PRIMARY KEY (id_contrato)
);
COMMENT ON TABLE nivor_pcp.contrato IS 'customer contracts that orders may belong to';

CREATE TABLE nivor_pcp.controle_parada_producao (
  id_controle_parada_producao numeric NOT NULL,
  id_linha_producao numeric,
  id_tabela_pcp numeric,
  id_categoria_parada_motivo numeric,
  data_hora_inicio timestamp(0),
  data_hora_final timestamp(0),
  estacao_trabalho varchar(100),
  operador varchar(30),
  origem_parada numeric,
  CONSTRAINT pk_controle_parada_producao PRIMARY KEY (id_controle_parada_producao)
);
COMMENT ON TABLE nivor_pcp.controle_parada_producao IS 'one row per production stop of a line';

CREATE TABLE nivor_pcp.etiqueta_interna (
  codigo_barra varchar(100),
  id_lote_entrada numeric,
  id_etiqueta_interna numeric NOT NULL,
  CONSTRAINT pk_etiqueta_interna PRIMARY KEY (id_etiqueta_interna)
);
COMMENT ON TABLE nivor_pcp.etiqueta_interna IS 'internal labels read for a box and the box they were bound to';

CREATE TABLE nivor_pcp.familia (
  id_familia numeric NOT NULL,
  descricao varchar(200),
  CONSTRAINT pk_familia PRIMARY KEY (id_familia)
);
COMMENT ON TABLE nivor_pcp.familia IS 'yield families and groups that tie products to raw materials for traceability';

CREATE TABLE nivor_pcp.familia_composicao_produto (
  id_grupo numeric NOT NULL,
  sequencial_produto numeric NOT NULL,
  CONSTRAINT pk_familia_composicao_produto PRIMARY KEY (id_grupo, sequencial_produto)
);
COMMENT ON TABLE nivor_pcp.familia_composicao_produto IS 'yield families and groups that tie products to raw materials for traceability';

CREATE TABLE nivor_pcp.familia_materia_prima (
  id_familia numeric NOT NULL,
  codigo_material numeric NOT NULL,
  CONSTRAINT pk_familia_materia_prima PRIMARY KEY (id_familia, codigo_material)
);
COMMENT ON TABLE nivor_pcp.familia_materia_prima IS 'yield families and groups that tie products to raw materials for traceability';

CREATE TABLE nivor_pcp.ficha_tecnica_item (
  id_ficha_tecnica numeric NOT NULL,
  codigo_material numeric NOT NULL,
  especie varchar(1),
  CONSTRAINT pk_ficha_tecnica_item PRIMARY KEY (id_ficha_tecnica, codigo_material)
);
COMMENT ON TABLE nivor_pcp.ficha_tecnica_item IS 'items of a product''s technical sheet (raw materials)';

CREATE TABLE nivor_pcp.grupo (
  id_grupo numeric NOT NULL,
  id_familia numeric,
  descricao varchar(200),
  CONSTRAINT pk_grupo PRIMARY KEY (id_grupo)
);
COMMENT ON TABLE nivor_pcp.grupo IS 'yield families and groups that tie products to raw materials for traceability';

CREATE TABLE nivor_pcp.grupo_materia_prima (
  id_grupo numeric,
  sequencial_produto numeric,
  codigo_material numeric
);
COMMENT ON TABLE nivor_pcp.grupo_materia_prima IS 'yield families and groups that tie products to raw materials for traceability';

CREATE TABLE nivor_pcp.historico_horas_tabela_pcp (
  id_historico_horas_tabela_pcp bigint GENERATED ALWAYS AS IDENTITY,
  id_tabela_pcp numeric NOT NULL,
  situacao varchar(1) NOT NULL,
  data_fim timestamp(0),
  data_inicio timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario varchar(30) DEFAULT current_user,
  CONSTRAINT pk_historico_horas_tabela_pcp PRIMARY KEY (id_historico_horas_tabela_pcp)
);
COMMENT ON TABLE nivor_pcp.historico_horas_tabela_pcp IS 'start/stop history of a production order';

CREATE TABLE nivor_pcp.item_parametro_codigo_barras (
  id_item_parametro_codigo_barras numeric NOT NULL,
  id_parametro_codigo_barras numeric,
  coluna_relacionada varchar(50),
  posicao integer,
  qtd_digitos integer,
  CONSTRAINT pk_item_parametro_codigo_barras PRIMARY KEY (id_item_parametro_codigo_barras)
);
COMMENT ON TABLE nivor_pcp.item_parametro_codigo_barras IS 'layouts of barcodes read back from labels';

CREATE TABLE nivor_pcp.item_prateleira (
  id_item_prateleira numeric NOT NULL,
  id_prateleira numeric,
  id_lote_entrada numeric,
  nivel integer,
  posicao integer,
  ordem integer,
  CONSTRAINT pk_item_prateleira PRIMARY KEY (id_item_prateleira)
);
COMMENT ON TABLE nivor_pcp.item_prateleira IS 'position of a box on a shelf';

CREATE TABLE nivor_pcp.item_tabela_pcp (
  situacao varchar(1),
  id_item_tabela_pcp numeric NOT NULL,
  id_tabela_pcp numeric NOT NULL,
  sequencial_produto numeric NOT NULL,
  codigo_produto numeric,
  codigo_empresa numeric,
  codigo_almoxarifado numeric,
  id_ordem_venda numeric,
  id_parametro_lote numeric,
  id_processo numeric,
  id_idioma numeric,
  id_layout_exp numeric,
  id_layout_exp_secundario numeric,
  id_layout_exp_reprocesso numeric,
  id_layout_etiqueta_pallet numeric,
  id_endereco_almoxarifado numeric,
  quantidade_produzir numeric(14,3),
  quantidade_produzida numeric(14,3),
  quantidade_produzida_pallet numeric(14,3),
  unidade_produzida_pallet varchar(1),
  tolerancia numeric(14,3),
  qtd_minima_pecas integer,
  qtd_maxima_pecas integer,
  limite_minimo_peso numeric(14,3),
  limite_maximo_peso numeric(14,3),
  percentual_variacao_embalagem numeric(14,3),
  tara_embalagem numeric(14,3),
  tara_ordem_producao numeric(14,3),
  tipo_unidade_medida varchar(2),
  data_producao timestamp(0),
  data_etiqueta timestamp(0),
  data_abate timestamp(0),
  dias_validade integer,
  dias_congelamento integer,
  imprime_validade numeric(1),
  imprimir_data_abate_reprocesso numeric(1),
  imprime_etiqueta_pallet numeric(1),
  pallet_distinto numeric(1),
  enderecar_automaticamente numeric(1),
  exige_etiqueta_interna numeric(1),
  fator_rastreabilidade_desossa numeric(14,4),
  permite_selecionar_op numeric(1),
  prioridade_producao integer,
  sexo varchar(10),
  CONSTRAINT pk_item_tabela_pcp PRIMARY KEY (id_item_tabela_pcp)
);
COMMENT ON TABLE nivor_pcp.item_tabela_pcp IS 'item of a production order: one product with its quantities, limits, dates and label choices';

CREATE TABLE nivor_pcp.linha_proc_terminal_produto (
  id_linha_producao_proc_term numeric NOT NULL,
  sequencial_produto numeric NOT NULL,
  CONSTRAINT pk_linha_proc_terminal_produto PRIMARY KEY (id_linha_producao_proc_term, sequencial_produto)
);
COMMENT ON TABLE nivor_pcp.linha_proc_terminal_produto IS 'products a station of a line process may produce';

CREATE TABLE nivor_pcp.linha_producao (
  id_linha_producao numeric NOT NULL,
  descricao varchar(100),
  codigo_empresa numeric NOT NULL,
  ativa numeric(1),
  tipo_processo varchar(1),
  codigo_fabrica varchar(10),
  codigo_almoxarifado_producao numeric,
  timeout_pesagem integer,
  permite_selecionar_op numeric(1),
  permite_alt_dt_impres_sd_prd numeric(1),
  possui_etapas_producao numeric(1),
  informar_qtde_pecas numeric(1),
  identifica_produto_produzir varchar(1),
  localiza_op_said_prod_codbarra numeric(1),
  lote_abate_etiqueta_op_destino numeric(1),
  obriga_ordem_recebimento_op numeric(1),
  desativar_controle_pc_produz numeric(1),
  utiliza_esteira_automatizada numeric(1),
  fornecedor_esteira_automat varchar(50),
  pre_etiqueta_saida_producao numeric(1),
  pre_etiqueta_idalfanumerico numeric(1),
  utiliza_pre_etq_quantidade numeric(1),
  imprime_etiqueta_erro numeric(1),
  id_layout_pre_etq_produto numeric,
  id_layout_pre_etq_quantidade numeric,
  id_layout_pre_etq_erro numeric,
  id_layout_etq_entrada_desossa numeric,
  CONSTRAINT pk_linha_producao PRIMARY KEY (id_linha_producao)
);
COMMENT ON TABLE nivor_pcp.linha_producao IS 'production line and its behaviour switches';

CREATE TABLE nivor_pcp.linha_producao_processo (
  id_linha_producao_processo numeric NOT NULL,
  id_linha_producao numeric,
  id_processo numeric,
  sequencia integer,
  agrupar numeric(1),
  imprimir_etiqueta numeric(1),
  pesagem_entrada varchar(1),
  pesagem_saida varchar(1),
  codigo_almoxarifado numeric,
  possui_processo_irmao integer,
  CONSTRAINT pk_linha_producao_processo PRIMARY KEY (id_linha_producao_processo)
);
COMMENT ON TABLE nivor_pcp.linha_producao_processo IS 'processes (production steps) of a line';

CREATE TABLE nivor_pcp.linha_producao_proc_terminal (
  id_linha_producao_proc_term numeric NOT NULL,
  id_parametro_balanca numeric,
  tipo varchar(1),
  CONSTRAINT pk_linha_producao_proc_terminal PRIMARY KEY (id_linha_producao_proc_term)
);
COMMENT ON TABLE nivor_pcp.linha_producao_proc_terminal IS 'stations (scale parameter sets) attached to a line process';

CREATE TABLE nivor_pcp.local_producao (
  id_local_producao numeric NOT NULL,
  descricao varchar(100),
  id_parametros numeric,
  CONSTRAINT pk_local_producao PRIMARY KEY (id_local_producao)
);
COMMENT ON TABLE nivor_pcp.local_producao IS 'production places and the users allowed in each';

CREATE TABLE nivor_pcp.local_producao_usuario (
  id_local_producao numeric NOT NULL,
  id_parametros numeric NOT NULL,
  usuario varchar(30) NOT NULL,
  CONSTRAINT pk_local_producao_usuario PRIMARY KEY (id_parametros, id_local_producao, usuario)
);
COMMENT ON TABLE nivor_pcp.local_producao_usuario IS 'production places and the users allowed in each';

CREATE TABLE nivor_pcp.lote_entrada (
  id_lote_entrada numeric NOT NULL,
  numero_caixa varchar(30) NOT NULL,
  sequencial_produto numeric NOT NULL,
  codigo_empresa numeric,
  codigo_almoxarifado numeric,
  id_tabela_pcp numeric,
  id_item_tabela_pcp numeric,
  id_linha_producao numeric,
  id_processo numeric,
  id_parametro_lote numeric,
  id_layout_exp numeric,
  id_idioma numeric,
  id_pallet numeric,
  id_lote_anterior numeric,
  id_item_pedido_lote numeric,
  id_item_recepcao_produto numeric,
  id_item_lote_devolucao numeric,
  id_rastreio_origem numeric,
  id_recipiente_industrial numeric,
  qtde_vara integer,
  peso numeric(14,3),
  quantidade numeric(14,3),
  tara_caixa numeric(14,3),
  tara_embalagem numeric(14,3),
  tara_total numeric(14,3),
  data_producao timestamp(0),
  data_etiqueta timestamp(0) DEFAULT localtimestamp(0),
  data_impressa timestamp(0),
  data_validade timestamp(0),
  tipo_movimento numeric,
  especie_movimento varchar(10),
  producao numeric(1),
  reprocessamento numeric(1),
  segunda_via numeric(1) DEFAULT 0,
  estorno numeric(1) DEFAULT 0,
  cancelado numeric(1) DEFAULT 0,
  expedido numeric(1) DEFAULT 0,
  exclui_estoque numeric(1) DEFAULT 0,
  nome_terminal varchar(100),
  usuario_criacao varchar(30),
  tipo_embalagem numeric,
  reimpressao numeric(1) DEFAULT 0,
  data_abate timestamp(0),
  data_congelamento timestamp(0),
  sexo varchar(10),
  codigo_sif varchar(20),
  id_local_producao numeric,
  id_ordem_venda numeric,
  peso_padrao_real numeric(14,3),
  agruparprocesso numeric(1),
  utiliza_processo_producao numeric(1),
  tara_total_vara numeric(14,3),
  peso_recipiente numeric(14,3),
  id_recepcao_origem numeric,
  id_motivo_estorno numeric,
  data_estorno timestamp(0),
  usuario_estorno varchar(30),
  CONSTRAINT pk_lote_entrada PRIMARY KEY (id_lote_entrada)
);
COMMENT ON TABLE nivor_pcp.lote_entrada IS 'the box record: one row per labelled box (or piece) produced; second copies, reversals and cancellations mark or remove it';

CREATE TABLE nivor_pcp.lote_entrada_lote_abate (
  id_lote_entrada_lote_abate numeric NOT NULL,
  id_lote_entrada numeric,
  id_lote_abate numeric,
  quantidade_peca numeric(10),
  CONSTRAINT pk_lote_entrada_lote_abate PRIMARY KEY (id_lote_entrada_lote_abate)
);
COMMENT ON TABLE nivor_pcp.lote_entrada_lote_abate IS 'pieces of a box taken from each slaughter lot';

CREATE TABLE nivor_pcp.motivo_estorno_producao (
  id_motivo_estorno numeric NOT NULL,
  descricao varchar(100),
  CONSTRAINT pk_motivo_estorno_producao PRIMARY KEY (id_motivo_estorno)
);
COMMENT ON TABLE nivor_pcp.motivo_estorno_producao IS 'reasons for a reversal and for a second copy';

CREATE TABLE nivor_pcp.motivo_segunda_via (
  id_motivo_segunda_via numeric NOT NULL,
  descricao varchar(100),
  CONSTRAINT pk_motivo_segunda_via PRIMARY KEY (id_motivo_segunda_via)
);
COMMENT ON TABLE nivor_pcp.motivo_segunda_via IS 'reasons for a reversal and for a second copy';

CREATE TABLE nivor_pcp.ordem_producao (
  id_ordem_producao numeric NOT NULL,
  id_tabela_pcp numeric,
  id_recepcao_produto numeric,
  id_recepcao_item_rastreado numeric,
  CONSTRAINT pk_ordem_producao PRIMARY KEY (id_ordem_producao)
);
COMMENT ON TABLE nivor_pcp.ordem_producao IS 'deboning order bound to a production order';

CREATE TABLE nivor_pcp.ordem_producao_lote (
  id_ordem_producao numeric NOT NULL,
  id_lote_abate numeric NOT NULL,
  CONSTRAINT pk_ordem_producao_lote PRIMARY KEY (id_ordem_producao, id_lote_abate)
);
COMMENT ON TABLE nivor_pcp.ordem_producao_lote IS 'slaughter lots of a deboning order';

CREATE TABLE nivor_pcp.pacote_grf (
  id_pacote_grf numeric NOT NULL,
  descricao varchar(100),
  CONSTRAINT pk_pacote_grf PRIMARY KEY (id_pacote_grf)
);
COMMENT ON TABLE nivor_pcp.pacote_grf IS 'packages of printer graphics files and the files themselves';

CREATE TABLE nivor_pcp.pallet (
  id_pallet numeric NOT NULL,
  id_item_tabela_pcp numeric,
  sequencial_produto numeric,
  id_ordem_venda numeric,
  id_destino_abate numeric,
  codigo_cliente numeric,
  codigo_almoxarifado numeric,
  id_camara numeric,
  origem varchar(1),
  tipo varchar(1),
  situacao varchar(1),
  data_abertura timestamp(0),
  usuario_abertura varchar(30),
  nome_terminal varchar(64),
  tara_pallet numeric(14,3),
  tara_cantoneira numeric(14,3),
  tara_rack numeric(14,3),
  tara_strech numeric(14,3),
  desmontar_automatico numeric(1),
  id_endereco_almoxarifado numeric,
  data_alocacao timestamp(0),
  -- The terminal that concluded the pallet while its label is not yet known to be delivered.
  etiqueta_pendente_terminal varchar(64),
  CONSTRAINT pk_pallet PRIMARY KEY (id_pallet)
);
COMMENT ON TABLE nivor_pcp.pallet IS 'a pallet being filled at a station and its state';

CREATE TABLE nivor_pcp.parametros (
  id_parametros numeric NOT NULL,
  codigo_empresa numeric,
  producao_por_local numeric(1),
  layout_pallet_homogeneo numeric,
  utiliza_estocagem_producao numeric(1),
  utiliza_estocagem_miudos numeric(1),
  reprocessamento numeric,
  reclassificacao numeric,
  producao numeric,
  hora_inicio_dia timestamp(0),
  impressao_automatica_producao numeric(1),
  impressao_automatica_miudos numeric(1),
  impressao_automatica_tendal numeric(1),
  tara_carretilha numeric(14,3),
  tara_gancheira numeric(14,3),
  desmontar_pallet_ler_etq_exp numeric(1),
  utiliza_controle_paradas numeric(1),
  id_motivo_estorno numeric,
  limite_tempo_estorno_etiqueta integer,
  utiliza_coleta_amostra_lote numeric(1),
  quantidade_segunda_via integer,
  confirmar_produto_saida_prod numeric(1),
  utiliza_controle_producao numeric(1),
  dias_limite_producao integer,
  quantidade_max_etiq_multipla integer,
  id_tabela_pcp numeric,
  tempo_ocioso_ctrl_paradas integer,
  CONSTRAINT pk_parametros PRIMARY KEY (id_parametros)
);
COMMENT ON TABLE nivor_pcp.parametros IS 'production parameters of a company (the station parameters,';

CREATE TABLE nivor_pcp.parametro_balanca (
  id_parametro_balanca numeric NOT NULL,
  codigo_empresa numeric,
  estacao varchar(100),
  balanca varchar(50),
  porta_impressora_1 varchar(100),
  porta_impressora_2 varchar(100),
  armazena_buffer numeric(1),
  bits_dados integer,
  bits_parada numeric(3,1),
  bits_segundos integer,
  caracter_estab varchar(5),
  caracter_zerada varchar(5),
  casas_decimais_arredonda_peso integer,
  controle_fluxo varchar(10),
  fim_string integer,
  inicio_string integer,
  intervalo_peso integer,
  mascara_string_peso varchar(50),
  numero_decimais integer,
  paridade varchar(10),
  porta varchar(20),
  posicoes_estab integer,
  posicoes_peso integer,
  quantidade_verificacao_peso integer,
  sleep integer,
  tamanho_string integer,
  utiliza_estabilizacao_balanca numeric(1),
  variacao_verificacao_peso integer,
  utiliza_estabilizacao_balancao numeric(1),
  porta_leitor varchar(20),
  tipo_leitor varchar(1),
  string_inicio_leitor varchar(20),
  string_fim_leitor varchar(20),
  bits_segundos_leitor integer,
  bits_dados_leitor integer,
  bits_parada_leitor numeric(3,1),
  paridade_leitor varchar(10),
  controle_fluxo_leitor varchar(10),
  enviar_feedback_leitor_serial numeric(1),
  tipo_leitor_2 varchar(1),
  porta_leitor_2 varchar(20),
  bits_segundos_leitor_2 integer,
  bits_dados_leitor_2 integer,
  paridade_leitor_2 varchar(10),
  bits_parada_leitor_2 numeric(3,1),
  controle_fluxo_leitor_2 varchar(10),
  tamanho_string_leitor_2 integer,
  string_inicio_leitor_2 varchar(20),
  string_fim_leitor_2 varchar(20),
  env_feedback_leitor_serial_2 numeric(1),
  ativa_leitor_2 numeric(1),
  tamanho_string_leitor_ph integer,
  numero_decimais_medicao_ph integer,
  posicao_inicio_medicao_ph integer,
  tamanho_medicao_ph integer,
  string_fim_leitor_ph varchar(20),
  string_inicio_leitor_ph varchar(20),
  controle_fluxo_leitor_ph varchar(10),
  bits_parada_leitor_ph numeric(3,1),
  paridade_leitor_ph varchar(10),
  bits_dados_leitor_ph integer,
  bits_segundos_leitor_ph integer,
  porta_leitor_ph varchar(20),
  tipo_leitor_ph varchar(1),
  utiliza_leitor_ph numeric(1),
  utiliza_rfid numeric(1),
  equip_clas_confirmacao_auto numeric(1),
  equip_clas_carc_ini_str varchar(20),
  equip_clas_carc_fim_str varchar(20),
  equip_clas_utiliza numeric(1),
  equip_clas_porta varchar(20),
  equip_clas_bits_segundos integer,
  equip_clas_bits_dados integer,
  equip_clas_paridade varchar(10),
  equip_clas_bits_parada integer,
  equip_clas_controle_fluxo varchar(10),
  equip_clas_inicio_toucinho integer,
  equip_clas_tamanho_toucinho integer,
  equip_clas_inicio_lombo integer,
  equip_clas_tamanho_lombo integer,
  equip_clas_inicio_pcm integer,
  equip_clas_tamanho_pcm integer,
  usa_spool_impressao_etiqueta numeric(1),
  terminal_sem_porta_serial numeric(1),
  trocar_prod_balanca_zerada numeric(1),
  terminal_dif integer,
  resolucao_impressora_zebra varchar(1),
  nome_alias varchar(100),
  CONSTRAINT pk_parametro_balanca PRIMARY KEY (id_parametro_balanca)
);
COMMENT ON TABLE nivor_pcp.parametro_balanca IS 'station (terminal) parameters, the scales of a station, and scale models';

CREATE TABLE nivor_pcp.parametro_balanca_item (
  id_parametro_balanca_item numeric NOT NULL,
  id_parametro_balanca numeric,
  id_balanca numeric,
  padrao numeric(1),
  descricao_balanca varchar(100),
  tamanho_buffer integer,
  comando_leitura_balanca integer,
  protocolo_captura_peso numeric(1),
  comunicacao varchar(1),
  ip varchar(50),
  ip_porta integer,
  detectar_porta_serial numeric(1),
  forma_envio_peso integer,
  posicao_inicio_seq_pesagem integer,
  tamanho_seq_pesagem integer,
  porta varchar(20),
  armazena_buffer numeric(1),
  bits_dados integer,
  bits_parada numeric(3,1),
  bits_segundos integer,
  caracter_estab varchar(5),
  caracter_zerada varchar(5),
  casas_decimais_arredonda_peso integer,
  controle_fluxo varchar(10),
  fim_string integer,
  inicio_string integer,
  intervalo_peso integer,
  mascara_string_peso varchar(50),
  numero_decimais integer,
  paridade varchar(10),
  posicoes_estab integer,
  posicoes_peso integer,
  quantidade_verificacao_peso integer,
  sleep integer,
  tamanho_string integer,
  utiliza_estabilizacao_balanca numeric(1),
  variacao_verificacao_peso integer,
  data_deteccao_porta timestamp(0),
  CONSTRAINT pk_parametro_balanca_item PRIMARY KEY (id_parametro_balanca_item)
);
COMMENT ON TABLE nivor_pcp.parametro_balanca_item IS 'station (terminal) parameters, the scales of a station, and scale models';

CREATE TABLE nivor_pcp.parametro_codigo_barras (
  id_parametro_codigo_barras numeric NOT NULL,
  descricao varchar(200),
  campo_chave integer,
  CONSTRAINT pk_parametro_codigo_barras PRIMARY KEY (id_parametro_codigo_barras)
);
COMMENT ON TABLE nivor_pcp.parametro_codigo_barras IS 'layouts of barcodes read back from labels';

CREATE TABLE nivor_pcp.parametro_lote (
  id_parametro_lote numeric NOT NULL,
  codigo_empresa numeric,
  descricao varchar(100),
  numero_lote numeric,
  operacao varchar(2),
  origem varchar(1),
  valida_peso numeric(1),
  valida_qtde_peca numeric(1),
  sobra_producao numeric(1),
  amostra numeric(1),
  CONSTRAINT pk_parametro_lote PRIMARY KEY (id_parametro_lote)
);
COMMENT ON TABLE nivor_pcp.parametro_lote IS 'lot kinds a box may be produced under, and the users allowed to use each';

CREATE TABLE nivor_pcp.parametro_lote_usuario (
  id_parametro_lote numeric NOT NULL,
  usuario varchar(30) NOT NULL,
  CONSTRAINT pk_parametro_lote_usuario PRIMARY KEY (id_parametro_lote, usuario)
);
COMMENT ON TABLE nivor_pcp.parametro_lote_usuario IS 'lot kinds a box may be produced under, and the users allowed to use each';

CREATE TABLE nivor_pcp.parametro_numero_etiqueta (
  codigo_empresa numeric NOT NULL,
  imprime_empresa numeric(1),
  formato_numero_caixa varchar(50),
  CONSTRAINT pk_parametro_numero_etiqueta PRIMARY KEY (codigo_empresa)
);
COMMENT ON TABLE nivor_pcp.parametro_numero_etiqueta IS 'how box numbers are formed per company';

CREATE TABLE nivor_pcp.parametro_usuario_estorno (
  codigo_empresa numeric NOT NULL,
  usuario varchar(30) NOT NULL,
  tipo_permissao_estorno varchar(1),
  forma_leitura varchar(1),
  CONSTRAINT pk_parametro_usuario_estorno PRIMARY KEY (codigo_empresa, usuario)
);
COMMENT ON TABLE nivor_pcp.parametro_usuario_estorno IS 'who may reverse labels, and how the label is read for it';

CREATE TABLE nivor_pcp.prateleira (
  id_prateleira numeric NOT NULL,
  sequencial_produto numeric,
  corredor varchar(20),
  numero_prateleira integer,
  CONSTRAINT pk_prateleira PRIMARY KEY (id_prateleira)
);
COMMENT ON TABLE nivor_pcp.prateleira IS 'shelves that hold boxes of one product';

CREATE TABLE nivor_pcp.pre_etiqueta (
  id_pre_etiqueta numeric NOT NULL,
  id_alfa varchar(30),
  id_linha_producao numeric,
  id_tabela_pcp numeric,
  sequencial_produto numeric,
  pecas integer,
  amostra varchar(1),
  data_coleta_amostra timestamp(0),
  CONSTRAINT pk_pre_etiqueta PRIMARY KEY (id_pre_etiqueta)
);
COMMENT ON TABLE nivor_pcp.pre_etiqueta IS 'pre-labels printed before weighing';

CREATE TABLE nivor_pcp.processo (
  id_processo numeric NOT NULL,
  descricao varchar(100),
  CONSTRAINT pk_processo PRIMARY KEY (id_processo)
);
COMMENT ON TABLE nivor_pcp.processo IS 'production process names';

CREATE TABLE nivor_pcp.producao_automatica (
  id_producao_automatica numeric NOT NULL,
  id_lote_entrada numeric,
  id_pre_etiqueta numeric,
  id_tabela_pcp numeric,
  id_linha_producao numeric,
  data_producao timestamp(0),
  data_criacao timestamp(0),
  usuario_criacao varchar(30),
  string_plc varchar(200),
  mensagem_erro varchar(4000),
  origem_automatica numeric(1),
  CONSTRAINT pk_producao_automatica PRIMARY KEY (id_producao_automatica)
);
COMMENT ON TABLE nivor_pcp.producao_automatica IS 'boxes produced from a pre-label or an automated line, with the raw reading and any error';

CREATE TABLE nivor_pcp.recepcao_item_rastreado (
  id_recepcao_item_rastreado numeric NOT NULL,
  id_recepcao_produto numeric,
  sequencial_produto numeric,
  lote varchar(30),
  sif varchar(20),
  documento varchar(30),
  tipo varchar(10),
  data_producao timestamp(0),
  data_validade timestamp(0),
  ignorar_recepcao numeric(1),
  CONSTRAINT pk_recepcao_item_rastreado PRIMARY KEY (id_recepcao_item_rastreado)
);
COMMENT ON TABLE nivor_pcp.recepcao_item_rastreado IS 'traced items received from outside, with their origin data';

CREATE TABLE nivor_pcp.recipiente_industrial (
  id_recipiente_industrial numeric NOT NULL,
  codigo numeric,
  descricao varchar(100),
  peso numeric(14,3),
  CONSTRAINT pk_recipiente_industrial PRIMARY KEY (id_recipiente_industrial)
);
COMMENT ON TABLE nivor_pcp.recipiente_industrial IS 'industrial containers and their tare';

CREATE TABLE nivor_pcp.saida_producao_processos (
  id_pesagem_desossa numeric NOT NULL,
  id_item_tabela_pcp_origem numeric NOT NULL,
  CONSTRAINT pk_saida_producao_processos PRIMARY KEY (id_pesagem_desossa, id_item_tabela_pcp_origem)
);
COMMENT ON TABLE nivor_pcp.saida_producao_processos IS 'deboning weighings that fed a production process';

CREATE TABLE nivor_pcp.segunda_via (
  id_segunda_via bigint GENERATED ALWAYS AS IDENTITY,
  id_lote_entrada numeric,
  id_motivo_segunda_via numeric,
  estacao varchar(100),
  data_criacao timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario_criacao varchar(30) DEFAULT current_user,
  -- The session that made the copy: only it may undo the mark when the copy fails to print.
  id_sessao text DEFAULT nivor.sessao_atual(),
  CONSTRAINT pk_segunda_via PRIMARY KEY (id_segunda_via)
);
COMMENT ON TABLE nivor_pcp.segunda_via IS 'one row per second copy of a box label';

CREATE TABLE nivor_pcp.tabela_pcp (
  id_tabela_pcp numeric NOT NULL,
  descricao varchar(100),
  codigo_empresa numeric NOT NULL,
  id_linha_producao numeric NOT NULL,
  id_ordem_venda numeric,
  id_contrato numeric,
  origem varchar(1),
  operacao varchar(1),
  situacao varchar(1),
  prioridade integer,
  data_programacao timestamp(0),
  data_encerramento timestamp(0),
  lote_abate_etiqueta numeric(1),
  id_turno numeric,
  CONSTRAINT pk_tabela_pcp PRIMARY KEY (id_tabela_pcp)
);
COMMENT ON TABLE nivor_pcp.tabela_pcp IS 'production order (the order the station produces for)';

CREATE TABLE nivor_pcp.turno (
  id_turno numeric NOT NULL,
  descricao varchar(100),
  hora_inicio varchar(5) NOT NULL CHECK (hora_inicio ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'),
  hora_fim varchar(5) NOT NULL CHECK (hora_fim ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'),
  CONSTRAINT pk_turno PRIMARY KEY (id_turno)
);
COMMENT ON TABLE nivor_pcp.turno IS 'work shifts (HH24:MI, a shift may run past midnight); an order bound to a shift shows in that shift only';

CREATE TABLE nivor_pcp.usuario_linha_producao (
  usuario varchar(30) NOT NULL,
  id_linha_producao numeric NOT NULL,
  CONSTRAINT pk_usuario_linha_producao PRIMARY KEY (usuario, id_linha_producao)
);
COMMENT ON TABLE nivor_pcp.usuario_linha_producao IS 'lines a user may log in to';
