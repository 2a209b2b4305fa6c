#include "ledger/core/filings/epo_document.h"

#include "platform/file_error.h"
#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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

// All five markup characters, and the line breaks and tabs an attribute would lose on reading.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        default: out += c;
        }
    }
    return out;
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

EpoRecord& EpoRecord::text(const QString& name, const QString& value, int max_length) {
    attributes.append({name, value, EpoKind::Text, false, max_length});
    return *this;
}

EpoRecord& EpoRecord::number(const QString& name, const QString& value) {
    attributes.append({name, value, EpoKind::Number, false, 0});
    return *this;
}

EpoRecord& EpoRecord::date(const QString& name, const QString& value) {
    attributes.append({name, value, EpoKind::Date, false, 0});
    return *this;
}

EpoRecord& EpoRecord::required(const QString& name, const QString& value, EpoKind kind) {
    attributes.append({name, value, kind, true, 0});
    return *this;
}

void check_epo_document(const EpoDocument& d) {
    for (const EpoRecord& r : d.records)
        for (const EpoAttribute& a : r.attributes) {
            if (a.value.isEmpty()) {
                if (a.required) throw ActionError(fault(d, r, a, QStringLiteral("je povinný a chybí")));
                continue;
            }
            if (a.kind == EpoKind::Number && !is_epo_number(a.value))
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" není číslo").arg(a.value)));
            if (a.kind == EpoKind::Date && !is_epo_date(a.value))
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" není datum d.m.rrrr").arg(a.value)));
            if (a.kind == EpoKind::TaxNumber && !is_tax_number(a.value))
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" není DIČ bez kódu státu (1 až 10 číslic)").arg(a.value)));
            if (a.max_length > 0 && a.value.size() > a.max_length)
                throw ActionError(fault(d, r, a, QStringLiteral("\"%1\" je delší než %2 znaků").arg(a.value).arg(a.max_length)));
        }
}

QByteArray epo_document_bytes(const EpoDocument& d) {
    QStringList items;
    items << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<Pisemnost nazevSW=\"%1\" verzeSW=\"%2\">").arg(software_name, software_version)
          << QStringLiteral("<%1 verzePis=\"%2\">").arg(d.form, escaped(d.version));
    for (const EpoRecord& r : d.records) {
        QStringList parts{QLatin1Char('<') + r.element};
        for (const EpoAttribute& a : r.attributes)
            if (written(a)) parts << QStringLiteral("%1=\"%2\"").arg(a.name, escaped(a.value));
        if (d.layout == EpoLayout::OneLine) {
            items << parts << QStringLiteral("/>");
        } else {
            items << parts.join(QLatin1Char(' ')) + QStringLiteral("/>");
        }
    }
    items << QStringLiteral("</%1>").arg(d.form) << QStringLiteral("</Pisemnost>");
    QString text = d.layout == EpoLayout::OneLine ? items.join(QLatin1Char(' ')) + QLatin1Char(' ')
                                                  : items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void write_epo_file(const QString& path, const EpoDocument& document) {
    check_epo_document(document);
    const QByteArray bytes = epo_document_bytes(document);
    const QString folder = QFileInfo(path).absolutePath();
    QSaveFile file(path);
    const bool ok = QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
                    file.write(bytes) == bytes.size() && file.commit();
    if (!ok)
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
}

QString epo_file_written_text(const QString& path) {
    return QStringLiteral("Byl vytvořen soubor %1.").arg(QDir::toNativeSeparators(path));
}

QString epo_amount(double x, int decimals) {
    return shortest_decimal_text(round_decimal(x, decimals, DecimalRounding::HalfEven));
}

QString epo_date(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString(); }

} // namespace morvel::ledger
