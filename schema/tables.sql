-- Structure of the template database Buida, engine-neutral.
-- Column order is part of the structure: the renewal copy writes the new contract
-- code into the first column, definition rows are taken over by position and the
-- audited tables name their key columns by position (HistoricTaules).
-- A code meaning "none" (no intermediary, no reinsurer) is stored as '', never Null,
-- so that key parts stay NOT NULL and comparisons need no Null handling.

-- foundation
-- (parameters and counters, change history, field captions)

CREATE TABLE Configuracio (
    Parametre text(50) NOT NULL,
    Valor text(255),
    CONSTRAINT PK_Configuracio PRIMARY KEY (Parametre)
);

CREATE TABLE HistoricTaules (
    NomTaula text(50) NOT NULL,
    Descripcio text(100),
    NumClaus int16,
    NumCampClau1 int16,
    NumCampClau2 int16,
    NumCampClau3 int16,
    NumCampClau4 int16,
    NumCampClau5 int16,
    Monitoritzar flag DEFAULT 1,
    CONSTRAINT PK_HistoricTaules PRIMARY KEY (NomTaula)
);

-- Surrogate key, so that the history window deletes exactly the marked row.
CREATE TABLE HistoricModificacions (
    id identity NOT NULL,
    NomTaula text(50) NOT NULL,
    NomCampClau1 text(50),
    NomCampClau2 text(50),
    NomCampClau3 text(50),
    NomCampClau4 text(50),
    NomCampClau5 text(50),
    ValorClau1 text(50),
    ValorClau2 text(50),
    ValorClau3 text(50),
    ValorClau4 text(50),
    ValorClau5 text(50),
    DataModificacio datetime NOT NULL,
    NomCampModificat text(50),
    ValorInicialCamp text(50),
    ValorFinalCamp text(50),
    CodiUsuari text(10),
    Vista int16,
    Informada int16,
    CONSTRAINT PK_HistoricModificacions PRIMARY KEY (id)
);

CREATE INDEX IX_HistoricModificacions_1 ON HistoricModificacions (NomTaula, DataModificacio);

CREATE INDEX IX_HistoricModificacions_2 ON HistoricModificacions (NomTaula, ValorClau1);

CREATE INDEX IX_HistoricModificacions_3 ON HistoricModificacions (CodiUsuari, Vista, Informada);

CREATE TABLE HistoricBorrats (
    id identity NOT NULL,
    NomTaula text(50) NOT NULL,
    NomCampClau1 text(50),
    NomCampClau2 text(50),
    NomCampClau3 text(50),
    NomCampClau4 text(50),
    NomCampClau5 text(50),
    ValorClau1 text(50),
    ValorClau2 text(50),
    ValorClau3 text(50),
    ValorClau4 text(50),
    ValorClau5 text(50),
    DataEliminat datetime NOT NULL,
    CodiUsuari text(10),
    CONSTRAINT PK_HistoricBorrats PRIMARY KEY (id)
);

CREATE INDEX IX_HistoricBorrats_1 ON HistoricBorrats (NomTaula, DataEliminat);

CREATE INDEX IX_HistoricBorrats_2 ON HistoricBorrats (NomTaula, ValorClau1);

CREATE TABLE NomCamps (
    NomCamp text(100) NOT NULL,
    Traduccio1 text(100),
    CONSTRAINT PK_NomCamps PRIMARY KEY (NomCamp)
);

-- app
-- (users, profiles and list definitions)

CREATE TABLE Perfils (
    CodiPerfil text(10) NOT NULL,
    DescripcioPerfil text(50),
    Accessos text(13),
    CONSTRAINT PK_Perfils PRIMARY KEY (CodiPerfil)
);

-- A profile that users hold keeps its code: no cascade on Perfil.
CREATE TABLE Usuaris (
    CodiUsuari text(10) NOT NULL,
    NomUsuari text(50),
    PasswordUsuari text(128),
    Perfil text(10) NOT NULL,
    CONSTRAINT PK_Usuaris PRIMARY KEY (CodiUsuari),
    CONSTRAINT FK_Usuaris_1 FOREIGN KEY (Perfil) REFERENCES Perfils (CodiPerfil)
);

CREATE INDEX IX_Usuaris_1 ON Usuaris (Perfil);

CREATE TABLE SeleccioLlistes (
    Llista text(50) NOT NULL,
    SQL memo,
    CONSTRAINT PK_SeleccioLlistes PRIMARY KEY (Llista)
);

CREATE TABLE Llistes (
    Llista text(50) NOT NULL,
    NumCamp int16 NOT NULL,
    NomCamp text(255),
    Titol text(50),
    Tamany int32,
    OrdreInicial flag DEFAULT 0,
    CONSTRAINT PK_Llistes PRIMARY KEY (Llista, NumCamp)
);

CREATE TABLE LlistesPossibles (
    Llista text(50) NOT NULL,
    CONSTRAINT PK_LlistesPossibles PRIMARY KEY (Llista)
);

-- masters
-- (companies, sub-agents, code tables, clauses, dictionary, generic-table screens)

CREATE TABLE Companyies (
    CodiCompanyia text(5) NOT NULL,
    TipusCia text(1),
    NIF text(10),
    Nom text(100),
    NomBreu text(20),
    Adreca text(100),
    CP text(15),
    Poblacio text(50),
    Provincia text(50),
    Pais text(50),
    Telefon text(25),
    Fax text(25),
    email text(50),
    web text(50),
    CompteComptable text(15),
    CompteComptableCorretatge text(15),
    Logo text(255),
    Observacions memo,
    CONSTRAINT PK_Companyies PRIMARY KEY (CodiCompanyia)
);

CREATE INDEX IX_Companyies_1 ON Companyies (TipusCia);

