-- Product packaging, the stations' scale and printer ports (who may set them, and the record
-- of their changes) and layout use.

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

-- Who may configure the stations of a company: store any port (a network address, a path, any
-- text) for any of its stations. Everyone else stores, for the station it names as its own,
-- only the port names the station offers, which that station's own port map resolves.
CREATE TABLE nivor_pcp.usuario_configura_estacao (
  usuario varchar(30) NOT NULL,
  codigo_empresa numeric NOT NULL,
  CONSTRAINT pk_usuario_configura_estacao PRIMARY KEY (usuario, codigo_empresa)
);
COMMENT ON TABLE nivor_pcp.usuario_configura_estacao IS
  'users who may set any port of any station of the company';

-- Every change of a station's printer or scale port: who, when, the station, the old and the
-- new value.
CREATE SEQUENCE nivor_pcp.sq_alteracao_porta_estacao;
CREATE TABLE nivor_pcp.alteracao_porta_estacao (
  id_alteracao_porta_estacao numeric NOT NULL
    DEFAULT nextval('nivor_pcp.sq_alteracao_porta_estacao'),
  data_alteracao timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario varchar(30) NOT NULL DEFAULT session_user,
  codigo_empresa numeric,
  estacao varchar(100),
  id_parametro_balanca numeric NOT NULL,
  id_parametro_balanca_item numeric,
  coluna varchar(30) NOT NULL,
  valor_anterior varchar(100),
  valor_novo varchar(100),
  CONSTRAINT pk_alteracao_porta_estacao PRIMARY KEY (id_alteracao_porta_estacao)
);
COMMENT ON TABLE nivor_pcp.alteracao_porta_estacao IS
  'changes of the stations'' printer and scale ports';

-- Refuses a port change, before anything is written, to a user who does not work for the
-- station's company, and to one without the right to configure its stations who names another
-- station than the station's own or a port that is not among those offered (any letter case).
-- Keeping the port the station already has changes nothing: an operator logs in at a station
-- whose printer the staff set to an address.
-- A station's name is what its client says it is (ClientName or the computer's name): the rule
-- keeps a station's statements to its own row, and the right keeps addresses and paths, which
-- would send labels or open files anywhere, to the staff.
CREATE FUNCTION nivor_pcp.exige_porta_da_estacao(
  p_codigo_empresa numeric, p_estacao_parametro text, p_estacao text, p_porta_atual text,
  p_porta text, p_portas_oferecidas text[], p_descricao text)
RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  PERFORM nivor.exige_permissao_empresa(p_codigo_empresa);
  IF p_porta IS NOT DISTINCT FROM p_porta_atual
     OR EXISTS (SELECT 1 FROM nivor_pcp.usuario_configura_estacao u
                 WHERE u.usuario = session_user AND u.codigo_empresa = p_codigo_empresa) THEN
    RETURN;
  END IF;
  IF p_estacao IS NULL OR upper(p_estacao_parametro) IS DISTINCT FROM upper(p_estacao) THEN
    RAISE EXCEPTION 'A estação % não pode alterar a porta % da estação %! Somente um usuário '
      'autorizado a configurar estações pode fazê-lo.', p_estacao, p_descricao,
      p_estacao_parametro
      USING ERRCODE = '42501';
  END IF;
  IF p_porta IS NULL OR NOT upper(p_porta) = ANY (p_portas_oferecidas) THEN
    RAISE EXCEPTION 'A porta % "%" não é uma das portas da estação (%)! Somente um usuário '
      'autorizado a configurar estações pode gravar outra.', p_descricao, p_porta,
      array_to_string(p_portas_oferecidas, ', ')
      USING ERRCODE = '42501';
  END IF;
END
$$;

