-- Labels not yet known to be delivered. The label job writes the mark in the transaction that
-- registers the box and clears it once the printer has taken the copy, so a box whose job died
-- (station killed, server restarted, printer gone) is never left silently without its label:
-- it keeps its mark until the station reprints it or cancels it with a reason.
CREATE TABLE nivor_pcp.etiqueta_pendente (
  id_lote_entrada numeric NOT NULL
    REFERENCES nivor_pcp.lote_entrada ON DELETE CASCADE,
  numero_caixa varchar(30),
  nome_terminal varchar(100),
  -- The session of the job printing it: while that session lives the label is on its way.
  id_sessao text NOT NULL DEFAULT nivor.sessao_atual(),
  usuario varchar(30) NOT NULL DEFAULT session_user,
  data_registro timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  CONSTRAINT pk_etiqueta_pendente PRIMARY KEY (id_lote_entrada)
);
CREATE INDEX ix_etiqueta_pendente_terminal ON nivor_pcp.etiqueta_pendente (upper(nome_terminal));
COMMENT ON TABLE nivor_pcp.etiqueta_pendente IS 'boxes whose label has not yet been confirmed as delivered to the printer';

-- The pending labels of a terminal whose job is gone: its session ended (the station was
-- killed, lost its connection or the server restarted). Oldest first.
CREATE FUNCTION nivor_pcp.etiquetas_pendentes(p_nome_terminal text)
RETURNS TABLE (id_lote_entrada numeric, numero_caixa varchar, codigo_produto numeric,
               descricao varchar, peso numeric, quantidade numeric, data_registro timestamp)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT e.id_lote_entrada, e.numero_caixa, p.codigo_produto, p.descricao, l.peso,
         l.quantidade, e.data_registro
    FROM nivor_pcp.etiqueta_pendente e
    JOIN nivor_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada
    LEFT JOIN nivor_ven.produto p ON p.sequencial_produto = l.sequencial_produto
   WHERE upper(e.nome_terminal) = upper(p_nome_terminal)
     AND NOT EXISTS (SELECT 1
                       FROM pg_stat_get_activity(NULL) a
                      WHERE a.pid IS NOT NULL
                        AND a.pid::text || ':' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS')
                            = e.id_sessao)
   ORDER BY e.data_registro, e.id_lote_entrada;
$$;
