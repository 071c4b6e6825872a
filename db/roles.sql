-- Cluster-wide roles of the plant database (idempotent).
-- NIVOR_USER carries every privilege the station module needs; operators are members of it.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'NIVOR_USER') THEN
    CREATE ROLE "NIVOR_USER" NOLOGIN;
  END IF;
END
$$;
