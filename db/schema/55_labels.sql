-- Server side of the label job: the slaughter-lot share of a box and the shelf position of a
-- new box.

-- Adds the pieces of a box taken from a slaughter lot: the row of (box, lot) grows, or a new
-- row is written. An id is drawn for every call, used or not, as the station's counts expect.
CREATE FUNCTION nivor_pcp.pkg_lote_entrada_soma_lote_abate(p_id_lote_entrada numeric,
                                                           p_id_lote_abate numeric,
                                                           p_quantidade_peca numeric)
RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_id numeric := nextval('nivor_pcp.sq_lote_entrada_lote_abate');
BEGIN
  UPDATE nivor_pcp.lote_entrada_lote_abate
     SET quantidade_peca = quantidade_peca + p_quantidade_peca
   WHERE id_lote_entrada = p_id_lote_entrada
     AND id_lote_abate = p_id_lote_abate;
  IF NOT FOUND THEN
    INSERT INTO nivor_pcp.lote_entrada_lote_abate
           (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca)
    VALUES (v_id, p_id_lote_entrada, p_id_lote_abate, p_quantidade_peca);
  END IF;
END
$$;

-- Puts the box of the given number on a shelf position and returns the position (null when no
-- position qualifies, or the kind is neither 'P' nor 'A').
--   'P': the product's shelves; 'A': the loose shelves (no product).
--   The shelves are full when, for some shelf number, the position with the highest id holds a
--   box. Not full: the next layer (one above the highest ORDEM holding a box, 1 when none
--   does), first free position of that layer. Full: each shelf number's lowest free ORDEM, first
--   free position on it. Shelves are taken by corridor, then number (loose shelves that are not
--   full in position order).
-- The positions considered are locked first, so stations allocating at the same moment queue.
CREATE FUNCTION nivor_pcp.pkg_prateleira_endereca_caixa(p_tipo_prateleira text,
                                                        p_sequencial_produto numeric,
                                                        p_numero_caixa text)
RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_caixa numeric;
  v_codigo_empresa numeric;
  v_cheia boolean;
  v_camada integer;
  v_posicao numeric;
BEGIN
  IF p_tipo_prateleira IS NULL OR p_tipo_prateleira NOT IN ('P', 'A') THEN
    RETURN NULL;
  END IF;
  SELECT le.id_lote_entrada, le.codigo_empresa INTO v_caixa, v_codigo_empresa
    FROM nivor_pcp.lote_entrada le
   WHERE le.numero_caixa = p_numero_caixa
   ORDER BY le.id_lote_entrada DESC
   LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Caixa % não encontrada para endereçamento na prateleira!', p_numero_caixa;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_codigo_empresa);

  PERFORM 1
     FROM nivor_pcp.item_prateleira i
     JOIN nivor_pcp.prateleira p ON p.id_prateleira = i.id_prateleira
    WHERE (p_tipo_prateleira = 'P' AND p.sequencial_produto = p_sequencial_produto)
       OR (p_tipo_prateleira = 'A' AND p.sequencial_produto IS NULL)
      FOR UPDATE OF i;

  WITH posicao AS (
    SELECT i.id_item_prateleira, i.id_lote_entrada, i.ordem, p.numero_prateleira
      FROM nivor_pcp.item_prateleira i
      JOIN nivor_pcp.prateleira p ON p.id_prateleira = i.id_prateleira
     WHERE (p_tipo_prateleira = 'P' AND p.sequencial_produto = p_sequencial_produto)
        OR (p_tipo_prateleira = 'A' AND p.sequencial_produto IS NULL))
  SELECT EXISTS (SELECT 1
                   FROM (SELECT DISTINCT ON (s.numero_prateleira) s.id_lote_entrada
                           FROM posicao s
                          ORDER BY s.numero_prateleira, s.id_item_prateleira DESC) ultima
                  WHERE ultima.id_lote_entrada IS NOT NULL),
         (SELECT coalesce(max(s.ordem), 0) + 1 FROM posicao s WHERE s.id_lote_entrada IS NOT NULL)
    INTO v_cheia, v_camada;

  WITH posicao AS (
    SELECT i.id_item_prateleira, i.id_lote_entrada, i.ordem, p.numero_prateleira, p.corredor
      FROM nivor_pcp.item_prateleira i
      JOIN nivor_pcp.prateleira p ON p.id_prateleira = i.id_prateleira
     WHERE (p_tipo_prateleira = 'P' AND p.sequencial_produto = p_sequencial_produto)
        OR (p_tipo_prateleira = 'A' AND p.sequencial_produto IS NULL)),
  menor_livre AS (
    SELECT f.numero_prateleira, min(f.ordem) AS ordem
      FROM posicao f
     WHERE f.id_lote_entrada IS NULL
     GROUP BY f.numero_prateleira)
  SELECT s.id_item_prateleira INTO v_posicao
    FROM posicao s
    LEFT JOIN menor_livre m ON m.numero_prateleira = s.numero_prateleira
   WHERE s.id_lote_entrada IS NULL
     AND s.ordem = CASE WHEN v_cheia THEN m.ordem ELSE v_camada END
   ORDER BY CASE WHEN v_cheia OR p_tipo_prateleira = 'P' THEN s.corredor END,
            CASE WHEN v_cheia OR p_tipo_prateleira = 'P' THEN s.numero_prateleira END,
            s.id_item_prateleira
   LIMIT 1;

  IF v_posicao IS NOT NULL THEN
    UPDATE nivor_pcp.item_prateleira
       SET id_lote_entrada = v_caixa
     WHERE id_item_prateleira = v_posicao;
  END IF;
  RETURN v_posicao;
END
$$;
