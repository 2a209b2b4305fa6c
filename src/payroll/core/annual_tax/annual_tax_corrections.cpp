#include "payroll/core/annual_tax/annual_tax_corrections.h"

#include "platform/store/database.h"
#include "platform/store/field_def.h"
#include "platform/store/query.h"

namespace morvel::payroll {

namespace {

QString correction_field(int slot) { return QStringLiteral("korekce_%1").arg(slot); }
const QString spouse_income_field = QStringLiteral("prijem_manzela");
const QString spouse_ztpp_field = QStringLiteral("manzel_ztpp");
const QString spouse_months_field = QStringLiteral("manzel_mesice");
const QString interest_months_field = QStringLiteral("uroky_mesice");
const QString interest_before_2021_field = QStringLiteral("uroky_pred_2021");

store::TableDef corrections_layout(int year) {
    store::TableBuilder b(annual_corrections_table(year));
    b.integer(QStringLiteral("pocitadlo_fk"));
    for (int n = 1; n <= annual_tax_slots; ++n) b.integer(correction_field(n));
    return b.integer(spouse_income_field).logical(spouse_ztpp_field).smallInt(spouse_months_field)
        .smallInt(interest_months_field).logical(interest_before_2021_field);
}

// The first row of the card, which is the one that counts; 0 when none.
qint64 card_row(store::Database& payroll, int year, qint64 card) {
    return payroll
        .scalar(QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE pocitadlo_fk = ?").arg(annual_corrections_table(year)),
                {card})
        .toLongLong();
}

void update_card_row(store::Database& payroll, int year, qint64 card, const QString& assignments,
                     QVariantList values) {
    load_annual_corrections(payroll, year, card);  // makes the row when the card has none
    values << card_row(payroll, year, card);
    payroll.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(annual_corrections_table(year), assignments),
                 values);
}

} // namespace

QString annual_corrections_table(int year) { return QStringLiteral("Rocni%1").arg(year); }

void prepare_annual_corrections(store::Database& payroll, int year) {
    const store::TableDef layout = corrections_layout(year);
    if (!payroll.tableExists(layout.name)) {
        payroll.createTable(layout);
        return;
    }
    for (const store::FieldDef& field : layout.fields)
        if (payroll.fieldInfo(layout.name, field.name).type == store::FieldType::None) payroll.addField(layout.name, field);
}

AnnualCorrections load_annual_corrections(store::Database& payroll, int year, qint64 card) {
    AnnualCorrections c;
    const qint64 row = card_row(payroll, year, card);
    if (row == 0) {
        payroll.insert(annual_corrections_table(year), {{QStringLiteral("pocitadlo_fk"), card}});
        return c;
    }
    store::Query q =
        payroll.query(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(annual_corrections_table(year)), {row});
    if (!q.next()) return c;
    for (int n = 1; n <= annual_tax_slots; ++n) c.values[n] = q.value(correction_field(n)).toInt();
    c.spouse.income = q.value(spouse_income_field).toInt();
    c.spouse.ztpp = q.value(spouse_ztpp_field).toBool();
    c.spouse.months = q.value(spouse_months_field).toInt();
    // Interest paid the whole year unless the clerk says fewer months.
    const QVariant interest_months = q.value(interest_months_field);
    c.interest.months = interest_months.isNull() ? 12 : interest_months.toInt();
    c.interest.need_before_2021 = q.value(interest_before_2021_field).toBool();
    return c;
}

void store_annual_correction(store::Database& payroll, int year, qint64 card, int slot, int value) {
    if (slot < 1 || slot > annual_tax_slots) return;
    update_card_row(payroll, year, card, correction_field(slot) + QStringLiteral(" = ?"), {value});
}

void store_spouse_claim(store::Database& payroll, int year, qint64 card, const SpouseClaim& spouse) {
    update_card_row(payroll, year, card,
                    QStringLiteral("%1 = ?, %2 = ?, %3 = ?").arg(spouse_income_field, spouse_ztpp_field, spouse_months_field),
                    {spouse.income, spouse.ztpp, spouse.months});
}

void store_interest_claim(store::Database& payroll, int year, qint64 card, const HousingInterestClaim& interest) {
    update_card_row(payroll, year, card, QStringLiteral("%1 = ?, %2 = ?").arg(interest_months_field, interest_before_2021_field),
                    {interest.months, interest.need_before_2021});
}

} // namespace morvel::payroll
