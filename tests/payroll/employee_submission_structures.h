/*
 * Holds XSD schemas as string constants against which tests validate generated XML. Adjacent
 * literals join at compile time, which lets the CSSZ_ macros of the included header be spliced
 * between raw strings; the types not declared here, such as cOffice, have to come from them. Each
 * schema's default namespace equals its target namespace, so unprefixed type names resolve to its
 * own types, and qualified element form requires child elements in that namespace as well. The XML
 * declaration must stay directly behind the opening parenthesis, because nothing may precede it in
 * a document.
 */
#pragma once
#include "pvpoj25_structure.h"

// The published structures of the per-employee filings and the registrations written out as
// schemas, so that a test validates the files as the administration would: order, required items,
// lengths, patterns, the integer attributes and the letter and sign sets (CSSZ_VALUE_TYPES).

inline constexpr const char* kOzuspoj23Structure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/POJ/OZUSPOJ23"
    targetNamespace="http://schemas.cssz.cz/POJ/OZUSPOJ23" elementFormDefault="qualified">
)xsd" CSSZ_VALUE_TYPES R"xsd(
  <xs:simpleType name="name"><xs:restriction base="cW_A_ZX"><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="personName"><xs:restriction base="cW_A_ZX"><xs:minLength value="1"/><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:element name="podaniOzuspoj"><xs:complexType><xs:sequence>
)xsd" CSSZ_VENDOR_AND_SENDER R"xsd(
    <xs:element name="formularOzuspoj"><xs:complexType><xs:sequence>
      <xs:element name="zamer"><xs:complexType><xs:sequence>
        <xs:element name="typPodani"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[1-3]"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="kodOSSZ" type="cOffice"/>
        <xs:element name="datumOd" type="xs:date" minOccurs="0"/>
        <xs:element name="datumDo" type="xs:date" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="zamestnavatel"><xs:complexType><xs:sequence>
        <xs:element name="vs" type="cSymbol"/>
        <xs:element name="IC" minOccurs="0"><xs:simpleType><xs:restriction base="cAN_ZZ"><xs:maxLength value="35"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="nazev"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="144"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="zamestnanec"><xs:complexType><xs:sequence>
        <xs:element name="jmeno" type="personName"/>
        <xs:element name="prijmeni" type="personName"/>
        <xs:element name="datumNarozeni" type="xs:date"/>
        <xs:element name="rodneCislo" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string">
          <xs:pattern value="[0-9]*"/><xs:minLength value="9"/><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="pracovnik" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="jmeno" type="name" minOccurs="0"/>
        <xs:element name="prijmeni" type="name" minOccurs="0"/>
        <xs:element name="telefon" minOccurs="0"><xs:simpleType><xs:restriction base="cW_AN_ZZ"><xs:maxLength value="33"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="email" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string">
          <xs:maxLength value="250"/><xs:pattern value="([^@]+@[^\.]+\..+)?"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence><xs:attribute name="partialAccept" type="xs:string"/></xs:complexType></xs:element>
</xs:schema>
)xsd";

