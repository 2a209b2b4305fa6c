/*
 * Turns an animal's stored record into the texts of two correction windows, tax and accounting,
 * and turns the typed texts back into column values. The input functions fill the texts from the
 * record; the check, refusal and depreciation functions work on those texts alone. The two save
 * functions convert the texts and hand them to one shared writer, which updates the stored row and
 * then the record in memory. Neither save runs the checks or refusals, so the caller must do that
 * first. Blank text matters throughout: movement fields store it as NULL, amounts as zero.
 */
#include "livestock/core/browse/card_data_correction.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/depreciation/tax_depreciation.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

double number_of(const QString& text) { return str_to_float_or_zero(text.trimmed()); }
int whole_of(const QString& text) { return str_to_int_or_zero(text.trimmed()); }
// Tells a blank field from a typed 0, which number_of and whole_of cannot do because both give 0
// for either.
bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// A number field as the windows show it: empty for (almost) zero, the decimal comma otherwise.
QString amount_text(double x) {
    // The tolerance keeps a rounding remnant such as 0.0004 from showing as an amount; a negative
    // value beyond it is still shown.
    return std::fabs(x) <= 0.001 ? QString() : format_fixed_comma(0, 2, x);
}
// Values under `below` show as blank, so with the default 0 and negative numbers disappear.
// Passing 0 keeps a zero visible as "0". A fraction is cut off, not rounded: 12.9 gives "12".
QString whole_text(double x, double below = 1) {
    return x < below ? QString() : QString::number(qint64(x));
}

// A typed whole number, or NULL for a blank field, as the card stores an empty entry.
QVariant whole_or_null(const QString& text) {
    // Goes through a double because inventory numbers may have 13 digits, more than an int holds,
    // while a double still keeps them exact. A typed 0 is stored as 0, only a blank as NULL.
    return filled(text) ? QVariant(qint64(str_to_float_or_zero(text.trimmed()))) : QVariant();
}
QVariant date_or_null(const QString& text) {
    // Text that yields no date is stored as NULL, just like a blank field; otherwise the column
    // gets the ISO form, not the typed d.m.yyyy.
    const DateValue d = text_to_date_or_zero(text);
    return d.isNull() ? QVariant() : QVariant(d.toIsoDate());
}

// Reads one side of the card, entry or removal; the caller's column names decide which. The
// partner is formatted straight from the double with no decimals, so a long number does not turn
// into exponent form.
CardMovementInput movement_input(const store::Record& row, const char* date, const char* movement,
                                 const char* document, const char* month, const char* text, const char* partner) {
    const auto n = [&row](const char* f) { return row.number(QString::fromLatin1(f)); };
    const double p = n(partner);
    return {date_to_text_or(row.date(QString::fromLatin1(date)), QString()), whole_text(n(movement)),
            whole_text(n(document)), whole_text(n(month)), row.text(QString::fromLatin1(text)),
            std::fabs(p) <= 0.001 ? QString() : QString::number(p, 'f', 0)};
}

// The reverse of movement_input and must get the column names in the same order: date, movement,
// document, month, text, partner. They are all plain strings, so a swapped pair would compile and
// write values to the wrong columns.
void add_movement_fields(QVariantHash& fields, const CardMovementInput& in, const char* date, const char* movement,
                         const char* document, const char* month, const char* text, const char* partner) {
    fields.insert(QString::fromLatin1(date), date_or_null(in.date));
    fields.insert(QString::fromLatin1(movement), whole_or_null(in.movement));
    fields.insert(QString::fromLatin1(document), whole_or_null(in.document));
    fields.insert(QString::fromLatin1(month), whole_or_null(in.month));
    fields.insert(QString::fromLatin1(text), in.text);
    fields.insert(QString::fromLatin1(partner), whole_or_null(in.partner));
}

