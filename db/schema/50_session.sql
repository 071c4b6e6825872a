-- Session services: private scratch rows, the session's company, national-language settings,
-- company permissions and the operator's wording of database errors.

-- IN-lists and the host's session parameters belong to the session that wrote them, as a
-- temporary table would: row-level security keeps every session to its own rows.
ALTER TABLE nivor.clausula_in ENABLE ROW LEVEL SECURITY;
ALTER TABLE nivor.clausula_in FORCE ROW LEVEL SECURITY;
CREATE POLICY clausula_in_da_sessao ON nivor.clausula_in
  USING (id_sessao = nivor.sessao_atual()) WITH CHECK (id_sessao = nivor.sessao_atual());
CREATE INDEX ix_clausula_in_sessao ON nivor.clausula_in (id_sessao, chave);

ALTER TABLE nivor.nivor_session ENABLE ROW LEVEL SECURITY;
ALTER TABLE nivor.nivor_session FORCE ROW LEVEL SECURITY;
CREATE POLICY nivor_session_da_sessao ON nivor.nivor_session
  USING (id_sessao = nivor.sessao_atual()) WITH CHECK (id_sessao = nivor.sessao_atual());
CREATE INDEX ix_nivor_session_sessao ON nivor.nivor_session (id_sessao, name);

-- Rows left behind by sessions that ended without cleaning up (a station that lost power).
CREATE FUNCTION nivor.limpa_sessoes_encerradas() RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_vivas text[];
  v_total integer;
  v_parcial integer;
BEGIN
  SELECT array_agg(a.pid::text || ':' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS'))
    INTO v_vivas
    FROM pg_stat_get_activity(NULL) a
   WHERE a.pid IS NOT NULL;
  DELETE FROM nivor.clausula_in WHERE id_sessao <> ALL (v_vivas);
  GET DIAGNOSTICS v_total = ROW_COUNT;
  DELETE FROM nivor.nivor_session WHERE id_sessao <> ALL (v_vivas);
  GET DIAGNOSTICS v_parcial = ROW_COUNT;
  RETURN v_total + v_parcial;
END
$$;

-- Date input day first; number formatting is explicit (nivor.to_char_nls), so nothing else
-- depends on the session's language settings.
CREATE FUNCTION nivor.set_nls_parameters() RETURNS void
LANGUAGE sql
AS $$
  SELECT set_config('datestyle', 'ISO, DMY', false);
$$;

-- The company the session works for, kept for the life of the session: one the user works for.
-- (The setting itself can be written by any session; the functions that act on a company's rows
-- check the company they read from it, see the accounting list.)
CREATE FUNCTION nivor.pkg_nivor_set_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
  IF p_codigo_empresa IS NOT NULL THEN
    PERFORM nivor.exige_permissao_empresa(p_codigo_empresa);
  END IF;
  PERFORM set_config('nivor.empresa', coalesce(p_codigo_empresa::text, ''), false);
END
$$;

CREATE FUNCTION nivor.pkg_nivor_get_empresa() RETURNS numeric
LANGUAGE sql STABLE
AS $$
  SELECT nullif(current_setting('nivor.empresa', true), '')::numeric;
$$;

-- 1 when the session's user may work in the company, else 0.
CREATE FUNCTION nivor.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1
                             FROM nivor.permissao_empresa p
                            WHERE p.usuario = session_user
                              AND p.codigo_empresa = p_codigo_empresa)
              THEN 1 ELSE 0 END::numeric;
$$;

-- The refusal of the functions that act on a company's rows for a user who does not work for it.
CREATE FUNCTION nivor.exige_permissao_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF nivor.permissao_empresa(p_codigo_empresa) <> 1 THEN
    RAISE EXCEPTION 'Usuário % sem permissão na empresa %!', session_user, p_codigo_empresa
      USING ERRCODE = '42501';
  END IF;
END
$$;

CREATE VIEW nivor.empresas_permitidas AS
  SELECT p.codigo_empresa
    FROM nivor.permissao_empresa p
   WHERE p.usuario = session_user;