-- Records the serial port where a scale was found, for the station the caller names as its
-- own (see nivor_pcp.exige_porta_da_estacao): the names the detection tries, COM1 to COM20. A
-- blank port records nothing.
CREATE FUNCTION nivor_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(
  p_id_parametro_balanca_item numeric, p_porta text, p_estacao text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_porta text := upper(btrim(p_porta));
  v_item record;
BEGIN
  IF v_porta IS NULL OR v_porta = '' THEN
    RETURN;
  END IF;
  SELECT i.id_parametro_balanca, p.codigo_empresa, p.estacao, i.porta
    INTO v_item
    FROM nivor_pcp.parametro_balanca_item i
    LEFT JOIN nivor_pcp.parametro_balanca p ON p.id_parametro_balanca = i.id_parametro_balanca
   WHERE i.id_parametro_balanca_item = p_id_parametro_balanca_item;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Balança % não cadastrada na estação!', p_id_parametro_balanca_item;
  END IF;
  PERFORM nivor_pcp.exige_porta_da_estacao(v_item.codigo_empresa, v_item.estacao, p_estacao,
    v_item.porta, v_porta, ARRAY(SELECT 'COM' || n FROM generate_series(1, 20) n),
    'serial da balança');
  IF v_porta IS NOT DISTINCT FROM v_item.porta THEN
    RETURN;
  END IF;
  INSERT INTO nivor_pcp.alteracao_porta_estacao
         (codigo_empresa, estacao, id_parametro_balanca, id_parametro_balanca_item, coluna,
          valor_anterior, valor_novo)
  SELECT v_item.codigo_empresa, v_item.estacao, v_item.id_parametro_balanca,
         p_id_parametro_balanca_item, 'PORTA', a.porta, v_porta
    FROM (SELECT i.porta FROM nivor_pcp.parametro_balanca_item i
           WHERE i.id_parametro_balanca_item = p_id_parametro_balanca_item FOR UPDATE) a
   WHERE a.porta IS DISTINCT FROM v_porta;
  UPDATE nivor_pcp.parametro_balanca_item
     SET porta = v_porta, data_deteccao_porta = localtimestamp(0)
   WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
END
$$;

-- Keeps the printer port chosen at a station's login, for the station the caller names as its
-- own (see nivor_pcp.exige_porta_da_estacao): one of the names the login offers. The port must
-- fit the column and hold no control characters. An id that names no row records nothing.
CREATE FUNCTION nivor_pcp.pkg_parametro_balanca_grava_porta_impressora(
  p_id_parametro_balanca numeric, p_estacao text, p_porta text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  c_tamanho_porta CONSTANT integer := 100; -- porta_impressora_1 varchar(100)
  v_parametro record;
BEGIN
  IF char_length(p_porta) > c_tamanho_porta THEN
    RAISE EXCEPTION 'A porta de impressão tem mais de % caracteres!', c_tamanho_porta;
  END IF;
  IF p_porta ~ '[[:cntrl:]]' THEN
    RAISE EXCEPTION 'A porta de impressão contém caracteres de controle!';
  END IF;
  SELECT p.codigo_empresa, p.estacao, p.porta_impressora_1
    INTO v_parametro
    FROM nivor_pcp.parametro_balanca p
   WHERE p.id_parametro_balanca = p_id_parametro_balanca;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  PERFORM nivor_pcp.exige_porta_da_estacao(v_parametro.codigo_empresa, v_parametro.estacao,
    p_estacao, v_parametro.porta_impressora_1, p_porta,
    ARRAY['TSPRN', 'GENERIC', 'PRN', 'LPT1', 'LPT2', 'LPT3', 'COM1', 'COM2', 'COM3'],
    'de impressão');
  IF p_porta IS NOT DISTINCT FROM v_parametro.porta_impressora_1 THEN
    RETURN;
  END IF;
  INSERT INTO nivor_pcp.alteracao_porta_estacao
         (codigo_empresa, estacao, id_parametro_balanca, coluna, valor_anterior, valor_novo)
  SELECT v_parametro.codigo_empresa, v_parametro.estacao, p_id_parametro_balanca,
         'PORTA_IMPRESSORA_1', a.porta_impressora_1, p_porta
    FROM (SELECT p.porta_impressora_1 FROM nivor_pcp.parametro_balanca p
           WHERE p.id_parametro_balanca = p_id_parametro_balanca FOR UPDATE) a
   WHERE a.porta_impressora_1 IS DISTINCT FROM p_porta;
  UPDATE nivor_pcp.parametro_balanca
     SET porta_impressora_1 = p_porta
   WHERE id_parametro_balanca = p_id_parametro_balanca;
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
