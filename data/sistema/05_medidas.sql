-- Catalog seed of Sistema.mdb: sides, land attributes, notes and restrictions, technical report.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Bearings of the sides.
CREATE TABLE Rumbo (
  Id_Rumbo Long,
  rum_Descr text(30)
);
CREATE UNIQUE INDEX PrimaryKey ON Rumbo (Id_Rumbo) WITH PRIMARY;
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (1, 'N');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (2, 'NE');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (3, 'E');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (4, 'SE');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (5, 'S');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (6, 'SO');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (7, 'O');
INSERT INTO Rumbo (Id_Rumbo, rum_Descr) VALUES (8, 'NO');

-- Face types of a side; 5 is never offered; "Ochava" needs no boundary text.
CREATE TABLE TipoCaraParcela (
  Id_CaraParc Long,
  car_Descr text(30)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoCaraParcela (Id_CaraParc) WITH PRIMARY;
INSERT INTO TipoCaraParcela (Id_CaraParc, car_Descr) VALUES (1, 'Frente');
INSERT INTO TipoCaraParcela (Id_CaraParc, car_Descr) VALUES (2, 'Contrafrente');
INSERT INTO TipoCaraParcela (Id_CaraParc, car_Descr) VALUES (3, 'Costado');
INSERT INTO TipoCaraParcela (Id_CaraParc, car_Descr) VALUES (4, 'Ochava');
INSERT INTO TipoCaraParcela (Id_CaraParc, car_Descr) VALUES (5, 'Sin especificar');

-- Land attributes of a parcel.
CREATE TABLE TipoAtributoTierra (
  Id_Atributo Long,
  atr_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoAtributoTierra (Id_Atributo) WITH PRIMARY;
INSERT INTO TipoAtributoTierra (Id_Atributo, atr_Descr) VALUES (1, 'Parcela en esquina');
INSERT INTO TipoAtributoTierra (Id_Atributo, atr_Descr) VALUES (2, 'Parcela entre medianeras');
INSERT INTO TipoAtributoTierra (Id_Atributo, atr_Descr) VALUES (3, 'Parcela con salida a dos calles');
INSERT INTO TipoAtributoTierra (Id_Atributo, atr_Descr) VALUES (4, 'Parcela interna');

-- Types of notes (3) and of restrictions and affectations (1, 2). Type,
-- organism and class 99 mark the parcel's statement that the antecedent shows
-- no restriction; their rows let that statement be listed with the others.
CREATE TABLE NotasTipos (
  Id_Tipo Long,
  tip_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON NotasTipos (Id_Tipo) WITH PRIMARY;
INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (1, 'Restricción');
INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (2, 'Afectación');
INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (3, 'Nota');
INSERT INTO NotasTipos (Id_Tipo, tip_Descr) VALUES (99, 'No Figura en el Antecedente');

-- Organisms; notes use organism 1.
CREATE TABLE NotasOrga (
  Id_Orga Long,
  org_Descr text(60)
);
CREATE UNIQUE INDEX PrimaryKey ON NotasOrga (Id_Orga) WITH PRIMARY;
INSERT INTO NotasOrga (Id_Orga, org_Descr) VALUES (1, 'Organismo 1');
INSERT INTO NotasOrga (Id_Orga, org_Descr) VALUES (2, 'Organismo 2');
INSERT INTO NotasOrga (Id_Orga, org_Descr) VALUES (3, 'Organismo 3');
INSERT INTO NotasOrga (Id_Orga, org_Descr) VALUES (4, 'Organismo 4');
INSERT INTO NotasOrga (Id_Orga, org_Descr) VALUES (5, 'Organismo 5');
INSERT INTO NotasOrga (Id_Orga, org_Descr) VALUES (99, 'No Figura en el Antecedente');

-- Classes: 1 and up for restrictions, 54 and up for notes.
CREATE TABLE NotasClases (
  Id_Clase Long,
  cla_Descr text(60)
);
CREATE UNIQUE INDEX PrimaryKey ON NotasClases (Id_Clase) WITH PRIMARY;
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (1, 'Restricción / afectación clase 1');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (2, 'Restricción / afectación clase 2');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (3, 'Restricción / afectación clase 3');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (4, 'Restricción / afectación clase 4');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (5, 'Restricción / afectación clase 5');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (54, 'Nota clase 54');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (55, 'Nota clase 55');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (56, 'Nota clase 56');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (57, 'Nota clase 57');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (58, 'Nota clase 58');
INSERT INTO NotasClases (Id_Clase, cla_Descr) VALUES (99, 'No Figura Restricción / Afectación en el Antecedente');

-- Technical report detail types (linked; no window reads it).
CREATE TABLE TipoInforme (
  Id_Tipo Long,
  inf_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoInforme (Id_Tipo) WITH PRIMARY;
INSERT INTO TipoInforme (Id_Tipo, inf_Descr) VALUES (1, 'Informe técnico tipo 1');
INSERT INTO TipoInforme (Id_Tipo, inf_Descr) VALUES (2, 'Informe técnico tipo 2');
