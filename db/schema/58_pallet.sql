-- The pallets of an order item at the stations: opened, concluded and reopened by functions that
-- lock what they change, so that stations filling the same item's pallet see one open pallet,
-- and conclude or reopen it once. A pallet is opened with the caller's rights (the insert the
-- station is granted); its state changes only here, with the owner's rights, in the steps the
-- station takes: an open pallet concluded (placed at its item's address on the way), the empty
-- open pallet discarded for the previous one. A new pallet has no customer, chamber, sale or
-- destination yet.

-- A pallet belongs to its order item's company: true when the user works for it.
CREATE FUNCTION nivor_pcp.pallet_da_empresa(p_id_item_tabela_pcp numeric) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT EXISTS (SELECT 1
                   FROM nivor_pcp.item_tabela_pcp i
                  WHERE i.id_item_tabela_pcp = p_id_item_tabela_pcp
                    AND nivor.permissao_empresa(i.codigo_empresa) = 1)
$$;

-- The open pallet of an item (of the terminal, for items whose stations keep their own pallets),
-- opened when there is none. Stations opening one at the same moment wait for each other on the
-- item, and the second finds the first one's pallet.
CREATE FUNCTION nivor_pcp.pkg_pallet_abre_pallet(p_id_item_tabela_pcp numeric,
                                                 p_codigo_produto numeric,
                                                 p_codigo_almoxarifado numeric,
                                                 p_desmontar_automatico numeric,
                                                 p_nome_terminal text,
                                                 p_pallet_distinto numeric)
RETURNS numeric
LANGUAGE plpgsql
AS $$
DECLARE
  v_id numeric;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('nivor_pcp.pallet'), hashtext(p_id_item_tabela_pcp::text));
  SELECT p.id_pallet INTO v_id
    FROM nivor_pcp.pallet p
   WHERE p.id_item_tabela_pcp = p_id_item_tabela_pcp
     AND p.situacao = 'I'
     AND p.origem = 'P'
     AND (coalesce(p_pallet_distinto, 0) <> 1 OR p.nome_terminal = p_nome_terminal)
   ORDER BY p.id_pallet
   LIMIT 1;
  IF FOUND THEN
    RETURN v_id;
  END IF;
  v_id := nextval('nivor_pcp.sq_pallet');
  INSERT INTO nivor_pcp.pallet
         (id_pallet, sequencial_produto, data_abertura, usuario_abertura, situacao,
          codigo_almoxarifado, desmontar_automatico, tipo, tara_pallet, tara_rack, tara_strech,
          tara_cantoneira, id_item_tabela_pcp, origem, nome_terminal)
  SELECT v_id,
         coalesce((SELECT pr.sequencial_produto
                     FROM nivor_ven.produto pr
                    WHERE pr.codigo_produto = p_codigo_produto
                      AND pr.codigo_empresa = i.codigo_empresa
                    ORDER BY pr.sequencial_produto
                    LIMIT 1), 0),
         localtimestamp(0), trim(session_user), 'I',
         p_codigo_almoxarifado,
         p_desmontar_automatico, 'N', 0, 0, 0, 0,
         p_id_item_tabela_pcp, 'P', p_nome_terminal
    FROM (SELECT max(codigo_empresa) AS codigo_empresa
            FROM nivor_pcp.item_tabela_pcp
           WHERE id_item_tabela_pcp = p_id_item_tabela_pcp) i;
  RETURN v_id;
END
$$;

-- The refusal of a pallet change for a user who does not work for the pallet's company.
CREATE FUNCTION nivor_pcp.exige_pallet_da_empresa(p_id_pallet numeric) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  PERFORM nivor.exige_permissao_empresa(i.codigo_empresa)
     FROM nivor_pcp.pallet p
     JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = p.id_item_tabela_pcp
    WHERE p.id_pallet = p_id_pallet;
END
$$;

-- Concludes an open pallet: allocated to its address when the item addresses pallets, concluded, and its label
-- marked as due from the terminal until the label job reports it delivered. False when the
-- pallet is no longer open (another station concluded or discarded it): nothing changes. An
-- allocation the server refuses leaves the pallet open; a pallet without boxes is not
-- concluded, as at the station.
CREATE FUNCTION nivor_pcp.pkg_pallet_conclui_pallet(p_id_pallet numeric,
                                                    p_enderecar numeric,
                                                    p_id_endereco numeric,
                                                    p_nome_terminal text)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_situacao varchar;
  v_camara numeric;
