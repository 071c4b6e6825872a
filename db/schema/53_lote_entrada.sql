-- Server side of the box records: the stock entry of each box, its reversal, the removal of
-- its process records, and the record of a print that was cancelled.

-- Stock movements of the boxes: an entry when a box is registered, a counter-entry when it is
-- reversed. A box record removed by a cancelled print takes its movements with it.
CREATE TABLE nivor_mat.movimentacao_estoque (
  id_movimentacao_estoque bigint GENERATED ALWAYS AS IDENTITY,
  id_lote_entrada numeric NOT NULL
    REFERENCES nivor_pcp.lote_entrada ON DELETE CASCADE,
  codigo_empresa numeric,
  codigo_almoxarifado numeric,
  sequencial_produto numeric NOT NULL,
  tipo_movimento numeric,
  especie_movimento varchar(10),
  sentido varchar(1) NOT NULL CHECK (sentido IN ('E', 'S')),
  peso numeric(14,3) NOT NULL,
  quantidade numeric(14,3),
  id_movimentacao_estornada bigint,
  data_movimento timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario varchar(30) NOT NULL DEFAULT session_user,
  CONSTRAINT pk_movimentacao_estoque PRIMARY KEY (id_movimentacao_estoque)
);
CREATE INDEX ix_movimentacao_estoque_caixa ON nivor_mat.movimentacao_estoque (id_lote_entrada);
COMMENT ON TABLE nivor_mat.movimentacao_estoque IS 'stock movements of the box records: entry on registration, counter-entry on reversal';

-- Box records removed: what the box was and why it went (a print cancelled after the box was
-- written, or a direct delete).
CREATE TABLE nivor_pcp.impressao_cancelada (
  id_impressao_cancelada bigint GENERATED ALWAYS AS IDENTITY,
  id_lote_entrada numeric NOT NULL,
  numero_caixa varchar(30),
  sequencial_produto numeric,
  codigo_empresa numeric,
  id_tabela_pcp numeric,
  id_item_tabela_pcp numeric,
  id_linha_producao numeric,
  peso numeric(14,3),
  motivo varchar(4000),
  nome_terminal varchar(100),
  usuario varchar(30) NOT NULL DEFAULT session_user,
  data_cancelamento timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  CONSTRAINT pk_impressao_cancelada PRIMARY KEY (id_impressao_cancelada)
);
CREATE INDEX ix_impressao_cancelada_caixa ON nivor_pcp.impressao_cancelada (id_lote_entrada);
COMMENT ON TABLE nivor_pcp.impressao_cancelada IS 'box records removed, with the reason: a label that could not be printed, or a direct delete';

-- The station names only the box's own columns; company, store and creating user come from
-- the box's order item, product and session here.
CREATE FUNCTION nivor_pcp.lote_entrada_completa() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF NEW.codigo_empresa IS NULL OR NEW.codigo_almoxarifado IS NULL THEN
    SELECT coalesce(NEW.codigo_empresa, i.codigo_empresa, p.codigo_empresa, l.codigo_empresa,
                    nivor.pkg_nivor_get_empresa()),
           coalesce(NEW.codigo_almoxarifado, i.codigo_almoxarifado, m.codigo_almoxarifado,
                    p.codigo_almoxarifado, l.codigo_almoxarifado_producao)
      INTO NEW.codigo_empresa, NEW.codigo_almoxarifado
      FROM (SELECT 1) x
      LEFT JOIN nivor_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = NEW.id_item_tabela_pcp
      LEFT JOIN nivor_ven.produto p ON p.sequencial_produto = NEW.sequencial_produto
      LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
      LEFT JOIN nivor_pcp.linha_producao l ON l.id_linha_producao = NEW.id_linha_producao;
  END IF;
  NEW.usuario_criacao := coalesce(NEW.usuario_criacao, session_user);
  RETURN NEW;
END
$$;

