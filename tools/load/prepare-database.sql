-- A database of demo data made ready for a plant-load run (etiquetas-load); the psql variable
-- estacoes says for how many stations.
--   The terminals: terminal n is CARGA followed by n in four digits, set up as ESTACAO01 (its
--   printer port, reader and scales), except that its network scale has no address, so no
--   station of the run opens a socket to a scale: the tool gives the weights.
--   The working day is the calendar day whatever the hour (the demo's starts at 05:00), so
--   that the stations find today's orders at any time of the run.
--   The order item of the demo box (product 1011 on order 1001) takes any number of boxes:
--   the demo plans 120 and would be concluded in the middle of a run.
--
--   psql -v estacoes=200 -f tools/load/prepare-database.sql DATABASE      (as the administrator)

BEGIN;

UPDATE nivor_pcp.parametros SET hora_inicio_dia = NULL;
UPDATE nivor_pcp.item_tabela_pcp SET quantidade_produzir = 1000000000
 WHERE id_item_tabela_pcp = 100101;

CREATE TEMPORARY TABLE carga_terminal ON COMMIT DROP AS
SELECT p.*, g.n AS carga_n
  FROM nivor_pcp.parametro_balanca p
 CROSS JOIN generate_series(1, :estacoes) g(n)
 WHERE p.estacao = 'ESTACAO01';

CREATE TEMPORARY TABLE carga_item ON COMMIT DROP AS
SELECT i.*, t.carga_n,
       row_number() OVER (ORDER BY t.carga_n, i.id_parametro_balanca_item) AS carga_ordem
  FROM nivor_pcp.parametro_balanca_item i
  JOIN carga_terminal t ON t.id_parametro_balanca = i.id_parametro_balanca;

UPDATE carga_terminal t
   SET id_parametro_balanca = m.id + t.carga_n,
       estacao = 'CARGA' || lpad(t.carga_n::text, 4, '0'),
       nome_alias = 'CARGA ' || t.carga_n
  FROM (SELECT max(id_parametro_balanca) AS id FROM nivor_pcp.parametro_balanca) m;

UPDATE carga_item i
   SET id_parametro_balanca = t.id_parametro_balanca,
       id_parametro_balanca_item = m.id + i.carga_ordem,
       ip_porta = CASE WHEN i.comunicacao = 'I' THEN NULL ELSE i.ip_porta END
  FROM carga_terminal t,
       (SELECT max(id_parametro_balanca_item) AS id FROM nivor_pcp.parametro_balanca_item) m
 WHERE t.carga_n = i.carga_n;

ALTER TABLE carga_terminal DROP COLUMN carga_n;
ALTER TABLE carga_item DROP COLUMN carga_n, DROP COLUMN carga_ordem;
INSERT INTO nivor_pcp.parametro_balanca SELECT * FROM carga_terminal;
INSERT INTO nivor_pcp.parametro_balanca_item SELECT * FROM carga_item;

COMMIT;
