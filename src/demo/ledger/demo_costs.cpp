/*
 * Gives the demonstration firm material for cost accounting: purchases posted on outputs, two
 * settings files and a table of calculation formulas. The purchases go through the journal's
 * common posting call, and the settings and formulas are then built around the same output
 * numbers. The three parts are tested for separately, so a ledger folder that has some of them
 * gets the rest. The journal table must exist beforehand, because the first step queries it.
 */
#include "demo/ledger/demo_costs.h"

#include "demo/ledger/demo_journal.h"
#include "ledger/core/control/overhead_settings.h"
#include "ledger/core/control/wip_settings.h"
#include "ledger/core/costs/calculation_formulas.h"
#include "ledger/core/posting/journal_posting.h"
#include "platform/path_resolver.h"

#include <QDate>
#include <QFileInfo>

namespace morvel::demo {

namespace {

// One purchase, which post_costs turns into a debit and a credit row. The output, centre and units
// belong to the debit side, the supplier and invoice to the credit side.
struct CostPosting {
    int month, document, su, counter_su, output, centre;
    double amount, units;
    const char* text;
    int supplier = 0;  // a purchase on 321: the supplier's invoice, due in two weeks
    int invoice = 0;
};

// The first row also tells add_demo_costs whether the postings were made; changing its month or
// document would post the whole table again in an existing firm. Suppliers 20 and 40 are in the
// demonstration address book, from which their tax numbers are taken.
const CostPosting kCosts[] = {
    {1, 401, 501, 321, 101, 1, 12400.00, 2.5, "osivo pšenice ozimé", 20, 2026011},
    {1, 402, 501, 321, 102, 1, 8300.00, 1.8, "osivo ječmene jarního", 20, 2026012},
    {1, 403, 501, 321, 103, 2, 5600.00, 3.0, "sadba brambor", 20, 2026013},
    {2, 405, 501, 321, 961, 1, 1500.00, 0, "materiál dílny", 40, 3312},
    {2, 406, 501, 321, 520, 1, 4000.00, 1.2, "osivo pšenice na příští rok", 20, 2026016},
};

void post_costs(store::Database& db, int year) {
    QList<ledger::JournalRow> rows;
    for (const CostPosting& p : kCosts) {
        const QDate date(year, p.month, 15);
        // Builds one side of the document. The amount stands in Kcs on both sides but in just one
        // of Kcs_MD and Kcs_Dal; the credit row has zero centre, output and units, so the cost is
        // counted once.
        const auto side = [&](bool debit) {
            ledger::JournalRow row{{QStringLiteral("Mesic_zuctovani"), p.month},
                                   {QStringLiteral("Datum_Zuctovani"), date},
                                   {QStringLiteral("Doklad"), p.document},
                                   {QStringLiteral("Su"), debit ? p.su : p.counter_su},
                                   {QStringLiteral("Au"), 0},
                                   {QStringLiteral("St"), debit ? p.centre : 0},
                                   {QStringLiteral("Vykon"), debit ? p.output : 0},
                                   {QStringLiteral("Nj1"), debit ? p.units : 0.0},
                                   {QStringLiteral("Kcs_MD"), debit ? p.amount : 0.0},
                                   {QStringLiteral("Kcs_Dal"), debit ? 0.0 : p.amount},
                                   {QStringLiteral("Kcs"), p.amount},
                                   {QStringLiteral("Text"), QString::fromUtf8(p.text)}};
            // The 14 days also mark the row as an invoice, since mark_open_item takes 0 days for a
            // payment. An invoice of 15 January falls due on 29 January.
            if (!debit && p.invoice != 0) mark_open_item(row, p.supplier, p.invoice, date, 14);
            return row;
        };
        // Both sides go in together, because post_manual_rows asks for balanced documents.
        rows << side(true) << side(false);
    }
    post_manual_rows(db, rows, year);
}

void write_settings(const QString& ledger_folder) {
    ledger::OverheadSettings o;
    // Index 0 of these arrays together describes one overhead: output 961, where document 405 is
    // posted, with the outputs 100 to 199, among them the crops 101 to 103.
    o.names[0] = QStringLiteral("režie RV");
    o.outputs[0] = QStringLiteral("961");
    o.from_outputs[0] = QStringLiteral("100");
    o.to_outputs[0] = QStringLiteral("199");
    o.by_centre[0] = QStringLiteral("NE");
    o.analytic[0] = QStringLiteral("912");
    o.n_p[0] = QStringLiteral("N");
    o.internal_costs_account = QStringLiteral("599");
    o.internal_revenues_account = QStringLiteral("699");
    const QString overheads = ledger_folder + QLatin1Char('/') + ledger::overhead_settings_file_name;
    // An existing file is kept as it is. A new one is first founded and then written with the
    // values above.
    if (find_entry(ledger_folder, ledger::overhead_settings_file_name).isEmpty()) {
        ledger::zaloz_ridici_soubor_pro_rezie_1(overheads);
        ledger::zapis_ridici_soubor_pro_rezie_1(overheads, o);
    }
    ledger::WipSettings w = ledger::WipSettings::defaults();
    // This year's range takes in the crops 101 to 103, and next year's range output 520, on which
    // document 406 is posted.
    w.current_outputs_from = QStringLiteral("100");
    w.current_outputs_to = QStringLiteral("199");
    w.next_outputs_from = QStringLiteral("500");
    w.next_outputs_to = QStringLiteral("599");
    w.current_accounts = {QStringLiteral("121"), QStringLiteral("0"), QStringLiteral("581"), QStringLiteral("100")};
    w.next_accounts = {QStringLiteral("121"), QStringLiteral("1"), QStringLiteral("581"), QStringLiteral("101")};
    const QString wip = ledger_folder + QLatin1Char('/') + ledger::wip_settings_file_name;
    if (find_entry(ledger_folder, ledger::wip_settings_file_name).isEmpty()) {
        ledger::zaloz_ridici_soubor_pro_nedokoncenou_vyrobu(wip);
        ledger::zapis_ridici_soubor_pro_nedokoncenou_vyrobu(wip, w);
    }
}

void add_formulas(store::Database& db) {
    // An existing table is left alone, even when it is empty or its formulas were changed.
    if (db.tableExists(ledger::formulas_table_name)) return;
    ledger::ensure_formulas_table(db);
    // A range is one text of both bounds without a separator: "100199" is outputs 100 to 199. The
    // leading zeros in "000099" are therefore needed to keep the bounds equally long.
    const struct {
        int formula;
        const char *label, *text, *outputs, *values, *units;
        int which;
    } lines[] = {{1, "01", "Osivo a materiál", "100199", "501000501999", "501000501999", 1},
                 {1, "02", "Mzdy", "", "521000521999", "", 0},
                 {1, "03", "Režie", "", "599000599999", "", 0},
                 {1, "10", "Tržby", "", "602000602999", "", 0},
                 {2, "01", "Náklady příštího roku", "500599", "501000599999", "", 0},
                 {3, "01", "Ostatní náklady", "000099", "501000599999", "", 0},
                 {3, "02", "Ostatní výnosy", "900999", "601000699999", "", 0}};
    for (const auto& l : lines)
        db.insert(ledger::formulas_table_name, {{QStringLiteral("Cislo_vzorce"), l.formula},
                                                {QStringLiteral("Poradi"), QString::fromLatin1(l.label)},
                                                {QStringLiteral("Text"), QString::fromUtf8(l.text)},
                                                {QStringLiteral("Vykony1"), QString::fromLatin1(l.outputs)},
                                                {QStringLiteral("Hodnota1"), QString::fromLatin1(l.values)},
                                                {QStringLiteral("NJ1"), QString::fromLatin1(l.units)},
                                                {QStringLiteral("Ktera_NJ"), l.which}});
}

} // namespace

void add_demo_costs(const QString& ledger_folder, int year) {
    store::Database db(ledger_folder);
    // The postings are there when their first document is.
    const CostPosting& first = kCosts[0];
    // The month is part of the test because document numbers recur: 402, 403, 405 and 406 of this
    // table also occur in the demonstration journal, there in month 4.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = ? AND Doklad = ?"),
                  {first.month, first.document})
            .toInt() == 0)
        post_costs(db, year);
    write_settings(ledger_folder);
    add_formulas(db);
}

} // namespace morvel::demo
