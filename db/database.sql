-- Settings of the plant database itself. A database copied from another
-- (CREATE DATABASE ... TEMPLATE) does not inherit them, so they are applied to every copy.
REVOKE ALL ON DATABASE :"DBNAME" FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE :"DBNAME" TO "NIVOR_USER";
-- Dates typed as text (IN-lists, bound parameters) are day first, as the plant writes them;
-- output stays ISO so that the client drivers read dates unambiguously.
ALTER DATABASE :"DBNAME" SET datestyle = 'ISO, DMY';
