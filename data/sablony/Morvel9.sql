-- Tables of the Morvel9 database that the service program's "Export do Morvel9" fills.
--
-- On a server, create an empty database (default character set utf8) and run this script in it:
--   isql-fb -user <user> -password <password> server:/data/morvel9.fdb -i Morvel9.sql
-- The program makes a database file of the embedded engine itself when the file is missing.
--
-- Every table has uuid (the key, uuid_to_char(gen_uuid()) of the inserting statement, in ASCII
-- so that the key index stays small), zapsano (written) and opraveno (changed), then the
-- columns of one source table. An export empties a
-- table and fills it again with one row per source row, the whole table in one transaction.
-- Texts are varchar in UTF8; numbers of the source are double precision (amounts rounded to
-- hallers by the export), codes integer or smallint; a blank source field is null.
-- hodnoty holds the control records rid_nv.idx, rid_mzdy.idx and rid_zas.idx as named values
-- (nazev in lower case, unique; hodnota as text, booleans True/False).

-- uctovano: ucet/uctovano ("uctovano")
create table uctovano (
  uuid varchar(36) character set ascii not null primary key,
  uuid_master varchar(36),
  zapsano timestamp,
  opraveno timestamp,
  mesic integer,
  rok integer,
  davka integer,
  doklad integer,
  vystaveno date,
  splatno date,
  plneni date,
  prijato date,
  zauctovano date,
  cislo_adresy integer,
  nazev varchar(100),
  kontakt varchar(100),
  ulice varchar(100),
  obec varchar(100),
  psc varchar(5),
  ico varchar(10),
  dic varchar(20),
  banka_ucet varchar(50),
  banka_kod varchar(50),
  castka double precision,
  castka_md double precision,
  castka_dal double precision,
  su smallint,
  au smallint,
  stredisko smallint,
  vykon smallint,
  kalk_jed integer,
  nj1 double precision,
  nj2 double precision,
  poznamka varchar(100),
  k1 smallint,
  k2 smallint,
  k3 smallint,
  s1 double precision,
  s2 double precision,
  s3 double precision,
  z1 double precision,
  z2 double precision,
  z3 double precision,
  d1 double precision,
  d2 double precision,
  d3 double precision,
  kh_sekce varchar(10),
  kh_predmet smallint,
  kh_rezim smallint,
  kh_pomer boolean,
  kh_44 boolean,
  dph_doklad varchar(100),
  cfa varchar(30),
  puvod varchar(30)
);

-- adresy: ucet/adresy ("adresy")
create table adresy (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  nazev varchar(100),
  nazev_interni varchar(100),
  kontakt varchar(100),
  ulice varchar(100),
  obec varchar(100),
  psc varchar(10),
  ico varchar(20),
  dic varchar(20),
  klice varchar(100),
  email varchar(100),
  poznamka varchar(200),
  udalosti varchar(100),
  ukoly varchar(100),
  pripomenout varchar(100),
  dnazev varchar(100),
  dkontakt varchar(100),
  dulice varchar(100),
  dobec varchar(100),
  dpsc varchar(100),
  cislo integer,
  su_odb integer,
  au_odb integer,
  su_dod integer,
  au_dod integer,
  st_odb integer,
  st_dod integer,
  banka_ucet varchar(50),
  banka_kod varchar(10)
);

-- rozvrh: ucet/osnova ("osnova")
create table rozvrh (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  su integer,
  au integer,
  nazev varchar(100),
  aktivni smallint,
  priznani boolean,
  strediska varchar(200)
);

-- strediska: ucet/stredisk ("strediska")
create table strediska (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  stredisko integer,
  nazev varchar(100)
);

-- vykony: ucet/vykony ("vykony")
create table vykony (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  vykon integer,
  nazev varchar(100),
  strediska varchar(200)
);

-- kalk_jed: ucet/kalk_jed ("Kalkulační jednotky")
create table kalk_jed (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  cislo integer,
  nazev varchar(100)
);

-- texty: ucet/texty ("texty")
create table texty (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  nazev varchar(100),
  md_su varchar(10),
  md_au varchar(10),
  md_st varchar(10),
  md_vy varchar(10),
  dal_su varchar(10),
  dal_au varchar(10),
  dal_st varchar(10),
  dal_vy varchar(10)
);

