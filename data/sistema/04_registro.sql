-- Catalog seed of Sistema.mdb: registry: registrations, inscriptions, series, departments, field sets.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Registration types of an antecedent plan; 0 stands for none (not offered).
CREATE TABLE TipoRegistracion (
  Id_Tipo Long,
  reg_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoRegistracion (Id_Tipo) WITH PRIMARY;
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (0, '(ninguno)');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (1, 'Registración tipo 1');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (2, 'Registración tipo 2');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (3, 'Registración tipo 3');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (4, 'Registración tipo 4');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (5, 'Registración tipo 5');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (6, 'Registración tipo 6');
INSERT INTO TipoRegistracion (Id_Tipo, reg_Descr) VALUES (7, 'Registración tipo 7');

-- Inscription types of a domain inscription; 0 stands for none (not offered).
CREATE TABLE TipoInscDominio (
  Id_Tipo Long,
  tip_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoInscDominio (Id_Tipo) WITH PRIMARY;
INSERT INTO TipoInscDominio (Id_Tipo, tip_Descr) VALUES (0, '(ninguno)');
INSERT INTO TipoInscDominio (Id_Tipo, tip_Descr) VALUES (1, 'DH');
INSERT INTO TipoInscDominio (Id_Tipo, tip_Descr) VALUES (2, 'Folio');
INSERT INTO TipoInscDominio (Id_Tipo, tip_Descr) VALUES (3, 'Inscripción');
INSERT INTO TipoInscDominio (Id_Tipo, tip_Descr) VALUES (4, 'Legajo PH');
INSERT INTO TipoInscDominio (Id_Tipo, tip_Descr) VALUES (5, 'Matrícula');

-- Series; 0 stands for none (not offered).
CREATE TABLE TipoInscSerie (
  Id_Serie Long,
  ser_Descr text(30)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoInscSerie (Id_Serie) WITH PRIMARY;
INSERT INTO TipoInscSerie (Id_Serie, ser_Descr) VALUES (0, '(ninguna)');
INSERT INTO TipoInscSerie (Id_Serie, ser_Descr) VALUES (1, 'Serie 1');
INSERT INTO TipoInscSerie (Id_Serie, ser_Descr) VALUES (2, 'Serie 2');
INSERT INTO TipoInscSerie (Id_Serie, ser_Descr) VALUES (3, 'Serie 3');
INSERT INTO TipoInscSerie (Id_Serie, ser_Descr) VALUES (4, 'Serie 4');

-- Registry departments; 0 stands for none (not offered).
CREATE TABLE TipoInscDepto (
  Id_Depto Long,
  dep_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoInscDepto (Id_Depto) WITH PRIMARY;
INSERT INTO TipoInscDepto (Id_Depto, dep_Descr) VALUES (0, '(ninguno)');
INSERT INTO TipoInscDepto (Id_Depto, dep_Descr) VALUES (1, 'Departamento 1');
INSERT INTO TipoInscDepto (Id_Depto, dep_Descr) VALUES (2, 'Departamento 2');
INSERT INTO TipoInscDepto (Id_Depto, dep_Descr) VALUES (3, 'Departamento 3');
INSERT INTO TipoInscDepto (Id_Depto, dep_Descr) VALUES (4, 'Departamento 4');

-- Field sets of registration types 1 and 2; 0 for the other types.
CREATE TABLE TipoCampos (
  Id_Campo Long,
  cam_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoCampos (Id_Campo) WITH PRIMARY;
INSERT INTO TipoCampos (Id_Campo, cam_Descr) VALUES (0, '(ninguno)');
INSERT INTO TipoCampos (Id_Campo, cam_Descr) VALUES (1, 'Característica');
INSERT INTO TipoCampos (Id_Campo, cam_Descr) VALUES (2, 'Característica y Registración');
INSERT INTO TipoCampos (Id_Campo, cam_Descr) VALUES (3, 'Protocolización');
