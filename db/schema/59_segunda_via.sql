-- Second copies of box labels.

-- A second copy or a reprint of the last label needs a user whose staff record allows it, who
-- confirms it with a password at the station. That confirmation is a login of its own, so the
-- authorising user's session records the release here, naming the box and the user whose label
-- job makes the copy; the copy spends it. No operator writes these rows but through the
-- functions below.
CREATE TABLE nivor_pcp.liberacao_segunda_via (
  id_liberacao_segunda_via bigint GENERATED ALWAYS AS IDENTITY,
  id_lote_entrada numeric NOT NULL REFERENCES nivor_pcp.lote_entrada ON DELETE CASCADE,
  -- 1: the reprint of the terminal's last label (no reason); 0: a second copy with a reason.
  reimpressao numeric(1) NOT NULL CHECK (reimpressao IN (0, 1)),
  usuario varchar(30) NOT NULL,
  usuario_liberacao varchar(30) NOT NULL DEFAULT session_user,
  data_liberacao timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  -- The copy that spent it; null while it is unused.
  id_segunda_via bigint,
  CONSTRAINT pk_liberacao_segunda_via PRIMARY KEY (id_liberacao_segunda_via)
);
CREATE INDEX ix_liberacao_segunda_via_caixa
  ON nivor_pcp.liberacao_segunda_via (id_lote_entrada, usuario);
COMMENT ON TABLE nivor_pcp.liberacao_segunda_via IS 'second copies and reprints of a box released by a user allowed to make them, for the user who prints them';

