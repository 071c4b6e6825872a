-- TO_CHAR as the plant's layouts expect it. A layout's FORMATO is a format model written for a
-- server whose TO_CHAR differs from this one's in a few places; these functions give that
-- server's text. Where this server's to_char already gives the same text for an element, it
-- does the work.

-- A whole number in English words, as the SP suffix spells it: 'TWENTY-FIVE'.
CREATE FUNCTION nivor.numero_por_extenso(p_numero bigint) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
  c_unidades CONSTANT text[] := ARRAY['ONE', 'TWO', 'THREE', 'FOUR', 'FIVE', 'SIX', 'SEVEN',
    'EIGHT', 'NINE', 'TEN', 'ELEVEN', 'TWELVE', 'THIRTEEN', 'FOURTEEN', 'FIFTEEN', 'SIXTEEN',
    'SEVENTEEN', 'EIGHTEEN', 'NINETEEN'];
  c_dezenas CONSTANT text[] := ARRAY['TEN', 'TWENTY', 'THIRTY', 'FORTY', 'FIFTY', 'SIXTY',
    'SEVENTY', 'EIGHTY', 'NINETY'];
  c_escalas CONSTANT text[] := ARRAY['', ' THOUSAND', ' MILLION', ' BILLION', ' TRILLION'];
  v_resto   bigint := abs(p_numero);
  v_escala  integer := 1;
  v_grupo   integer;
  v_parte   text;
  v_texto   text := '';
BEGIN
  IF v_resto = 0 THEN
    RETURN 'ZERO';
  END IF;
  WHILE v_resto > 0 LOOP
    v_grupo := v_resto % 1000;
    IF v_grupo > 0 THEN
      v_parte := CASE WHEN v_grupo >= 100 THEN c_unidades[v_grupo / 100] || ' HUNDRED' ELSE '' END;
      IF v_grupo % 100 > 0 THEN
        v_parte := v_parte || CASE WHEN v_parte = '' THEN '' ELSE ' ' END
          || CASE WHEN v_grupo % 100 < 20 THEN c_unidades[v_grupo % 100]
                  ELSE c_dezenas[(v_grupo % 100) / 10]
                       || CASE WHEN v_grupo % 10 > 0 THEN '-' || c_unidades[v_grupo % 10] ELSE '' END
             END;
      END IF;
      v_texto := v_parte || c_escalas[v_escala] || CASE WHEN v_texto = '' THEN '' ELSE ' ' || v_texto END;
    END IF;
    v_resto := v_resto / 1000;
    v_escala := v_escala + 1;
  END LOOP;
  RETURN v_texto;
END
$$;

