-- Second copies of box labels.

-- A copy of a box's label: the box marked as a second copy and the copy recorded with its
-- reason, its station and the user, in one step under the box's lock, so that two stations
-- copying the same box at once cannot both pass its limit. With p_limita 1 the company's
-- QUANTIDADE_SEGUNDA_VIA applies: a box that had that many copies and is marked as copied gets
-- no more (a box whose mark is 0 had its copies fail to print, and gets its copy). The label
-- job unmarks the box when the copy fails to print; the row stays.
CREATE FUNCTION nivor_pcp.pkg_segunda_via_registra(p_id_lote_entrada numeric,
                                                   p_id_motivo_segunda_via numeric,
                                                   p_estacao text,
                                                   p_limita numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_numero_caixa text;
  v_marcada numeric;
  v_limite numeric;
  v_copias bigint;
  v_codigo_empresa numeric;
BEGIN
  SELECT l.numero_caixa, coalesce(l.segunda_via, 0), l.codigo_empresa
    INTO v_numero_caixa, v_marcada, v_codigo_empresa
    FROM nivor_pcp.lote_entrada l
   WHERE l.id_lote_entrada = p_id_lote_entrada
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Etiqueta % não encontrada para a 2ª via!', p_id_lote_entrada;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_codigo_empresa);
  IF coalesce(p_limita, 0) = 1 THEN
    SELECT coalesce(max(p.quantidade_segunda_via), 0) INTO v_limite
      FROM nivor_pcp.lote_entrada l
      JOIN nivor_pcp.parametros p ON p.codigo_empresa = l.codigo_empresa
     WHERE l.id_lote_entrada = p_id_lote_entrada;
    SELECT count(*) INTO v_copias
      FROM nivor_pcp.segunda_via s
     WHERE s.id_lote_entrada = p_id_lote_entrada;
    IF v_limite <= v_copias AND v_marcada <> 0 THEN
      RAISE EXCEPTION 'A quantidade permitida de 2° Via para etiqueta "%" foi atingida. Limite: %',
        v_numero_caixa, v_limite;
    END IF;
  END IF;
  UPDATE nivor_pcp.lote_entrada SET segunda_via = 1 WHERE id_lote_entrada = p_id_lote_entrada;
  INSERT INTO nivor_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao,
                                     usuario_criacao)
  VALUES (p_id_lote_entrada, p_id_motivo_segunda_via, p_estacao, session_user);
END
$$;