-- Named to run before the other insert triggers (they fire in name order).
CREATE TRIGGER tg_lote_entrada_completa
  BEFORE INSERT ON nivor_pcp.lote_entrada
  FOR EACH ROW EXECUTE FUNCTION nivor_pcp.lote_entrada_completa();

CREATE FUNCTION nivor_pcp.lote_entrada_entrada_estoque() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF coalesce(NEW.exclui_estoque, 0) = 0 THEN
    INSERT INTO nivor_mat.movimentacao_estoque
           (id_lote_entrada, codigo_empresa, codigo_almoxarifado, sequencial_produto,
            tipo_movimento, especie_movimento, sentido, peso, quantidade)
    VALUES (NEW.id_lote_entrada, NEW.codigo_empresa, NEW.codigo_almoxarifado,
            NEW.sequencial_produto, NEW.tipo_movimento, NEW.especie_movimento, 'E',
            coalesce(NEW.peso, 0), NEW.quantidade);
  END IF;
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_lote_entrada_entrada_estoque
  AFTER INSERT ON nivor_pcp.lote_entrada
  FOR EACH ROW EXECUTE FUNCTION nivor_pcp.lote_entrada_entrada_estoque();

-- The package variables of a cancelled print are transaction-local settings, set by
-- pkg_lote_entrada_cancela_impressao in the transaction that deletes the box:
--   nivor_pcp.pkg_lote_entrada.v_cancelando_impressao  '1' while the print is being cancelled
--   nivor_pcp.pkg_lote_entrada.v_motivo_nao_impressao  the reason ("01-" to "06-" and a text)
-- They end with the transaction, so a failed delete leaves nothing set behind. Every other
-- delete of a box (only a privileged user may make one) is recorded too, as a direct one.
CREATE FUNCTION nivor_pcp.lote_entrada_cancela_impressao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_motivo text := 'Exclusão direta do registro';
BEGIN
  IF coalesce(current_setting('nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', true), '0') = '1' THEN
    v_motivo := nullif(current_setting('nivor_pcp.pkg_lote_entrada.v_motivo_nao_impressao', true), '');
  END IF;
  INSERT INTO nivor_pcp.impressao_cancelada
         (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_tabela_pcp,
          id_item_tabela_pcp, id_linha_producao, peso, motivo, nome_terminal)
  VALUES (OLD.id_lote_entrada, OLD.numero_caixa, OLD.sequencial_produto, OLD.codigo_empresa,
          OLD.id_tabela_pcp, OLD.id_item_tabela_pcp, OLD.id_linha_producao, OLD.peso, v_motivo,
          OLD.nome_terminal);
  RETURN OLD;
END
$$;

CREATE TRIGGER tg_lote_entrada_cancela_impressao
  BEFORE DELETE ON nivor_pcp.lote_entrada
  FOR EACH ROW EXECUTE FUNCTION nivor_pcp.lote_entrada_cancela_impressao();

-- The label job's cancellation of a box whose label did not come out, in the caller's
-- transaction: the only way an operator removes a box. A box whose label was delivered (no
-- pending mark) can only be reversed. A box that is not there is nothing to cancel. A box whose
-- label may exist (some of its bytes left for the printer, or its job died without a word) goes
-- only when the caller states that no label of it exists (p_confirmado_sem_etiqueta = 1). The
-- job that registered the box cancels it, while at work on it, only when none of its bytes left.
CREATE FUNCTION nivor_pcp.pkg_lote_entrada_cancela_impressao(p_id_lote_entrada numeric,
                                                             p_motivo text,
                                                             p_confirmado_sem_etiqueta numeric
                                                               DEFAULT 0)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_numero_caixa nivor_pcp.lote_entrada.numero_caixa%TYPE;
  v_codigo_empresa numeric;
  v_enviada numeric;
  v_sessao text;
