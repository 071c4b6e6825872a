-- Product packaging, scale port detection, the station's printer port and layout use.

-- Gross weight of a product: the net weight, plus the box tare for each volume (the order's
-- tare when one is given, else the packaging's), plus the plastic wrapping of each piece
-- when the packaging uses it. With a net weight of 0 it is the packaging tare alone.
CREATE FUNCTION nivor_ven.peso_bruto_produto(p_sequencial_produto numeric, p_peso_liquido numeric,
                                             p_pecas numeric, p_volumes numeric,
                                             p_tara_ordem numeric)
RETURNS numeric
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_tara_caixa numeric;
  v_plastico numeric;
  v_usa_plastico numeric;
BEGIN
  SELECT coalesce(e.peso, 0), coalesce(e.peso_embalagem_plastica, 0),
         coalesce(e.utiliza_embalagem_plastica, 0)
    INTO v_tara_caixa, v_plastico, v_usa_plastico
    FROM nivor_ven.produto p
    LEFT JOIN nivor_ven.embalagem e ON e.id_embalagem = p.id_embalagem
   WHERE p.sequencial_produto = p_sequencial_produto;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Produto % não cadastrado!', p_sequencial_produto;
  END IF;
  IF coalesce(p_tara_ordem, 0) > 0 THEN
    v_tara_caixa := p_tara_ordem;
  END IF;
  RETURN round(coalesce(p_peso_liquido, 0)
               + coalesce(p_volumes, 0) * v_tara_caixa
               + CASE WHEN v_usa_plastico = 1 THEN coalesce(p_pecas, 0) * v_plastico ELSE 0 END, 3);
END
$$;

-- Records the serial port where a scale was found. A blank port records nothing.
CREATE FUNCTION nivor_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(
  p_id_parametro_balanca_item numeric, p_porta text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF p_porta IS NULL OR btrim(p_porta) = '' THEN
    RETURN;
  END IF;
  UPDATE nivor_pcp.parametro_balanca_item
     SET porta = upper(btrim(p_porta)), data_deteccao_porta = localtimestamp(0)
   WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Balança % não cadastrada na estação!', p_id_parametro_balanca_item;
  END IF;
END
$$;

-- Keeps the printer port chosen at a station's login. A station sets only its own row (the id
-- and the station's name must match) of a company the user may work in; the port must fit the
-- column and hold no control characters. An id that names no row records nothing.
CREATE FUNCTION nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(
  p_id_parametro_balanca numeric, p_estacao text, p_porta text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  c_tamanho_porta CONSTANT integer := 100; -- porta_impressora_1 varchar(100)
BEGIN
  IF char_length(p_porta) > c_tamanho_porta THEN
    RAISE EXCEPTION 'A porta de impressão tem mais de % caracteres!', c_tamanho_porta;
  END IF;
  IF p_porta ~ '[[:cntrl:]]' THEN
    RAISE EXCEPTION 'A porta de impressão contém caracteres de controle!';
  END IF;
  UPDATE nivor_pcp.parametro_balanca p
     SET porta_impressora_1 = p_porta
   WHERE p.id_parametro_balanca = p_id_parametro_balanca
     AND upper(p.estacao) = upper(p_estacao)
     AND nivor.permissao_empresa(p.codigo_empresa) = 1;
  IF NOT FOUND AND EXISTS (SELECT 1 FROM nivor_pcp.parametro_balanca p
                            WHERE p.id_parametro_balanca = p_id_parametro_balanca) THEN
    RAISE EXCEPTION 'A estação % não pode alterar a porta de impressão dos parâmetros %!',
      p_estacao, p_id_parametro_balanca;
  END IF;
END
$$;

-- Stamps the last use of a label layout.
CREATE FUNCTION nivor_ven.pkg_layout_exp_setar_data_utilizacao(p_id_layout_exp numeric)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  UPDATE nivor_ven.layout_exp
     SET data_ultima_utilizacao = localtimestamp(0)
   WHERE id_layout_exp = p_id_layout_exp;
$$;