-- The ordinal in words, as SPTH spells it: 'TWENTY-FIFTH'.
CREATE FUNCTION nivor.ordinal_por_extenso(p_numero bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
  SELECT p[1] || CASE p[2]
                   WHEN 'ONE' THEN 'FIRST' WHEN 'TWO' THEN 'SECOND' WHEN 'THREE' THEN 'THIRD'
                   WHEN 'FIVE' THEN 'FIFTH' WHEN 'EIGHT' THEN 'EIGHTH' WHEN 'NINE' THEN 'NINTH'
                   WHEN 'TWELVE' THEN 'TWELFTH'
                   ELSE regexp_replace(p[2], 'Y$', 'IE') || 'TH'
                 END
    FROM regexp_match(nivor.numero_por_extenso(p_numero), '^(.*?)([A-Z]+)$') p
$$;

-- Words and suffixes take the letter case of the element that produced them: 'MONTH' gives
-- upper case, 'Month' capitalised words, 'month' lower case.
CREATE FUNCTION nivor.caixa_do_elemento(p_texto text, p_elemento text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$
  SELECT CASE
           WHEN left(p_elemento, 1) <> upper(left(p_elemento, 1)) THEN lower(p_texto)
           WHEN substr(p_elemento, 2, 1) <> upper(substr(p_elemento, 2, 1)) THEN initcap(p_texto)
           ELSE upper(p_texto)
         END
$$;

-- Numbers: to_char_nls(1234.5, 'FM999G990D000', 'NLS_NUMERIC_CHARACTERS='',.''') gives
-- '1.234,500'.
--  * D and G give the two characters NLS_NUMERIC_CHARACTERS names; '.' and ',' in the format stay
--    a period and a comma; a format that mixes both kinds is refused.
--  * A value too wide for the format is '#' over the format's whole width, the sign's place
--    included, fill mode or not ('FM0000' of 12345 is '#####'); this server would keep the
--    blanks and punctuation.
--  * EEEE writes a capital E.
--  * TM and TM9 give the shortest text, with no zero before the decimal character (',5').
--  * A null or empty format gives null, as a null argument does there.
--  * Other elements (quoted text, X, L, C, U, B, TME) are refused, not guessed.
CREATE FUNCTION nivor.to_char_nls(p_valor numeric, p_formato text,
                                  p_nls text DEFAULT 'NLS_NUMERIC_CHARACTERS='',.''')
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  v_chars   text := coalesce(substring(p_nls FROM '=\s*''(..)'''), '.,');
  v_modelo  text := upper(p_formato);
  v_formato text;
  v_texto   text;
BEGIN
  IF p_valor IS NULL OR coalesce(p_formato, '') = '' THEN
    RETURN NULL;
  END IF;
  IF v_modelo IN ('TM', 'TM9', 'FMTM', 'FMTM9') THEN
    v_texto := regexp_replace(trim_scale(p_valor)::text, '^(-?)0\.', '\1.');
    RETURN translate(v_texto, '.', left(v_chars, 1));
  END IF;
  IF v_modelo !~ '^(FM|9|0|\.|,|D|G|\$|S|MI|PR|V|EEEE|RN)+$'
     OR (v_modelo ~ '[DG]' AND v_modelo ~ '[.,]') THEN
    RAISE EXCEPTION 'formato numérico inválido: %', p_formato USING ERRCODE = '22023';
  END IF;
  v_formato := translate(v_modelo, 'DG', '.,');
  v_texto := to_char(p_valor, v_formato);
  IF strpos(v_texto, '#') > 0 AND strpos(v_modelo, 'RN') = 0 THEN
    RETURN repeat('#', length(to_char(0::numeric, replace(v_formato, 'FM', ''))));
  END IF;
  IF v_modelo ~ '[DG]' THEN
    v_texto := translate(v_texto, '.,', v_chars);
  END IF;
  IF strpos(v_modelo, 'EEEE') > 0 THEN
    v_texto := upper(v_texto);
  ELSIF strpos(p_formato, 'rn') > 0 THEN
    v_texto := lower(v_texto);
  END IF;
  RETURN v_texto;
END
$$;

-- Dates: to_char_data(TIMESTAMP '2025-03-05 09:07:00', 'fmDD/MM/YYYY') gives '5/3/2025'.
--  * FM toggles: fill mode holds from one FM to the next, for every element between them (this
--    server's FM covers only the element right after it).
--  * FX has no effect on the text.
--  * Month and day names (MONTH, MON, DAY, DY) are in the session's date language, the setting
--    nivor.nls_date_language ('BRAZILIAN PORTUGUESE' unless set; 'AMERICAN' or 'ENGLISH',
--    'SPANISH' or 'LATIN AMERICAN SPANISH'), padded to the language's longest name unless in fill
--    mode, in the element's letter case.
--  * RR and RRRR are the year as YY and YYYY.
--  * Numeric elements take TH (English ordinal suffix), SP (spelled in English), SPTH or THSP
--    (spelled ordinal), in the letter case of the element and its suffix ('Jsp' capitalises).
--  * Punctuation (- / , . ; : and blanks) and "quoted text" are copied; any other text is
--    refused, as a format that server does not recognise is.
CREATE FUNCTION nivor.to_char_data(p_valor timestamp, p_formato text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  -- The elements, as one pattern: of those that start the rest of the format, the longest
  -- matches ('MONTH' before 'MON', 'DDD' before 'DD').
  c_elementos CONSTANT text := '^(Y,YYY|SSSSS|MONTH|IYYY|YYYY|RRRR|HH24|HH12|A\.M\.|P\.M\.|'
    'A\.D\.|B\.C\.|YYY|IYY|MON|DDD|DAY|FF[1-6]|YY|IY|RR|MM|RM|DD|DY|HH|MI|SS|AM|PM|AD|BC|'
    'CC|WW|IW|FF|Y|I|Q|W|D|J)';
  c_textuais CONSTANT text[] := ARRAY['A.M.', 'P.M.', 'A.D.', 'B.C.', 'AM', 'PM', 'AD', 'BC', 'RM'];
  v_idioma   text := upper(coalesce(nullif(current_setting('nivor.nls_date_language', true), ''),
                                    'BRAZILIAN PORTUGUESE'));
  v_meses    text[];
  v_mes_abr  text[];
  v_dias     text[];
  v_dia_abr  text[];
  v_nomes    text[];
  v_fm       boolean := false;
  v_i        integer := 1;
  v_resto    text;
  v_elemento text;
  v_original text;
  v_sufixo   text;
  v_parte    text;
  v_numero   bigint;
  v_texto    text := '';
  v_fim      integer;
BEGIN
  IF p_valor IS NULL OR coalesce(p_formato, '') = '' THEN
    RETURN NULL;
  END IF;
  CASE
    WHEN v_idioma IN ('BRAZILIAN PORTUGUESE', 'PORTUGUESE') THEN
      v_meses := ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO', 'JULHO',
                       'AGOSTO', 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'];
      v_mes_abr := ARRAY['JAN', 'FEV', 'MAR', 'ABR', 'MAI', 'JUN', 'JUL', 'AGO', 'SET', 'OUT',
                         'NOV', 'DEZ'];
      v_dias := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA', 'QUINTA-FEIRA',
                      'SEXTA-FEIRA', 'SÁBADO'];
      v_dia_abr := ARRAY['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB'];
    WHEN v_idioma IN ('AMERICAN', 'ENGLISH') THEN
      v_meses := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
                       'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
      v_mes_abr := ARRAY['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT',
                         'NOV', 'DEC'];
      v_dias := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY',
                      'SATURDAY'];
      v_dia_abr := ARRAY['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'];
    WHEN v_idioma IN ('SPANISH', 'LATIN AMERICAN SPANISH') THEN
      v_meses := ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',
                       'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE'];
      v_mes_abr := ARRAY['ENE', 'FEB', 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT',
                         'NOV', 'DIC'];
      v_dias := ARRAY['DOMINGO', 'LUNES', 'MARTES', 'MIÉRCOLES', 'JUEVES', 'VIERNES', 'SÁBADO'];
      v_dia_abr := ARRAY['DOM', 'LUN', 'MAR', 'MIÉ', 'JUE', 'VIE', 'SÁB'];
    ELSE
      RAISE EXCEPTION 'idioma de datas desconhecido: %', v_idioma USING ERRCODE = '22023';
  END CASE;

  WHILE v_i <= length(p_formato) LOOP
    v_resto := substr(p_formato, v_i);
    IF upper(left(v_resto, 2)) = 'FM' THEN
      v_fm := NOT v_fm;
      v_i := v_i + 2;
      CONTINUE;
    ELSIF upper(left(v_resto, 2)) = 'FX' THEN
      v_i := v_i + 2;
      CONTINUE;
    ELSIF left(v_resto, 1) = '"' THEN
      v_fim := strpos(substr(v_resto, 2), '"');
      IF v_fim = 0 THEN
        RAISE EXCEPTION 'formato de data inválido: %', p_formato USING ERRCODE = '22007';
      END IF;
      v_texto := v_texto || substr(v_resto, 2, v_fim - 1);
      v_i := v_i + v_fim + 1;
      CONTINUE;
    END IF;

    v_elemento := (regexp_match(upper(v_resto), c_elementos))[1];
    IF v_elemento IS NULL THEN
      IF strpos(' -/,.;:', left(v_resto, 1)) = 0 THEN
        RAISE EXCEPTION 'formato de data inválido: %', p_formato USING ERRCODE = '22007';
      END IF;
      v_texto := v_texto || left(v_resto, 1);
      v_i := v_i + 1;
      CONTINUE;
    END IF;
    v_original := left(v_resto, length(v_elemento));
    v_i := v_i + length(v_elemento);

    IF v_elemento IN ('MONTH', 'MON', 'DAY', 'DY') THEN
      v_nomes := CASE v_elemento WHEN 'MONTH' THEN v_meses WHEN 'MON' THEN v_mes_abr
                                 WHEN 'DAY' THEN v_dias ELSE v_dia_abr END;
      v_parte := nivor.caixa_do_elemento(
        v_nomes[CASE WHEN v_elemento IN ('MONTH', 'MON') THEN extract(month FROM p_valor)::integer
                     ELSE extract(dow FROM p_valor)::integer + 1 END], v_original);
      IF NOT v_fm THEN
        v_parte := rpad(v_parte, (SELECT max(length(n)) FROM unnest(v_nomes) n));
      END IF;
      v_texto := v_texto || v_parte;
      CONTINUE;
    END IF;
    IF v_elemento = ANY (c_textuais) THEN
      v_texto := v_texto || to_char(p_valor, CASE WHEN v_fm THEN 'FM' ELSE '' END
        || CASE WHEN left(v_original, 1) <> upper(left(v_original, 1)) THEN lower(v_elemento)
                ELSE v_elemento END);
      CONTINUE;
    END IF;

    v_parte := to_char(p_valor, CASE WHEN v_fm THEN 'FM' ELSE '' END
      || CASE v_elemento WHEN 'RR' THEN 'YY' WHEN 'RRRR' THEN 'YYYY' WHEN 'FF' THEN 'US'
                         ELSE v_elemento END);
    v_sufixo := CASE WHEN upper(substr(p_formato, v_i, 4)) IN ('SPTH', 'THSP')
                       THEN upper(substr(p_formato, v_i, 4))
                     WHEN upper(substr(p_formato, v_i, 2)) IN ('SP', 'TH')
                       THEN upper(substr(p_formato, v_i, 2)) END;
    IF v_sufixo IS NOT NULL THEN
      -- A one-letter element takes its case from the suffix's first letter too: 'Jsp'.
      v_original := v_original || substr(p_formato, v_i, length(v_sufixo));
      v_i := v_i + length(v_sufixo);
      v_numero := regexp_replace(v_parte, '[^0-9]', '', 'g')::bigint;
      v_parte := nivor.caixa_do_elemento(
        CASE v_sufixo
          WHEN 'SP' THEN nivor.numero_por_extenso(v_numero)
          WHEN 'TH' THEN v_parte || CASE WHEN v_numero % 100 BETWEEN 11 AND 13 THEN 'TH'
                                         WHEN v_numero % 10 = 1 THEN 'ST'
                                         WHEN v_numero % 10 = 2 THEN 'ND'
                                         WHEN v_numero % 10 = 3 THEN 'RD'
                                         ELSE 'TH' END
          ELSE nivor.ordinal_por_extenso(v_numero)
        END, v_original);
    END IF;
    v_texto := v_texto || v_parte;
  END LOOP;
  RETURN v_texto;
END
$$;