-- min_rok: ucet/min_rok ("min_rok")
create table min_rok (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  su smallint,
  au smallint,
  stredisko smallint,
  vykon smallint,
  castka_md double precision,
  castka_dal double precision
);

-- banky: vuradur/banka ("banky")
create table banky (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  banka_nazev varchar(100),
  banka_ucet varchar(50),
  banka_kod varchar(10),
  stat_kod varchar(10)
);

-- odberna_mista: vuradur/odb_mist ("odb_mist")
create table odberna_mista (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  odberatel integer,
  odberne_misto smallint,
  nazev varchar(100)
);

-- neskladove_polozky: vuradur/fnespol ("fnespol")
create table neskladove_polozky (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  nazev varchar(100),
  mj varchar(10),
  mnozstvi double precision,
  cena double precision,
  celkem double precision,
  sleva double precision,
  typ_slevy smallint,
  sazba double precision
);

-- mistnosti: inv_maj/mistnost ("mistnosti")
create table mistnosti (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  cislo integer,
  nazev varchar(100)
);

-- osoby: inv_maj/osoby ("osoby")
create table osoby (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  cislo integer,
  jmeno varchar(100)
);

-- staje: zodoziv/staje ("Stáje")
create table staje (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  staj integer,
  nazev varchar(100),
  cislo_ue varchar(20),
  znak_prasat varchar(10)
);

-- dod_odb: zodoziv/dod_odb ("Dodavatelé a odběratelé")
create table dod_odb (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  cislo bigint,
  nazev varchar(100)
);

-- druhy_pohybu_zvirat: zodoziv/pohyby ("Druhy pohybů zvířat")
create table druhy_pohybu_zvirat (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  cislo integer,
  nazev varchar(100),
  cislo_ue integer,
  kusy_zadavat boolean,
  kilogramy_zadavat boolean,
  predsazovat_cenu integer
);

-- kategorie: zodoziv/kateg ("Kategorie zvířat")
create table kategorie (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  cislo integer,
  nazev varchar(100),
  skp varchar(20),
  su integer,
  au integer,
  vykon integer,
  cena_prichovku double precision,
  cena_prirustku double precision,
  jaka_cena integer,
  jaka_evidence integer,
  povolene_pohyby varchar(250),
  povolene_prevody varchar(250),
  povolene_staje varchar(250),
  prevody_staj_stredisko varchar(250),
  je_ue boolean,
  ucetni_skupina integer,
  ucetni_procento double precision,
  danova_skupina integer,
  danove_procento double precision,
  ktery_rok integer,
  ucetni_odpisova_skupina integer
);

-- predpis_zvirat: zodoziv/predpis ("Předpis zvířat")
create table predpis_zvirat (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  kategorie smallint,
  pohyb smallint,
  md_su smallint,
  md_au smallint,
  md_st smallint,
  md_vy smallint,
  dal_su smallint,
  dal_au smallint,
  dal_st smallint,
  dal_vy smallint,
  jaka_hodnota smallint,
  uctovat_nj boolean
);

-- blok: mzdy/blok01..12 ("blok")
create table blok (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  mesic integer,
  cislo_pracovnika integer,
  socialni_zaklad_abs integer,
  socialni_zaklad_dif integer,
  socialni_abs integer,
  socialni_dif integer,
  zdravotni_zaklad_abs integer,
  zdravotni_zaklad_dif integer,
  zdravotni_abs integer,
  zdravotni_dif integer,
  dan_zaklad_abs integer,
  dan_zaklad_dif integer,
  dan_abs integer,
  dan_dif integer
);

-- hrube: mzdy/hrube01..12 ("hrube")
create table hrube (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  mesic integer,
  cislo_pracovnika integer,
  prijmeni varchar(100),
  jmeno varchar(100),
  modul integer,
  sloupec integer,
  sloupec_slovy varchar(100),
  dny_od double precision,
  dny_neod double precision,
  hod_od double precision,
  hod_neod double precision,
  hod_vedl double precision,
  datum date,
  stredisko integer,
  vykon integer,
  stroj integer,
  kc1 double precision,
  kc2 double precision,
  kc3 double precision,
  kc4 double precision,
  kc_cel double precision,
  poznamka varchar(100),
  volit_1 integer,
  volit_2 integer,
  volit_3 integer,
  volit_4 integer,
  volit_5 integer,
  volit_6 integer,
  volit_7 integer,
  volit_8 integer,
  volit_9 integer,
  volit_10 integer
);

