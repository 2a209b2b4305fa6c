/*
 * Lays out the printed accounting state of the open items in three variants: page size, column
 * positions, headings over groups of columns, report title and the index name for each sorting.
 * Columns are given as key, two heading lines, left edge and width, and the keys are what the
 * writer of the lines files its cells under. accounting_state_report combines page, spans and
 * columns, so the three have to agree on positions. Layout A splits the amounts into opening state
 * and turnover; the other two have one debit and one credit column.
 */
#include "ledger/core/saldo/accounting_state_layout.h"

#include "ledger/core/saldo/due_recapitulation.h"

#include <QDate>

namespace morvel::ledger {

namespace {

const QString kPosted = QStringLiteral("z  ú  č  t  o  v  á  n  o");

// U keeps the default page. A needs 395 because its text column ends at 300 + 75 = 375, B needs
// 340 because its second date column ends at 302 + 18 = 320.
report::PageSetup page_of(AccountingLayout layout) {
    report::PageSetup page;
    if (layout == AccountingLayout::U) return page;
    page.width = layout == AccountingLayout::A ? 395 : 340;
    page.height = 305;
    page.paper = report::PaperSize::Custom;
    return page;
}

// Account, partner, invoice and where it was posted: the same on every layout.
QList<SaldoColumn> posting_columns() {
    return {{QStringLiteral("ucet"), QStringLiteral("SU / AU"), QString(), 0, 16},
            {QStringLiteral("partner"), QStringLiteral("dodavatel"), QStringLiteral("odběratel"), 17, 15, true},
            {QStringLiteral("cfa"), QStringLiteral("číslo"), QStringLiteral("faktury"), 33, 19, true},
            {QStringLiteral("mesic"), QString(), QStringLiteral("měsíc-rok"), 54, 15},
            {QStringLiteral("doklad"), QString(), QStringLiteral("doklad"), 70, 15, true},
            {QStringLiteral("polozka"), QString(), QStringLiteral("položka"), 86, 16, true},
            {QStringLiteral("fapl"), QStringLiteral("faktura"), QStringLiteral("platba"), 104, 13}};
}

// The second date stands 19 to the right of the first: from 118 they fill 118-136 and 137-155,
// just before the opening state at 156.
QList<SaldoColumn> dates_at(double x) {
    return {{QStringLiteral("splatnost"), QStringLiteral("datum"), QStringLiteral("splatnosti"), x, 18},
            {QStringLiteral("zaplaceno"), QStringLiteral("datum"), QStringLiteral("zaplacení"), x + 19, 18}};
}

// An impossible month or the year 0 makes the QDate invalid, and daysInMonth then gives 0.
int last_day(const AccountingStatePrint& p) {
    return QDate(p.year, p.month, 1).daysInMonth();
}

QList<SaldoSpan> spans(const AccountingStatePrint& p) {
    // Each span has to cover the columns under it: 54 + 48 = 102 is the right edge of polozka (86
    // + 16). Moving a column means moving its span.
    QList<SaldoSpan> list{{kPosted, 54, 48}};
    if (p.layout == AccountingLayout::A) {
        list << SaldoSpan{QStringLiteral("stav k 1.%1.%2").arg(p.month).arg(p.year), 156, 54}
             << SaldoSpan{QStringLiteral("obraty za ") + p.month_text, 212, 54};
    } else {
        list << SaldoSpan{kPosted, 119, 68};
    }
    return list;
}

} // namespace

QString accounting_sort_index(AccountingSort sort) {
    switch (sort) {
    case AccountingSort::Invoice: return QStringLiteral("By_Tr2");
    case AccountingSort::Partner: return QStringLiteral("By_Tr3");
    case AccountingSort::PartnerAddress: return QStringLiteral("By_Tr16");
    }
    return QStringLiteral("By_Tr2");
}

QList<SaldoColumn> accounting_state_columns(const AccountingStatePrint& p) {
    QList<SaldoColumn> list = posting_columns();
    if (p.layout == AccountingLayout::A) {
        list << dates_at(118);
        list << SaldoColumn{QStringLiteral("pocatek_md"), QString(), QStringLiteral("má dáti"), 156, 26, true}
             << SaldoColumn{QStringLiteral("pocatek_dal"), QString(), QStringLiteral("dal"), 184, 26, true}
             << SaldoColumn{QStringLiteral("obrat_md"), QString(), QStringLiteral("má dáti"), 212, 26, true}
             << SaldoColumn{QStringLiteral("obrat_dal"), QString(), QStringLiteral("dal"), 240, 26, true}
             << SaldoColumn{QStringLiteral("zustatek"), QStringLiteral("zůstatek"),
                            QStringLiteral("k %1.%2.%3").arg(last_day(p)).arg(p.month).arg(p.year), 268, 28, true}
             << SaldoColumn{QStringLiteral("text"), QStringLiteral("t  e  x  t"), QString(), 300, 75};
    } else {
        list << SaldoColumn{QStringLiteral("md"), QString(), QStringLiteral("má dáti"), 119, 33, true}
             << SaldoColumn{QStringLiteral("dal"), QString(), QStringLiteral("dal"), 154, 33, true};
        if (p.layout == AccountingLayout::B)
            list << SaldoColumn{QStringLiteral("a1"), QStringLiteral("a d r e s a"), QString(), 190, 45}
                 << SaldoColumn{QStringLiteral("a2"), QString(), QString(), 236, 45} << dates_at(283);
    }
    // Small partners' address lines and the partner header under the row.
    list << SaldoColumn{QStringLiteral("adresa"), QString(), QString(), 17, 170};
    // The recapitulation's columns are appended to the same list, sized to this layout's page,
    // because its lines are printed in the same report.
    return list + DueRecapitulation::print_columns(saldo_print_width(page_of(p.layout)));
}

report::Report accounting_state_report(const AccountingStatePrint& p) {
    SaldoReportLayout layout;
    layout.page = page_of(p.layout);
    layout.spans = spans(p);
    // Writer::run adds the end-of-print line itself, ahead of the recapitulation.
    layout.end_in_lines = true;
    QString title = QStringLiteral("saldokonto účetní stav");
    if (p.layout == AccountingLayout::A) title += QStringLiteral(" A");
    if (p.layout == AccountingLayout::B) title += QStringLiteral(" B");
    return saldo_lines_report(title, title, accounting_state_columns(p), layout);
}

QString accounting_state_title(const QString& month_text) {
    return QStringLiteral("ÚČETNÍ  STAV  SALDOKONTA  -  ") + month_text;
}

} // namespace morvel::ledger
