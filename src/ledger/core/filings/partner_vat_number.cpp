#include "ledger/core/filings/partner_vat_number.h"

#include <QHash>
#include <QRegularExpression>

namespace morvel::ledger {

namespace {

// The formats of the notes of the control statement's structure, by state.
const QHash<QString, QString>& formats() {
    static const QHash<QString, QString> table{
        {"AT", "U[0-9]{8}"},
        {"BE", "[0-9]{10}"},
        {"BG", "[0-9]{9,10}"},
        {"CY", "[0-9]{8}[A-Z]"},
        {"CZ", "[0-9]{8,10}"},
        {"DE", "[0-9]{9}"},
        {"DK", "[0-9]{8}"},
        {"EE", "[0-9]{9}"},
        {"EL", "[0-9]{9}"},
        {"ES", "[A-Z0-9][0-9]{7}[A-Z0-9]"},
        {"FI", "[0-9]{8}"},
        {"FR", "[0-9A-HJ-NP-Z]{2}[0-9]{9}"},
        {"HR", "[0-9]{11}"},
        {"HU", "[0-9]{8}"},
        {"IE", "[0-9]{7}[A-Z]{1,2}|[0-9][A-Z][0-9]{5}[A-Z]"},
        {"IT", "[0-9]{11}"},
        {"LT", "[0-9]{9}|[0-9]{12}"},
        {"LU", "[0-9]{8}"},
        {"LV", "[0-9]{11}"},
        {"MT", "[0-9]{8}"},
        {"NL", "[0-9]{9}B(0[1-9]|[1-9][0-9])|[0-9A-Z+*]{10}(0[2-9]|[1-8][0-9]|9[0-8])"},
        {"PL", "[0-9]{10}"},
        {"PT", "[0-9]{9}"},
        {"RO", "[0-9]{2,10}"},
        {"SE", "[0-9]{12}"},
        {"SI", "[0-9]{8}"},
        {"SK", "[0-9]{10}"},
        {"XI", "[0-9]{9}|[0-9]{12}|(GD|HA)[0-9]{3}"},
        {"GB", "[0-9]{9}|[0-9]{12}|(GD|HA)[0-9]{3}"},
    };
    return table;
}

} // namespace

QString cleaned_vat_number(const QString& stored) {
    QString t = stored.toUpper();
    t.remove(QRegularExpression(QStringLiteral("[\\s.,\\x{00A0}]")));
    return t;
}

PartnerVatNumber eu_vat_number(const QString& stored) {
    PartnerVatNumber out;
    const QString t = cleaned_vat_number(stored);
    if (t.isEmpty()) {
        out.fault = QStringLiteral("partner nemá vyplněné DIČ");
        return out;
    }
    out.state = t.left(2);
    out.number = t.mid(2);
    // "DE DE123456789": the state typed twice.
    if (out.number.startsWith(out.state) && formats().contains(out.state) &&
        !QRegularExpression(QStringLiteral("^(?:%1)$").arg(formats().value(out.state))).match(out.number).hasMatch())
        out.number = out.number.mid(2);
    if (out.state == QLatin1String("GR")) {
        out.fault = QStringLiteral("DIČ „%1“ začíná kódem GR; Řecko má v DIČ kód EL").arg(stored.trimmed());
        return out;
    }
    if (!formats().contains(out.state)) {
        out.fault = QStringLiteral("DIČ „%1“ nezačíná kódem členského státu EU").arg(stored.trimmed());
        return out;
    }
    if (!QRegularExpression(QStringLiteral("^(?:%1)$").arg(formats().value(out.state))).match(out.number).hasMatch())
        out.fault = QStringLiteral("DIČ „%1“ nemá tvar DIČ státu %2").arg(stored.trimmed(), out.state);
    return out;
}

PartnerVatNumber czech_vat_number(const QString& stored) {
    PartnerVatNumber out;
    QString t = cleaned_vat_number(stored);
    if (t.startsWith(QLatin1String("CZ"))) t = t.mid(2);
    out.state = QStringLiteral("CZ");
    out.number = t;
    if (t.isEmpty())
        out.fault = QStringLiteral("partner nemá vyplněné DIČ");
    else if (!QRegularExpression(QStringLiteral("^[0-9]{8,10}$")).match(t).hasMatch())
        out.fault = QStringLiteral("DIČ „%1“ není české DIČ (CZ a 8 až 10 číslic)").arg(stored.trimmed());
    return out;
}

} // namespace morvel::ledger
