-- Pre-labels bound to the boxes made from them.

-- A box was made from the pre-label: an automatic production row binds it to a box.
CREATE FUNCTION nivor_pcp.pre_etiqueta_tem_caixa(p_id_pre_etiqueta numeric)
RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp
AS $$
  SELECT EXISTS (SELECT 1 FROM nivor_pcp.producao_automatica a
                  WHERE a.id_pre_etiqueta = p_id_pre_etiqueta
                    AND a.id_lote_entrada IS NOT NULL)
$$;

-- Reserves a pre-label for the box the calling transaction is registering: a lock on the
-- pre-label held to the end of that transaction, and the refusal of a pre-label some box was
-- made from already. Two stations registering boxes of one pre-label at once: the second waits
-- for the first and is refused.
CREATE FUNCTION nivor_pcp.pkg_pre_etiqueta_reserva(p_id_pre_etiqueta numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('nivor_pcp.pre_etiqueta'),
                                hashtext(p_id_pre_etiqueta::text));
  IF nivor_pcp.pre_etiqueta_tem_caixa(p_id_pre_etiqueta) THEN
    RAISE EXCEPTION 'ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)';
  END IF;
END
$$;