// Both rows change together: the animal's row first, then the card the browse shows.
bool write_both(store::Database& db, store::Record& row, const QVariantHash& fields) {
    // Pocitadlo identifies the stored row, so the record passed in must still carry it.
    const qint64 id = qint64(row.number(QStringLiteral("Pocitadlo")));
    bool found = false;
    db.transaction(
        [&] {
            // The look-up runs inside the transaction together with the update, so an animal
            // deleted since the browse was loaded is noticed and nothing is written for it.
            found = !animal_row(db, id).isEmpty();
            if (found) update_animal_row(db, id, fields);
        },
        {item_records_table});
    // The record in memory is touched only after the transaction has returned and only if the row
    // was found, so the browse does not show values that were not stored.
    if (found)
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) row.setValue(it.key(), it.value());
    return found;
}

// Adds the findings for one side of the card. `entry` picks the allowed movement range and the
// wording; movement 50 is refused on both sides. The code list is asked only about a number inside
// the range, so one movement gives at most one of these two lines.
void movement_findings(QStringList& lines, const CardMovementInput& in, const QString& side, bool entry,
                       const LivestockCodeLists& lists) {
    if (filled(in.movement)) {
        const int m = whole_of(in.movement);
        if (entry ? m >= 50 : m <= 50)
            lines << side + (entry ? QStringLiteral(": pohyb není v intervalu 1-49.")
                                   : QStringLiteral(": pohyb není v intervalu 51-99."));
        else if (!lists.movement_exists(m))
            lines << side + QStringLiteral(": pohyb neexistuje.");
    }
    if (filled(in.month) && (whole_of(in.month) < 1 || whole_of(in.month) > 12))
        lines << side + (entry ? QStringLiteral(": Měsíc zařazení musí být 1-12.")
                               : QStringLiteral(": Měsíc vyřazení musí být 1-12."));
    // Date, movement, document and month belong together: all four or none. With only a date and a
    // month filled the count is 2 and a line is added. Text and partner are not counted, so they
    // may stay blank.
    const int given = int(filled(in.date)) + int(filled(in.movement)) + int(filled(in.document)) + int(filled(in.month));
    if (given != 0 && given != 4) lines << side + QStringLiteral(": údaj 1 až 4 musí být vždy nebo nikdy.");
}

} // namespace

// Zero amounts, group, percent and years come out as blank fields, which the calculation and the
// save read back as 0.
CardTaxInput card_tax_input(const store::Record& row) {
    const auto n = [&row](const char* f) { return row.number(QString::fromLatin1(f)); };
    return {amount_text(n("Vstupni_cena_danova_11")), amount_text(n("Povyseni")), amount_text(n("Opravky_danove_11")),
            whole_text(n("Danova_skupina")),           amount_text(n("Danove_procento")), whole_text(n("Ktery_rok")),
            whole_text(n("Rok_zvyseni_vstupni_ceny"))};
}

// The basis is the entry price plus the increase: 40000 and 10000 give 50000. With 45000 already
// accumulated, the cap leaves at most 5000 for the year.
double card_tax_depreciation(const CardTaxInput& in) {
    const double price = number_of(in.entry_price) + number_of(in.increase);
    const double accumulated = number_of(in.accumulated);
    // Without a price there is nothing to depreciate, so neither method is tried.
    if (std::fabs(price) <= 0.001) return 0;
    const double percent = number_of(in.percent);
    const int group = whole_of(in.tax_group), year = whole_of(in.which_year);
    double amount = std::fabs(percent) > 0.001 ? straight_line_tax_depreciation(price, percent) : 0;
    // A filled year selects the accelerated method and replaces the straight-line amount, even
    // when a percent is also given. With neither year nor percent the amount stays 0.
    if (year != 0)
        amount = accelerated_tax_depreciation(group, year, price, accumulated, whole_of(in.increase_year) > 0);
    return tax_depreciation_cap(amount, price, accumulated);
}

QString card_tax_refusal(const CardTaxInput& in) {
    // The tolerance lets equal amounts pass despite floating-point noise: 500.00 against 500.00 is
    // accepted, 500.01 accumulated against 500.00 is refused.
    if (number_of(in.accumulated) - number_of(in.entry_price) >= 0.001)
        return QStringLiteral("Vstupní cena daňová je nižší než daňové oprávky - nepřípustné.");
    return {};
}

