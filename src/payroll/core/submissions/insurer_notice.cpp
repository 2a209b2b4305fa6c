/*
 * Turns the personnel cards of one health insurer into a printable notice of the employments that
 * start or end in a month. The typed insurer and month are checked first, because the query and
 * the month comparison take them as plain numbers. The rows found are sorted, may be corrected and
 * sorted again, and are then joined with the checked heading into the sources of the report.
 * Layout and sources meet by name, so a dataset, column or variable renamed in one must be renamed
 * in the other.
 */
#include "payroll/core/submissions/insurer_notice.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/submissions/statement_lines.h"
#include "platform/date_value.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"

namespace morvel::payroll {

namespace {

// The result is usable only when ok comes back true. Text that is no whole number returns 0, and a
// number outside the bounds is still returned: "51" for 0 to 50 gives 51 with ok false.
int whole_number_in(const QString& text, int low, int high, bool& ok) {
    const int value = text.trimmed().toInt(&ok);
    ok = ok && value >= low && value <= high;
    return value;
}

// Blank parts leave no separator behind: "", "110 00" and " Praha " give "110 00,  Praha". All
// parts blank give an empty string.
QString joined_nonblank(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) kept << p.trimmed();
    return kept.join(QStringLiteral(",  "));
}

} // namespace

// Stops at the first fault, so with both values wrong the user hears of the insurer before the
// month.
NoticeChoice check_notice_choice(const QString& insurer, const QString& month) {
    NoticeChoice c;
    bool ok = false;
    // Blank text would fail the number check as well; testing it first gives it its own message
    // instead of the one about the interval.
    if (insurer.trimmed().isEmpty())
        throw StatementError(QStringLiteral("Nezadali jste číslo zdravotní pojišťovny."), QStringLiteral("Edit24"));
    c.insurer = whole_number_in(insurer, 0, 50, ok);
    if (!ok)
        throw StatementError(QStringLiteral("Zdravotní pojišťovny mají čísla v intervalu 0 až 50."), QStringLiteral("Edit24"));
    c.month = check_notice_month(month);
    return c;
}

int check_notice_month(const QString& month) {
    if (month.trimmed().isEmpty())
        throw StatementError(QStringLiteral("Nezadali jste měsíc pro sestavení hromadného oznámení."), QStringLiteral("Edit25"));
    bool ok = false;
    const int value = whole_number_in(month, 1, 12, ok);
    if (!ok) throw StatementError(QStringLiteral("Měsíc musí být v intervalu 1 až 12."), QStringLiteral("Edit25"));
    return value;
}

// A card yields no row, one row or two. The insurer is filtered by the query, the month and year
// here in code.
std::vector<NoticeRow> notice_rows(store::Database& payroll, const NoticeChoice& choice, int year) {
    std::vector<NoticeRow> rows;
    store::Query cards = payroll.query(
        QStringLiteral("SELECT Prijmeni, Jmeno, Titul, Ulice, PSC, Bydliste, rc, pomer_od, pomer_do FROM Os_karty "
                       "WHERE Cislo_zdrav_poj = ? ORDER BY Pocitadlo"),
        {choice.insurer});
    while (cards.next()) {
        const store::Record card = cards.record();
        const auto text = [&card](const char* field) { return card.text(QLatin1String(field)); };
        NoticeRow row;
        row.insured_number = text("rc").trimmed();
        row.name = text("Prijmeni").trimmed() + QStringLiteral("  ") + text("Jmeno").trimmed();
        if (!text("Titul").trimmed().isEmpty()) row.name += QStringLiteral(",  ") + text("Titul").trimmed();
        row.address = joined_nonblank({text("Ulice"), text("PSC"), text("Bydliste")});
        // An open-ended employment has a null date and must not match. The year is compared too,
        // otherwise a start in March of an earlier year would be reported again.
        const auto in_month = [&](const DateValue& d) {
            return !d.isNull() && d.date().month() == choice.month && d.date().year() == year;
        };
        const DateValue from = card.date(QStringLiteral("pomer_od"));
        const DateValue to = card.date(QStringLiteral("pomer_do"));
        // The two tests are independent. Someone employed from 3 March to 20 March gets a "P" row
        // and then an "O" row for March; push_back copies the row, so overwriting code and date
        // for the second leaves the first intact.
        if (in_month(from)) {
            row.code = QStringLiteral("P");
            row.change_date = from.toText();
            rows.push_back(row);
        }
        if (in_month(to)) {
            row.code = QStringLiteral("O");
            row.change_date = to.toText();
            rows.push_back(row);
        }
    }
    sort_notice_rows(rows);
    return rows;
}

// Sorts by way of a temporary in-memory table, so that the database's own collation decides the
// order. Only the positions come back from it; the other columns of a row never enter the table.
void sort_notice_rows(std::vector<NoticeRow>& rows) {
    // The Czech collation of the tables, case aside: Č after C, ch after h.
    store::Database memory = store::Database::memory();
    memory.createTable(store::TableBuilder(QStringLiteral("HO")).integer(QStringLiteral("Poradi"))
                           .text(QStringLiteral("Jmeno"), 70).text(QStringLiteral("Bydliste"), 70));
    for (size_t i = 0; i < rows.size(); ++i)
        memory.insert(QStringLiteral("HO"), {{"Poradi", qint64(i)}, {"Jmeno", rows[i].name}, {"Bydliste", rows[i].address}});
    // Poradi settles ties by the order the rows came in. It keeps the "P" row of an employee
    // before the "O" row, since both have the same name and address.
    store::Query order = memory.query(
        QStringLiteral("SELECT Poradi FROM HO ORDER BY Jmeno COLLATE CS_CI, Bydliste COLLATE CS_CI, Poradi"));
    // The positions refer to the old order, so rows must stay unchanged until the last one is
    // copied.
    std::vector<NoticeRow> sorted;
    sorted.reserve(rows.size());
    while (order.next()) sorted.push_back(rows[order.value(0).toULongLong()]);
    rows = std::move(sorted);
}

