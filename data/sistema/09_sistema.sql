-- Catalog seed of Sistema.mdb: welcome message and the block-survey file layout.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Welcome message (class CMsgIni): shown at start-up when msg_Activo is True.
-- Shipped inactive; an installation turns it on with
-- UPDATE MsgConfig SET msg_Activo=True WHERE Id_Mensaje=1
CREATE TABLE MsgConfig (
  Id_Mensaje Long,
  msg_Activo bit,
  msg_Titulo text(100),
  msg_Texto Memo
);
CREATE UNIQUE INDEX PrimaryKey ON MsgConfig (Id_Mensaje) WITH PRIMARY;
INSERT INTO MsgConfig (Id_Mensaje, msg_Activo, msg_Titulo, msg_Texto) VALUES (1, False, 'K.V.X. - Kvantor', 'Bienvenido a K.V.X. Este mensaje lo configura cada instalación en la tabla MsgConfig del catálogo.');

-- Record layout of the block-survey file: one row per field of a line, fixed
-- positions desde..hasta (from 1), 60 characters a line (the load
-- refuses any longer line). esindice names the
-- Tindices list of allowed values; valorMi/valorMa bound the number.
CREATE TABLE importacion (
  orden Long,
  rubro text(50),
  subrubro text(50),
  conCepto text(50),
  tipo text(30),
  longitud Long,
  desde Long,
  hasta Long,
  esindice Long,
  noSeImporta bit,
  valorMi Double,
  valorMa Double
);
CREATE UNIQUE INDEX PrimaryKey ON importacion (orden) WITH PRIMARY;
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (1, 'Parcela', 'Identificación', 'Partido', 'Numerico(Entero Largo)', 3, 1, 3, Null, False, 1, 999);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (2, 'Parcela', 'Identificación', 'Partida', 'Numerico(Entero Largo)', 6, 4, 9, Null, False, 1, 999999);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (3, 'Nomenclatura', 'Circunscripción', 'Circunscripción', 'Numerico(Entero Largo)', 2, 10, 11, Null, False, 0, 99);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (4, 'Nomenclatura', 'Sección', 'Sección', 'Texto', 2, 12, 13, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (5, 'Nomenclatura', 'Chacra', 'Chacra Número', 'Número', 3, 14, 16, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (6, 'Nomenclatura', 'Chacra', 'Chacra Letra', 'Texto', 3, 17, 19, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (7, 'Nomenclatura', 'Quinta', 'Quinta Número', 'Número', 3, 20, 22, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (8, 'Nomenclatura', 'Quinta', 'Quinta Letra', 'Texto', 4, 23, 26, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (9, 'Nomenclatura', 'Fracción', 'Fracción Número', 'Número', 3, 27, 29, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (10, 'Nomenclatura', 'Fracción', 'Fracción Letra', 'Texto', 4, 30, 33, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (11, 'Nomenclatura', 'Manzana', 'Manzana Número', 'Número', 3, 34, 36, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (12, 'Nomenclatura', 'Manzana', 'Manzana Letra', 'Texto', 4, 37, 40, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (13, 'Nomenclatura', 'Parcela', 'Parcela Número', 'Número', 3, 41, 43, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (14, 'Nomenclatura', 'Parcela', 'Parcela Letra', 'Texto', 4, 44, 47, Null, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (15, 'Parcela', 'Superficie', 'Superficie del Terreno', 'Numerico(Doble)', 10, 48, 57, Null, False, 0, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (16, 'Parcela', 'Característica', 'Característica', 'Numerico(Entero)', 1, 58, 58, 1, False, 0, 9);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (17, 'Relevamiento', 'Baldío', 'Baldío a Relevar', 'Texto', 1, 59, 59, 2, False, Null, Null);
INSERT INTO importacion (orden, rubro, subrubro, conCepto, tipo, longitud, desde, hasta, esindice, noSeImporta, valorMi, valorMa) VALUES (18, 'Relevamiento', 'Domicilio', 'Domicilio a Relevar', 'Texto', 1, 60, 60, 3, False, Null, Null);

-- Allowed values of the layout fields, by list (IDTabPar = esindice).
CREATE TABLE Tindices (
  IDTabPar Long,
  valorposible text(20),
  descripcion text(60)
);
CREATE UNIQUE INDEX PrimaryKey ON Tindices (IDTabPar, valorposible) WITH PRIMARY;
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '0', 'Característica 0');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '1', 'Característica 1');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '2', 'Característica 2');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '3', 'Característica 3');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '4', 'Característica 4');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '5', 'Característica 5');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '6', 'Característica 6');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '7', 'Característica 7');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '8', 'Característica 8');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (1, '9', 'Característica 9');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (2, 'B', 'Baldío a relevar');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (2, ' ', 'Sin relevamiento de baldío');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (3, 'I', 'Domicilio a relevar');
INSERT INTO Tindices (IDTabPar, valorposible, descripcion) VALUES (3, ' ', 'Sin relevamiento de domicilio');