// Attributes are all required here, so a blank datum is written as an empty value: m3="" passes, a
// missing m3 does not. Integer attributes take neither blanks nor decimals: inc="41000" passes,
// "41000.50" and "" fail. Dates are plain strings, so their format goes unchecked, as does whether
// the totals agree with the rows. A sheet holds one to three t1 rows and a file one to 1500
// sheets. The birth number is 9 or 10 digits without a separator. The raw literal carries \d to
// the validator unescaped.
inline constexpr const char* kEldp09Structure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/ELDP09"
    targetNamespace="http://schemas.cssz.cz/ELDP09" elementFormDefault="qualified">
)xsd" CSSZ_VALUE_TYPES R"xsd(
  <xs:simpleType name="personName"><xs:restriction base="cW_A_ZX"><xs:minLength value="1"/><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="place"><xs:restriction base="cW_AN_ZZ"><xs:maxLength value="50"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="month"><xs:restriction base="xs:string"><xs:enumeration value=""/>
    <xs:enumeration value="x"/><xs:enumeration value="X"/></xs:restriction></xs:simpleType>
  <xs:element name="RELDP"><xs:complexType><xs:sequence>
    <xs:element name="eldp09" maxOccurs="1500"><xs:complexType><xs:sequence>
      <xs:element name="client"><xs:complexType><xs:sequence>
        <xs:element name="name"><xs:complexType>
          <xs:attribute name="sur" type="personName" use="required"/><xs:attribute name="fir" type="personName" use="required"/>
          <xs:attribute name="tit" type="cW_A_ZX" use="required"/></xs:complexType></xs:element>
        <xs:element name="adr"><xs:complexType>
          <xs:attribute name="cit" type="place" use="required"/><xs:attribute name="str" type="place" use="required"/>
          <xs:attribute name="num" type="xs:string" use="required"/><xs:attribute name="pos" type="place" use="required"/>
          <xs:attribute name="pnu" use="required"><xs:simpleType><xs:restriction base="cAN_ZZ"><xs:maxLength value="11"/></xs:restriction></xs:simpleType></xs:attribute>
          <xs:attribute name="cnt" use="required"><xs:simpleType><xs:restriction base="cA"><xs:maxLength value="2"/></xs:restriction></xs:simpleType></xs:attribute>
        </xs:complexType></xs:element>
        <xs:element name="birth"><xs:complexType>
          <xs:attribute name="dat" type="xs:string" use="required"/><xs:attribute name="nam" type="cW_A_ZX" use="required"/>
          <xs:attribute name="cit" type="place" use="required"/></xs:complexType></xs:element>
      </xs:sequence>
      <xs:attribute name="bno" use="required"><xs:simpleType><xs:restriction base="xs:string">
        <xs:pattern value="\d{9,10}"/></xs:restriction></xs:simpleType></xs:attribute>
      </xs:complexType></xs:element>
      <xs:element name="items"><xs:complexType><xs:sequence>
        <xs:element name="t1" maxOccurs="3"><xs:complexType>
          <xs:attribute name="row" type="xs:integer" use="required"/><xs:attribute name="cod" type="xs:string" use="required"/>
          <xs:attribute name="sre" type="xs:string" use="required"/><xs:attribute name="fro" type="xs:string" use="required"/>
          <xs:attribute name="to" type="xs:string" use="required"/><xs:attribute name="din" type="xs:integer" use="required"/>
          <xs:attribute name="m1" type="month" use="required"/><xs:attribute name="m2" type="month" use="required"/>
          <xs:attribute name="m3" type="month" use="required"/><xs:attribute name="m4" type="month" use="required"/>
          <xs:attribute name="m5" type="month" use="required"/><xs:attribute name="m6" type="month" use="required"/>
          <xs:attribute name="m7" type="month" use="required"/><xs:attribute name="m8" type="month" use="required"/>
          <xs:attribute name="m9" type="month" use="required"/><xs:attribute name="m10" type="month" use="required"/>
          <xs:attribute name="m11" type="month" use="required"/><xs:attribute name="m12" type="month" use="required"/>
          <xs:attribute name="m13" type="month" use="required"/><xs:attribute name="inc" type="xs:integer" use="required"/>
          <xs:attribute name="dex" type="xs:string" use="required"/><xs:attribute name="dar" type="xs:string" use="required"/>
        </xs:complexType></xs:element>
      </xs:sequence>
      <xs:attribute name="coun" type="xs:integer" use="required"/><xs:attribute name="sdex" type="xs:string" use="required"/>
      <xs:attribute name="sinc" type="xs:integer" use="required"/><xs:attribute name="sdar" type="xs:string" use="required"/>
      </xs:complexType></xs:element>
      <xs:element name="comp"><xs:complexType>
        <xs:attribute name="nam" type="xs:string" use="required"/><xs:attribute name="id" type="xs:string" use="required"/>
        <xs:attribute name="vs" type="xs:integer" use="required"/><xs:attribute name="cre" type="xs:string" use="required"/>
        <xs:attribute name="fro" type="xs:string" use="required"/></xs:complexType></xs:element>
    </xs:sequence>
    <xs:attribute name="sqnr" type="xs:integer" use="required"/><xs:attribute name="yer" type="xs:integer" use="required"/>
    <xs:attribute name="typ" type="xs:integer" use="required"/><xs:attribute name="dre" type="xs:string" use="required"/>
    <xs:attribute name="tco" type="xs:string" use="required"/><xs:attribute name="dep" type="xs:integer" use="required"/>
    <xs:attribute name="nam" type="xs:string" use="required"/>
    </xs:complexType></xs:element>
  </xs:sequence><xs:attribute name="version" type="xs:string" use="required"/></xs:complexType></xs:element>
</xs:schema>
)xsd";

// The employee registration: every datum an attribute, and where the length starts at 1 an empty
// attribute is refused. The order of an employee's parts is not checked.
#define REGZEC_TEXT(name, type, least, most)                                                         \
    "<xs:simpleType name='" name "'><xs:restriction base='" type "'><xs:minLength value='" #least "'/>" \
    "<xs:maxLength value='" #most "'/></xs:restriction></xs:simpleType>"

