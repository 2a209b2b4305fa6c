#pragma once
#include "pvpoj25_structure.h"

// The published structures of two per-employee filings written out as schemas, so that a test
// validates the files as the administration would: order, required items, lengths, patterns and
// the integer attributes. Texts of the base types are taken as any text of their length.

inline constexpr const char* kOzuspoj23Structure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/POJ/OZUSPOJ23"
    targetNamespace="http://schemas.cssz.cz/POJ/OZUSPOJ23" elementFormDefault="qualified">
  <xs:simpleType name="t100"><xs:restriction base="xs:string"><xs:maxLength value="100"/></xs:restriction></xs:simpleType>
  <xs:element name="podaniOzuspoj"><xs:complexType><xs:sequence>
)xsd" CSSZ_VENDOR_AND_SENDER R"xsd(
    <xs:element name="formularOzuspoj"><xs:complexType><xs:sequence>
      <xs:element name="zamer"><xs:complexType><xs:sequence>
        <xs:element name="typPodani"><xs:simpleType><xs:restriction base="xs:nonNegativeInteger">
          <xs:minInclusive value="1"/><xs:maxInclusive value="3"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="kodOSSZ"><xs:simpleType><xs:restriction base="xs:nonNegativeInteger">
          <xs:minInclusive value="100"/><xs:maxInclusive value="999"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="datumOd" type="xs:date" minOccurs="0"/>
        <xs:element name="datumDo" type="xs:date" minOccurs="0"/>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="zamestnavatel"><xs:complexType><xs:sequence>
        <xs:element name="vs"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{10}"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="IC" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="35"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="nazev"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="1"/><xs:maxLength value="144"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="zamestnanec"><xs:complexType><xs:sequence>
        <xs:element name="jmeno" type="t100"/>
        <xs:element name="prijmeni" type="t100"/>
        <xs:element name="datumNarozeni" type="xs:date"/>
        <xs:element name="rodneCislo" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string">
          <xs:pattern value="[0-9]*"/><xs:minLength value="9"/><xs:maxLength value="10"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
      <xs:element name="pracovnik" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="jmeno" type="t100" minOccurs="0"/>
        <xs:element name="prijmeni" type="t100" minOccurs="0"/>
        <xs:element name="telefon" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="33"/></xs:restriction></xs:simpleType></xs:element>
        <xs:element name="email" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string">
          <xs:maxLength value="250"/><xs:pattern value="([^@]+@[^\.]+\..+)?"/></xs:restriction></xs:simpleType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType></xs:element>
  </xs:sequence><xs:attribute name="partialAccept" type="xs:string"/></xs:complexType></xs:element>
</xs:schema>
)xsd";

inline constexpr const char* kEldp09Structure = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://schemas.cssz.cz/ELDP09"
    targetNamespace="http://schemas.cssz.cz/ELDP09" elementFormDefault="qualified">
  <xs:simpleType name="month"><xs:restriction base="xs:string"><xs:enumeration value=""/>
    <xs:enumeration value="x"/><xs:enumeration value="X"/></xs:restriction></xs:simpleType>
  <xs:element name="RELDP"><xs:complexType><xs:sequence>
    <xs:element name="eldp09" maxOccurs="1500"><xs:complexType><xs:sequence>
      <xs:element name="client"><xs:complexType><xs:sequence>
        <xs:element name="name"><xs:complexType>
          <xs:attribute name="sur" type="xs:string" use="required"/><xs:attribute name="fir" type="xs:string" use="required"/>
          <xs:attribute name="tit" type="xs:string" use="required"/></xs:complexType></xs:element>
        <xs:element name="adr"><xs:complexType>
          <xs:attribute name="cit" type="xs:string" use="required"/><xs:attribute name="str" type="xs:string" use="required"/>
          <xs:attribute name="num" type="xs:string" use="required"/><xs:attribute name="pos" type="xs:string" use="required"/>
          <xs:attribute name="pnu" type="xs:string" use="required"/><xs:attribute name="cnt" type="xs:string" use="required"/>
        </xs:complexType></xs:element>
        <xs:element name="birth"><xs:complexType>
          <xs:attribute name="dat" type="xs:string" use="required"/><xs:attribute name="nam" type="xs:string" use="required"/>
          <xs:attribute name="cit" type="xs:string" use="required"/></xs:complexType></xs:element>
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
