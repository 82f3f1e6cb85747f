-- Catalog seed of Sistema.mdb: horizontal property: note types, unit destinations, unit states.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Note types of horizontal property.
CREATE TABLE TipoNotasPH (
  Id_Tipo Long,
  tip_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoNotasPH (Id_Tipo) WITH PRIMARY;
INSERT INTO TipoNotasPH (Id_Tipo, tip_Descr) VALUES (1, 'Nota de propiedad horizontal 1');
INSERT INTO TipoNotasPH (Id_Tipo, tip_Descr) VALUES (2, 'Nota de propiedad horizontal 2');
INSERT INTO TipoNotasPH (Id_Tipo, tip_Descr) VALUES (3, 'Nota de propiedad horizontal 3');
INSERT INTO TipoNotasPH (Id_Tipo, tip_Descr) VALUES (4, 'Nota de propiedad horizontal 4');
INSERT INTO TipoNotasPH (Id_Tipo, tip_Descr) VALUES (5, 'Nota de propiedad horizontal 5');

-- Destinations of functional and complementary units.
CREATE TABLE DestinosUF (
  Id_Destino Long,
  des_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON DestinosUF (Id_Destino) WITH PRIMARY;
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (1, 'Vivienda');
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (2, 'Local');
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (3, 'Oficina');
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (4, 'Cochera');
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (5, 'Depósito');
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (6, 'Baulera');
INSERT INTO DestinosUF (Id_Destino, des_Descr) VALUES (7, 'Otro destino');

-- States of a unit; only enabled states are offered.
CREATE TABLE EstadosPH (
  Id_Estado Long,
  est_Descr text(30),
  est_Habilita bit
);
CREATE UNIQUE INDEX PrimaryKey ON EstadosPH (Id_Estado) WITH PRIMARY;
INSERT INTO EstadosPH (Id_Estado, est_Descr, est_Habilita) VALUES (1, 'Construida', True);
INSERT INTO EstadosPH (Id_Estado, est_Descr, est_Habilita) VALUES (2, 'En construcción', True);
INSERT INTO EstadosPH (Id_Estado, est_Descr, est_Habilita) VALUES (3, 'A construir', True);
INSERT INTO EstadosPH (Id_Estado, est_Descr, est_Habilita) VALUES (9, 'Fuera de uso', False);
