-- What the station module may do, held by the role NIVOR_USER that every operator is granted.
-- An operator's login can be used from any database client, so it may change only what the
-- module's own statements change: for each table the operations and columns those statements
-- name, nothing more. Everything else (reversing a box, cancelling its print, placing a pallet,
-- closing an order, recording a second copy) goes through the server functions, which run with
-- their owner's rights and make their own checks. Where a statement needs a whole row (an
-- insert), row-level security below keeps it to the companies the user works for.

GRANT USAGE ON SCHEMA public, nivor, nivor_pcp, nivor_ven, nivor_mat, nivor_pec, nivor_fis,
                      nivor_rh, nivor_fin TO "NIVOR_USER";

GRANT SELECT ON ALL TABLES IN SCHEMA public, nivor, nivor_pcp, nivor_ven, nivor_mat, nivor_pec,
                                     nivor_fis, nivor_rh, nivor_fin TO "NIVOR_USER";
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA nivor, nivor_pcp, nivor_ven, nivor_mat, nivor_pec,
                                         nivor_fis TO "NIVOR_USER";
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA nivor_pcp TO "NIVOR_USER";

-- The box record: written by the label job with its own columns (company, store and creating
-- user come from the insert trigger, the reversal mark from the reversal function, the
-- second-copy mark from pkg_segunda_via_registra and pkg_segunda_via_desfaz), never updated;
-- removed only through pkg_lote_entrada_cancela_impressao.
GRANT INSERT (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,
              tipo_movimento, especie_movimento, id_parametro_lote, data_validade, quantidade,
              tipo_embalagem, tara_total, reimpressao, producao, reprocessamento,
              tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma, id_item_tabela_pcp,
              data_impressa, data_abate, id_lote_anterior, data_congelamento, sexo, codigo_sif,
              id_local_producao, id_linha_producao, id_ordem_venda, id_pallet, nome_terminal,
              peso_padrao_real, id_processo, agruparprocesso, utiliza_processo_producao,
              qtde_vara, id_recipiente_industrial, tara_total_vara, peso_recipiente,
              id_recepcao_origem, id_rastreio_origem)
   ON nivor_pcp.lote_entrada TO "NIVOR_USER";
-- The pending-label mark of a box: written with the box and cleared once its label is
-- delivered, by the functions of 57_etiqueta_pendente.sql only (no table right at all, so no
-- LOCK TABLE either).
-- What a box takes and a reversal frees: its shelf position, its internal labels, its automatic
-- production row; the slaughter-lot shares added by pkg_lote_entrada_soma_lote_abate.
GRANT UPDATE (id_lote_entrada) ON nivor_pcp.item_prateleira, nivor_pcp.etiqueta_interna
  TO "NIVOR_USER";
GRANT INSERT (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada,
              data_producao, data_criacao, usuario_criacao, string_plc, mensagem_erro,
              id_tabela_pcp, origem_automatica),
      UPDATE (id_lote_entrada, mensagem_erro)
   ON nivor_pcp.producao_automatica TO "NIVOR_USER";
GRANT INSERT (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca),
      UPDATE (quantidade_peca)
   ON nivor_pcp.lote_entrada_lote_abate TO "NIVOR_USER";
-- An order item is concluded, and takes the production lot the user chose, only through
-- pkg_tabela_pcp_conclui_item and pkg_tabela_pcp_grava_lote_item: no column of it is granted.
-- Pallets are opened by pkg_pallet_abre_pallet with the caller's rights (a new open pallet),
-- and the label job clears the terminal a pallet's label is due from. Its state changes only
-- through pkg_pallet_conclui_pallet and pkg_pallet_reabre_pallet, its place (chamber, address)
-- only through pkg_pallet_alocar_pallet.
GRANT INSERT (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao,
              codigo_almoxarifado, desmontar_automatico, tipo, tara_pallet, tara_rack,
              tara_strech, tara_cantoneira, id_item_tabela_pcp, origem, nome_terminal),
      UPDATE (etiqueta_pendente_terminal)
   ON nivor_pcp.pallet TO "NIVOR_USER";
