-- On-line accounting of production. A box whose material has no stock account cannot be
-- posted: with on-line accounting switched on, its insert fails with the marker CTB_ONLINE,
-- and the station asks this package to list the inconsistencies, shows them and clears them.

CREATE FUNCTION nivor_fis.contabiliza_lote_entrada() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_online numeric;
  v_conta text;
  v_material numeric;
BEGIN
  SELECT c.contabilizacao_online INTO v_online FROM nivor.config_nivor c;
  IF coalesce(v_online, 0) <> 1 THEN
    RETURN NEW;
  END IF;
  SELECT m.codigo_material, m.conta_contabil INTO v_material, v_conta
    FROM nivor_ven.produto p
    LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
   WHERE p.sequencial_produto = NEW.sequencial_produto;
  IF v_conta IS NULL OR btrim(v_conta) = '' THEN
    RAISE EXCEPTION 'CTB_ONLINE: contabilização on-line inconsistente: material % sem conta contábil',
      coalesce(v_material::text, '(nenhum)');
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER tg_lote_entrada_contabiliza
  BEFORE INSERT ON nivor_pcp.lote_entrada
  FOR EACH ROW EXECUTE FUNCTION nivor_fis.contabiliza_lote_entrada();

-- Records the inconsistencies of the session's company (every company the user works for when
-- none is set): one row per product whose material cannot be posted.
CREATE FUNCTION nivor_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_empresa numeric := nivor.pkg_nivor_get_empresa();
BEGIN
  IF v_empresa IS NOT NULL THEN
    PERFORM nivor.exige_permissao_empresa(v_empresa);
  END IF;
  INSERT INTO nivor_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT p.codigo_empresa, localtimestamp(0), coalesce(p.codigo_material::text, ''), 'PRODUCAO',
         p.codigo_produto::text,
         format('Produto %s - %s: material %s sem conta contábil de estoque; a produção não pode ser contabilizada.',
                p.codigo_produto, p.descricao, coalesce(p.codigo_material::text, '(não informado)'))
    FROM nivor_ven.produto p
    LEFT JOIN nivor_mat.material m ON m.codigo_material = p.codigo_material
   WHERE coalesce(p.codigo_empresa = v_empresa, nivor.permissao_empresa(p.codigo_empresa) = 1)
     AND (m.conta_contabil IS NULL OR btrim(m.conta_contabil) = '')
   ORDER BY p.codigo_produto;
END
$$;

CREATE FUNCTION nivor_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_empresa numeric := nivor.pkg_nivor_get_empresa();
BEGIN
  IF v_empresa IS NOT NULL THEN
    PERFORM nivor.exige_permissao_empresa(v_empresa);
  END IF;
  DELETE FROM nivor_fis.inconsistencia_contabilizacao i
   WHERE coalesce(i.codigo_empresa = v_empresa, nivor.permissao_empresa(i.codigo_empresa) = 1);
END
$$;