BEGIN
  IF coalesce(btrim(p_motivo), '') = '' THEN
    RAISE EXCEPTION 'Informe o motivo do cancelamento da caixa %!', p_id_lote_entrada;
  END IF;
  SELECT numero_caixa, codigo_empresa INTO v_numero_caixa, v_codigo_empresa
    FROM nivor_pcp.lote_entrada
   WHERE id_lote_entrada = p_id_lote_entrada
   FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  PERFORM nivor.exige_permissao_empresa(v_codigo_empresa);
  -- The mark is locked so that a delivery being confirmed meanwhile waits for this delete.
  SELECT enviada, id_sessao INTO v_enviada, v_sessao FROM nivor_pcp.etiqueta_pendente
    WHERE id_lote_entrada = p_id_lote_entrada
    FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A etiqueta da caixa % já foi entregue à impressora: a caixa não pode ser excluída, somente estornada!',
      coalesce(v_numero_caixa, p_id_lote_entrada::text);
  END IF;
  IF coalesce(p_confirmado_sem_etiqueta, 0) <> 1
     AND (v_enviada = 1 OR (v_enviada IS NULL AND v_sessao <> nivor.sessao_atual())) THEN
    RAISE EXCEPTION 'A etiqueta da caixa % pode ter saído na impressora: confirme que nenhuma etiqueta dela existe para cancelá-la!',
      coalesce(v_numero_caixa, p_id_lote_entrada::text);
  END IF;

  PERFORM set_config('nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', '1', true),
          set_config('nivor_pcp.pkg_lote_entrada.v_motivo_nao_impressao', p_motivo, true);
  DELETE FROM nivor_pcp.lote_entrada WHERE id_lote_entrada = p_id_lote_entrada;
  PERFORM set_config('nivor_pcp.pkg_lote_entrada.v_cancelando_impressao', '0', true),
          set_config('nivor_pcp.pkg_lote_entrada.v_motivo_nao_impressao', '', true);
END
$$;

