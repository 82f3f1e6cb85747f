-- Catalog seed of Sistema.mdb: owners: documents, tax numbers, legal natures, notified persons.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Identity-document types.
CREATE TABLE TipoDocumento (
  IdTipoDoc Long,
  SimTipoDoc text(10)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoDocumento (IdTipoDoc) WITH PRIMARY;
INSERT INTO TipoDocumento (IdTipoDoc, SimTipoDoc) VALUES (1, 'DNI');
INSERT INTO TipoDocumento (IdTipoDoc, SimTipoDoc) VALUES (2, 'LE');
INSERT INTO TipoDocumento (IdTipoDoc, SimTipoDoc) VALUES (3, 'LC');
INSERT INTO TipoDocumento (IdTipoDoc, SimTipoDoc) VALUES (4, 'CI');
INSERT INTO TipoDocumento (IdTipoDoc, SimTipoDoc) VALUES (5, 'PAS');

-- Kinds of tax number; in Descrip order the 4th and 5th ("No posee", "Otro")
-- carry no number.
CREATE TABLE TipoCuit (
  Id_Tipo Long,
  Descrip text(30)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoCuit (Id_Tipo) WITH PRIMARY;
INSERT INTO TipoCuit (Id_Tipo, Descrip) VALUES (1, 'CUIT');
INSERT INTO TipoCuit (Id_Tipo, Descrip) VALUES (2, 'CUIL');
INSERT INTO TipoCuit (Id_Tipo, Descrip) VALUES (3, 'CDI');
INSERT INTO TipoCuit (Id_Tipo, Descrip) VALUES (4, 'No posee');
INSERT INTO TipoCuit (Id_Tipo, Descrip) VALUES (5, 'Otro');

-- Legal natures of a legal person.
CREATE TABLE TipoNatJur (
  Id_NatJur Long,
  tnj_Descr text(60)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoNatJur (Id_NatJur) WITH PRIMARY;
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (1, 'Sociedad Anónima');
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (2, 'Sociedad de Responsabilidad Limitada');
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (3, 'Sociedad de Hecho');
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (4, 'Asociación Civil');
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (5, 'Cooperativa');
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (6, 'Organismo Público');
INSERT INTO TipoNatJur (Id_NatJur, tnj_Descr) VALUES (7, 'Otra');

-- Notified person of a class-20 owner.
CREATE TABLE TipoPersona (
  Id_Persona Long,
  per_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoPersona (Id_Persona) WITH PRIMARY;
INSERT INTO TipoPersona (Id_Persona, per_Descr) VALUES (1, 'Titular');
INSERT INTO TipoPersona (Id_Persona, per_Descr) VALUES (2, 'Sin notificar');
INSERT INTO TipoPersona (Id_Persona, per_Descr) VALUES (3, 'Ocupante');
INSERT INTO TipoPersona (Id_Persona, per_Descr) VALUES (4, 'Otra persona');
