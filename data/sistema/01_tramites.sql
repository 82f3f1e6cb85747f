-- Catalog seed of Sistema.mdb: procedure classes and types, origins, destinations, motives, professions.
-- Jet SQL; built into the database by kvx-mkcatalog (see data/README.md).

-- Procedure classes; a type code is class x 100 + n.
CREATE TABLE TipoTramite (
  Id_Tipo Long,
  tra_Descr text(60),
  tra_Habilitado bit
);
CREATE UNIQUE INDEX PrimaryKey ON TipoTramite (Id_Tipo) WITH PRIMARY;
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (1, 'Clase 1', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (2, 'Clase 2', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (3, 'Clase 3', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (4, 'Clase 4', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (7, 'Clase 7', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (8, 'Clase 8', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (9, 'Clase 9', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (11, 'Fiscalización - Convenio CPA - Relevamiento de Manzana', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (13, 'Propiedad Horizontal', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (20, 'Avalúo de Oficio', True);
INSERT INTO TipoTramite (Id_Tipo, tra_Descr, tra_Habilitado) VALUES (21, 'Clase 21', True);

-- Procedure types; str_codigo is the type code written into the procedure document.
CREATE TABLE TramitesSub (
  Id_SubTra Long,
  str_Descr text(60),
  str_Habilitado bit,
  str_codigo text(10)
);
CREATE UNIQUE INDEX PrimaryKey ON TramitesSub (Id_SubTra) WITH PRIMARY;
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (101, 'Tipo 101', True, '101');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (102, 'Tipo 102', True, '102');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (103, 'Tipo 103', True, '103');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (104, 'Tipo 104', True, '104');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (105, 'Tipo 105', True, '105');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (106, 'Tipo 106', True, '106');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (107, 'Tipo 107', True, '107');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (108, 'Tipo 108', True, '108');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (109, 'Tipo 109', True, '109');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (110, 'Tipo 110', True, '110');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (111, 'Tipo 111', True, '111');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (112, 'Tipo 112', True, '112');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (113, 'Tipo 113', True, '113');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (114, 'Tipo 114', True, '114');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (115, 'Tipo 115', True, '115');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (116, 'Tipo 116', True, '116');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (117, 'Tipo 117', True, '117');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (118, 'Tipo 118', True, '118');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (119, 'Tipo 119', True, '119');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (120, 'Tipo 120', True, '120');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (201, 'Tipo 201', True, '201');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (202, 'Tipo 202', True, '202');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (203, 'Tipo 203', True, '203');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (204, 'Tipo 204', True, '204');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (205, 'Tipo 205', True, '205');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (206, 'Tipo 206', True, '206');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (207, 'Tipo 207', True, '207');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (208, 'Tipo 208', True, '208');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (209, 'Tipo 209', True, '209');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (210, 'Tipo 210', True, '210');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (211, 'Tipo 211', True, '211');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (212, 'Tipo 212', True, '212');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (213, 'Tipo 213', True, '213');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (214, 'Tipo 214', True, '214');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (215, 'Tipo 215', True, '215');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (216, 'Tipo 216', True, '216');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (217, 'Tipo 217', True, '217');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (218, 'Tipo 218', True, '218');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (219, 'Tipo 219', True, '219');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (301, 'Tipo 301', True, '301');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (302, 'Tipo 302', True, '302');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (303, 'Tipo 303', True, '303');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (304, 'Tipo 304', True, '304');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (305, 'Tipo 305', True, '305');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (306, 'Tipo 306', True, '306');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (307, 'Tipo 307', True, '307');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (308, 'Tipo 308', True, '308');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (309, 'Tipo 309', True, '309');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (310, 'Tipo 310', True, '310');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (311, 'Tipo 311', True, '311');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (312, 'Tipo 312', True, '312');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (313, 'Tipo 313', True, '313');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (401, 'Tipo 401', True, '401');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (701, 'Tipo 701', True, '701');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (702, 'Tipo 702', True, '702');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (703, 'Tipo 703', True, '703');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (801, 'Tipo 801', True, '801');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (802, 'Tipo 802', True, '802');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (803, 'Tipo 803', True, '803');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (804, 'Tipo 804', True, '804');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (805, 'Tipo 805', True, '805');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (901, 'Tipo 901', True, '901');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (902, 'Tipo 902', True, '902');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (903, 'Tipo 903', True, '903');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (1101, 'Tipo 1101', True, '1101');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (1301, 'Tipo 1301', True, '1301');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (1302, 'Tipo 1302', True, '1302');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (1303, 'Tipo 1303', True, '1303');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (1304, 'Tipo 1304', True, '1304');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (1305, 'Tipo 1305', True, '1305');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2001, 'Reconstrucción (desde tipo 701)', True, '2001');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2002, 'Reconstrucción (desde tipo 301)', True, '2002');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2003, 'Reconstrucción (desde tipo 801)', True, '2003');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2004, 'Reconstrucción (desde tipo 901)', True, '2004');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2005, 'Relevamiento Presunto', True, '2005');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2006, 'Inspección', True, '2006');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2007, 'QZN-DDJJ', True, '2007');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2008, 'QZN-Auditoría CEP', True, '2008');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2009, 'QZN-Actualización de la Val. Fiscal', True, '2009');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2010, 'QZN-Subsistencia del EP', True, '2010');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2011, 'QZN-Relevamiento Presunto', True, '2011');
INSERT INTO TramitesSub (Id_SubTra, str_Descr, str_Habilitado, str_codigo) VALUES (2101, 'Tipo 2101', True, '2101');