-- Contacts and bank accounts go with their company; a company code never changes.
CREATE TABLE ContactesCompanyies (
    CodiCompanyia text(5) NOT NULL,
    NumContacte int32 NOT NULL,
    NomContacte text(100),
    Departament text(100),
    Carrec text(50),
    email text(50),
    Telefon text(25),
    Mobil text(25),
    Fax text(25),
    Adreca text(100),
    CP text(15),
    Poblacio text(50),
    Provincia text(50),
    Observacions memo,
    EnviamentDocumentacio flag DEFAULT 0,
    CONSTRAINT PK_ContactesCompanyies PRIMARY KEY (CodiCompanyia, NumContacte),
    CONSTRAINT FK_ContactesCompanyies_1 FOREIGN KEY (CodiCompanyia) REFERENCES Companyies (CodiCompanyia) ON DELETE CASCADE
);

CREATE TABLE CompanyiesBancs (
    CodiCompanyia text(5) NOT NULL,
    NumBanc int32 NOT NULL,
    NomBanc text(50),
    CodBanc text(4),
    CodAgencia text(4),
    DC text(2),
    Compte text(10),
    IBAN text(50),
    SwiftCode text(50),
    Titular text(50),
    Adreca text(50),
    CP text(15),
    Poblacio text(50),
    Provincia text(50),
    Pais text(50),
    Telefon text(50),
    Fax text(50),
    email text(50),
    web text(50),
    CodiMoneda text(2) DEFAULT 'EU',
    BancDefecte flag DEFAULT 0,
    CONSTRAINT PK_CompanyiesBancs PRIMARY KEY (CodiCompanyia, NumBanc),
    CONSTRAINT FK_CompanyiesBancs_1 FOREIGN KEY (CodiCompanyia) REFERENCES Companyies (CodiCompanyia) ON DELETE CASCADE
);

CREATE TABLE SubAgents (
    CodiSubAgent int32 NOT NULL,
    NIF text(10),
    NomSubAgent text(100),
    NomBreu text(20),
    Adreca text(100),
    CP text(15),
    Poblacio text(50),
    Provincia text(50),
    Pais text(50),
    Telefon text(25),
    Fax text(25),
    email text(50),
    web text(50),
    CompteComptable text(15),
    IRPF double,
    Observacions memo,
    CONSTRAINT PK_SubAgents PRIMARY KEY (CodiSubAgent)
);

CREATE TABLE Origen (
    Codi text(3) NOT NULL,
    NomOrigen text(50),
    Modificado int16 DEFAULT 0,
    CONSTRAINT PK_Origen PRIMARY KEY (Codi)
);

CREATE TABLE Rams (
    CodiRam text(3) NOT NULL,
    NomRam text(50),
    NomRamAngles text(50),
    Modificado int16 DEFAULT 0,
    CONSTRAINT PK_Rams PRIMARY KEY (CodiRam)
);

CREATE TABLE Monedes (
    CodiMoneda text(2) NOT NULL,
    NomMoneda text(50),
    Modificado int16 DEFAULT 0,
    CONSTRAINT PK_Monedes PRIMARY KEY (CodiMoneda)
);

CREATE TABLE Gestors (
    Codi int32 NOT NULL,
    Nom text(50),
    CodiUsuari text(10),
    Modificado int16 DEFAULT 0,
    CONSTRAINT PK_Gestors PRIMARY KEY (Codi)
);

CREATE TABLE TipusMovimentsEconomics (
    CodiTipus text(2) NOT NULL,
    Descripcio text(50),
    Corretatge flag,
    CanviSigne flag,
    EsLiquida flag,
    TipusBorder text(1),
    TipusComunicacio text(1),
    TipusAcumulacio text(1),
    Modificado int16 DEFAULT 0,
    CONSTRAINT PK_TipusMovimentsEconomics PRIMARY KEY (CodiTipus)
);

CREATE TABLE AccionsDefinicio (
    Codi int32 NOT NULL,
    Descripcio text(50),
    Modificado int16 DEFAULT 0,
    CONSTRAINT PK_AccionsDefinicio PRIMARY KEY (Codi)
);

CREATE TABLE Clausules (
    CodiClausula int32 NOT NULL,
    Descripcio text(50),
    Texte memo,
    FitxerAnnex text(255),
    CONSTRAINT PK_Clausules PRIMARY KEY (CodiClausula)
);

CREATE TABLE DiccionariDefinicio (
    CodiConcepte int32 NOT NULL,
    Descripcio text(50),
    TipusDada int16 DEFAULT 0,
    LlistaElements memo,
    CONSTRAINT PK_DiccionariDefinicio PRIMARY KEY (CodiConcepte)
);

CREATE TABLE TaulesAuxiliarsDefinicioPantalles (
    CodiPantalla text(50) NOT NULL,
    TitolPantalla text(100),
    Alt int32,
    Ample int32,
    InstruccioSQL memo,
    PosicioPermisos int16,
    NomCamp1ClauPrimaria text(50),
    NomCamp2ClauPrimaria text(50),
    NomCamp3ClauPrimaria text(50),
    CONSTRAINT PK_TaulesAuxiliarsDefinicioPantalles PRIMARY KEY (CodiPantalla)
);

CREATE TABLE TaulesAuxiliarsDefinicioCamps (
    CodiPantalla text(50) NOT NULL,
    NumLinia int16 NOT NULL,
    TipusCamp int16,
    Y1 int32,
    X1 int32,
    Alt int32,
    Ample int32,
    NomCamp text(50),
    Origen memo,
    Obligatori int16,
    CONSTRAINT PK_TaulesAuxiliarsDefinicioCamps PRIMARY KEY (CodiPantalla, NumLinia)
);