// REGZEC_TEXT makes ordinary literals, hence the single quotes in its XML, and turns its limits
// into text with #. cAN is declared after the types built on it, which XSD permits; its pattern is
// pieced together around CSSZ_LETTERS within one character class. The unbounded choices let parts
// repeat or be absent, so a missing client or job passes, while attributes marked required are
// still enforced. The sqnr pattern covers 1-999, 1000-1499 and 1500 in three branches: "1500"
// passes, "0", "007" and "1501" fail.
inline constexpr const char* kRegzecStructure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/REGZEC/2025"
    targetNamespace="http://schemas.cssz.cz/REGZEC/2025" elementFormDefault="qualified">
)xsd" CSSZ_VALUE_TYPES
    REGZEC_TEXT("name50", "cW_A_ZX", 1, 50) REGZEC_TEXT("title", "cW_A_ZX", 1, 30)
    REGZEC_TEXT("place", "cW_AN_ZZ", 1, 50) REGZEC_TEXT("town", "cW_AN_ZL", 1, 50)
    REGZEC_TEXT("houseNumber", "cAN_ZZ", 1, 12) REGZEC_TEXT("postcode", "cAN_ZZ", 1, 11)
    REGZEC_TEXT("country", "cA", 2, 2) REGZEC_TEXT("letter", "cA", 1, 1) REGZEC_TEXT("one", "xs:string", 1, 1)
    REGZEC_TEXT("birthNumber", "cNN", 9, 10) REGZEC_TEXT("personId", "cNN", 10, 10)
    REGZEC_TEXT("symbol", "cNN", 8, 10) REGZEC_TEXT("employment", "cNN", 1, 22) REGZEC_TEXT("municipality", "cNN", 6, 6)
    REGZEC_TEXT("profession", "cNN", 3, 5) REGZEC_TEXT("relation", "cAN", 1, 2) REGZEC_TEXT("pensionKind", "cAN", 1, 1)
    REGZEC_TEXT("text100", "xs:string", 1, 100) REGZEC_TEXT("text150", "xs:string", 1, 150)
    REGZEC_TEXT("text200", "xs:string", 1, 200) R"xsd(
  <xs:simpleType name="cAN"><xs:restriction base="xs:string"><xs:pattern value="[)xsd" CSSZ_LETTERS R"xsd(0-9]*"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="digit"><xs:restriction base="xs:string"><xs:pattern value="[1-9]"/></xs:restriction></xs:simpleType>
  <xs:element name="REGZEC"><xs:complexType><xs:sequence>
)xsd" CSSZ_VENDOR_AND_SENDER R"xsd(
    <xs:element name="employees"><xs:complexType><xs:sequence>
      <xs:element name="employee" minOccurs="0" maxOccurs="1500"><xs:complexType><xs:choice minOccurs="0" maxOccurs="unbounded">
        <xs:element name="client"><xs:complexType><xs:choice minOccurs="0" maxOccurs="unbounded">
          <xs:element name="name"><xs:complexType>
            <xs:attribute name="sur" type="name50"/><xs:attribute name="fir" type="name50"/><xs:attribute name="tit" type="title"/>
          </xs:complexType></xs:element>
          <xs:element name="birth"><xs:complexType>
            <xs:attribute name="dat" type="xs:date"/><xs:attribute name="nam" type="name50"/>
            <xs:attribute name="cit" type="place"/><xs:attribute name="stat" type="country"/>
          </xs:complexType></xs:element>
          <xs:element name="stat"><xs:complexType>
            <xs:attribute name="mal" type="one"/><xs:attribute name="cnt" type="country"/>
          </xs:complexType></xs:element>
          <xs:element name="adr"><xs:complexType>
            <xs:attribute name="str" type="place"/><xs:attribute name="num" type="houseNumber" use="required"/>
            <xs:attribute name="pnu" type="postcode" use="required"/><xs:attribute name="cit" type="town" use="required"/>
            <xs:attribute name="cnt" type="country" use="required"/>
          </xs:complexType></xs:element>
          </xs:choice>
          <xs:attribute name="bno" type="birthNumber"/><xs:attribute name="ikmpsv" type="personId"/>
        </xs:complexType></xs:element>
        <xs:element name="taxidrezid"><xs:complexType>
          <xs:attribute name="stat" type="country"/><xs:attribute name="statchang" type="xs:date"/>
        </xs:complexType></xs:element>
        <xs:element name="comp"><xs:complexType>
          <xs:attribute name="vs" type="symbol" use="required"/><xs:attribute name="nam" type="text150"/>
        </xs:complexType></xs:element>
        <xs:element name="job"><xs:complexType><xs:choice minOccurs="0" maxOccurs="unbounded">
          <xs:element name="prof"><xs:complexType>
            <xs:attribute name="clas" type="profession"/><xs:attribute name="edu" type="letter"/>
          </xs:complexType></xs:element>
          <xs:element name="position"><xs:complexType>
            <xs:attribute name="name" type="text100"/><xs:attribute name="lead" type="cL"/>
          </xs:complexType></xs:element>
          </xs:choice>
          <xs:attribute name="oid" type="employment"/><xs:attribute name="rel" type="relation"/>
          <xs:attribute name="relDetail" type="digit"/><xs:attribute name="contractfro" type="xs:date"/>
          <xs:attribute name="workmode" type="digit"/><xs:attribute name="cont" type="cL"/>
          <xs:attribute name="contractplace" type="text200"/><xs:attribute name="cit" type="place"/>
          <xs:attribute name="municode" type="municipality"/><xs:attribute name="fro" type="xs:date"/>
          <xs:attribute name="sme" type="cL"/>
          <xs:attribute name="relat"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[1-9][0-9]{0,4}"/></xs:restriction></xs:simpleType></xs:attribute>
        </xs:complexType></xs:element>
        <xs:element name="pens"><xs:complexType>
          <xs:attribute name="typ" type="pensionKind"/><xs:attribute name="tak" type="xs:date"/>
          <xs:attribute name="early" type="cL"/><xs:attribute name="reducedAge" type="cL"/>
        </xs:complexType></xs:element>
        <xs:element name="insh"><xs:complexType><xs:attribute name="cnr" type="cOffice"/></xs:complexType></xs:element>
        <xs:element name="fact"><xs:complexType><xs:attribute name="highedu" type="letter"/></xs:complexType></xs:element>
        <xs:element name="forinreg"><xs:complexType><xs:attribute name="juris" type="cL" use="required"/></xs:complexType></xs:element>
        </xs:choice>
        <xs:attribute name="sqnr" use="required"><xs:simpleType><xs:restriction base="xs:string">
          <xs:pattern value="[1-9][0-9]{0,2}|1[0-4][0-9]{2}|1500"/></xs:restriction></xs:simpleType></xs:attribute>
        <xs:attribute name="dep" type="cOffice" use="required"/>
        <xs:attribute name="act" use="required"><xs:simpleType><xs:restriction base="xs:string">
          <xs:pattern value="[1-9][0-9]?"/></xs:restriction></xs:simpleType></xs:attribute>
        <xs:attribute name="dat" type="xs:date" use="required"/><xs:attribute name="fro" type="xs:date"/>
      </xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence>
  <xs:attribute name="version" type="xs:string" use="required"/><xs:attribute name="partialAccept" type="cL"/>
  </xs:complexType></xs:element>
</xs:schema>
)xsd";

