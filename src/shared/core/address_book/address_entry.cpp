#include "shared/core/address_book/address_entry.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/address_book/address_table.h"
#include "shared/core/named_message.h"
#include "shared/core/table_queries.h"
#include "shared/core/text_format.h"

namespace morvel {

namespace {

QString number_text(const QVariant& v) {
    return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong());
}

// The whole number of a field, or ActionError naming what was typed.
qint64 whole_number(const QString& text, qint64 lowest, qint64 highest) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        throw ActionError(QStringLiteral("Hodnotu \"%1\" nelze uložit jako celé číslo.").arg(text.trimmed()));
    return value;
}

std::optional<qint64> whole_or_none(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool number_used_elsewhere(store::Database& db, qint64 number, std::optional<qint64> editing) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Adresy WHERE Cislo = ? AND Pocitadlo <> ?"),
                     {number, editing.value_or(0)})
               .toInt() > 0;
}

} // namespace

const std::array<AddressNumberField, 8>& address_number_fields() {
    static const std::array<AddressNumberField, 8> fields{{
        {&AddressEntry::cislo, "Číslo"},
        {&AddressEntry::kod_banky, "Kód banky"},
        {&AddressEntry::su_od, "Saldokonto odběratelů: SU"},
        {&AddressEntry::au_od, "Saldokonto odběratelů: AU"},
        {&AddressEntry::st_od, "Saldokonto odběratelů: středisko"},
        {&AddressEntry::su_do, "Saldokonto dodavatelů: SU"},
        {&AddressEntry::au_do, "Saldokonto dodavatelů: AU"},
        {&AddressEntry::st_do, "Saldokonto dodavatelů: středisko"},
    }};
    return fields;
}

AddressEntry new_address_entry(store::Database& db) {
    AddressEntry e;
    e.cislo = QString::number(max_of_field(db, address_table, QStringLiteral("Cislo")) + 1);
    e.kod_banky = e.su_od = e.au_od = e.st_od = e.su_do = e.au_do = e.st_do = QStringLiteral("0");
    return e;
}

AddressEntry address_entry_of(const store::Record& r) {
    AddressEntry e;
    e.cislo = number_text(r.value(QStringLiteral("Cislo")));
    e.radek1 = r.text(QStringLiteral("Radek1"));
    e.radek2 = r.text(QStringLiteral("Radek2"));
    e.radek3 = r.text(QStringLiteral("Radek3"));
    e.radek4 = r.text(QStringLiteral("Radek4"));
    e.psc = r.text(QStringLiteral("Psc"));
    e.ico = r.text(QStringLiteral("Ico")).trimmed();
    e.dic = r.text(QStringLiteral("Dic"));
    e.bankovni_ucet = r.text(QStringLiteral("Bankovni_ucet"));
    e.kod_banky = number_text(r.value(QStringLiteral("Kod_banky")));
    e.zkraceny_nazev = r.text(QStringLiteral("Zkraceny_nazev"));
    e.su_od = number_text(r.value(QStringLiteral("Su_od")));
    e.au_od = number_text(r.value(QStringLiteral("Au_od")));
    e.st_od = number_text(r.value(QStringLiteral("St_od")));
    e.su_do = number_text(r.value(QStringLiteral("Su_do")));
    e.au_do = number_text(r.value(QStringLiteral("Au_do")));
    e.st_do = number_text(r.value(QStringLiteral("St_do")));
    return e;
}

QStringList check_address_entry(store::Database& db, const AddressEntry& e, std::optional<qint64> editing) {
    QStringList faults;
    for (const AddressNumberField& number : address_number_fields()) {
        if (!is_float_text(e.*number.member)) {
            faults << named_message(QString::fromUtf8(number.caption), QStringLiteral("Není číslo"));
            break;
        }
    }
    try {
        if (const auto number = whole_or_none(e.cislo); number && number_used_elsewhere(db, *number, editing))
            faults << number_taken_text;
    } catch (const std::exception&) {
        // a failed test counts as no match; saving tests again in its transaction
    }
    if (!editing && record_exists_text(db, address_table, QStringLiteral("Ico"), e.ico))
        faults << QStringLiteral("IČO již existuje");
    if (e.radek1.trimmed().size() < 3) faults << QStringLiteral("První řádek adresy alespoň 3 znaky");
    return faults;
}

QVariantHash address_values(const AddressEntry& e) {
    const auto small = [](const QString& text) { return QVariant(whole_number(text, -32768, 32767)); };
    return {
        {QStringLiteral("Cislo"), QVariant(whole_number(e.cislo, -2147483648LL, 2147483647LL))},
        {QStringLiteral("Radek1"), e.radek1},
        {QStringLiteral("Radek2"), e.radek2},
        {QStringLiteral("Radek3"), e.radek3},
        {QStringLiteral("Radek4"), e.radek4},
        {QStringLiteral("Psc"), e.psc},
        {QStringLiteral("Ico"), e.ico},
        {QStringLiteral("Dic"), e.dic},
        {QStringLiteral("Su_od"), small(e.su_od)},
        {QStringLiteral("Au_od"), small(e.au_od)},
        {QStringLiteral("St_od"), small(e.st_od)},
        {QStringLiteral("Su_do"), small(e.su_do)},
        {QStringLiteral("Au_do"), small(e.au_do)},
        {QStringLiteral("St_do"), small(e.st_do)},
        {QStringLiteral("Bankovni_ucet"), e.bankovni_ucet},
        {QStringLiteral("Kod_banky"), small(e.kod_banky)},
        {QStringLiteral("Zkraceny_nazev"), e.zkraceny_nazev},
    };
}

void ensure_number_free(store::Database& db, const AddressEntry& entry, std::optional<qint64> editing) {
    const auto number = whole_or_none(entry.cislo);
    if (number && number_used_elsewhere(db, *number, editing)) throw ActionError(number_taken_text);
}

} // namespace morvel