CREATE TABLE TaulesAuxiliarsRelacionsExternes (
    CodiPantalla text(50) NOT NULL,
    NumRestriccio int16 NOT NULL,
    NumLinia int16 NOT NULL,
    NomTaulaDesti text(50),
    NomCampOrigen text(50),
    NomCampDesti text(50),
    CONSTRAINT PK_TaulesAuxiliarsRelacionsExternes PRIMARY KEY (CodiPantalla, NumRestriccio, NumLinia)
);

-- contracts
-- (contract headers and their clause links)

-- A saved contract whose origin, branch, year or layer changed takes a new code:
-- its sub-rows follow by ON UPDATE CASCADE, and a contract with sub-rows is not deleted.
-- The pseudo-contract " GENERICO-ACCIONES" is a row here so that generic actions have a parent.
CREATE TABLE CapcaComu (
    Codi text(26) NOT NULL,
    CodiOrigen text(3),
    NomOrigen text(50),
    CodiRam text(3),
    NomRam text(50),
    CodiRisc int32,
    CodiAny int16,
    Tram int16,
    Tipus text(3),
    CodiCedent text(5),
    NomCedent text(50),
    PaisCedent text(50),
    ContacteCedent text(100),
    ReferenciaCedent text(20),
    ComisioCedent double,
    CodiDovrel text(5) DEFAULT '',
    NomDovrel text(50),
    PaisDovrel text(50),
    ContacteDovrel text(100),
    ReferenciaDovrel text(20),
    ComisioDovrel double,
    CodiGestor int32,
    NomGestor text(50),
    DataEfecte date,
    HoraEfecte text(5) DEFAULT '00:00',
    DataVenciment date,
    HoraVenciment text(5) DEFAULT '24:00',
    CodiMoneda text(2) DEFAULT 'EU',
    NomMoneda text(50),
    ClausulaPagament int32 DEFAULT 0,
    Assegurat memo,
    Prenedor memo,
    Observacions memo,
    Ordre double DEFAULT 0,
    Colocat double,
    Corretatge double,
    ImportCorretatge amount,
    TeSubAgents flag DEFAULT 0,
    TeMoviments flag DEFAULT 0,
    TipusLiquidacio int16 DEFAULT 0,
    CarpetaOutlook1 memo,
    CarpetaOutlook2 memo,
    PrimaTotal amount DEFAULT 0,
    PrimaDiposit amount,
    PrimaMinima amount,
    SumaSinistres amount,
    SumaReserves amount,
    DiferenciaPS amount,
    DiferenciaPSR amount,
    SumaAsseguradaImport amount,
    SumaAssegurada text(100),
    CapitalTotal amount DEFAULT 0,
    CapitalFix amount,
    TasaCapitalFix double,
    CapitalEventual amount,
    TasaCapitalEventual double,
    CapitalPerduaBeneficis amount,
    TasaCapitalPerduaBeneficis double,
    PeriodePerduaBeneficis int16,
    TaxaPerMil flag DEFAULT 0,
    DetallCapitals flag DEFAULT 0,
    ImportPle amount,
    PercentatgePleCedent double,
    TaulaPlens flag DEFAULT 0,
    CapacitatExcedent double,
    LiniesDirecte int16,
    LiniesReasseguranca int16,
    TipusXL int16 DEFAULT 0,
    LimitCobertura amount,
    LimitInferior amount,
    BasePrimaInicial amount,
    BasePrimaFinal amount,
    TasaMinima double,
    TasaMaxima double,
    NumeradorCoeficient double,
    DenominadorCoeficient double,
    ExpedientTecnic text(10),
    Situacio memo,
    Modalitat text(50),
    LimitPagamentSinistres amount,
    AggregateLimit amount,
    TipusReconstitucio text(20),
    PercentPrimaReconstitucions double,
    CorretatgeReconstitucions flag DEFAULT 0,
    TipusFranquiciaCSL int16 DEFAULT 0,
    ImportFranquiciaCSL amount,
    PercentatgeFranquiciaCSL double,
    PrimesReasseguranca text(20),
    RebaixaSeleccio flag DEFAULT 0,
    EntradaCartera flag DEFAULT 0,
    EntradaCarteraTexte memo,
    SortidaCartera flag DEFAULT 0,
    SortidaCarteraTexte memo,
    DipositPrima text(50),
    InteresDiposit double,
    SinistresComptat flag DEFAULT 0,
    ImportSinistresComptat amount,
    ParticipacioBeneficis double,
    ParticipacioPerdues flag DEFAULT 0,
    FacultatiuObligatori flag DEFAULT 0,
    CONSTRAINT PK_CapcaComu PRIMARY KEY (Codi)
);

CREATE INDEX IX_CapcaComu_1 ON CapcaComu (CodiRisc);

CREATE INDEX IX_CapcaComu_2 ON CapcaComu (Tipus, CodiAny);

CREATE INDEX IX_CapcaComu_3 ON CapcaComu (CodiAny);

CREATE INDEX IX_CapcaComu_4 ON CapcaComu (Tipus, CodiRam);

CREATE INDEX IX_CapcaComu_5 ON CapcaComu (CodiCedent);

CREATE INDEX IX_CapcaComu_6 ON CapcaComu (CodiDovrel);

-- The settlement statuses read a contract's payment days from here.
CREATE INDEX IX_CapcaComu_7 ON CapcaComu (Codi, ClausulaPagament);

CREATE TABLE ClausulesComu (
    CodiContracte text(26) NOT NULL,
    CodiClausula int32 NOT NULL,
    CONSTRAINT PK_ClausulesComu PRIMARY KEY (CodiContracte, CodiClausula),
    CONSTRAINT FK_ClausulesComu_1 FOREIGN KEY (CodiContracte) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE,
    CONSTRAINT FK_ClausulesComu_2 FOREIGN KEY (CodiClausula) REFERENCES Clausules (CodiClausula)
);