-- listin: mzdy/listin01..12 ("Listin")
create table listin (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  mesic integer,
  cislo_pracovnika integer,
  prijmeni varchar(100),
  jmeno varchar(100),
  modul integer,
  sloupec integer,
  co_je_to varchar(100),
  hodnota double precision,
  poznamka varchar(250),
  volit_1 integer,
  volit_2 integer,
  volit_3 integer,
  volit_4 integer,
  volit_5 integer,
  volit_6 integer,
  volit_7 integer,
  volit_8 integer,
  volit_9 integer,
  volit_10 integer
);

-- stroje: mzdy/stroje ("stroje")
create table stroje (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  stroj integer,
  su integer,
  au integer,
  st integer,
  vykon integer,
  sazba double precision
);

-- druhy_pohybu: zudodo/druh_poh ("druh_poh (zasoby)")
create table druhy_pohybu (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  pohyb integer,
  nazev varchar(100),
  druh integer
);

-- mat_skupiny: zudodo/skupiny ("mat. skupiny")
create table mat_skupiny (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  skupina integer,
  nazev varchar(100),
  proc_dph double precision,
  proc_a double precision,
  proc_b double precision,
  proc_c double precision,
  zaradit_do_fakturace boolean
);

-- cenik: zudodo/cenik ("cenik")
create table cenik (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  sklad integer,
  mat_skupina integer,
  nomenklatura varchar(100),
  nazev varchar(100),
  mj varchar(10),
  dph_proc double precision,
  mnozstvi double precision,
  skladova_bez double precision,
  skladova_celkem double precision,
  prirazka_proc_a double precision,
  prirazka_a double precision,
  prodejni_bez_a double precision,
  prodejni_dph_a double precision,
  prodejni_vcetne_a double precision,
  prirazka_proc_b double precision,
  prirazka_b double precision,
  prodejni_bez_b double precision,
  prodejni_dph_b double precision,
  prodejni_vcetne_b double precision,
  prirazka_proc_c double precision,
  prirazka_c double precision,
  prodejni_bez_c double precision,
  prodejni_dph_c double precision,
  prodejni_vcetne_c double precision,
  posl_prijem_datum date,
  posl_prijem_doklad integer,
  posl_prijem_pohyb integer,
  posl_vydej_datum date,
  posl_vydej_doklad integer,
  posl_vydej_pohyb integer
);

-- pohyby_zasob: zudodo/pohyby ("pohyby zásob")
create table pohyby_zasob (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  ucetni_obdobi integer,
  pohyb integer,
  datum date,
  sklad integer,
  mat_sk integer,
  nomenklatura varchar(100),
  nazev varchar(100),
  mj varchar(10),
  doklad integer,
  mnozstvi double precision,
  cena double precision,
  cena_celkem double precision,
  stredisko integer,
  vykon integer,
  popis varchar(100),
  stav_mnozstvi double precision,
  stav_cena double precision,
  ind_1 integer,
  ind_2 integer,
  ind_3 integer,
  ind_4 integer,
  odb_misto integer,
  cislo_adresy integer,
  firma varchar(100),
  kontakt varchar(100),
  ulice varchar(100),
  obec varchar(100),
  psc varchar(5),
  prodejni_bez_dph double precision,
  sazba_dph double precision,
  cfa varchar(30),
  dod_list varchar(30),
  davka integer
);

-- pred_zas: zudodo/pred_zas ("předpis zásob")
create table pred_zas (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  mat_sk integer,
  druh_poh integer,
  su integer,
  au integer,
  nj integer
);

-- hodnoty: named values of the control records
create table hodnoty (
  uuid varchar(36) character set ascii not null primary key,
  zapsano timestamp,
  opraveno timestamp,
  nazev varchar(60) not null unique,
  hodnota varchar(2000)
);

commit;
