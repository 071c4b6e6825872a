-- What the station module may do, held by the role NIVOR_USER that every operator is granted.
-- It reads the plant's data, writes only the production records of the station, draws from the
-- station's sequences and calls the server procedures; everything else the procedures do runs
-- with their owner's rights.

GRANT USAGE ON SCHEMA public, nivor, nivor_pcp, nivor_ven, nivor_mat, nivor_pec, nivor_fis,
                      nivor_rh, nivor_fin TO "NIVOR_USER";

GRANT SELECT ON ALL TABLES IN SCHEMA public, nivor, nivor_pcp, nivor_ven, nivor_mat, nivor_pec,
                                     nivor_fis, nivor_rh, nivor_fin TO "NIVOR_USER";
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA nivor, nivor_pcp, nivor_ven, nivor_mat, nivor_pec,
                                         nivor_fis TO "NIVOR_USER";
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA nivor_pcp TO "NIVOR_USER";

-- Production records of the station.
GRANT INSERT, UPDATE, DELETE ON
  nivor_pcp.lote_entrada_lote_abate,
  nivor_pcp.segunda_via,
  nivor_pcp.etiqueta_interna,
  nivor_pcp.producao_automatica,
  nivor_pcp.pallet,
  nivor_pcp.controle_parada_producao,
  nivor_pcp.arquivos_grf_impressao
TO "NIVOR_USER";
-- A box record is written by the station, which afterwards only marks its second copy; it is
-- removed only through pkg_lote_entrada_cancela_impressao and reversed through its procedure.
GRANT INSERT, UPDATE (segunda_via) ON nivor_pcp.lote_entrada TO "NIVOR_USER";
-- The pending-label mark of a box: written with the box, cleared once its label is delivered.
GRANT INSERT, DELETE ON nivor_pcp.etiqueta_pendente TO "NIVOR_USER";
GRANT UPDATE (id_lote_entrada) ON nivor_pcp.item_prateleira TO "NIVOR_USER";
GRANT UPDATE (situacao, id_parametro_lote) ON nivor_pcp.item_tabela_pcp TO "NIVOR_USER";

-- Session scratch rows (each session sees only its own) and the accounting list it clears.
GRANT INSERT, UPDATE, DELETE ON nivor.clausula_in, nivor.nivor_session TO "NIVOR_USER";
GRANT DELETE ON nivor_fis.inconsistencia_contabilizacao TO "NIVOR_USER";

-- The procedures that act on rows the role cannot touch itself are the role's alone.
REVOKE EXECUTE ON FUNCTION nivor_pcp.pkg_lote_entrada_cancela_impressao(numeric, text),
                           nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(numeric, text, text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION nivor_pcp.pkg_lote_entrada_cancela_impressao(numeric, text),
                          nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(numeric, text, text)
  TO "NIVOR_USER";
