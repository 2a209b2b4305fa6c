#pragma once
#include "support/checkout_paths.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace morvel::test {

// One element of a filing as an independent reader sees it.
struct FiledRecord {
    QString element;
    QMap<QString, QString> attributes;
    QString value(const char* name) const { return attributes.value(QString::fromLatin1(name)); }
    bool has(const char* name) const { return attributes.contains(QString::fromLatin1(name)); }
};

// Every element of the file in document order; empty with a failure when it is not well-formed.
inline QList<FiledRecord> read_filing(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QList<FiledRecord> records;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        FiledRecord r{xml.name().toString(), {}};
        for (const QXmlStreamAttribute& a : xml.attributes()) r.attributes.insert(a.name().toString(), a.value().toString());
        records << r;
    }
    return xml.hasError() ? QList<FiledRecord>{} : records;
}

// The records of one element name.
inline QList<FiledRecord> records_named(const QList<FiledRecord>& all, const char* element) {
    QList<FiledRecord> out;
    for (const FiledRecord& r : all)
        if (r.element == QLatin1String(element)) out << r;
    return out;
}

// Whether a partner's VAT number, written without its state's code, has the form its state gives
// it (the notes of the control statement's structure); a state outside the list has none.
inline const QMap<QString, QString>& vat_number_formats() {
    static const QMap<QString, QString> formats{
        {"AT", "U[0-9]{8}"}, {"BE", "[0-9]{10}"}, {"BG", "[0-9]{9,10}"}, {"CY", "[0-9]{8}[A-Z]"},
        {"CZ", "[0-9]{8,10}"}, {"DE", "[0-9]{9}"}, {"DK", "[0-9]{8}"}, {"EE", "[0-9]{9}"}, {"EL", "[0-9]{9}"},
        {"ES", "[A-Z][0-9]{7}[A-Z]|[A-Z][0-9]{8}|[0-9]{8}[A-Z]"}, {"FI", "[0-9]{8}"},
        {"FR", "[0-9]{11}|[A-HJ-NP-Z][0-9]{10}|[0-9][A-HJ-NP-Z][0-9]{9}|[A-HJ-NP-Z]{2}[0-9]{9}"}, {"HR", "[0-9]{11}"},
        {"HU", "[0-9]{8}"}, {"IE", "[0-9]{7}[A-Z]|[0-9][A-Z][0-9]{5}[A-Z]|[0-9]{7}[A-Z]{2}"}, {"IT", "[0-9]{11}"},
        {"LT", "[0-9]{9}|[0-9]{12}"}, {"LU", "[0-9]{8}"}, {"LV", "[0-9]{11}"}, {"MT", "[0-9]{8}"},
        {"NL", "[0-9]{9}B(0[1-9]|[1-9][0-9])|[0-9A-Z+*]{10}(0[2-9]|[1-8][0-9]|9[0-8])"}, {"PL", "[0-9]{10}"},
        {"PT", "[0-9]{9}"}, {"RO", "[0-9]{2,10}"}, {"SE", "[0-9]{12}"}, {"SI", "[0-9]{8}"}, {"SK", "[0-9]{10}"},
        {"XI", "[0-9]{9}|[0-9]{12}|(GD|HA)[0-9]{3}"}, {"GB", "[0-9]{9}|[0-9]{12}|(GD|HA)[0-9]{3}"}};
    return formats;
}
inline bool vat_state_listed(const QString& state) { return vat_number_formats().contains(state); }
inline bool vat_number_fits(const QString& state, const QString& number) {
    const auto& formats = vat_number_formats();
    const auto format = formats.constFind(state);
    if (format == formats.constEnd()) return false;
    return QRegularExpression(QRegularExpression::anchoredPattern(*format)).match(number).hasMatch();
}

// xmllint's verdict on the file against the form's published structure (tests/support/filing_structures),
// then the partners' VAT numbers against their states' forms: empty when the file satisfies both.
inline QString structure_faults(const QString& form, const QString& path) {
    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QStringLiteral("--schema"),
                source_dir() + QStringLiteral("/tests/support/filing_structures/") + form + QStringLiteral(".xsd"), path});
    if (!lint.waitForFinished(30000)) return QStringLiteral("xmllint did not finish");
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0) return QString::fromUtf8(lint.readAllStandardError());
    // Section A.3 may name a partner outside the Union, whose number has no form to check.
    const struct {
        const char *record, *number;
        bool any_state;
    } partners[] = {{"VetaA2", "vatid_dod", false}, {"VetaA3", "vatid_odb", true}, {"VetaR", "c_vat", false}};
    QStringList faults;
    for (const FiledRecord& r : read_filing(path))
        for (const auto& p : partners) {
            if (r.element != QLatin1String(p.record)) continue;
            const QString state = r.value("k_stat"), number = r.value(p.number);
            if (p.any_state && (number.isEmpty() || !vat_state_listed(state))) continue;
            if (!vat_number_fits(state, number))
                faults << QStringLiteral("%1: %2 \"%3\" does not fit state \"%4\"").arg(r.element, QLatin1String(p.number), number, state);
        }
    return faults.join(QLatin1Char('\n'));
}

} // namespace morvel::test
