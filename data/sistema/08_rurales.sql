-- Catalog seed of Sistema.mdb: forms 911, 912 and 915: land types, plantations, form-915 characteristics.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Characteristics of form 915 and the sub-rubros a, b, c they belong to.
CREATE TABLE Caracteris915 (
  Id_Caracter Long,
  car_Descr text(35),
  car_RubroA bit,
  car_RubroB bit,
  car_RubroC bit
);
CREATE UNIQUE INDEX PrimaryKey ON Caracteris915 (Id_Caracter) WITH PRIMARY;
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (1, 'Estructura', True, True, False);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (2, 'Mampostería', True, True, False);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (3, 'Techos', True, True, False);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (4, 'Revoques', True, True, False);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (5, 'Pisos', True, True, False);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (6, 'Carpinterías', True, True, False);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (7, 'Instalaciones', True, True, True);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (8, 'Característica rubro c - 1', False, False, True);
INSERT INTO Caracteris915 (Id_Caracter, car_Descr, car_RubroA, car_RubroB, car_RubroC) VALUES (9, 'Característica rubro c - 2', False, False, True);

-- Land types of form 911: the wizard stores the rubro (2, 4, 5, 6) as the first
-- land type of an area and 99 for the surface not computed.
CREATE TABLE TipoTierra (
  Id_Tierra Long,
  tip_Descr text(50),
  Id_Rubro Long
);
CREATE UNIQUE INDEX PrimaryKey ON TipoTierra (Id_Tierra) WITH PRIMARY;
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (2, 'Tierra libre de mejoras', 2);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (21, 'Tierra libre de mejoras - clase 1', 2);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (22, 'Tierra libre de mejoras - clase 2', 2);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (23, 'Tierra libre de mejoras - clase 3', 2);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (4, 'Sierras y afloramientos rocosos', 4);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (5, 'Médanos', 5);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (6, 'Lagunas', 6);
INSERT INTO TipoTierra (Id_Tierra, tip_Descr, Id_Rubro) VALUES (99, 'Superficie no computada', 99);

-- Production periods of a plantation.
CREATE TABLE EstadosProduccion (
  Id_Produccion Long,
  est_Descr text(30)
);
CREATE UNIQUE INDEX PrimaryKey ON EstadosProduccion (Id_Produccion) WITH PRIMARY;
INSERT INTO EstadosProduccion (Id_Produccion, est_Descr) VALUES (1, 'Preproducción');
INSERT INTO EstadosProduccion (Id_Produccion, est_Descr) VALUES (2, 'Producción');
INSERT INTO EstadosProduccion (Id_Produccion, est_Descr) VALUES (3, 'Posproducción');

-- Plantation types of form 912.
CREATE TABLE TipoPlantaciones (
  Id_Planta Long,
  tip_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoPlantaciones (Id_Planta) WITH PRIMARY;
INSERT INTO TipoPlantaciones (Id_Planta, tip_Descr) VALUES (1, 'Frutales');
INSERT INTO TipoPlantaciones (Id_Planta, tip_Descr) VALUES (2, 'Forestales');
INSERT INTO TipoPlantaciones (Id_Planta, tip_Descr) VALUES (3, 'Viñedos');
INSERT INTO TipoPlantaciones (Id_Planta, tip_Descr) VALUES (4, 'Otras plantaciones');

-- Varieties of each plantation type.
CREATE TABLE TipoPlantaVariedad (
  Id_Variedad Long,
  Id_Planta Long,
  tip_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoPlantaVariedad (Id_Variedad) WITH PRIMARY;
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (11, 1, 'Frutales - variedad 1');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (12, 1, 'Frutales - variedad 2');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (21, 2, 'Forestales - variedad 1');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (22, 2, 'Forestales - variedad 2');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (31, 3, 'Viñedos - variedad 1');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (32, 3, 'Viñedos - variedad 2');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (41, 4, 'Otras plantaciones - variedad 1');
INSERT INTO TipoPlantaVariedad (Id_Variedad, Id_Planta, tip_Descr) VALUES (42, 4, 'Otras plantaciones - variedad 2');
