-- What the plant's statements take from the database server itself.

-- The one-row table that statements select constants, the clock and sequences from.
CREATE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;

-- The identity of the current session: backend pid and start time, which no later session
-- shares. Private scratch rows (the IN-lists) are tagged with it.
CREATE FUNCTION nivor.sessao_atual() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT pg_backend_pid()::text || ':' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS')
    FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Whether the session of that identity is still connected.
CREATE FUNCTION nivor.sessao_viva(p_id_sessao text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT EXISTS (SELECT 1
                   FROM pg_stat_get_activity(NULL) a
                  WHERE a.pid IS NOT NULL
                    AND a.pid::text || ':' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS')
                        = p_id_sessao)
$$;
