#include "invoicing/core/received/received_record.h"

#include "ledger/core/entry/open_items.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

QString blank_or(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString amount_text(const QVariant& value) {
    return value.isNull() ? QString() : format_two_decimals(value.toDouble());
}

QVariant integer_or_null(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed().toLongLong());
}

QVariant number_or_null(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    return QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

double amount_of(const QString& text) { return number_or_null(text).toDouble(); }

QString slot_line(int slot) { return QStringLiteral("       u úhrady č.%1.").arg(slot); }

} // namespace

RecordTexts record_texts(const store::Record& row) {
    RecordTexts t;
    t.order = blank_or(row.value("Por_cislo"));
    t.year = blank_or(row.value("Rok"));
    t.invoice = row.isNull("Cfa") ? QString() : QString::number(qint64(row.number("Cfa")));
    t.amount = amount_text(row.value("Fakturovano"));
    t.what_for = row.text("Za_co");
    t.supplier = blank_or(row.value("Dodavatel"));
    for (int i = 0; i < 4; ++i) t.address[i] = row.text(QStringLiteral("Adr%1").arg(i + 1));
    t.account = row.text("Ucet");
    t.bank_code = blank_or(row.value("Kod_banky"));
    t.variable = row.text("Variabilni");
    t.constant = blank_or(row.value("Konstantni"));
    t.specific = row.text("specificky");
    for (int k = 1; k <= payment_slots; ++k) {
        t.slot_dates[k - 1] = row.text(slot_date_column(k));
        t.slot_amounts[k - 1] = amount_text(row.value(slot_amount_column(k)));
    }
    t.month = blank_or(row.value("Mesic_zuctovani"));
    t.document = blank_or(row.value("Ucetni_doklad"));
    t.su = blank_or(row.value("SU"));
    t.au = blank_or(row.value("AU"));
    t.st = blank_or(row.value("st"));
    return t;
}

RecordTexts copied_record(const store::Record& row, const OrderNumber& next) {
    const RecordTexts all = record_texts(row);
    RecordTexts t;
    t.order = QString::number(next.order);
    t.year = all.year.isEmpty() ? QString::number(next.year) : all.year;
    t.invoice = all.invoice;
    t.amount = all.amount;
    t.what_for = all.what_for;
    if (row.integer("Dodavatel") > 0) t.supplier = all.supplier;
    t.address = all.address;
    t.account = all.account;
    t.bank_code = all.bank_code;
    t.variable = all.variable;
    t.constant = all.constant;
    t.specific = all.specific;
    return t;
}

bool slot_date_valid(const QString& text, int firm_year) {
    if (blank(text)) return true;
    const QString t = padded_slot_date(text);
    if (t.size() != 10 || t.at(2) != QLatin1Char('.') || t.at(5) != QLatin1Char('.')) return false;
    bool ok_day = false, ok_month = false, ok_year = false;
    const int day = t.mid(0, 2).toInt(&ok_day);
    const int month = t.mid(3, 2).toInt(&ok_month);
    const int year = t.mid(6, 4).toInt(&ok_year);
    if (!ok_day || !ok_month || !ok_year) return false;
    return year >= 1993 && year <= firm_year + 1 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days_in_month(month, year);
}