-- Production stops: opened, given their operator, closed with their reason.
GRANT INSERT (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, estacao_trabalho,
              data_hora_inicio, operador, origem_parada),
      UPDATE (operador, id_categoria_parada_motivo, data_hora_final)
   ON nivor_pcp.controle_parada_producao TO "NIVOR_USER";
-- Graphics sent to a printer, recorded per sending.
GRANT INSERT (id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote, nome_arquivo,
              data_impressao, usuario_impressao, estacao_trabalho, porta_impressao)
   ON nivor_pcp.arquivos_grf_impressao TO "NIVOR_USER";

-- Session scratch rows (each session sees only its own, see the session services) and the
-- accounting list the station clears after showing it.
GRANT INSERT, DELETE ON nivor.clausula_in TO "NIVOR_USER";
GRANT INSERT, UPDATE, DELETE ON nivor.nivor_session TO "NIVOR_USER";
GRANT DELETE ON nivor_fis.inconsistencia_contabilizacao TO "NIVOR_USER";

-- Row-level security: everyone reads as before; the rows an operator writes are of the
-- companies the user works for (nivor.permissao_empresa). The server functions run as the
-- tables' owner and are not held by these policies.
ALTER TABLE nivor_pcp.lote_entrada ENABLE ROW LEVEL SECURITY;
CREATE POLICY lote_entrada_leitura ON nivor_pcp.lote_entrada FOR SELECT USING (true);
CREATE POLICY lote_entrada_da_empresa ON nivor_pcp.lote_entrada FOR INSERT
  WITH CHECK (nivor.permissao_empresa(codigo_empresa) = 1);

ALTER TABLE nivor_pcp.item_tabela_pcp ENABLE ROW LEVEL SECURITY;
CREATE POLICY item_tabela_pcp_leitura ON nivor_pcp.item_tabela_pcp FOR SELECT USING (true);
CREATE POLICY item_tabela_pcp_da_empresa ON nivor_pcp.item_tabela_pcp FOR UPDATE
  USING (nivor.permissao_empresa(codigo_empresa) = 1);

-- A pallet is opened open ('I'), in the user's own name.
ALTER TABLE nivor_pcp.pallet ENABLE ROW LEVEL SECURITY;
CREATE POLICY pallet_leitura ON nivor_pcp.pallet FOR SELECT USING (true);
CREATE POLICY pallet_aberto_pelo_usuario ON nivor_pcp.pallet FOR INSERT
  WITH CHECK (situacao = 'I' AND usuario_abertura = trim(session_user)
              AND nivor_pcp.pallet_da_empresa(id_item_tabela_pcp));
CREATE POLICY pallet_da_empresa ON nivor_pcp.pallet FOR UPDATE
  USING (nivor_pcp.pallet_da_empresa(id_item_tabela_pcp));

ALTER TABLE nivor_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
CREATE POLICY inconsistencia_leitura ON nivor_fis.inconsistencia_contabilizacao FOR SELECT
  USING (true);
CREATE POLICY inconsistencia_da_empresa ON nivor_fis.inconsistencia_contabilizacao FOR DELETE
  USING (codigo_empresa IS NULL OR nivor.permissao_empresa(codigo_empresa) = 1);