-- Origins of a class-20 procedure.
CREATE TABLE TipoOrigen (
  Id_Origen Long,
  ori_Descr text(20)
);
CREATE UNIQUE INDEX PrimaryKey ON TipoOrigen (Id_Origen) WITH PRIMARY;
INSERT INTO TipoOrigen (Id_Origen, ori_Descr) VALUES (1, 'WDR');
INSERT INTO TipoOrigen (Id_Origen, ori_Descr) VALUES (2, 'QZN');
INSERT INTO TipoOrigen (Id_Origen, ori_Descr) VALUES (3, 'EX');
INSERT INTO TipoOrigen (Id_Origen, ori_Descr) VALUES (4, 'EP');

-- Destination groups.
CREATE TABLE OpDestinos (
  des_Codigo Long,
  des_Descr text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON OpDestinos (des_Codigo) WITH PRIMARY;
INSERT INTO OpDestinos (des_Codigo, des_Descr) VALUES (1, 'INMUEBLE URBANO');
INSERT INTO OpDestinos (des_Codigo, des_Descr) VALUES (2, 'VIVIENDA');
INSERT INTO OpDestinos (des_Codigo, des_Descr) VALUES (3, 'COMERCIO');
INSERT INTO OpDestinos (des_Codigo, des_Descr) VALUES (15, 'GRUPO DE DESTINO 15');
INSERT INTO OpDestinos (des_Codigo, des_Descr) VALUES (16, 'GRUPO DE DESTINO 16');

-- Destinations of each group; des_SubCodigo is unique over all groups;
-- Id_Destino is the NDD code (P100 and Q100: vacant land).
CREATE TABLE OpDestinosSub (
  des_Codigo Long,
  des_SubCodigo Long,
  des_Descr text(50),
  Id_Destino text(10)
);
CREATE UNIQUE INDEX PrimaryKey ON OpDestinosSub (des_Codigo, des_SubCodigo) WITH PRIMARY;
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (1, 1, 'Baldío', 'P100');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (1, 2, 'Edificado', 'P200');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (2, 3, 'Vivienda unifamiliar', 'V100');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (2, 4, 'Vivienda multifamiliar', 'V200');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (3, 5, 'Local comercial', 'C100');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (15, 6, 'Destino 15 - 1', 'R100');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (16, 7, 'Baldío', 'Q100');
INSERT INTO OpDestinosSub (des_Codigo, des_SubCodigo, des_Descr, Id_Destino) VALUES (16, 8, 'Destino 16 - 2', 'Q200');

-- Motives of a class-4 procedure.
CREATE TABLE MotivosTramite (
  Id_Motivo Long,
  Motivo text(60)
);
CREATE UNIQUE INDEX PrimaryKey ON MotivosTramite (Id_Motivo) WITH PRIMARY;
INSERT INTO MotivosTramite (Id_Motivo, Motivo) VALUES (1, 'Motivo 1');
INSERT INTO MotivosTramite (Id_Motivo, Motivo) VALUES (2, 'Motivo 2');
INSERT INTO MotivosTramite (Id_Motivo, Motivo) VALUES (3, 'Motivo 3');
INSERT INTO MotivosTramite (Id_Motivo, Motivo) VALUES (4, 'Motivo 4');
INSERT INTO MotivosTramite (Id_Motivo, Motivo) VALUES (5, 'Motivo 5');
INSERT INTO MotivosTramite (Id_Motivo, Motivo) VALUES (6, 'Motivo 6');

-- The motives each profession may give.
CREATE TABLE MotivosProf_Rel (
  Id_Profe Long,
  Id_Motivo Long
);
CREATE UNIQUE INDEX PrimaryKey ON MotivosProf_Rel (Id_Profe, Id_Motivo) WITH PRIMARY;
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (1, 1);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (1, 2);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (1, 3);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (1, 4);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (4, 3);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (4, 4);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (4, 5);
INSERT INTO MotivosProf_Rel (Id_Profe, Id_Motivo) VALUES (4, 6);

-- Professions.
CREATE TABLE Profesionales (
  Id_Profe Long,
  Profesional text(50)
);
CREATE UNIQUE INDEX PrimaryKey ON Profesionales (Id_Profe) WITH PRIMARY;
INSERT INTO Profesionales (Id_Profe, Profesional) VALUES (1, 'Escribano');
INSERT INTO Profesionales (Id_Profe, Profesional) VALUES (2, 'Agrimensor');
INSERT INTO Profesionales (Id_Profe, Profesional) VALUES (3, 'Ingeniero');
INSERT INTO Profesionales (Id_Profe, Profesional) VALUES (4, 'Abogado');
INSERT INTO Profesionales (Id_Profe, Profesional) VALUES (5, 'Arquitecto');
INSERT INTO Profesionales (Id_Profe, Profesional) VALUES (6, 'Maestro Mayor de Obras');

-- Exemptions from registration ("Partida Exenta de Registración").
CREATE TABLE Disposiciones (
  Id_Disposicion Long,
  dis_Descr text(60)
);
CREATE UNIQUE INDEX PrimaryKey ON Disposiciones (Id_Disposicion) WITH PRIMARY;
INSERT INTO Disposiciones (Id_Disposicion, dis_Descr) VALUES (1, 'Disposición de exención 1');
INSERT INTO Disposiciones (Id_Disposicion, dis_Descr) VALUES (2, 'Disposición de exención 2');
INSERT INTO Disposiciones (Id_Disposicion, dis_Descr) VALUES (3, 'Disposición de exención 3');