CREATE INDEX IX_ClausulesComu_1 ON ClausulesComu (CodiClausula);

-- masters
-- (dictionary values of a contract: they follow the contract header they refer to)

CREATE TABLE DiccionariComu (
    Codi text(26) NOT NULL,
    Comptador int32 NOT NULL,
    CodiConcepte int32,
    Descripcio text(50),
    TipusDada int16,
    Valor text(255),
    CONSTRAINT PK_DiccionariComu PRIMARY KEY (Codi, Comptador),
    CONSTRAINT FK_DiccionariComu_1 FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE,
    CONSTRAINT FK_DiccionariComu_2 FOREIGN KEY (CodiConcepte) REFERENCES DiccionariDefinicio (CodiConcepte)
);

CREATE INDEX IX_DiccionariComu_1 ON DiccionariComu (CodiConcepte);

-- placement
-- (placement lines, sub-agents, capitals, limits and histories of a contract)

CREATE TABLE ColocacioComu (
    Codi text(26) NOT NULL,
    CodiReasseguradora text(5) NOT NULL DEFAULT '',
    CodiDovrel text(5) NOT NULL DEFAULT '',
    NomReasseguradora text(50),
    PaisReasseguradora text(50),
    ContacteReasseguradora text(100),
    ReferenciaReasseguradora text(20),
    NomDovrel text(50),
    PaisDovrel text(50),
    ContacteDovrel text(100),
    ReferenciaDovrel text(20),
    Percentatge double,
    ComisioReasseguradora double,
    ComisioDovrel double,
    ComisioCedent double,
    ComisioDovrelCedent double,
    ComisioGestio double,
    EngineeringFees double,
    CobraEngineeringFees flag DEFAULT 0,
    CorretatgeMinim double,
    CorretatgeMaxim double,
    BeneficiMinim amount,
    BeneficiMaxim amount,
    Observacions memo,
    TeSubAgents flag DEFAULT 0,
    CONSTRAINT PK_ColocacioComu PRIMARY KEY (Codi, CodiReasseguradora, CodiDovrel),
    CONSTRAINT FK_ColocacioComu_1 FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

CREATE INDEX IX_ColocacioComu_1 ON ColocacioComu (CodiReasseguradora);

CREATE INDEX IX_ColocacioComu_2 ON ColocacioComu (CodiDovrel);

CREATE TABLE SubAgentsComu (
    Codi text(26) NOT NULL,
    CodiSubAgent int32 NOT NULL,
    NomSubAgent text(50),
    TipusComisio int16,
    txtTipusComisio text(20),
    PercentComisio double,
    ImportComisio amount,
    CONSTRAINT PK_SubAgentsComu PRIMARY KEY (Codi, CodiSubAgent),
    CONSTRAINT FK_SubAgentsComu_1 FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE,
    CONSTRAINT FK_SubAgentsComu_2 FOREIGN KEY (CodiSubAgent) REFERENCES SubAgents (CodiSubAgent)
);

CREATE INDEX IX_SubAgentsComu_1 ON SubAgentsComu (CodiSubAgent);

-- Sub-agents of a placement line go with the line.
CREATE TABLE SubAgentsColocacio (
    Codi text(26) NOT NULL,
    CodiReasseguradora text(5) NOT NULL DEFAULT '',
    CodiDovrel text(5) NOT NULL DEFAULT '',
    CodiSubAgent int32 NOT NULL,
    NomSubAgent text(50),
    TipusComisio int16,
    txtTipusComisio text(20),
    PercentComisio double,
    ImportComisio amount,
    CONSTRAINT PK_SubAgentsColocacio PRIMARY KEY (Codi, CodiReasseguradora, CodiDovrel, CodiSubAgent),
    CONSTRAINT FK_SubAgentsColocacio_1 FOREIGN KEY (Codi, CodiReasseguradora, CodiDovrel) REFERENCES ColocacioComu (Codi, CodiReasseguradora, CodiDovrel) ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT FK_SubAgentsColocacio_2 FOREIGN KEY (CodiSubAgent) REFERENCES SubAgents (CodiSubAgent)
);

CREATE INDEX IX_SubAgentsColocacio_1 ON SubAgentsColocacio (CodiSubAgent);

CREATE TABLE Capitals (
    Codi text(26) NOT NULL,
    NumCapital int32 NOT NULL,
    Concepte text(50),
    Fix flag DEFAULT 0,
    Acumula flag DEFAULT 0,
    Import amount,
    Taxa double,
    TaxaPerMil flag,
    CONSTRAINT PK_Capitals PRIMARY KEY (Codi, NumCapital),
    CONSTRAINT FK_Capitals_1 FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

CREATE TABLE LimitSinistres (
    CodiContracte text(26) NOT NULL,
    NumLimit int32 NOT NULL,
    Concepte text(50),
    Import amount,
    CONSTRAINT PK_LimitSinistres PRIMARY KEY (CodiContracte, NumLimit),
    CONSTRAINT FK_LimitSinistres_1 FOREIGN KEY (CodiContracte) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

CREATE TABLE HistoricSiniestralitat (
    CodiContracte text(26) NOT NULL,
    Data date NOT NULL,
    Import amount,
    Estat text(20),
    Observacions text(50),
    CONSTRAINT PK_HistoricSiniestralitat PRIMARY KEY (CodiContracte, Data),
    CONSTRAINT FK_HistoricSiniestralitat_1 FOREIGN KEY (CodiContracte) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

CREATE TABLE HistoricFacturacio (
    CodiContracte text(26) NOT NULL,
    CodiAny int16 NOT NULL,
    Import amount,
    CONSTRAINT PK_HistoricFacturacio PRIMARY KEY (CodiContracte, CodiAny),
    CONSTRAINT FK_HistoricFacturacio_1 FOREIGN KEY (CodiContracte) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

-- movements
-- (economic movements, their breakdown per placement line, import layouts)

CREATE TABLE MovimentsEconomics (
    Codi text(26) NOT NULL,
    NumMoviment int32 NOT NULL,
    idMEC int32 NOT NULL,
    Tipus text(2),
    CodiCedent text(5),
    CodiDovrel text(5) DEFAULT '',
    Concepte text(50),
    Referencia text(50),
    ConcepteCostos text(50),
    ReferenciaSinistre text(50),
    DataSinistre date,
    Observacions memo,
    DataAlta date,
    DataValidacio date,
    DataInicial date,
    DataFinal date,
    DataVencimentPagament date,
    DataReclamacio date,
    ImportTotal amount,
    ImportTotalSuma flag,
    TipusAcumulacio text(1),
    SumaAssegurada amount,
    SumaAsseguradaSuma flag,
    ImportCarrecContracte amount,
    FormaPagament text(20),
    CanviSigne flag DEFAULT 0,
    Corretatge flag,
    ComisioSubAgent flag,
    CalFerSuplements flag,
    EsLiquida flag,
    Anulat flag DEFAULT 0,
    TipusBorder text(1),
    TipusComunicacio text(1),
    TipusLiquidacio int16 DEFAULT 0,
    Modificable flag DEFAULT 1,
    Liquidat flag DEFAULT 0,
    Cobrat flag DEFAULT 0,
    Pagat flag DEFAULT 0,
    DuplicatEn int32 DEFAULT 0,
    VeureDesglos flag DEFAULT 0,
    CONSTRAINT PK_MovimentsEconomics PRIMARY KEY (Codi, NumMoviment),
    CONSTRAINT UK_MovimentsEconomics_1 UNIQUE (idMEC),
    CONSTRAINT FK_MovimentsEconomics_1 FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

CREATE INDEX IX_MovimentsEconomics_1 ON MovimentsEconomics (CodiCedent, CodiDovrel, TipusBorder);

CREATE INDEX IX_MovimentsEconomics_2 ON MovimentsEconomics (TipusComunicacio, DataVencimentPagament);

CREATE INDEX IX_MovimentsEconomics_3 ON MovimentsEconomics (CodiDovrel);

-- What the settlement statuses read of a movement, found here without its row.
CREATE INDEX IX_MovimentsEconomics_4 ON MovimentsEconomics (Codi, NumMoviment, Anulat, CanviSigne, DataReclamacio, TipusComunicacio, DataInicial);

-- idMED is the general number (counter idMED); the unique key is also the join
-- to the movement and to its placement line. A breakdown row that a bordereau
-- or a settlement line names cannot be deleted, and so neither its movement.
CREATE TABLE MovimentsEconomicsDesglos (
    idMED int32 NOT NULL,
    Codi text(26) NOT NULL,
    NumMoviment int32 NOT NULL,
    CodiReasseguradora text(5) NOT NULL DEFAULT '',
    CodiDovrel text(5) NOT NULL DEFAULT '',
    NomReasseguradora text(50),
    NomDovrel text(50),
    ImportMov amount,
    RetencioCed amount,
    RetencioRea amount,
    ImportSubAgent amount,
    NomSubAgent text(50),
    ImportMovBorder amount NOT NULL DEFAULT 0,
    RetencioCedBorder amount NOT NULL DEFAULT 0,
    RetencioReaBorder amount NOT NULL DEFAULT 0,
    DataBordereaux date,
    ImportMovCobrat amount NOT NULL DEFAULT 0,
    RetencioCedCobrada amount NOT NULL DEFAULT 0,
    RetencioReaCobrada amount NOT NULL DEFAULT 0,
    ImportMovPagat amount NOT NULL DEFAULT 0,
    RetencioCedPagada amount NOT NULL DEFAULT 0,
    RetencioReaPagada amount NOT NULL DEFAULT 0,
    CONSTRAINT PK_MovimentsEconomicsDesglos PRIMARY KEY (idMED),
    CONSTRAINT UK_MovimentsEconomicsDesglos_1 UNIQUE (Codi, NumMoviment, CodiReasseguradora, CodiDovrel),
    CONSTRAINT FK_MovimentsEconomicsDesglos_1 FOREIGN KEY (Codi, NumMoviment) REFERENCES MovimentsEconomics (Codi, NumMoviment) ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE INDEX IX_MovimentsEconomicsDesglos_1 ON MovimentsEconomicsDesglos (CodiReasseguradora);

CREATE INDEX IX_MovimentsEconomicsDesglos_2 ON MovimentsEconomicsDesglos (CodiDovrel);

CREATE TABLE ImportacioExcelDefinicio (
    Codi int32 NOT NULL,
    Descripcio text(50),
    Tipus int16 DEFAULT 0,
    FilaInicialDades int16,
    ColumnaDataInicial int16,
    ColumnaDataFinal int16,
    ColumnaFormaPagament int16,
    ColumnaImportTotal int16,
    ColumnaSumaAssegurada int16,
    ColumnaImportCarrecContracte int16,
    ColumnaReferencia int16,
    ColumnaConcepteCostos int16,
    ColumnaObservacions int16,
    TipusMoviment int16,
    CalFerSuplements flag,
    SumaAsseguradaSuma flag,
    ImportTotalSuma flag,
    TipusLiquidacio int16,
    CONSTRAINT PK_ImportacioExcelDefinicio PRIMARY KEY (Codi)
);

CREATE INDEX IX_ImportacioExcelDefinicio_1 ON ImportacioExcelDefinicio (Tipus);

-- bordereaux
-- (bordereaux and their lines)

CREATE TABLE Borders (
    idBorder int32 NOT NULL,
    CodiCedent text(5),
    NomCedent text(50),
    CodiDovrel text(5) DEFAULT '',
    NomDovrel text(50),
    CodiBordero text(7),
    DataBorder date,
    TipusBorder text(1),
    Tipus text(3),
    CodiRam text(3),
    Referencia text(100),
    ClausulaPagament int32 DEFAULT 0,
    Modificable flag DEFAULT 1,
    Finalitzat flag DEFAULT 0,
    DataReclamacio date,
    Traspassat text(50),
    ImportBorder amount,
    RetencioCedent amount,
    RetencioReasseguradora amount,
    CONSTRAINT PK_Borders PRIMARY KEY (idBorder)
);

CREATE INDEX IX_Borders_1 ON Borders (CodiCedent, CodiDovrel, DataBorder);

CREATE INDEX IX_Borders_2 ON Borders (CodiCedent, CodiDovrel, Tipus, CodiRam);

CREATE INDEX IX_Borders_3 ON Borders (Finalitzat, Traspassat);

CREATE INDEX IX_Borders_4 ON Borders (DataBorder);

CREATE INDEX IX_Borders_5 ON Borders (CodiDovrel);

-- Lines go with their bordereau.
CREATE TABLE BordersMoviments (
    idBorder int32 NOT NULL,
    idMED int32 NOT NULL,
    Verificat flag DEFAULT 0,
    ImportTotal amount,
    IBOriginal amount,
    IBPendent amount,
    ImportBorder amount,
    IBDiferencia amount,
    RCOriginal amount,
    RCPendent amount,
    RetencioCedent amount,
    RCDiferencia amount,
    RROriginal amount,
    RRPendent amount,
    RetencioReasseguradora amount,
    RRDiferencia amount,
    CONSTRAINT PK_BordersMoviments PRIMARY KEY (idBorder, idMED),
    CONSTRAINT FK_BordersMoviments_1 FOREIGN KEY (idBorder) REFERENCES Borders (idBorder) ON DELETE CASCADE,
    CONSTRAINT FK_BordersMoviments_2 FOREIGN KEY (idMED) REFERENCES MovimentsEconomicsDesglos (idMED)
);

CREATE INDEX IX_BordersMoviments_1 ON BordersMoviments (idMED);

-- accounts
-- (the office's financial accounts: settlements are entries of one of them)

CREATE TABLE Bancs (
    Codi int32 NOT NULL,
    Nom text(50),
    CodBanc text(4),
    CodAgencia text(4),
    DC text(2),
    Compte text(10),
    IBAN text(50),
    SwiftCode text(50),
    NomBanc text(50),
    Adreca text(50),
    CP text(15),
    Poblacio text(50),
    Provincia text(50),
    Titular text(50),
    CompteComptable text(15),
    CONSTRAINT PK_Bancs PRIMARY KEY (Codi)
);

-- settlements
-- (settlement entries with companies and sub-agents, and their lines)

-- An account that has entries is not deleted.
CREATE TABLE MovimentsFinancers (
    CodiBanc int32 NOT NULL,
    NumApunt int32 NOT NULL,
    DataApunt date,
    NomBanc text(50),
    TipusCia text(1),
    CodiCia text(5),
    NomCia text(50),
    TipusLiquidacio int16,
    ImportApunt amount,
    RetencioApunt amount,
    CorretatgeApunt amount,
    Observacions memo,
    Finalitzat flag DEFAULT 0,
    Modificable flag DEFAULT 1,
    Traspassat text(50),
    Descripcio text(100),
    PagamentCobrament text(1),
    CONSTRAINT PK_MovimentsFinancers PRIMARY KEY (CodiBanc, NumApunt),
    CONSTRAINT FK_MovimentsFinancers_1 FOREIGN KEY (CodiBanc) REFERENCES Bancs (Codi)
);

CREATE INDEX IX_MovimentsFinancers_1 ON MovimentsFinancers (TipusCia, Finalitzat);

CREATE INDEX IX_MovimentsFinancers_2 ON MovimentsFinancers (Finalitzat, Traspassat, DataApunt);

CREATE INDEX IX_MovimentsFinancers_3 ON MovimentsFinancers (CodiCia, TipusCia);

-- An entry moved to another account keeps its lines; lines go with their entry.
CREATE TABLE MovimentsFinancersDetall (
    CodiBanc int32 NOT NULL,
    NumApunt int32 NOT NULL,
    idMED int32 NOT NULL,
    PagamentCobrament text(1),
    TipusCia text(1),
    CodiCia text(5),
    Verificat flag DEFAULT 0,
    DataCartaSaldoFinancer date,
    ImpOriginal amount,
    ImpPendent amount,
    Import amount,
    ImpDiferencia amount,
    RetOriginal amount,
    RetPendent amount,
    Retencio amount,
    RetDiferencia amount,
    CorOriginal amount,
    CorPendent amount,
    Corretatge amount,
    CorDiferencia amount,
    CONSTRAINT PK_MovimentsFinancersDetall PRIMARY KEY (CodiBanc, NumApunt, idMED),
    CONSTRAINT FK_MovimentsFinancersDetall_1 FOREIGN KEY (CodiBanc, NumApunt) REFERENCES MovimentsFinancers (CodiBanc, NumApunt) ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT FK_MovimentsFinancersDetall_2 FOREIGN KEY (idMED) REFERENCES MovimentsEconomicsDesglos (idMED)
);

CREATE INDEX IX_MovimentsFinancersDetall_1 ON MovimentsFinancersDetall (idMED);

CREATE INDEX IX_MovimentsFinancersDetall_2 ON MovimentsFinancersDetall (CodiCia, TipusCia, DataCartaSaldoFinancer);

CREATE TABLE MovimentsFinancersDetallSubAgent (
    CodiBanc int32 NOT NULL,
    NumApunt int32 NOT NULL,
    idMED int32 NOT NULL,
    CodiSubAgent int32 NOT NULL,
    ImportPrima amount,
    Corretatge amount,
    Comissio amount,
    ComissioOriginal amount,
    ComissioPendent amount,
    ComissioDiferencia amount,
    PercentIRPF double,
    ImportIRPF amount,
    Verificat flag DEFAULT 0,
    DataCartaSaldo date,
    CONSTRAINT PK_MovimentsFinancersDetallSubAgent PRIMARY KEY (CodiBanc, NumApunt, idMED, CodiSubAgent),
    CONSTRAINT FK_MovimentsFinancersDetallSubAgent_1 FOREIGN KEY (CodiBanc, NumApunt) REFERENCES MovimentsFinancers (CodiBanc, NumApunt) ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT FK_MovimentsFinancersDetallSubAgent_2 FOREIGN KEY (idMED) REFERENCES MovimentsEconomicsDesglos (idMED),
    CONSTRAINT FK_MovimentsFinancersDetallSubAgent_3 FOREIGN KEY (CodiSubAgent) REFERENCES SubAgents (CodiSubAgent)
);

CREATE INDEX IX_MovimentsFinancersDetallSubAgent_1 ON MovimentsFinancersDetallSubAgent (idMED);

CREATE INDEX IX_MovimentsFinancersDetallSubAgent_2 ON MovimentsFinancersDetallSubAgent (DataCartaSaldo, CodiSubAgent);

CREATE INDEX IX_MovimentsFinancersDetallSubAgent_3 ON MovimentsFinancersDetallSubAgent (CodiSubAgent);

-- negotiations
-- (risks, negotiations, offers, follow-up actions and linked files)

CREATE TABLE NegociacionsRiscos (
    CodiRisc int32 NOT NULL,
    NomRisc text(100),
    DeadOffer flag DEFAULT 0,
    PortaFoli flag DEFAULT 0,
    VeDePortafoli flag DEFAULT 0,
    CONSTRAINT PK_NegociacionsRiscos PRIMARY KEY (CodiRisc)
);

-- A saved negotiation whose risk, date, cedent or producer changed takes a new code:
-- its offers, actions and files follow by ON UPDATE CASCADE.
CREATE TABLE Negociacions (
    Codi text(26) NOT NULL,
    CodiRisc int32,
    NomRisc text(100),
    DataOferta date,
    CodiCedent text(5),
    NomCedent text(50),
    ContacteCedent text(100),
    ReferenciaCedent text(20),
    CodiDovrel text(5) DEFAULT '',
    NomDovrel text(50),
    ContacteDovrel text(100),
    ReferenciaDovrel text(20),
    CodiOrigen text(3),
    NomOrigen text(50),
    CodiRam text(3),
    NomRam text(50),
    Tipus text(3),
    Ordre double,
    CodiGestor int32,
    NomGestor text(50),
    Observacions memo,
    PortaFoli flag DEFAULT 0,
    DeadOffer flag DEFAULT 0,
    VeDePortafoli flag DEFAULT 0,
    CodiRiscPortafoli int32 DEFAULT 0,
    CodiContractePortaFoli text(26),
    CarpetaOutlook1 memo,
    CarpetaOutlook2 memo,
    CONSTRAINT PK_Negociacions PRIMARY KEY (Codi),
    CONSTRAINT FK_Negociacions_1 FOREIGN KEY (CodiRisc) REFERENCES NegociacionsRiscos (CodiRisc)
);

CREATE INDEX IX_Negociacions_1 ON Negociacions (CodiRisc);

CREATE INDEX IX_Negociacions_2 ON Negociacions (CodiContractePortaFoli);

CREATE INDEX IX_Negociacions_3 ON Negociacions (CodiCedent);

CREATE INDEX IX_Negociacions_4 ON Negociacions (CodiDovrel);

CREATE TABLE NegociacionsColocacio (
    Codi text(26) NOT NULL,
    CodiCia text(5) NOT NULL DEFAULT '',
    CodiDovrel text(5) NOT NULL DEFAULT '',
    NomCia text(50),
    ContacteCia text(100),
    ReferenciaCia text(20),
    NomDovrel text(50),
    ContacteDovrel text(100),
    ReferenciaDovrel text(20),
    Tram int16 DEFAULT 1,
    Resposta text(2),
    PercentatgeEscrit double,
    PercentatgeSignat double,
    Observacions memo,
    VeDePortafoli flag,
    CONSTRAINT PK_NegociacionsColocacio PRIMARY KEY (Codi, CodiCia, CodiDovrel),
    CONSTRAINT FK_NegociacionsColocacio_1 FOREIGN KEY (Codi) REFERENCES Negociacions (Codi) ON UPDATE CASCADE
);

CREATE INDEX IX_NegociacionsColocacio_1 ON NegociacionsColocacio (CodiCia);

CREATE INDEX IX_NegociacionsColocacio_2 ON NegociacionsColocacio (CodiDovrel);

CREATE TABLE NegociacionsAccions (
    CodiContracte text(26) NOT NULL,
    Comptador int32 NOT NULL,
    CodiAccio int32,
    DescripcioAccio text(50),
    DataHora datetime,
    CodiGestor int32,
    NomGestor text(50),
    CodiCompanyia text(5),
    NomCia text(50),
    NomContacte text(100),
    Tema text(100),
    Descripcio memo,
    Pendent flag DEFAULT 0,
    CONSTRAINT PK_NegociacionsAccions PRIMARY KEY (CodiContracte, Comptador),
    CONSTRAINT FK_NegociacionsAccions_1 FOREIGN KEY (CodiContracte) REFERENCES Negociacions (Codi) ON UPDATE CASCADE
);

CREATE TABLE NegociacionsFitxers (
    Codi text(26) NOT NULL,
    Comptador int32 NOT NULL,
    URLFitxer text(255),
    DescripcioFitxer text(100),
    CONSTRAINT PK_NegociacionsFitxers PRIMARY KEY (Codi, Comptador),
    CONSTRAINT FK_NegociacionsFitxers_1 FOREIGN KEY (Codi) REFERENCES Negociacions (Codi) ON UPDATE CASCADE
);

CREATE TABLE AccionsRealitzades (
    CodiContracte text(26) NOT NULL,
    Comptador int32 NOT NULL,
    CodiAccio int32,
    DescripcioAccio text(50),
    DataHora datetime,
    CodiGestor int32,
    NomGestor text(50),
    CodiCompanyia text(5),
    NomCia text(50),
    NomContacte text(100),
    Tema text(100),
    Descripcio memo,
    Pendent flag DEFAULT 0,
    CONSTRAINT PK_AccionsRealitzades PRIMARY KEY (CodiContracte, Comptador),
    CONSTRAINT FK_AccionsRealitzades_1 FOREIGN KEY (CodiContracte) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

CREATE INDEX IX_AccionsRealitzades_1 ON AccionsRealitzades (DataHora);

CREATE INDEX IX_AccionsRealitzades_2 ON AccionsRealitzades (CodiGestor, DataHora);

CREATE TABLE LlistaFitxers (
    Codi text(26) NOT NULL,
    Comptador int32 NOT NULL,
    URLFitxer text(255),
    DescripcioFitxer text(100),
    CONSTRAINT PK_LlistaFitxers PRIMARY KEY (Codi, Comptador),
    CONSTRAINT FK_LlistaFitxers_1 FOREIGN KEY (Codi) REFERENCES CapcaComu (Codi) ON UPDATE CASCADE
);

-- documents
-- (balance records of the account statements)

-- The first six key columns are the balance account; never deleted.
CREATE TABLE SaldosFinancers (
    CodiCedent text(5) NOT NULL,
    CodiDovrel text(5) NOT NULL DEFAULT '',
    Tipus text(3) NOT NULL,
    CodiRam text(3) NOT NULL,
    CodiCia text(5) NOT NULL,
    CodiCia2 text(5) NOT NULL DEFAULT '',
    DataSaldo date NOT NULL,
    SaldoTecnic amount,
    SaldoFinancerAnterior amount,
    TotalCobraments amount,
    SaldoFinancerFinal amount,
    CONSTRAINT PK_SaldosFinancers PRIMARY KEY (CodiCedent, CodiDovrel, Tipus, CodiRam, CodiCia, CodiCia2, DataSaldo)
);

CREATE INDEX IX_SaldosFinancers_1 ON SaldosFinancers (CodiCia);

CREATE INDEX IX_SaldosFinancers_2 ON SaldosFinancers (CodiCedent, CodiDovrel, DataSaldo, CodiCia);

-- upgrade
-- (report and export definitions, taken over from the template by their key)

-- Read by nothing but the take-over; the template carries no rows.
CREATE TABLE ImpressionsDefinicioGeneral (
    Clau text(50) NOT NULL,
    Descripcio text(100),
    Definicio memo,
    CONSTRAINT PK_ImpressionsDefinicioGeneral PRIMARY KEY (Clau)
);

CREATE TABLE ImpressionsDefinicioCamps (
    Clau text(50) NOT NULL,
    NumLinia int16 NOT NULL,
    Definicio memo,
    CONSTRAINT PK_ImpressionsDefinicioCamps PRIMARY KEY (Clau, NumLinia)
);

CREATE TABLE ImpressionsFiltres (
    Clau text(50) NOT NULL,
    NumLinia int16 NOT NULL,
    Definicio memo,
    CONSTRAINT PK_ImpressionsFiltres PRIMARY KEY (Clau, NumLinia)
);

CREATE TABLE ImpressionsRelacions (
    Clau text(50) NOT NULL,
    NumLinia int16 NOT NULL,
    Definicio memo,
    CONSTRAINT PK_ImpressionsRelacions PRIMARY KEY (Clau, NumLinia)
);

CREATE TABLE ImpressionsTipusCamps (
    TipusCamp int16 NOT NULL,
    Descripcio text(50),
    CONSTRAINT PK_ImpressionsTipusCamps PRIMARY KEY (TipusCamp)
);

CREATE TABLE ExportacionsDefinicioGeneral (
    Clau text(50) NOT NULL,
    Descripcio text(100),
    Definicio memo,
    CONSTRAINT PK_ExportacionsDefinicioGeneral PRIMARY KEY (Clau)
);

CREATE TABLE ExportacionsDefinicioCamps (
    Clau text(50) NOT NULL,
    NumLinia int16 NOT NULL,
    Definicio memo,
    CONSTRAINT PK_ExportacionsDefinicioCamps PRIMARY KEY (Clau, NumLinia)
);

CREATE TABLE ExportacionsRelacions (
    Clau text(50) NOT NULL,
    NumLinia int16 NOT NULL,
    Definicio memo,
    CONSTRAINT PK_ExportacionsRelacions PRIMARY KEY (Clau, NumLinia)
);

CREATE TABLE ExportacionsTipusCamps (
    TipusCamp int16 NOT NULL,
    Descripcio text(50),
    CONSTRAINT PK_ExportacionsTipusCamps PRIMARY KEY (TipusCamp)
);
