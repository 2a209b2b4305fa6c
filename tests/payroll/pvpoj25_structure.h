#pragma once

// The published structure of the monthly insurance statement from 2025, written out as a schema
// so that a test validates the file as the portal would: order, required elements, lengths,
// ranges and the administration's letter and sign sets.

// The value types every ČSSZ package shares. Letters are those of the Central-European code page,
// precomposed; the sign sets are ZX (- , . '), ZL (ZX and +) and ZZ (ZL and / \). Word types take
// single or repeated ordinary spaces between words only; numbers of type N have no leading zero.
#define CSSZ_LETTERS "A-Za-záâăäąćçčďđéęëěíîĺľłńňóôőöŕřśşšţťúůűüýźżžÁÂĂÄĄĆÇČĎĐÉĘËĚÍÎĹĽŁŃŇÓÔŐÖŔŘŚŞŠŢŤÚŮŰÜÝŹŻŽß"
#define CSSZ_VALUE_TYPES                                                                                       \
    "<xs:simpleType name='cA'><xs:restriction base='xs:string'><xs:pattern value='[" CSSZ_LETTERS "]*'/>"     \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cAN_ZZ'><xs:restriction base='xs:string'>"                                           \
    "<xs:pattern value='[" CSSZ_LETTERS "0-9\\-,.&apos;+/\\\\]*'/></xs:restriction></xs:simpleType>"           \
    "<xs:simpleType name='cW_A_ZX'><xs:restriction base='xs:string'>"                                          \
    "<xs:pattern value='([" CSSZ_LETTERS "\\-,.&apos;]+( +[" CSSZ_LETTERS "\\-,.&apos;]+)*)?'/>"               \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cW_AN_ZZ'><xs:restriction base='xs:string'>"                                         \
    "<xs:pattern value='([" CSSZ_LETTERS "0-9\\-,.&apos;+/\\\\]+( +[" CSSZ_LETTERS "0-9\\-,.&apos;+/\\\\]+)*)?'/>" \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cW_AN_ZL'><xs:restriction base='xs:string'>"                                         \
    "<xs:pattern value='([" CSSZ_LETTERS "0-9\\-,.&apos;+]+( +[" CSSZ_LETTERS "0-9\\-,.&apos;+]+)*)?'/>"       \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cN'><xs:restriction base='xs:string'><xs:pattern value='0|[1-9][0-9]*'/>"           \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cNN'><xs:restriction base='xs:string'><xs:pattern value='[0-9]*'/>"                 \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cL'><xs:restriction base='xs:string'><xs:enumeration value='A'/>"                   \
    "<xs:enumeration value='N'/></xs:restriction></xs:simpleType>"                                            \
    "<xs:simpleType name='cOffice'><xs:restriction base='xs:string'><xs:pattern value='[1-9][0-9]{2}'/>"      \
    "</xs:restriction></xs:simpleType>"                                                                        \
    "<xs:simpleType name='cSymbol'><xs:restriction base='xs:string'><xs:pattern value='[1-9][0-9]{9}'/>"      \
    "</xs:restriction></xs:simpleType>"

// The optional VENDOR and SENDER elements every filing of the administration may open with.
#define CSSZ_VENDOR_AND_SENDER                                                                      \
    "<xs:element name='VENDOR' minOccurs='0'><xs:complexType>"                                    \
    "<xs:attribute name='productName' type='xs:string'/><xs:attribute name='productVersion' type='xs:string'/>" \
    "</xs:complexType></xs:element>"                                                               \
    "<xs:element name='SENDER' minOccurs='0'><xs:complexType>"                                    \
    "<xs:attribute name='EmailNotifikace' type='xs:string'/><xs:attribute name='ISDSreport' type='xs:string'/>" \
    "<xs:attribute name='VerzeProtokolu' type='xs:string'/>"                                      \
    "</xs:complexType></xs:element>"