CardAccountingInput card_accounting_input(const store::Record& row, bool assets) {
    CardAccountingInput in;
    in.assets = assets;
    in.entry = movement_input(row, "Datum_zarazeni", "Pohyb_zar", "Doklad_zar", "mesic_zuctovani_zar", "Text_zar", "odkud");
    in.removal = movement_input(row, "Datum_vyrazeni", "Pohyb_vyr", "Doklad_vyr", "mesic_zuctovani_vyr", "Text_vyr", "kam");
    in.inventory_number = QString::number(row.number(QStringLiteral("Inv_cislo")), 'f', 0);
    // Here zeros are shown as "0" or as a formatted zero instead of blank, because
    // check_card_accounting reports blank fields and would otherwise reject a card whose stored
    // value really is zero.
    if (assets) {
        in.accounting_group = whole_text(row.number(QStringLiteral("Ucetni_skupina")), 0);
        in.depreciation_group = whole_text(row.number(QStringLiteral("Odpisova_skupina")), 0);
        in.classification = row.text(QStringLiteral("Skp")).trimmed();
        in.percent = format_fixed_comma(0, 2, row.number(QStringLiteral("Ucetni_procento")));
        in.price = format_fixed_comma(0, 2, row.number(QStringLiteral("kcs_0")));
        in.accumulated = format_fixed_comma(0, 2, row.number(QStringLiteral("opravky_0")));
        // The stored months are taken over as they are, so saving without a recalculation writes
        // the same schedule back.
        for (int m = 1; m <= 12; ++m) in.schedule[size_t(m - 1)] = row.number(QStringLiteral("odpis_%1").arg(m));
    } else {
        in.price = format_fixed_comma(0, 2, row.number(QStringLiteral("koruny_0")));
    }
    return in;
}

// Computes only; save_card_accounting_data writes `in.schedule` and does not call this, so the
// caller must copy the new months into the input to have them stored.
DepreciationSchedule card_accounting_schedule(const CardAccountingInput& in) {
    if (!in.assets) return {};
    ScheduleBasis basis;
    basis.value = number_of(in.price);
    basis.accumulated = number_of(in.accumulated);
    basis.annual_percent = number_of(in.percent);
    // Entry in month 3 and removal in month 8 give the months 4 to 7. A blank entry month reads as
    // 0, so the schedule starts in January.
    basis.first_month = whole_of(in.entry.month) + 1;
    basis.last_month = filled(in.removal.month) ? whole_of(in.removal.month) - 1 : 12;
    return straight_line_schedule(basis);
}

// `months` is indexed from 0, so January is months[0]. `annual` is printed as given and not summed
// from the months; the caller must pass a matching pair.
QStringList card_schedule_lines(const std::array<double, 12>& months, double annual, int year) {
    QStringList lines;
    for (int m = 1; m <= 12; ++m)
        lines << (month_name(m, 0).rightJustified(11) + QLatin1Char(' ') +
                  QString::number(year) + QStringLiteral(": ") + format_grouped(months[size_t(m - 1)]).rightJustified(14));
    lines << QStringLiteral("Roční suma účetních odpisů ") + format_grouped(annual).rightJustified(15);
    return lines;
}