-- The release of one copy of the box for p_usuario, by the session's user, who must be allowed
-- to make it (PERMITE_IMPRESSAO_2_VIA for a second copy, PERMITE_REIMPRESSAO_ETIQUETAS for the
-- reprint of the last label) and work for the box's company.
CREATE FUNCTION nivor_pcp.pkg_segunda_via_libera(p_id_lote_entrada numeric, p_usuario text,
                                                 p_reimpressao numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_codigo_empresa numeric;
  v_reimpressao numeric := CASE WHEN coalesce(p_reimpressao, 0) = 0 THEN 0 ELSE 1 END;
BEGIN
  SELECT l.codigo_empresa INTO v_codigo_empresa
    FROM nivor_pcp.lote_entrada l
   WHERE l.id_lote_entrada = p_id_lote_entrada;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Etiqueta % não encontrada para a 2ª via!', p_id_lote_entrada;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_codigo_empresa);
  IF NOT EXISTS (SELECT 1 FROM nivor_rh.funcionario f
                  WHERE f.username = session_user
                    AND CASE WHEN v_reimpressao = 1 THEN f.permite_reimpressao_etiquetas
                             ELSE f.permite_impressao_2_via END = 1) THEN
    IF v_reimpressao = 1 THEN
      RAISE EXCEPTION 'Usuário sem permissão para Reimprimir Etiquetas! Verificar permissões no cadastro de Funcionários, aba "Produção"!'
        USING ERRCODE = '42501';
    END IF;
    RAISE EXCEPTION 'Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!'
      USING ERRCODE = '42501';
  END IF;
  INSERT INTO nivor_pcp.liberacao_segunda_via (id_lote_entrada, reimpressao, usuario)
  VALUES (p_id_lote_entrada, v_reimpressao, upper(trim(p_usuario)));
END
$$;

-- A copy of a box's label: the box marked as a second copy and the copy recorded with its
-- reason, its station and the user, in one step under the box's lock, so that two stations
-- copying the same box at once cannot both pass its limit.
-- - With a reason, a second copy: it spends a release of the box for the session's user, and
--   the company's QUANTIDADE_SEGUNDA_VIA applies: a box that had that many copies and is
--   marked as copied gets no more (a box whose mark is 0 had its copies fail to print, and
--   gets its copy).
-- - Without a reason: the label of a box still pending at p_estacao, or the reprint of the last
--   label, which spends a reprint release of the box and must be the newest box of its order
--   labelled at p_estacao.
-- The label job unmarks the box when the copy fails to print (pkg_segunda_via_desfaz); the row
-- stays.
CREATE FUNCTION nivor_pcp.pkg_segunda_via_registra(p_id_lote_entrada numeric,
                                                   p_id_motivo_segunda_via numeric,
                                                   p_estacao text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_caixa nivor_pcp.lote_entrada%ROWTYPE;
  v_limite numeric;
  v_copias bigint;
  v_liberacao bigint;
  v_segunda_via bigint;
BEGIN
  SELECT * INTO v_caixa
    FROM nivor_pcp.lote_entrada l
   WHERE l.id_lote_entrada = p_id_lote_entrada
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Etiqueta % não encontrada para a 2ª via!', p_id_lote_entrada;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_caixa.codigo_empresa);
  IF p_id_motivo_segunda_via IS NOT NULL
     OR NOT EXISTS (SELECT 1 FROM nivor_pcp.etiqueta_pendente e
                     WHERE e.id_lote_entrada = p_id_lote_entrada
                       AND upper(e.nome_terminal) = upper(p_estacao)) THEN
    -- Released a short while ago and not yet spent: the station releases a copy just before
    -- its label job starts.
    SELECT b.id_liberacao_segunda_via INTO v_liberacao
      FROM nivor_pcp.liberacao_segunda_via b
     WHERE b.id_lote_entrada = p_id_lote_entrada
       AND b.usuario = session_user
       AND b.reimpressao = CASE WHEN p_id_motivo_segunda_via IS NULL THEN 1 ELSE 0 END
       AND b.id_segunda_via IS NULL
       AND b.data_liberacao >= localtimestamp(0) - interval '10 minutes'
     ORDER BY b.id_liberacao_segunda_via
     LIMIT 1
       FOR UPDATE;
    IF NOT FOUND THEN
      IF p_id_motivo_segunda_via IS NULL THEN
        RAISE EXCEPTION 'Reimpressão da etiqueta % não liberada por um usuário com permissão para Reimprimir Etiquetas!',
          v_caixa.numero_caixa USING ERRCODE = '42501';
      END IF;
      RAISE EXCEPTION '2ª via da etiqueta % não liberada por um usuário com permissão para emitir segunda via de etiqueta!',
        v_caixa.numero_caixa USING ERRCODE = '42501';
    END IF;
  END IF;
  IF p_id_motivo_segunda_via IS NOT NULL THEN
    SELECT coalesce(max(p.quantidade_segunda_via), 0) INTO v_limite
      FROM nivor_pcp.parametros p
     WHERE p.codigo_empresa = v_caixa.codigo_empresa;
    SELECT count(*) INTO v_copias
      FROM nivor_pcp.segunda_via s
     WHERE s.id_lote_entrada = p_id_lote_entrada;
    IF v_limite <= v_copias AND coalesce(v_caixa.segunda_via, 0) <> 0 THEN
      RAISE EXCEPTION 'A quantidade permitida de 2° Via para etiqueta "%" foi atingida. Limite: %',
        v_caixa.numero_caixa, v_limite;
    END IF;
  ELSIF v_liberacao IS NOT NULL
        AND (upper(v_caixa.nome_terminal) IS DISTINCT FROM upper(p_estacao)
             OR EXISTS (SELECT 1 FROM nivor_pcp.lote_entrada o
                         WHERE upper(o.nome_terminal) = upper(v_caixa.nome_terminal)
                           AND o.id_tabela_pcp IS NOT DISTINCT FROM v_caixa.id_tabela_pcp
                           AND o.producao = 1
                           AND coalesce(o.estorno, 0) = 0
                           AND (coalesce(o.data_etiqueta, '-infinity'), o.id_lote_entrada)
                               > (coalesce(v_caixa.data_etiqueta, '-infinity'),
                                  v_caixa.id_lote_entrada))) THEN
    RAISE EXCEPTION 'A etiqueta % não é a última etiqueta da estação % nem está pendente nela: a reimpressão sem motivo não é permitida!',
      v_caixa.numero_caixa, p_estacao USING ERRCODE = '42501';
  END IF;
  UPDATE nivor_pcp.lote_entrada SET segunda_via = 1 WHERE id_lote_entrada = p_id_lote_entrada;
  INSERT INTO nivor_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao,
                                     usuario_criacao)
  VALUES (p_id_lote_entrada, p_id_motivo_segunda_via, p_estacao, session_user)
  RETURNING id_segunda_via INTO v_segunda_via;
  UPDATE nivor_pcp.liberacao_segunda_via SET id_segunda_via = v_segunda_via
   WHERE id_liberacao_segunda_via = v_liberacao;
END
$$;

-- The copy's mark undone after its print failed: only the box's newest copy, and only by the
-- session that made it, so that no other copy's mark (nor a limit it reached) is undone.
CREATE FUNCTION nivor_pcp.pkg_segunda_via_desfaz(p_id_lote_entrada numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_numero_caixa text;
  v_usuario text;
  v_sessao text;
BEGIN
  SELECT l.numero_caixa INTO v_numero_caixa
    FROM nivor_pcp.lote_entrada l
   WHERE l.id_lote_entrada = p_id_lote_entrada
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Etiqueta % não encontrada para a 2ª via!', p_id_lote_entrada;
  END IF;
  SELECT s.usuario_criacao, s.id_sessao INTO v_usuario, v_sessao
    FROM nivor_pcp.segunda_via s
   WHERE s.id_lote_entrada = p_id_lote_entrada
   ORDER BY s.id_segunda_via DESC
   LIMIT 1;
  IF v_usuario IS DISTINCT FROM session_user OR v_sessao IS DISTINCT FROM nivor.sessao_atual() THEN
    RAISE EXCEPTION 'A última 2ª via da etiqueta % não foi registrada por esta sessão e não pode ser desfeita!',
      v_numero_caixa USING ERRCODE = '42501';
  END IF;
  UPDATE nivor_pcp.lote_entrada SET segunda_via = 0 WHERE id_lote_entrada = p_id_lote_entrada;
END
$$;