// The employer's supplement: codes are whole numbers in their ranges, the symbol keeps its zeros.
inline constexpr const char* kRegzelDoplStructure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/REGZELDOPL/2025"
    targetNamespace="http://schemas.cssz.cz/REGZELDOPL/2025" elementFormDefault="qualified">
  <xs:simpleType name="taxOffice"><xs:restriction base="xs:integer"><xs:minInclusive value="2000"/><xs:maxInclusive value="7000"/></xs:restriction></xs:simpleType>
  <xs:element name="REGZELDOPL"><xs:complexType><xs:sequence>
)xsd" CSSZ_VENDOR_AND_SENDER R"xsd(
    <xs:element name="formular"><xs:complexType><xs:sequence>
      <xs:element name="hlavicka"><xs:complexType><xs:sequence>
        <xs:element name="kodPracovisteCSSZ"><xs:simpleType><xs:restriction base="xs:integer">
          <xs:minInclusive value="100"/><xs:maxInclusive value="999"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="kodFU" type="taxOffice"/>
        <xs:element name="kodPracovisteFU" type="taxOffice" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="zamestnavatel"><xs:complexType><xs:sequence>
        <xs:element name="vs"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{10}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="vcp" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[1-9][0-9]{8}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="datovaSchranka" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[A-Za-z0-9]{7}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="doplnInformace"><xs:complexType><xs:sequence>
          <xs:element name="socialniPodnik" type="xs:boolean"/>
          <xs:element name="agenturaPrace" type="xs:boolean"/>
          <xs:element name="chranenyTrh" type="xs:boolean"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence>
  <xs:attribute name="version" type="xs:string" use="required"/><xs:attribute name="partialAccept" type="xs:string"/>
  </xs:complexType></xs:element>
</xs:schema>
)xsd";
