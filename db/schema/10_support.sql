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

-- Number formatting with the decimal and group characters named the way the plant's layouts
-- name them: to_char_nls(1234.5, 'FM999G990D000', 'NLS_NUMERIC_CHARACTERS='',.''')
-- gives '1.234,500'. D and G take the two characters; '.' and ',' in the format stay a
-- period and a comma; a format that mixes both kinds is refused, as the plant's server does.
CREATE FUNCTION nivor.to_char_nls(p_valor numeric, p_formato text,
                                  p_nls text DEFAULT 'NLS_NUMERIC_CHARACTERS='',.''')
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  v_chars    text := substring(p_nls FROM '=\s*''(..)''');
  v_formato  text := '';
  v_citado   boolean := false;
  v_nls      boolean := false;  -- D or G used
  v_literal  boolean := false;  -- '.' or ',' used
  v_texto    text;
  c          text;
BEGIN
  IF p_formato IS NULL THEN
    RETURN p_valor::text;
  END IF;
  FOR i IN 1 .. length(p_formato) LOOP
    c := substr(p_formato, i, 1);
    IF c = '"' THEN
      v_citado := NOT v_citado;
    ELSIF v_citado THEN
      -- quoted text is copied as it stands: keep its periods and commas out of the swap below
      c := translate(c, '.,', chr(1) || chr(2));
    ELSIF upper(c) IN ('D', 'G') THEN
      v_nls := true;
      c := CASE upper(c) WHEN 'D' THEN '.' ELSE ',' END;
    ELSIF c IN ('.', ',') THEN
      v_literal := true;
    END IF;
    v_formato := v_formato || c;
  END LOOP;
  IF v_nls AND v_literal THEN
    RAISE EXCEPTION 'formato numérico inválido: %', p_formato USING ERRCODE = '22023';
  END IF;
  v_texto := to_char(p_valor, v_formato);
  IF v_nls AND v_chars IS NOT NULL THEN
    v_texto := translate(v_texto, '.,', v_chars);
  END IF;
  RETURN translate(v_texto, chr(1) || chr(2), '.,');
END
$$;