-- Reverses a box: marks it, records the reason, and undoes its stock with counter-entries.
CREATE FUNCTION nivor_pcp.pkg_lote_entrada_estorna_lote_entrada(p_id_lote_entrada numeric,
                                                                p_id_motivo_estorno numeric,
                                                                p_nome_terminal text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_caixa nivor_pcp.lote_entrada%ROWTYPE;
  v_tipo text;
  v_limite integer;
  v_motivo numeric;
BEGIN
  SELECT * INTO v_caixa FROM nivor_pcp.lote_entrada
   WHERE id_lote_entrada = p_id_lote_entrada
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Etiqueta % não encontrada para estorno!', p_id_lote_entrada;
  END IF;
  -- The station offers reversals only to users with reversal rights in the company; any other
  -- client is held to the same.
  PERFORM nivor.exige_permissao_empresa(v_caixa.codigo_empresa);
  SELECT min(p.tipo_permissao_estorno) INTO v_tipo
    FROM nivor_pcp.parametro_usuario_estorno p
   WHERE upper(p.usuario) = upper(session_user)
     AND p.codigo_empresa = v_caixa.codigo_empresa
     AND p.tipo_permissao_estorno IN ('T', 'U');
  IF v_tipo IS NULL THEN
    RAISE EXCEPTION 'Usuário % sem permissão para estornar etiquetas!', session_user
      USING ERRCODE = '42501';
  END IF;
  -- "U" (last label only): the station's last box, which the user labelled there moments ago,
  -- with the company's reason. The terminal is the caller's word, so the box must also be the
  -- caller's own.
  IF v_tipo = 'U' THEN
    SELECT coalesce(p.limite_tempo_estorno_etiqueta, 5), p.id_motivo_estorno
      INTO v_limite, v_motivo
      FROM nivor_pcp.parametros p
     WHERE p.codigo_empresa = v_caixa.codigo_empresa;
    IF upper(v_caixa.nome_terminal) IS DISTINCT FROM upper(p_nome_terminal)
       OR v_caixa.usuario_criacao IS DISTINCT FROM session_user
       OR EXISTS (SELECT 1 FROM nivor_pcp.lote_entrada o
                   WHERE upper(o.nome_terminal) = upper(v_caixa.nome_terminal)
                     AND (coalesce(o.data_etiqueta, '-infinity'), o.id_lote_entrada)
                         > (coalesce(v_caixa.data_etiqueta, '-infinity'),
                            v_caixa.id_lote_entrada))
       OR v_caixa.data_etiqueta IS NULL
       OR v_caixa.data_etiqueta < localtimestamp(0) - make_interval(secs => coalesce(v_limite, 5))
       OR p_id_motivo_estorno IS DISTINCT FROM v_motivo THEN
      RAISE EXCEPTION 'Usuário % pode estornar somente a última etiqueta que imprimiu nesta estação, até % segundos após a impressão e com o motivo dos parâmetros da produção!',
        session_user, coalesce(v_limite, 5) USING ERRCODE = '42501';
    END IF;
  END IF;
  IF coalesce(v_caixa.estorno, 0) <> 0 THEN
    RAISE EXCEPTION 'Etiqueta % já passou pelo Estorno!', v_caixa.numero_caixa;
  END IF;
  IF coalesce(v_caixa.expedido, 0) <> 0 THEN
    RAISE EXCEPTION 'Etiqueta % já foi Expedida!', v_caixa.numero_caixa;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM nivor_pcp.motivo_estorno_producao m
                  WHERE m.id_motivo_estorno = p_id_motivo_estorno) THEN
    RAISE EXCEPTION 'Motivo de estorno % não cadastrado!', p_id_motivo_estorno;
  END IF;

  UPDATE nivor_pcp.lote_entrada
     SET estorno = 1,
         id_motivo_estorno = p_id_motivo_estorno,
         data_estorno = localtimestamp(0),
         usuario_estorno = session_user
   WHERE id_lote_entrada = p_id_lote_entrada;

  INSERT INTO nivor_mat.movimentacao_estoque
         (id_lote_entrada, codigo_empresa, codigo_almoxarifado, sequencial_produto,
          tipo_movimento, especie_movimento, sentido, peso, quantidade, id_movimentacao_estornada)
  SELECT m.id_lote_entrada, m.codigo_empresa, m.codigo_almoxarifado, m.sequencial_produto,
         m.tipo_movimento, m.especie_movimento, 'S', m.peso, m.quantidade, m.id_movimentacao_estoque
    FROM nivor_mat.movimentacao_estoque m
   WHERE m.id_lote_entrada = p_id_lote_entrada
     AND m.sentido = 'E'
     AND NOT EXISTS (SELECT 1 FROM nivor_mat.movimentacao_estoque r
                      WHERE r.id_movimentacao_estornada = m.id_movimentacao_estoque);
END
$$;

-- Removes the process records of a box: the deboning weighings that the automatic process
-- generated for it and their links to the production processes they fed. Those of a box of a
-- company the user does not work for are refused.
CREATE FUNCTION nivor_pcp.pkg_lote_entrada_apagar_processos_fabricacao(p_id_lote_entrada numeric)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_codigo_empresa numeric;
BEGIN
  SELECT codigo_empresa INTO v_codigo_empresa
    FROM nivor_pcp.lote_entrada
   WHERE id_lote_entrada = p_id_lote_entrada;
  IF FOUND THEN
    PERFORM nivor.exige_permissao_empresa(v_codigo_empresa);
  END IF;
  DELETE FROM nivor_pcp.saida_producao_processos s
   USING nivor_pec.pesagem_desossa p
   WHERE s.id_pesagem_desossa = p.id_pesagem_desossa
     AND p.id_lote_entrada = p_id_lote_entrada
     AND coalesce(p.pesagem_gerada_processo_autom, 0) = 1;
  DELETE FROM nivor_pec.pesagem_desossa p
   WHERE p.id_lote_entrada = p_id_lote_entrada
     AND coalesce(p.pesagem_gerada_processo_autom, 0) = 1;
END
$$;