// The order of the table is the order of checking and decides which edit is named when several are
// blank. Its values are references into h, so nothing is copied.
void check_notice_heading(const NoticeHeading& h) {
    const struct {
        const QString& value;
        const char* edit;
        const char* message;
    } fields[] = {{h.insurer_short_name, "Edit26", "Nezadali jste zkrácené jméno zdravotní pojišťovny."},
                  {h.insurer_code, "Edit27", "Nezadali jste kód zdravotní pojišťovny."},
                  {h.payer_number, "Edit28", "Nezadali jste číslo plátce pojistného."},
                  {h.issued, "Edit29", "Nezadali jste datum vystavení."}};
    for (const auto& f : fields)
        if (f.value.trimmed().isEmpty()) throw StatementError(QString::fromUtf8(f.message), QLatin1String(f.edit));
}

// Positions start again at 0 in each band, and what is placed after a band call belongs to that
// band. The layout is 190 wide throughout.
report::Report insurer_notice_report() {
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("Hromadné oznámení zaměstnavatele"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 9});
    b.master(QStringLiteral("oznameni"));
    for (const char* v : {"Nadpis", "Pojistovna", "KodPojistovny", "Adr1", "Adr2", "Adr3", "CisloPlatce", "Dne"})
        b.variable(QString::fromLatin1(v));
    b.title(44);
    b.field(QStringLiteral("Nadpis"), 0, 0, 190, 7).size(12).bold();
    b.field(QStringLiteral("Pojistovna"), 0, 9, 120, 5).bold();
    b.field(QStringLiteral("KodPojistovny"), 130, 9, 60, 5).right();
    b.text(QStringLiteral("Název a sídlo zaměstnavatele:"), 0, 16, 60, 5);
    b.field(QStringLiteral("Adr1"), 62, 16, 128, 5);
    b.field(QStringLiteral("Adr2"), 62, 21, 128, 5);
    b.field(QStringLiteral("Adr3"), 62, 26, 128, 5);
    b.text(QStringLiteral("Číslo plátce pojistného"), 0, 33, 60, 5);
    b.field(QStringLiteral("CisloPlatce"), 62, 33, 60, 5).bold();
    b.column_header(11);
    b.box(0, 0, 190, 11);
    b.text(QStringLiteral("Kód"), 1, 1, 12, 5);
    b.text(QStringLiteral("Číslo pojištěnce"), 15, 1, 35, 5);
    b.text(QStringLiteral("Datum změny"), 52, 1, 30, 5);
    b.text(QStringLiteral("den, měsíc, rok"), 52, 5.5, 30, 5).size(7);
    b.text(QStringLiteral("Příjmení - jméno - bydliště"), 84, 1, 105, 5);
    // Each employee takes two lines: the name from 0.5 and the address from 5 to 9.5. The rule at
    // 9.8 still fits the height of 10, so a taller field needs a taller band.
    b.detail(10);
    b.field(QStringLiteral("Kod"), 1, 0.5, 12, 4.5);
    b.field(QStringLiteral("Cislo_pojistence"), 15, 0.5, 35, 4.5);
    b.field(QStringLiteral("Datum_zmeny"), 52, 0.5, 30, 4.5);
    b.field(QStringLiteral("Jmeno"), 84, 0.5, 105, 4.5);
    b.field(QStringLiteral("Bydliste"), 84, 5, 105, 4.5);
    b.line(0, 9.8, 190, 9.8, 0.1);
    b.summary(24);
    b.field(QStringLiteral("Dne"), 0, 6, 80, 5);
    b.line(100, 16, 190, 16, 0.1);
    b.text(QStringLiteral("razítko zaměstnavatele a podpis odpovědného pracovníka"), 100, 17, 90, 5).size(7).center();
    b.page_footer(6);
    // This is an expression, not a variable name: the inner quotes mark fixed text, and the page
    // number is joined to it for each page.
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, 190, 5).center();
    return b.build();
}

// Rows are printed in the order given and heading values are taken as they are; sort_notice_rows
// and check_notice_heading have to be called beforehand.
report::DataSources insurer_notice_sources(const std::vector<NoticeRow>& rows, const NoticeHeading& h, int month,
                                           int year, const ledger::FirmSetup& firm) {
    // The values in add_row go by position and must follow this column order.
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("Kod"), QStringLiteral("Cislo_pojistence"),
                                                                  QStringLiteral("Datum_zmeny"), QStringLiteral("Jmeno"),
                                                                  QStringLiteral("Bydliste")});
    for (const NoticeRow& r : rows) ds->add_row({r.code, r.insured_number, r.change_date, r.name, r.address});
    report::DataSources sources;
    sources.add(QStringLiteral("oznameni"), ds);
    sources.set(QStringLiteral("Nadpis"), QStringLiteral("HROMADNÉ  OZNÁMENÍ  ZAMĚSTNAVATELE  ") + month_name(month, year));
    sources.set(QStringLiteral("Pojistovna"), h.insurer_short_name);
    sources.set(QStringLiteral("KodPojistovny"), QStringLiteral("kód ") + h.insurer_code);
    sources.set(QStringLiteral("Adr1"), firm.adr1);
    sources.set(QStringLiteral("Adr2"), firm.adr2);
    sources.set(QStringLiteral("Adr3"), firm.adr3);
    sources.set(QStringLiteral("CisloPlatce"), h.payer_number);
    sources.set(QStringLiteral("Dne"), QStringLiteral("Dne:  ") + h.issued);
    return sources;
}

} // namespace morvel::payroll