-- The procedures that act on rows the role cannot touch itself are the role's alone.
REVOKE EXECUTE ON FUNCTION nivor_pcp.pkg_lote_entrada_cancela_impressao(numeric, text, numeric),
                           nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(numeric, text, text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION nivor_pcp.pkg_lote_entrada_cancela_impressao(numeric, text, numeric),
                          nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(numeric, text, text)
  TO "NIVOR_USER";

-- The companion rows of boxes, lines and stations: written only for a box or line of the
-- companies the user works for (a free shelf position or internal label stays free for anyone
-- to take for such a box). The graphics sent are recorded in the user's own name.
CREATE FUNCTION nivor_pcp.caixa_da_empresa(p_id_lote_entrada numeric) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT EXISTS (SELECT 1
                   FROM nivor_pcp.lote_entrada l
                  WHERE l.id_lote_entrada = p_id_lote_entrada
                    AND nivor.permissao_empresa(l.codigo_empresa) = 1)
$$;
CREATE FUNCTION nivor_pcp.linha_da_empresa(p_id_linha_producao numeric) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT EXISTS (SELECT 1
                   FROM nivor_pcp.linha_producao l
                  WHERE l.id_linha_producao = p_id_linha_producao
                    AND nivor.permissao_empresa(l.codigo_empresa) = 1)
$$;
GRANT EXECUTE ON FUNCTION nivor_pcp.caixa_da_empresa(numeric),
                          nivor_pcp.linha_da_empresa(numeric) TO "NIVOR_USER";

ALTER TABLE nivor_pcp.item_prateleira ENABLE ROW LEVEL SECURITY;
CREATE POLICY item_prateleira_leitura ON nivor_pcp.item_prateleira FOR SELECT USING (true);
CREATE POLICY item_prateleira_da_empresa ON nivor_pcp.item_prateleira FOR UPDATE
  USING (id_lote_entrada IS NULL OR nivor_pcp.caixa_da_empresa(id_lote_entrada))
  WITH CHECK (id_lote_entrada IS NULL OR nivor_pcp.caixa_da_empresa(id_lote_entrada));

ALTER TABLE nivor_pcp.etiqueta_interna ENABLE ROW LEVEL SECURITY;
CREATE POLICY etiqueta_interna_leitura ON nivor_pcp.etiqueta_interna FOR SELECT USING (true);
CREATE POLICY etiqueta_interna_da_empresa ON nivor_pcp.etiqueta_interna FOR UPDATE
  USING (id_lote_entrada IS NULL OR nivor_pcp.caixa_da_empresa(id_lote_entrada))
  WITH CHECK (id_lote_entrada IS NULL OR nivor_pcp.caixa_da_empresa(id_lote_entrada));

ALTER TABLE nivor_pcp.producao_automatica ENABLE ROW LEVEL SECURITY;
CREATE POLICY producao_automatica_leitura ON nivor_pcp.producao_automatica FOR SELECT
  USING (true);
CREATE POLICY producao_automatica_da_empresa ON nivor_pcp.producao_automatica FOR INSERT
  WITH CHECK (nivor_pcp.linha_da_empresa(id_linha_producao));
CREATE POLICY producao_automatica_da_empresa_alterada ON nivor_pcp.producao_automatica
  FOR UPDATE USING (nivor_pcp.linha_da_empresa(id_linha_producao));

ALTER TABLE nivor_pcp.lote_entrada_lote_abate ENABLE ROW LEVEL SECURITY;
CREATE POLICY lote_entrada_lote_abate_leitura ON nivor_pcp.lote_entrada_lote_abate FOR SELECT
  USING (true);
CREATE POLICY lote_entrada_lote_abate_da_empresa ON nivor_pcp.lote_entrada_lote_abate
  FOR INSERT WITH CHECK (nivor_pcp.caixa_da_empresa(id_lote_entrada));
CREATE POLICY lote_entrada_lote_abate_da_empresa_alterada ON nivor_pcp.lote_entrada_lote_abate
  FOR UPDATE USING (nivor_pcp.caixa_da_empresa(id_lote_entrada));

ALTER TABLE nivor_pcp.controle_parada_producao ENABLE ROW LEVEL SECURITY;
CREATE POLICY controle_parada_producao_leitura ON nivor_pcp.controle_parada_producao
  FOR SELECT USING (true);
CREATE POLICY controle_parada_producao_da_empresa ON nivor_pcp.controle_parada_producao
  FOR INSERT WITH CHECK (nivor_pcp.linha_da_empresa(id_linha_producao));
CREATE POLICY controle_parada_producao_da_empresa_alterada ON nivor_pcp.controle_parada_producao
  FOR UPDATE USING (nivor_pcp.linha_da_empresa(id_linha_producao));

ALTER TABLE nivor_pcp.arquivos_grf_impressao ENABLE ROW LEVEL SECURITY;
CREATE POLICY arquivos_grf_impressao_leitura ON nivor_pcp.arquivos_grf_impressao FOR SELECT
  USING (true);
CREATE POLICY arquivos_grf_impressao_do_usuario ON nivor_pcp.arquivos_grf_impressao FOR INSERT
  WITH CHECK (usuario_impressao = trim(session_user));
