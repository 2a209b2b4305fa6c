#pragma once
#include "support/checkout_paths.h"

#include <QFile>
#include <QMap>
#include <QProcess>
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

// xmllint's verdict on the file against the form's published structure (tests/support/filing_structures):
// empty when the file satisfies it, else what xmllint says.
inline QString structure_faults(const QString& form, const QString& path) {
    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QStringLiteral("--schema"),
                source_dir() + QStringLiteral("/tests/support/filing_structures/") + form + QStringLiteral(".xsd"), path});
    if (!lint.waitForFinished(30000)) return QStringLiteral("xmllint did not finish");
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0) return {};
    return QString::fromUtf8(lint.readAllStandardError());
}

} // namespace morvel::test
