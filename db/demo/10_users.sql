-- Database users of the demo plant and their staff records.
--
-- Login roles belong to the whole cluster, so a second demo database finds them already
-- there: they are created only when missing, and their passwords are set again on every load
-- so that they always follow the settings (psql variables senha_operador, senha_supervisor,
-- senha_visitante). Names are upper case, as the station compares them with USER; passwords
-- are lower case, as the login window lower-cases what is typed.
--
--   OPERADOR    line operator: prints labels on every kind of line, second copies and the
--               reprint of the last label, may change the production lot (asked for a
--               password), may reverse only the last label it printed.
--   SUPERVISOR  production supervisor: the same label rights, may reverse any label
--               (reading it with the reader or typing its number).
--   VISITANTE   may log in to the database but has no label right: the station shows no line.

SELECT format('CREATE ROLE %I LOGIN', u.nome)
  FROM (VALUES ('OPERADOR'), ('SUPERVISOR'), ('VISITANTE')) AS u(nome)
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = u.nome)
\gexec

ALTER ROLE "OPERADOR" LOGIN PASSWORD :'senha_operador';
ALTER ROLE "SUPERVISOR" LOGIN PASSWORD :'senha_supervisor';
ALTER ROLE "VISITANTE" LOGIN PASSWORD :'senha_visitante';

SELECT format('GRANT %I TO %I', 'NIVOR_USER', u.nome)
  FROM (VALUES ('OPERADOR'), ('SUPERVISOR'), ('VISITANTE')) AS u(nome)
 WHERE NOT EXISTS (SELECT 1
                     FROM pg_auth_members m
                     JOIN pg_roles g ON g.oid = m.roleid
                     JOIN pg_roles r ON r.oid = m.member
                    WHERE g.rolname = 'NIVOR_USER' AND r.rolname = u.nome)
\gexec

-- Staff records: the label rights select the kinds of line a user sees at the station login
-- (D deboning, E sausages, M offal, T tendal, I industrialised).
INSERT INTO nivor_rh.funcionario
       (username, nome,
        imprimir_etiqueta_desossa, imprimir_etiqueta_embutidos, imprimir_etiqueta_miudos,
        imprimir_etiqueta_tendal, imprimir_etiq_industrializado,
        utiliza_peso_padrao, permite_alterar_data_impressa, solicita_senha_altera_lote,
        permite_reimpressao_etiquetas, permite_alterar_lote_imp_eqta, permite_impressao_2_via)
VALUES
  ('OPERADOR',   'José Aparecido da Silva (Operador de Balança)',
   1, 1, 1, 1, 1,
   1, 1, 1,
   1, 1, 1),
  ('SUPERVISOR', 'Márcia Conceição Ribeiro (Supervisora de Produção)',
   1, 1, 1, 1, 1,
   1, 1, 0,
   1, 1, 1),
  ('VISITANTE',  'Visitante (consulta)',
   0, 0, 0, 0, 0,
   0, 0, 1,
   0, 0, 0);
