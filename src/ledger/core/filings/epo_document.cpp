#include "ledger/core/filings/epo_document.h"

#include "platform/private_files.h"
#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/xml/xml_structure.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace morvel::ledger {

namespace {

const QString software_name = QStringLiteral("Morvel");
const QString software_version = QStringLiteral("7");

bool is_epo_number(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return pattern.match(value).hasMatch();
}

bool is_epo_date(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral(
        "^(([1-9])|((0[1-9])|([12][0-9]))|(3[0-1]))\\.((0?[1-9])|(1[0-2]))\\.((19[0-9]{2})|(2[0-9]{3}))$"));
    return pattern.match(value).hasMatch();
}

// How many digits the structure gives a number, and how many of them after the point.
struct NumberLimit {
    int digits;
    int decimals;
};

NumberLimit number_limit(const QString& form, const QString& element, const QString& name) {
    static const QHash<QString, NumberLimit> by_name{
        {"c_ufo", {3, 0}},     {"c_pracufo", {4, 0}}, {"c_pop", {6, 0}},        {"mesic", {2, 0}},
        {"ctvrt", {1, 0}},     {"rok", {4, 0}},       {"c_okec", {6, 0}},       {"por_c_stran", {4, 0}},
        {"k_pln_eu", {1, 0}},  {"pln_pocet", {6, 0}}, {"pln_hodnota", {14, 0}}, {"poradi", {3, 0}},
        {"cislo", {4, 0}},     {"poc_radku", {4, 0}}, {"poc_stran", {3, 0}},    {"pln_poc_celk", {8, 0}},
        {"suma_pln", {16, 0}}, {"koef_p20_nov", {6, 2}}, {"koef_p20_vypor", {6, 2}},
    };
    if (name == QLatin1String("c_rad")) return {element == QLatin1String("VetaS") ? 4 : 2, 0};
    if (name == QLatin1String("c_radku"))
        return {element == QLatin1String("VetaA4") || element == QLatin1String("VetaB2") ? 9 : 6, 0};
    if (by_name.contains(name)) return by_name.value(name);
    if (form == QLatin1String("DPHKH1")) return element == QLatin1String("VetaC") ? NumberLimit{19, 2} : NumberLimit{17, 2};
    return {14, 0};
}

bool written(const EpoAttribute& a) { return a.kind == EpoKind::Text || !a.value.isEmpty(); }

QString fault(const EpoDocument& d, const EpoRecord& r, const EpoAttribute& a, const QString& what) {
    QString where = QStringLiteral("%1, věta %2").arg(d.form, r.element);
    if (!r.origin.isEmpty()) where += QStringLiteral(" (%1)").arg(r.origin);
    return QStringLiteral("Soubor %1 nelze vytvořit: údaj %2 %3.").arg(where, a.name, what);
}

} // namespace

bool is_tax_number(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,10}$"));
    return pattern.match(value).hasMatch();
}

// Blanks at either end of a value are never part of it.
EpoRecord& EpoRecord::text(const QString& name, const QString& value, int max_length) {
    attributes.append({name, value.trimmed(), EpoKind::Text, false, max_length});
    return *this;
}

EpoRecord& EpoRecord::number(const QString& name, const QString& value) {
    attributes.append({name, value.trimmed(), EpoKind::Number, false, 0});
    return *this;
}

EpoRecord& EpoRecord::date(const QString& name, const QString& value) {
    attributes.append({name, value.trimmed(), EpoKind::Date, false, 0});
    return *this;
}

EpoRecord& EpoRecord::required(const QString& name, const QString& value, EpoKind kind, int max_length) {
    attributes.append({name, value.trimmed(), kind, true, max_length});
    return *this;
}

EpoRecord& EpoRecord::refused_for(const QString& fault) {
    if (!attributes.isEmpty()) attributes.last().fault = fault;
    return *this;
}

void check_epo_document(const EpoDocument& d) {
    for (const EpoRecord& r : d.records)
        for (const EpoAttribute& a : r.attributes) {
            if (!a.fault.isEmpty()) throw ActionError(fault(d, r, a, QStringLiteral("nelze zapsat: %1").arg(a.fault)));
            if (a.value.isEmpty()) {
                if (a.required) throw ActionError(fault(d, r, a, QStringLiteral("je povinný a chybí")));
                continue;
            }
            if (a.kind == EpoKind::Number && !is_epo_number(a.value))
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" není číslo").arg(a.value)));
            if (a.kind == EpoKind::Number) {
                const NumberLimit limit = number_limit(d.form, r.element, a.name);
                const qsizetype point = a.value.indexOf(QLatin1Char('.'));
                QString whole = point < 0 ? a.value : a.value.left(point);
                whole.remove(QLatin1Char('-'));
                const qsizetype decimals = point < 0 ? 0 : a.value.size() - point - 1;
                if (decimals > limit.decimals)
                    throw ActionError(fault(d, r, a, limit.decimals == 0
                                                         ? QStringLiteral("\"%1\" musí být celé číslo").arg(a.value)
                                                         : QStringLiteral("\"%1\" smí mít nejvýše %2 desetinná místa")
                                                               .arg(a.value)
                                                               .arg(limit.decimals)));
                if (whole.size() > limit.digits - limit.decimals)
                    throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" smí mít nejvýše %2 číslic před desetinnou čárkou")
                                                         .arg(a.value)
                                                         .arg(limit.digits - limit.decimals)));
            }
            if (a.kind == EpoKind::Date && !is_epo_date(a.value))
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" není datum d.m.rrrr").arg(a.value)));
            if (a.kind == EpoKind::TaxNumber && !is_tax_number(a.value))
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" není DIČ bez kódu státu (1 až 10 číslic)").arg(a.value)));
            if (a.max_length > 0 && a.value.size() > a.max_length)
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" je delší než %2 znaků").arg(a.value).arg(a.max_length)));
        }
}

QByteArray epo_document_bytes(const EpoDocument& d) {
    xml::XmlWriter w(xml::XmlEncoding::Utf8WithBom, d.layout);
    w.open(QStringLiteral("Pisemnost"), {{QStringLiteral("nazevSW"), software_name}, {QStringLiteral("verzeSW"), software_version}});
    w.open(d.form, {{QStringLiteral("verzePis"), d.version}});
    for (const EpoRecord& r : d.records) {
        xml::XmlAttributes attributes;
        for (const EpoAttribute& a : r.attributes)
            if (written(a)) attributes.append({a.name, a.value});
        w.empty(r.element, attributes);
    }
    w.close();
    w.close();
    return w.bytes();
}

void write_epo_file(const QString& path, const EpoDocument& document) {
    check_epo_document(document);
    const QByteArray bytes = epo_document_bytes(document);
    require_private_folder(QFileInfo(path).absolutePath());
    xml::save_structured_xml_file(path, bytes, {document.form, document.form.toLower() + QStringLiteral(".xsd")});
}

QString epo_file_written_text(const QString& path) {
    return QStringLiteral("Byl vytvořen soubor %1.").arg(QDir::toNativeSeparators(path));
}

QString epo_amount(double x, int decimals) {
    return shortest_decimal_text(round_decimal(x, decimals, DecimalRounding::HalfEven));
}

QString epo_date(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString(); }

} // namespace morvel::ledger
