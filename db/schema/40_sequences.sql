-- Sequences the station draws box ids, box numbers and companion ids from. Every station of
-- the plant draws from the same sequences, so ids and numbers never collide.
CREATE SEQUENCE nivor_pcp.sq_lote_entrada;
CREATE SEQUENCE nivor_pcp.sq_numero_caixa;
CREATE SEQUENCE nivor_pcp.sq_lote_entrada_lote_abate;
CREATE SEQUENCE nivor_pcp.sq_producao_automatica;
CREATE SEQUENCE nivor_pcp.sq_pallet;
CREATE SEQUENCE nivor_pcp.sq_controle_parada_producao;
CREATE SEQUENCE nivor_pcp.sq_arquivos_grf_impressao;
