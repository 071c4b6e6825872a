-- Production orders: their state from the hours history, shift visibility and closing; the
-- conclusion and production lot of an order item; pallet allocation.

-- History states: 'A' running, 'S' set-up (both count as running), 'P' paused, 'F' finished.
-- The state of an order is that of its latest open history row.
CREATE FUNCTION nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(p_id_tabela_pcp numeric)
RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT h.situacao::text
    FROM nivor_pcp.historico_horas_tabela_pcp h
   WHERE h.id_tabela_pcp = p_id_tabela_pcp
     AND h.data_fim IS NULL
   ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
   LIMIT 1;
$$;

-- The order's state in words: 'Iniciada' while it runs, 'Parada', 'Encerrada' or 'Não iniciada'.
CREATE FUNCTION nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(p_id_tabela_pcp numeric)
RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN t.data_encerramento IS NOT NULL THEN 'Encerrada'
           WHEN h.situacao IN ('A', 'S') THEN 'Iniciada'
           WHEN h.situacao IS NOT NULL THEN 'Parada'
           ELSE 'Não iniciada'
         END
    FROM nivor_pcp.tabela_pcp t
    LEFT JOIN LATERAL (
           SELECT nivor_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(t.id_tabela_pcp) AS situacao
         ) h ON true
   WHERE t.id_tabela_pcp = p_id_tabela_pcp;
$$;

-- Whether an order shows in the current shift: null when the order is bound to no shift,
-- 1 inside its shift, 0 outside. p_tipo is kept for the callers ('I': label printing).
CREATE FUNCTION nivor_pcp.pkg_linha_producao_visualizaopturno(p_id_tabela_pcp numeric,
                                                              p_id_linha_producao numeric,
                                                              p_tipo text)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN tu.id_turno IS NULL THEN NULL
           WHEN tu.hora_inicio <= tu.hora_fim
             THEN CASE WHEN to_char(localtimestamp, 'HH24:MI') >= tu.hora_inicio
                        AND to_char(localtimestamp, 'HH24:MI') < tu.hora_fim THEN 1 ELSE 0 END
           ELSE CASE WHEN to_char(localtimestamp, 'HH24:MI') >= tu.hora_inicio
                       OR to_char(localtimestamp, 'HH24:MI') < tu.hora_fim THEN 1 ELSE 0 END
         END::numeric
    FROM nivor_pcp.tabela_pcp t
    LEFT JOIN nivor_pcp.turno tu ON tu.id_turno = t.id_turno
   WHERE t.id_tabela_pcp = p_id_tabela_pcp
     AND t.id_linha_producao = p_id_linha_producao;
$$;

-- Closes the order when every item is concluded: the closing date is set and the open
-- history rows end now; true when it did. The station asks after every box, so an order with an
-- item still to produce, or one closed already, stays as it is (false); an order of a company
-- the user does not work for is refused.
CREATE FUNCTION nivor_pcp.pkg_tabela_pcp_encerra_ordem_producao(p_id_tabela_pcp numeric)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_empresa numeric;
  v_encerramento timestamp;
BEGIN
  SELECT t.codigo_empresa, t.data_encerramento INTO v_empresa, v_encerramento
    FROM nivor_pcp.tabela_pcp t
   WHERE t.id_tabela_pcp = p_id_tabela_pcp
   FOR UPDATE;
  IF NOT FOUND THEN
    RETURN false;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_empresa);
  IF v_encerramento IS NOT NULL THEN
    RETURN false;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM nivor_pcp.item_tabela_pcp i WHERE i.id_tabela_pcp = p_id_tabela_pcp)
     OR EXISTS (SELECT 1 FROM nivor_pcp.item_tabela_pcp i
                 WHERE i.id_tabela_pcp = p_id_tabela_pcp
                   AND coalesce(i.situacao, 'A') <> 'C') THEN
    RETURN false;
  END IF;
  UPDATE nivor_pcp.tabela_pcp
     SET data_encerramento = localtimestamp(0), situacao = 'E'
   WHERE id_tabela_pcp = p_id_tabela_pcp;
  UPDATE nivor_pcp.historico_horas_tabela_pcp
     SET data_fim = localtimestamp(0)
   WHERE id_tabela_pcp = p_id_tabela_pcp AND data_fim IS NULL;
  INSERT INTO nivor_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim)
  VALUES (p_id_tabela_pcp, 'F', localtimestamp(0), localtimestamp(0));
  RETURN true;
END
$$;

-- Concludes an order item once it has produced what was planned (the station and the label job
-- decide when). Only an open item is concluded, never one paused or concluded already (false);
-- an item of a company the user does not work for is refused.
CREATE FUNCTION nivor_pcp.pkg_tabela_pcp_conclui_item(p_id_item_tabela_pcp numeric,
                                                      p_sequencial_produto numeric)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_empresa numeric;
  v_situacao varchar;
BEGIN
  SELECT i.codigo_empresa, i.situacao INTO v_empresa, v_situacao
    FROM nivor_pcp.item_tabela_pcp i
   WHERE i.id_item_tabela_pcp = p_id_item_tabela_pcp
     AND i.sequencial_produto = p_sequencial_produto
   FOR UPDATE;
  IF NOT FOUND THEN
    RETURN false;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_empresa);
  IF coalesce(v_situacao, 'A') <> 'A' THEN
    RETURN false;
  END IF;
  UPDATE nivor_pcp.item_tabela_pcp
     SET situacao = 'C'
   WHERE id_item_tabela_pcp = p_id_item_tabela_pcp
     AND sequencial_produto = p_sequencial_produto;
  RETURN true;
