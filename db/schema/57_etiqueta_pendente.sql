-- Labels not yet known to be delivered. The label job writes the mark in the transaction that
-- registers the box and clears it once the printer has taken the copy, so a box whose job died
-- (station killed, server restarted, printer gone) is never left silently without its label:
-- it keeps its mark until the station reprints it or cancels it with a reason.
CREATE TABLE nivor_pcp.etiqueta_pendente (
  id_lote_entrada numeric NOT NULL
    REFERENCES nivor_pcp.lote_entrada ON DELETE CASCADE,
  numero_caixa varchar(30),
  nome_terminal varchar(100),
  -- The session of the job printing it: while that session lives and the job has left no word,
  -- the label is on its way.
  id_sessao text NOT NULL DEFAULT nivor.sessao_atual(),
  -- What the job knew when it was done with the box without a confirmed label: whether any byte
  -- of its labels left for the printer (1: the label may exist) or none did (0), and in the
  -- operator's words what happened. Both null while the job is at work, or when it died.
  enviada numeric(1) CHECK (enviada IN (0, 1)),
  situacao varchar(500),
  usuario varchar(30) NOT NULL DEFAULT session_user,
  data_registro timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  CONSTRAINT pk_etiqueta_pendente PRIMARY KEY (id_lote_entrada)
);
CREATE INDEX ix_etiqueta_pendente_terminal ON nivor_pcp.etiqueta_pendente (upper(nome_terminal));
COMMENT ON TABLE nivor_pcp.etiqueta_pendente IS 'boxes whose label has not yet been confirmed as delivered to the printer';

-- The pending labels of a terminal that no job is printing any more: the job left its word, or
-- its session ended (the station was killed, lost its connection or the server restarted).
-- Oldest first.
CREATE FUNCTION nivor_pcp.etiquetas_pendentes(p_nome_terminal text)
RETURNS TABLE (id_lote_entrada numeric, numero_caixa varchar, codigo_produto numeric,
               descricao varchar, peso numeric, quantidade numeric, data_registro timestamp,
               enviada numeric, situacao varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT e.id_lote_entrada, e.numero_caixa, p.codigo_produto, p.descricao, l.peso,
         l.quantidade, e.data_registro, e.enviada, e.situacao
    FROM nivor_pcp.etiqueta_pendente e
    JOIN nivor_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada
    LEFT JOIN nivor_ven.produto p ON p.sequencial_produto = l.sequencial_produto
   WHERE upper(e.nome_terminal) = upper(p_nome_terminal)
     AND (e.enviada IS NOT NULL OR NOT nivor.sessao_viva(e.id_sessao))
   ORDER BY e.data_registro, e.id_lote_entrada;
$$;

-- The job's word on a box it is done with while its label is not confirmed: only the job that
-- registered the box (its own session) says it.
CREATE FUNCTION nivor_pcp.etiqueta_pendente_situacao(p_id_lote_entrada numeric,
                                                     p_enviada numeric, p_situacao text)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  UPDATE nivor_pcp.etiqueta_pendente
     SET enviada = CASE WHEN p_enviada = 0 THEN 0 ELSE 1 END,
         situacao = left(p_situacao, 500)
   WHERE id_lote_entrada = p_id_lote_entrada
     AND id_sessao = nivor.sessao_atual();
$$;

-- The mark is written and cleared by these functions only: an operator's login can neither mark
-- a box of its choosing (and so cancel a box whose label was delivered) nor clear a mark, nor
-- lock the table against the stations.
--
-- The mark of a box registered in the caller's own transaction (the label job writes both in
-- one statement); any other box is refused.
CREATE FUNCTION nivor_pcp.etiqueta_pendente_marca(p_id_lote_entrada numeric)
RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  INSERT INTO nivor_pcp.etiqueta_pendente (id_lote_entrada, numero_caixa, nome_terminal)
  SELECT l.id_lote_entrada, l.numero_caixa, l.nome_terminal
    FROM nivor_pcp.lote_entrada l
   WHERE l.id_lote_entrada = p_id_lote_entrada
     AND age(l.xmin) = 0;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A caixa % não foi registrada nesta transação: não pode ser marcada como pendente!',
      p_id_lote_entrada USING ERRCODE = '42501';
  END IF;
  RETURN p_id_lote_entrada;
END
$$;

-- The box's label was delivered: its mark goes when the caller's own job wrote it, or when no
-- job is printing it any more (the reprint of a box listed as pending) and the box is of a
-- company the user works for. Any other mark stays: its job is still at work on it.
CREATE FUNCTION nivor_pcp.etiqueta_pendente_entregue(p_id_lote_entrada numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_sessao text;
  v_enviada numeric;
  v_codigo_empresa numeric;
BEGIN
  SELECT e.id_sessao, e.enviada, l.codigo_empresa INTO v_sessao, v_enviada, v_codigo_empresa
    FROM nivor_pcp.etiqueta_pendente e
    JOIN nivor_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada
   WHERE e.id_lote_entrada = p_id_lote_entrada
   FOR UPDATE OF e;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF v_sessao <> nivor.sessao_atual() THEN
    PERFORM nivor.exige_permissao_empresa(v_codigo_empresa);
    IF v_enviada IS NULL AND nivor.sessao_viva(v_sessao) THEN
      RETURN;
    END IF;
  END IF;
  DELETE FROM nivor_pcp.etiqueta_pendente WHERE id_lote_entrada = p_id_lote_entrada;
END
$$;