BEGIN
  SELECT p.situacao INTO v_situacao
    FROM nivor_pcp.pallet p
   WHERE p.id_pallet = p_id_pallet
     FOR UPDATE;
  IF v_situacao IS DISTINCT FROM 'I' THEN
    RETURN false;
  END IF;
  PERFORM nivor_pcp.exige_pallet_da_empresa(p_id_pallet);
  IF NOT EXISTS (SELECT 1
                   FROM nivor_pcp.lote_entrada le
                  WHERE le.id_pallet = p_id_pallet
                    AND coalesce(le.estorno, 0) = 0) THEN
    RAISE EXCEPTION USING ERRCODE = '42501',
      MESSAGE = 'Atenção! Não é possível encerrar um pallet que ainda não começou a ser produzido!';
  END IF;
  IF p_enderecar = 1 THEN
    SELECT e.id_camara INTO v_camara
      FROM nivor_mat.endereco_almoxarifado e
     WHERE e.id_endereco_almoxarifado = p_id_endereco;
    PERFORM nivor_pcp.pkg_pallet_alocar_pallet(p_id_pallet, p_id_endereco, v_camara);
  END IF;
  UPDATE nivor_pcp.pallet
     SET situacao = 'C',
         etiqueta_pendente_terminal = p_nome_terminal
   WHERE id_pallet = p_id_pallet;
  RETURN true;
END
$$;

-- Puts back the previous pallet of an item as its open pallet, discarding the current one
-- ('E'). Only an empty open pallet is discarded, and only a pallet neither open nor discarded
-- comes back; false (nothing changed) when another station got there first. The pallet that
-- comes back is the one the station offers: the item's latest pallet before the current one
-- that was not discarded (of the same terminal when the item's stations keep their own).
CREATE FUNCTION nivor_pcp.pkg_pallet_reabre_pallet(p_id_pallet_atual numeric,
                                                   p_id_pallet_anterior numeric)
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_atual varchar;
  v_anterior varchar;
BEGIN
  -- Both rows locked in one order, so two stations swapping the same pair cannot deadlock.
  PERFORM 1
     FROM nivor_pcp.pallet p
    WHERE p.id_pallet IN (p_id_pallet_atual, p_id_pallet_anterior)
    ORDER BY p.id_pallet
      FOR UPDATE;
  SELECT situacao INTO v_atual FROM nivor_pcp.pallet WHERE id_pallet = p_id_pallet_atual;
  SELECT situacao INTO v_anterior FROM nivor_pcp.pallet WHERE id_pallet = p_id_pallet_anterior;
  IF v_atual IS DISTINCT FROM 'I' OR v_anterior IS NULL OR v_anterior IN ('I', 'E')
     OR EXISTS (SELECT 1
                  FROM nivor_pcp.lote_entrada le
                 WHERE le.id_pallet = p_id_pallet_atual
                   AND coalesce(le.estorno, 0) = 0) THEN
    RETURN false;
  END IF;
  PERFORM nivor_pcp.exige_pallet_da_empresa(p_id_pallet_atual);
  IF p_id_pallet_anterior IS DISTINCT FROM (
       SELECT p.id_pallet
         FROM nivor_pcp.pallet atual
         JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = atual.id_item_tabela_pcp
         JOIN nivor_pcp.pallet p
           ON p.id_item_tabela_pcp = atual.id_item_tabela_pcp
          AND p.id_pallet < atual.id_pallet
          AND p.origem = 'P'
          AND p.situacao <> 'E'
          AND (coalesce(i.pallet_distinto, 0) <> 1 OR p.nome_terminal = atual.nome_terminal)
        WHERE atual.id_pallet = p_id_pallet_atual
        ORDER BY p.id_pallet DESC
        LIMIT 1) THEN
    RAISE EXCEPTION 'O Pallet % não é o pallet anterior do Pallet % e não pode ser reaberto!',
                    p_id_pallet_anterior, p_id_pallet_atual
      USING ERRCODE = '42501';
  END IF;
  UPDATE nivor_pcp.pallet SET situacao = 'E' WHERE id_pallet = p_id_pallet_atual;
  UPDATE nivor_pcp.pallet
     SET situacao = 'I',
         etiqueta_pendente_terminal = NULL
   WHERE id_pallet = p_id_pallet_anterior;
  RETURN true;
END
$$;
