/*
 * Turns the figures of the employee chain into pay list rows and sums some of them for the whole
 * run. beginEmployee sets the card whose number, name and aspects go into the rows that follow, so
 * it must come before the first write. Each write filters, rounds and inserts one row, and marks
 * the employee as having rows, which later steps ask about. Errors go to the caller's list, where
 * a single one keeps the month without a pay list.
 */
#include "payroll/core/netpay/pay_list_writer.h"

#include "payroll/core/netpay/month_inputs.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::payroll {

namespace {

bool written_when_zero(int module) { return module == 4 || module == 9 || module == 14 || (module >= 87 && module <= 94); }
bool days_or_hours(int module) { return (module >= 51 && module <= 55) || (module >= 71 && module <= 73); }

QVariant or_null(int value) { return value != 0 ? QVariant(value) : QVariant(); }

} // namespace

// Halves go to the even neighbour: 1250.5 crowns are stored as 1250 and 1251.5 as 1252, while
// 7.125 hours become 7.12.
double stored_value(int module, double value) {
    return days_or_hours(module) ? round_decimal(value, 2, DecimalRounding::HalfEven) : crowns_half_even(value);
}

PayListWriter::PayListWriter(store::Database& db, const QString& table, int month, QStringList& errors)
    : db_(db), month_(month), errors_(errors) {
    QStringList aspects;
    for (int i = 1; i <= 10; ++i) aspects << QStringLiteral("Volit_%1").arg(i);
    // Twenty marks in all: nine for the fixed columns, ten for the aspects, one for Mod_sl. The
    // values in write must keep this order.
    insert_ = QStringLiteral("INSERT INTO \"%1\" (Mesic, Cislo_pracovnika, Prijmeni, Jmeno, Modul, Sloupec, Co_je_to, "
                             "Hodnota, Poznamka, %2, Mod_sl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, %3?)")
                  .arg(table, aspects.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(10));
}

void PayListWriter::beginEmployee(const EmployeeCard& card) {
    // Only the address is kept, so the card must live until the employee's last write.
    card_ = &card;
    has_rows_ = false;
    aspects_.clear();
    for (int aspect : card.aspects) aspects_ << aspect;
}

void PayListWriter::write(int module, int column, const QString& label, double value, const QString& note) {
    // Comes before the column check, so a zero amount in a module without a column is no error
    // unless the module is written at zero.
    if (std::abs(value) <= 0.01 && !written_when_zero(module)) return;
    if (module >= 1 && module <= 14 && column == 0) {
        errors_ << QStringLiteral("Pracovník %1 : v parametrech není zadán").arg(card_->number)
                << QStringLiteral("     sloupec pro modul %1.").arg(module);
        return;
    }
    const double stored = std::abs(value) > 0.001 ? stored_value(module, value) : 0;
    QVariantList params{month_,         card_->number,        card_->surname.left(30), card_->first_name.left(20),
                        or_null(module), or_null(column),     label.left(30),
                        std::abs(value) > 0.001 ? QVariant(stored) : QVariant(), note.left(100)};
    // Module 10 with column 3 gives 1003.
    params << aspects_ << module * 100 + column;
    db_.exec(insert_, params);
    has_rows_ = true;
    // The rounded value is added, so the totals agree with the rows: two bases of 100.4 count as
    // 200.
    switch (module) {
    case 2: gross_wages_.add(stored); break;
    case 3: in_kind_.add(stored); break;
    case 4: social_benefits_.add(stored); break;
    case 61: social_bases_.add(stored); break;
    case 62: health_bases_.add(stored); break;
    default: break;
    }
}

RunTotals PayListWriter::totals() const {
    return {gross_wages_.value(), social_benefits_.value(), in_kind_.value(), social_bases_.value(),
            health_bases_.value()};
}

} // namespace morvel::payroll
