-- Schemas of the plant database. Nothing is granted to PUBLIC: the role NIVOR_USER carries
-- what the station module needs (see 90_privileges.sql).
SET client_min_messages = warning;

REVOKE ALL ON SCHEMA public FROM PUBLIC;

CREATE SCHEMA nivor;      -- system tables
CREATE SCHEMA nivor_pcp;  -- production planning and control
CREATE SCHEMA nivor_ven;  -- products, sales and label layouts
CREATE SCHEMA nivor_mat;  -- materials and stock
CREATE SCHEMA nivor_pec;  -- livestock and slaughter
CREATE SCHEMA nivor_fis;  -- companies and fiscal data
CREATE SCHEMA nivor_rh;   -- staff
CREATE SCHEMA nivor_fin;  -- customers

-- Functions are executable by PUBLIC unless told otherwise.
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