-- Known database errors and the operator's words for them, tried in order. PADRAO is a
-- case-insensitive regular expression over the raw error text; {1} in MENSAGEM takes its first
-- captured group.
CREATE TABLE nivor.mensagem_erro_conhecida (
  ordem integer NOT NULL,
  padrao text NOT NULL,
  mensagem text NOT NULL,
  CONSTRAINT pk_mensagem_erro_conhecida PRIMARY KEY (ordem)
);

INSERT INTO nivor.mensagem_erro_conhecida (ordem, padrao, mensagem) VALUES
  (10, 'duplicate key value violates unique constraint "([^"]+)"',
       'Registro já cadastrado: a informação duplica um registro existente ({1}).'),
  (20, 'update or delete on table "([^"]+)" violates foreign key constraint',
       'Registro não pode ser alterado ou excluído: existem registros dependentes em {1}.'),
  (30, 'insert or update on table "[^"]+" violates foreign key constraint "([^"]+)"',
       'Registro relacionado não encontrado ({1}).'),
  (40, 'null value in column "([^"]+)"',
       'Campo obrigatório não informado: {1}.'),
  (50, 'violates check constraint "([^"]+)"',
       'Valor inválido para a regra {1}.'),
  (60, 'value too long for type',
       'Valor maior que o tamanho permitido para o campo.'),
  (70, 'numeric field overflow',
       'Valor numérico maior que o permitido para o campo.'),
  (80, 'invalid input syntax for type (\w+)',
       'Valor em formato inválido ({1}).'),
  (90, 'date/time field value out of range',
       'Data ou hora inválida.'),
  (100, 'division by zero',
       'Divisão por zero.'),
  (110, 'could not obtain lock|lock timeout|canceling statement due to lock timeout',
       'Registro em uso por outro usuário. Tente novamente em instantes.'),
  (120, 'deadlock detected',
       'Conflito de acesso com outra estação. Repita a operação.'),
  (130, 'canceling statement due to statement timeout',
       'A operação excedeu o tempo limite no banco de dados.'),
  (140, 'permission denied for (\w+ [^ ]+)',
       'Usuário sem permissão para esta operação ({1}).'),
  (150, 'relation "([^"]+)" does not exist|function ([^ ]+) does not exist|column "?([^" ]+)"? does not exist',
       'Objeto não encontrado no banco de dados: {1}.'),
  (160, 'server closed the connection|no connection to the server|terminating connection|connection to server .* failed|could not connect to server',
       'A conexão com o banco de dados foi perdida. Verifique a rede e entre novamente.'),
  (170, 'password authentication failed',
       'Senha e usuário não combinam !');

-- The operator's message for a raw database error. Known errors come out in the table's
-- words; anything else (the messages the plant's own procedures raise among them) comes out
-- as the server said it, without the severity prefix and the technical detail lines.
CREATE FUNCTION nivor.pkg_erro_mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_texto text;
  v_grupos text[];
  r record;
BEGIN
  IF p_erro IS NULL OR btrim(p_erro) = '' THEN
    RETURN 'Erro não identificado no banco de dados.';
  END IF;
  -- First line of the message, without "ERROR:" and the like, and without the driver's
  -- "QPSQL: ..." suffix.
  v_texto := split_part(btrim(p_erro, E' \t\r\n'), E'\n', 1);
  v_texto := regexp_replace(v_texto, '^\s*(ERROR|ERRO|FATAL|PANIC):\s*', '', 'i');
  v_texto := regexp_replace(v_texto, '\s*(QPSQL|PSQL): .*$', '');
  v_texto := btrim(v_texto);

  FOR r IN SELECT m.padrao, m.mensagem FROM nivor.mensagem_erro_conhecida m ORDER BY m.ordem LOOP
    v_grupos := regexp_match(p_erro, r.padrao, 'i');
    IF v_grupos IS NOT NULL THEN
      RETURN replace(r.mensagem, '{1}',
                     coalesce((SELECT g FROM unnest(v_grupos) g WHERE g IS NOT NULL LIMIT 1), ''));
    END IF;
  END LOOP;
  RETURN v_texto;
END
$$;