END
$$;

-- Makes a production lot the order's item lot for the product ("Alterar Definitivo"); the
-- number of items changed, 0 when the order has no item of the product. The station's own
-- checks again: the user may change lots (staff record) and may use this lot, a lot of the
-- item's company; and the item is of a company the user works for.
CREATE FUNCTION nivor_pcp.pkg_tabela_pcp_grava_lote_item(p_id_parametro_lote numeric,
                                                         p_id_tabela_pcp numeric,
                                                         p_sequencial_produto numeric)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_empresa numeric;
  v_itens integer;
BEGIN
  PERFORM 1 FROM nivor_pcp.item_tabela_pcp i
   WHERE i.id_tabela_pcp = p_id_tabela_pcp AND i.sequencial_produto = p_sequencial_produto
   FOR UPDATE;
  GET DIAGNOSTICS v_itens = ROW_COUNT;
  IF v_itens = 0 THEN
    RETURN 0;
  END IF;
  FOR v_empresa IN SELECT DISTINCT i.codigo_empresa
                     FROM nivor_pcp.item_tabela_pcp i
                    WHERE i.id_tabela_pcp = p_id_tabela_pcp
                      AND i.sequencial_produto = p_sequencial_produto LOOP
    PERFORM nivor.exige_permissao_empresa(v_empresa);
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM nivor_rh.funcionario f
                  WHERE f.username = session_user AND f.permite_alterar_lote_imp_eqta = 1) THEN
    RAISE EXCEPTION 'O usuário "%" não possui permissão para alterar o lote!', session_user
      USING ERRCODE = '42501';
  END IF;
  IF NOT EXISTS (SELECT 1
                   FROM nivor_pcp.parametro_lote p
                   JOIN nivor_pcp.parametro_lote_usuario u
                     ON u.id_parametro_lote = p.id_parametro_lote
                  WHERE p.id_parametro_lote = p_id_parametro_lote
                    AND u.usuario = session_user
                    AND NOT EXISTS (SELECT 1 FROM nivor_pcp.item_tabela_pcp i
                                     WHERE i.id_tabela_pcp = p_id_tabela_pcp
                                       AND i.sequencial_produto = p_sequencial_produto
                                       AND i.codigo_empresa IS DISTINCT FROM p.codigo_empresa))
  THEN
    RAISE EXCEPTION USING ERRCODE = '42501',
      MESSAGE = 'Lote inexistente ou não permitido para o usuário! Verifique se está '
                || 'cadastrado nos lotes de produção ou se o usuário possui permissão para o mesmo!';
  END IF;
  UPDATE nivor_pcp.item_tabela_pcp
     SET id_parametro_lote = p_id_parametro_lote
   WHERE id_tabela_pcp = p_id_tabela_pcp AND sequencial_produto = p_sequencial_produto;
  RETURN v_itens;
END
$$;

-- Puts a pallet at a store address of a chamber. The station places a pallet only as it
-- concludes it (pkg_pallet_conclui_pallet), at its order item's address: a pallet no longer
-- open, or another address, is refused.
CREATE FUNCTION nivor_pcp.pkg_pallet_alocar_pallet(p_id_pallet numeric, p_id_endereco numeric,
                                                   p_id_camara numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_camara numeric;
  v_situacao varchar;
  v_endereco_item numeric;
BEGIN
  SELECT e.id_camara INTO v_camara
    FROM nivor_mat.endereco_almoxarifado e
   WHERE e.id_endereco_almoxarifado = p_id_endereco;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Endereço de almoxarifado % não cadastrado!', p_id_endereco;
  END IF;
  IF p_id_camara IS NOT NULL AND v_camara IS DISTINCT FROM p_id_camara THEN
    RAISE EXCEPTION 'Endereço % não pertence à câmara %!', p_id_endereco, p_id_camara;
  END IF;
  SELECT p.situacao, i.id_endereco_almoxarifado INTO v_situacao, v_endereco_item
    FROM nivor_pcp.pallet p
    LEFT JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = p.id_item_tabela_pcp
   WHERE p.id_pallet = p_id_pallet
     FOR UPDATE OF p;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pallet % não encontrado!', p_id_pallet;
  END IF;
  PERFORM nivor_pcp.exige_pallet_da_empresa(p_id_pallet);
  IF v_situacao IS DISTINCT FROM 'I' THEN
    RAISE EXCEPTION 'O Pallet % não está aberto: só é endereçado ao ser encerrado!', p_id_pallet
      USING ERRCODE = '42501';
  END IF;
  IF v_endereco_item IS DISTINCT FROM p_id_endereco THEN
    RAISE EXCEPTION 'O Pallet % só pode ser endereçado no endereço do item da ordem!', p_id_pallet
      USING ERRCODE = '42501';
  END IF;
  UPDATE nivor_pcp.pallet
     SET id_endereco_almoxarifado = p_id_endereco,
         id_camara = coalesce(p_id_camara, v_camara),
         data_alocacao = localtimestamp(0)
   WHERE id_pallet = p_id_pallet;
END
$$;