QStringList record_faults(const RecordTexts& t, int firm_year) {
    QStringList faults;
    if (blank(t.order) || t.order.trimmed().toLongLong() == 0) faults << QStringLiteral("(1) Není zadané pořadové číslo.");
    if (blank(t.year))
        faults << QStringLiteral("(1) Není zadaný rok.");
    else if (t.year.trimmed().toInt() < 1993 || t.year.trimmed().toInt() > firm_year)
        faults << QStringLiteral("(1) Chybně zadaný rok.");
    if (blank(t.invoice)) faults << QStringLiteral("(1) Není zadané číslo faktury.");
    if (blank(t.amount)) faults << QStringLiteral("(1) Není zadaná fakturovaná částka.");
    if (std::all_of(t.address.begin(), t.address.end(), blank)) faults << QStringLiteral("(1) Není zadaná adresa.");
    if (blank(t.account)) faults << QStringLiteral("(1) Není zadaný bankovní účet.");
    if (blank(t.bank_code) || t.bank_code.trimmed().toInt() == 0) faults << QStringLiteral("(1) Není zadaný kód banky.");
    if (blank(t.variable)) faults << QStringLiteral("(1) Není zadaný variabilní symbol.");
    if (blank(t.constant)) faults << QStringLiteral("(1) Není zadaný konstantní symbol.");
    for (int k = 1; k <= payment_slots; ++k) {
        const QString& date = t.slot_dates[k - 1];
        const QString& amount = t.slot_amounts[k - 1];
        if (!slot_date_valid(date, firm_year)) faults << QStringLiteral("(2) Chybně zadané datum") + slot_line(k);
        const bool emptied = blank(date) && !blank(amount) && std::fabs(amount_of(amount)) < 0.001;
        if (blank(date) != blank(amount) && !emptied)
            faults << QStringLiteral("(2) Chybná kombinace \"datum-Kč\"") + slot_line(k);
    }
    return faults;
}

bool duplicate_variable(store::Database& db, int book, qint64 id, const RecordTexts& t) {
    const QString variable = t.variable.trimmed();
    if (variable.isEmpty()) return false;
    const QVariant supplier = integer_or_null(t.supplier);
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Pocitadlo <> ? AND TRIM(Variabilni) = ? AND "
                                    "(Dodavatel = ? OR (Dodavatel IS NULL AND ? IS NULL))")
                         .arg(ledger::book_table_name(book)),
                     {id, variable, supplier, supplier})
               .toInt() > 0;
}

QVariantHash record_values(const RecordTexts& t, DateValue delivered, DateValue due, bool blocked) {
    QVariantHash v{
        {"Por_cislo", integer_or_null(t.order)},   {"Rok", integer_or_null(t.year)},
        {"Cfa", number_or_null(t.invoice)},        {"Datum_doruceni", delivered.isNull() ? QVariant() : QVariant(delivered.date())},
        {"Datum_splatnosti", due.isNull() ? QVariant() : QVariant(due.date())},
        {"Fakturovano", number_or_null(t.amount)}, {"Za_co", t.what_for},
        {"Dodavatel", integer_or_null(t.supplier)}, {"Ucet", t.account},
        {"Kod_banky", integer_or_null(t.bank_code)}, {"Variabilni", t.variable},
        {"Konstantni", integer_or_null(t.constant)}, {"specificky", t.specific},
        {"Mesic_zuctovani", integer_or_null(t.month)}, {"Ucetni_doklad", integer_or_null(t.document)},
        {"SU", integer_or_null(t.su)},              {"AU", integer_or_null(t.au)},
        {"st", integer_or_null(t.st)},              {"blok", blocked},
    };
    std::array<double, payment_slots> paid{};
    for (int i = 0; i < 4; ++i) v.insert(QStringLiteral("Adr%1").arg(i + 1), t.address[i]);
    for (int k = 1; k <= payment_slots; ++k) {
        v.insert(slot_date_column(k), t.slot_dates[k - 1].trimmed());
        v.insert(slot_amount_column(k), number_or_null(t.slot_amounts[k - 1]));
        paid[k - 1] = amount_of(t.slot_amounts[k - 1]);
    }
    v.insert(QStringLiteral("Zbyva"), book_remainder(amount_of(t.amount), paid));
    return v;
}

SupplierFill find_supplier(store::Database& ledger_db, int number) {
    SupplierFill fill;
    const std::optional<ledger::Partner> partner = ledger::find_partner(ledger_db, number);
    if (!partner) return fill;
    fill.found = true;
    fill.address = partner->lines;
    fill.account = partner->bank_account;
    fill.bank_code = partner->bank_code != 0 ? QString::number(partner->bank_code) : QString();
    return fill;
}

void apply_supplier(RecordTexts& t, const SupplierFill& s) {
    if (!s.found) {
        t.address = {};
        t.account.clear();
        t.bank_code.clear();
        return;
    }
    t.address = s.address;
    if (blank(t.account)) {
        t.account = s.account;
        t.bank_code = s.bank_code;
    }
}

} // namespace morvel::invoicing