QStringList check_card_accounting(const CardAccountingInput& in, const LivestockCodeLists& lists) {
    QStringList lines;
    movement_findings(lines, in.entry, QStringLiteral("Zařazení"), true, lists);
    movement_findings(lines, in.removal, QStringLiteral("Vyřazení"), false, lists);
    if (!filled(in.inventory_number)) lines << QStringLiteral("Nezadali jste inventární číslo.");
    // Compared only when both months are filled; entry and removal in the same month are accepted.
    if (filled(in.entry.month) && filled(in.removal.month) && whole_of(in.removal.month) < whole_of(in.entry.month))
        lines << QStringLiteral("Měsíc zařazení je větší než měsíc vyřazení.");
    // These test for blank, not for zero, so a typed 0 passes. Blank accumulated depreciation is
    // not reported and is saved as 0.
    if (in.assets) {
        if (!filled(in.accounting_group)) lines << QStringLiteral("Nezadali jste účetní skupinu.");
        if (!filled(in.depreciation_group)) lines << QStringLiteral("Nezadali jste odpisovou skupinu.");
        if (!filled(in.percent)) lines << QStringLiteral("Nezadali jste procento účetních odpisů.");
        if (!filled(in.price)) lines << QStringLiteral("Nezadali jste vstupní cenu účetní k 1.1.");
    } else if (!filled(in.price)) {
        lines << QStringLiteral("Nezadali jste hodnotu v Kč.");
    }
    return lines;
}

QString card_accounting_refusal(const CardAccountingInput& in) {
    // Applies only to cards with asset values, since the others have no accumulated depreciation
    // to compare.
    if (in.assets && number_of(in.accumulated) - number_of(in.price) >= 0.001)
        return QStringLiteral("Vstupní cena účetní je nižší než účetní oprávky - nepřípustné.");
    return {};
}

bool save_card_tax_data(store::Database& db, store::Record& row, const CardTaxInput& in) {
    // Blank fields are written as 0 here, not NULL. The yearly depreciation is recomputed from the
    // same input, so the stored result always matches the stored basis.
    const QVariantHash fields{{QStringLiteral("Vstupni_cena_danova_11"), number_of(in.entry_price)},
                              {QStringLiteral("Povyseni"), number_of(in.increase)},
                              {QStringLiteral("Opravky_danove_11"), number_of(in.accumulated)},
                              {QStringLiteral("Danova_skupina"), whole_of(in.tax_group)},
                              {QStringLiteral("Danove_procento"), number_of(in.percent)},
                              {QStringLiteral("Ktery_rok"), whole_of(in.which_year)},
                              {QStringLiteral("Rok_zvyseni_vstupni_ceny"), whole_of(in.increase_year)},
                              {QStringLiteral("Rocni_danovy_odpis"), card_tax_depreciation(in)}};
    return write_both(db, row, fields);
}

bool save_card_accounting_data(store::Database& db, store::Record& row, const CardAccountingInput& in) {
    QVariantHash fields;
    add_movement_fields(fields, in.entry, "Datum_zarazeni", "Pohyb_zar", "Doklad_zar", "mesic_zuctovani_zar", "Text_zar",
                        "odkud");
    add_movement_fields(fields, in.removal, "Datum_vyrazeni", "Pohyb_vyr", "Doklad_vyr", "mesic_zuctovani_vyr",
                        "Text_vyr", "kam");
    fields.insert(QStringLiteral("Inv_cislo"), whole_or_null(in.inventory_number));
    if (in.assets) {
        // Only the columns of the card's own kind are put in the set; those of the other kind are
        // not written and keep what they hold.
        fields.insert(QStringLiteral("Ucetni_skupina"), whole_of(in.accounting_group));
        fields.insert(QStringLiteral("Odpisova_skupina"), whole_of(in.depreciation_group));
        // The classification is trimmed before it is cut, so leading spaces do not use up its 8
        // characters.
        fields.insert(QStringLiteral("Skp"), in.classification.trimmed().left(8));
        fields.insert(QStringLiteral("Ucetni_procento"), number_of(in.percent));
        fields.insert(QStringLiteral("kcs_0"), number_of(in.price));
        fields.insert(QStringLiteral("opravky_0"), number_of(in.accumulated));
        for (int m = 1; m <= 12; ++m) fields.insert(QStringLiteral("odpis_%1").arg(m), in.schedule[size_t(m - 1)]);
    } else {
        fields.insert(QStringLiteral("koruny_0"), number_of(in.price));
    }
    return write_both(db, row, fields);
}

} // namespace morvel::livestock
