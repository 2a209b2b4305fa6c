#pragma once
#include "shared/core/xml/xml_writer.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace morvel::ledger {

// A filing for the tax portal: the root `Pisemnost`, one form element and its records, every
// datum an attribute. The portal checks each attribute against the form's published structure,
// so the attributes carry what that structure says of them.
enum class EpoKind {
    Text,    // written as it is, also empty
    Number,  // a decimal with "." ; left out when empty, since the portal refuses an empty number
    Date,    // d.m.yyyy, leading zeros allowed; left out when empty
    TaxNumber,  // a Czech VAT number without its prefix: one to ten digits; left out when empty
};

struct EpoAttribute {
    QString name;
    QString value;
    EpoKind kind = EpoKind::Text;
    bool required = false;  // the portal refuses the file without it
    int max_length = 0;     // of a text; 0 = no limit
    QString fault{};        // why the value cannot be written, found where it was taken
};

struct EpoRecord {
    QString element;              // "VetaD", "VetaA4"
    QList<EpoAttribute> attributes;
    QString origin;               // what the record stands for, in messages ("doklad 254")

    EpoRecord& text(const QString& name, const QString& value, int max_length = 0);
    EpoRecord& number(const QString& name, const QString& value);
    EpoRecord& date(const QString& name, const QString& value);
    EpoRecord& required(const QString& name, const QString& value, EpoKind kind = EpoKind::Text, int max_length = 0);
    // The last attribute cannot be written, for the reason given (nothing when empty).
    EpoRecord& refused_for(const QString& fault);
};

struct EpoDocument {
    QString form;     // "DPHDP3", "DPHKH1", "DPHSHV"
    QString version;  // verzePis of the structure the records follow
    xml::XmlLayout layout = xml::XmlLayout::LinePerItem;
    QList<EpoRecord> records;
};

// Every value as the portal reads it: a required one present, numbers and dates in their form
// within the digits the structure gives each attribute, texts within their length. Throws ActionError naming the form's record and attribute.
void check_epo_document(const EpoDocument& document);

// The file's bytes: UTF-8 with a byte-order mark, as its declaration says; attribute values escaped.
QByteArray epo_document_bytes(const EpoDocument& document);

// Checks the document and writes it whole as `path`: built under a temporary name in the same
// folder (created when missing) and renamed on success, so a half-written filing never lies
// under its name; a document its form's structure refuses is never written. Throws ActionError,
// xml::XmlError (a character no XML holds, or the structure's finding) or FileError.
void write_epo_file(const QString& path, const EpoDocument& document);

// "Byl vytvořen soubor <path>." shown once the file is in place.
QString epo_file_written_text(const QString& path);

// How the filings write numbers and dates: the shortest decimal of x rounded half to even to
// `decimals` ("1500", "1234.5", "-210.25"); a date as d.m.yyyy without leading zeros.
QString epo_amount(double x, int decimals);
bool is_tax_number(const QString& value);  // one to ten digits
QString epo_date(const QDate& date);

} // namespace morvel::ledger