inline constexpr const char* kPvpoj25Structure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/POJ/PVPOJ2025"
    targetNamespace="http://schemas.cssz.cz/POJ/PVPOJ2025" elementFormDefault="qualified">
  <xs:simpleType name="nn"><xs:restriction base="xs:string"><xs:pattern value="[0-9]*"/></xs:restriction></xs:simpleType>
)xsd" CSSZ_VALUE_TYPES R"xsd(
  <xs:simpleType name="castka"><xs:restriction base="nn"><xs:minLength value="1"/><xs:maxLength value="12"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="pocet"><xs:restriction base="nn"><xs:minLength value="1"/><xs:maxLength value="6"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="country"><xs:restriction base="cA"><xs:length value="2"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="postcode"><xs:restriction base="cAN_ZZ"><xs:minLength value="1"/><xs:maxLength value="11"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t12"><xs:restriction base="xs:string"><xs:maxLength value="12"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="phone"><xs:restriction base="cW_AN_ZZ"><xs:maxLength value="33"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="account"><xs:restriction base="cAN_ZZ"><xs:maxLength value="34"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="ic"><xs:restriction base="cAN_ZZ"><xs:maxLength value="35"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="street"><xs:restriction base="cW_AN_ZZ"><xs:maxLength value="50"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="town"><xs:restriction base="cW_AN_ZZ"><xs:minLength value="1"/><xs:maxLength value="50"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="name"><xs:restriction base="cW_A_ZX"><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="personName"><xs:restriction base="cW_A_ZX"><xs:minLength value="1"/><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t144min1"><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="144"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="t200"><xs:restriction base="xs:string"><xs:maxLength value="200"/></xs:restriction></xs:simpleType>
  <xs:complexType name="sleva"><xs:sequence>
    <xs:element name="pocetZamestnancu" type="pocet"/>
    <xs:element name="uhrnVymerovacichZakladu" type="castka"/>
    <xs:element name="pojistneSleva" type="castka"/>
  </xs:sequence></xs:complexType>
  <xs:element name="pvpoj"><xs:complexType><xs:sequence>
)xsd" CSSZ_VENDOR_AND_SENDER R"xsd(
    <xs:element name="prehled"><xs:complexType><xs:sequence>
      <xs:element name="okres"><xs:complexType><xs:sequence>
        <xs:element name="kodOSSZ" type="cOffice"/>
        <xs:element name="nazevOSSZ" type="t200" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="obdobi"><xs:complexType><xs:sequence>
        <xs:element name="mesic"><xs:simpleType><xs:restriction base="nn"><xs:pattern value="0?[1-9]|1[0-2]"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="rok"><xs:simpleType><xs:restriction base="cN"><xs:pattern value="20(2[5-9]|[3-9][0-9])"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="zamestnavatel"><xs:complexType><xs:sequence>
        <xs:element name="vs" type="cSymbol"/>
        <xs:element name="IC" type="ic" minOccurs="0"/>
        <xs:element name="nazev" type="t144min1"/>
        <xs:element name="adresa"><xs:complexType><xs:sequence>
          <xs:element name="ulice" type="street" minOccurs="0"/>
          <xs:element name="cisloDomu" type="t12" minOccurs="0"/>
          <xs:element name="obec" type="town"/>
          <xs:element name="PSC" type="postcode"/>
          <xs:element name="stat" type="country"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="pojistne" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="zakladZamestnavateleA" type="castka" minOccurs="0"/>
        <xs:element name="pojistneZamestnavateleA" type="castka" minOccurs="0"/>
        <xs:element name="zakladZamestnavateleB" type="castka" minOccurs="0"/>
        <xs:element name="pojistneZamestnavateleB" type="castka" minOccurs="0"/>
        <xs:element name="zakladZamestnavateleC" type="castka" minOccurs="0"/>
        <xs:element name="pojistneZamestnavateleC" type="castka" minOccurs="0"/>
        <xs:element name="pojistneZamestnavateleCelkem" type="castka"/>
        <xs:element name="pojistneZamestnance" type="castka"/>
        <xs:element name="pojistneCelkem" type="castka"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="slevaZamestnavatele" type="sleva" minOccurs="0"/>
      <xs:element name="slevyZamestnancu" type="sleva" minOccurs="0"/>
      <xs:element name="pojistneUhrada" type="xs:integer" minOccurs="0"/>
      <xs:element name="platebniUdaje" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="bankaCisloUctu" type="account" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="pracovnik" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="jmeno" type="name" minOccurs="0"/>
        <xs:element name="prijmeni" type="name" minOccurs="0"/>
        <xs:element name="telefon" type="phone" minOccurs="0"/>
        <xs:element name="email" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string">
          <xs:maxLength value="250"/><xs:pattern value="([^@]+@[^\.]+\..+)?"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="datumVyplneni" type="xs:date"/>
      <xs:element name="slevaZamestnanci" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="zamestnanec" maxOccurs="unbounded"><xs:complexType><xs:sequence>
          <xs:element name="jmeno" type="personName"/>
          <xs:element name="prijmeni" type="personName"/>
          <xs:element name="rodneCislo" minOccurs="0"><xs:simpleType><xs:restriction base="nn">
            <xs:minLength value="9"/><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="datumNarozeni" type="xs:date"/>
          <xs:element name="vymerovaciZaklad" type="castka"/>
          <xs:element name="duvodSlevy"><xs:simpleType><xs:restriction base="xs:string"><xs:length value="1"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="kratsiPracovniDoba" minOccurs="0"><xs:simpleType><xs:restriction base="xs:decimal">
            <xs:minInclusive value="0"/><xs:totalDigits value="4"/><xs:fractionDigits value="2"/></xs:restriction></xs:simpleType></xs:element>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="poznamka" type="t200" minOccurs="0"/>
    </xs:sequence>
      <xs:attribute name="verze" use="required"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:attribute>
      <xs:attribute name="typPrehledu" use="required"><xs:simpleType><xs:restriction base="xs:string">
        <xs:enumeration value="N"/><xs:enumeration value="S"/><xs:enumeration value="Z"/></xs:restriction></xs:simpleType></xs:attribute>
      <xs:attribute name="corrIDStorna"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="32"/></xs:restriction></xs:simpleType></xs:attribute>
    </xs:complexType></xs:element>
  </xs:sequence>
  <xs:attribute name="partialAccept" type="xs:string"/>
  </xs:complexType></xs:element>
</xs:schema>
)xsd";
