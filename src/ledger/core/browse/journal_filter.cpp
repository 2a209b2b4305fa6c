/*
 * Turns the typed ranges of the journal filter into numeric bounds, and the bounds into an SQL
 * condition and a one-line description. nastav_meze reads the texts; filter_conditions and
 * filter_description both take bounds of the kind it returns. Both find out which bounds were set
 * by comparing them with a default-built FilterBounds, so the member defaults of that struct also
 * mark a bound as unset. A range typed exactly as its default therefore counts as open.
 */
#include "ledger/core/browse/journal_filter.h"

#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

// Indexed by FilterLine, so the order here must follow the enum. The labels are handed to the
// number readers as the name of the field being read.
const char* const line_labels[filter_lines] = {"Měsíc",  "Doklad",    "Dávka",       "Položka",
                                               "SU",     "AU",        "Středisko",   "Výkon",
                                               "Částka", "Kalkulační jednotka", "Naturální jednotka 1",
                                               "Naturální jednotka 2", "Číslo faktury", "Dodavatel/odběratel"};

struct Reader {
    // Held by reference, so a Reader must not outlive its entry; nastav_meze uses it within one
    // call.
    const FilterEntry& entry;
    QString label(int line) const { return QString::fromUtf8(line_labels[line]); }
    // Overwrites just the ends that were typed, so the caller's defaults fill the rest: month "5"
    // in "Od" with an empty "do" gives 5 to 12.
    void whole(int line, qint64& from, qint64& to) const {
        if (!entry.from[line].trimmed().isEmpty()) from = read_whole(entry.from[line], label(line));
        if (!entry.to[line].trimmed().isEmpty()) to = read_whole(entry.to[line], label(line));
    }
    void decimal(int line, double& from, double& to) const {
        if (!entry.from[line].trimmed().isEmpty()) from = read_decimal(entry.from[line], label(line));
        if (!entry.to[line].trimmed().isEmpty()) to = read_decimal(entry.to[line], label(line));
    }
};

QString range(const QString& name, qint64 from, qint64 to) {
    return name + QString::number(from) + QLatin1Char('-') + QString::number(to) + QStringLiteral("   ");
}

// Fifteen significant digits print the widest bound, 999999999999,999, in full and without an
// exponent. No zeros are padded: 12.5 gives "12,5".
QString plain(double x) {
    return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

FilterBounds nastav_meze(const FilterEntry& e) {
    const Reader r{e};
    FilterBounds b;
    r.whole(flMonth, b.monthFrom, b.monthTo);
    r.whole(flDocument, b.documentFrom, b.documentTo);
    r.whole(flBatch, b.batchFrom, b.batchTo);
    r.whole(flRow, b.rowFrom, b.rowTo);
    // An empty account or analytic field is 0 in "Od" and 999 in "do".
    qint64 suFrom = 0, suTo = 999, auFrom = 0, auTo = 999;
    r.whole(flAccount, suFrom, suTo);
    r.whole(flAnalytic, auFrom, auTo);
    // Account and analytic account form one number, so the range runs through the whole accounts
    // in between. "Od" 311/100 and "do" 321/50 give 311100 to 321050, and 315/900 lies inside.
    // Account 311 on both sides with empty analytic fields gives 311000 to 311999.
    b.accountFrom = suFrom * 1000 + auFrom;
    b.accountTo = suTo * 1000 + auTo;
    r.whole(flCentre, b.centreFrom, b.centreTo);
    r.whole(flOutput, b.outputFrom, b.outputTo);
    r.decimal(flAmount, b.amountFrom, b.amountTo);
    r.whole(flCalcUnit, b.calcUnitFrom, b.calcUnitTo);
    r.decimal(flNj1, b.nj1From, b.nj1To);
    r.decimal(flNj2, b.nj2From, b.nj2To);
    r.decimal(flInvoice, b.invoiceFrom, b.invoiceTo);
    r.whole(flPartner, b.partnerFrom, b.partnerTo);
    b.text = e.text;
    b.side = e.side;
    b.withOpening = e.withOpening;
    return b;
}

RowConditions filter_conditions(const FilterBounds& b, int year, bool rowsApart) {
    RowConditions c;
    // With the opening state no year term is added, and the month term further down lets through
    // rows of other years and of month 0. For year 2024 and months 3 to 5, a 2024 row of month 7
    // fails that term, while a 2024 row of month 0 and a 2023 row pass it.
    if (!b.withOpening) c.currentYear(year, true);
    c.side(b.side);
    if (!b.text.trimmed().isEmpty()) c.contains(QStringLiteral("Text"), b.text, true);
    // The bounds the user set come before those left open: they turn most rows away at once.
    // The open ones are asked in one call: nearly every row passes them all.
    const FilterBounds d;
    RowConditions set, open;
    QList<RangeTest> openRanges;
    // Hides this file's text function of the same name inside the method. A changed test goes
    // straight to the set group; an open one waits for the single allInRange call.
    const auto range = [&](bool changed, const RangeTest& test) {
        if (changed)
            set.range(test);
        else
            openRanges << test;
    };
    // The month bounds hold for the current year's rows only; the opening state passes them.
    (b.monthFrom != d.monthFrom || b.monthTo != d.monthTo ? set : open)
        .add(QStringLiteral("(NOT (COALESCE(Rok_zuctovani, 0) = ? AND COALESCE(Mesic_zuctovani, 0) <> 0) "
                            "OR COALESCE(Mesic_zuctovani, 0) BETWEEN ? AND ?)"),
             {year, b.monthFrom, b.monthTo});
    range(b.documentFrom != d.documentFrom || b.documentTo != d.documentTo,
          RangeTest{QStringLiteral("Doklad"), b.documentFrom, b.documentTo});
    range(b.batchFrom != d.batchFrom || b.batchTo != d.batchTo, RangeTest{QStringLiteral("Davka"), b.batchFrom, b.batchTo});
    // With rowsApart the row bounds are dropped even when they were set, so the caller has to
    // apply them itself.
    if (!rowsApart)
        range(b.rowFrom != d.rowFrom || b.rowTo != d.rowTo, RangeTest{QStringLiteral("Pocitadlo"), b.rowFrom, b.rowTo});
    (b.accountFrom != d.accountFrom || b.accountTo != d.accountTo ? set : open)
        .add(QStringLiteral("COALESCE(Su, 0) * 1000 + COALESCE(Au, 0) BETWEEN ? AND ?"), {b.accountFrom, b.accountTo});
    range(b.centreFrom != d.centreFrom || b.centreTo != d.centreTo, RangeTest{QStringLiteral("St"), b.centreFrom, b.centreTo});
    range(b.outputFrom != d.outputFrom || b.outputTo != d.outputTo,
          RangeTest{QStringLiteral("Vykon"), b.outputFrom, b.outputTo});
    range(b.calcUnitFrom != d.calcUnitFrom || b.calcUnitTo != d.calcUnitTo,
          RangeTest{QStringLiteral("Kalk_jed"), b.calcUnitFrom, b.calcUnitTo});
    // The fourth member is true for the columns whose bounds are doubles: Kcs, Nj1, Nj2 and Cfa.
    range(b.amountFrom != d.amountFrom || b.amountTo != d.amountTo,
          RangeTest{QStringLiteral("Kcs"), b.amountFrom, b.amountTo, true});
    range(b.nj1From != d.nj1From || b.nj1To != d.nj1To, RangeTest{QStringLiteral("Nj1"), b.nj1From, b.nj1To, true});
    range(b.nj2From != d.nj2From || b.nj2To != d.nj2To, RangeTest{QStringLiteral("Nj2"), b.nj2From, b.nj2To, true});
    range(b.invoiceFrom != d.invoiceFrom || b.invoiceTo != d.invoiceTo,
          RangeTest{QStringLiteral("Cfa"), b.invoiceFrom, b.invoiceTo, true});
    range(b.partnerFrom != d.partnerFrom || b.partnerTo != d.partnerTo,
          RangeTest{QStringLiteral("Dod_odb"), b.partnerFrom, b.partnerTo});
    // Has to run before the merge below, which copies what the open group holds by then.
    open.allInRange(openRanges);
    // Terms and parameters are appended in step, because the placeholders are bound by position.
    // Swapping the order for one list alone would pair bounds with the wrong columns.
    for (const RowConditions* part : {&set, &open}) {
        c.terms << part->terms;
        c.params << part->params;
    }
    return c;
}

QString filter_description(const FilterBounds& b) {
    const FilterBounds d;
    QString parts;
    if (b.monthFrom != d.monthFrom || b.monthTo != d.monthTo) parts += range(QStringLiteral("měs: "), b.monthFrom, b.monthTo);
    if (b.documentFrom != d.documentFrom || b.documentTo != d.documentTo)
        parts += range(QStringLiteral("doklad: "), b.documentFrom, b.documentTo);
    if (b.batchFrom != d.batchFrom || b.batchTo != d.batchTo) parts += range(QStringLiteral("dávka: "), b.batchFrom, b.batchTo);
    if (b.rowFrom != d.rowFrom || b.rowTo != d.rowTo) parts += range(QStringLiteral("položka: "), b.rowFrom, b.rowTo);
    // Undoes Su * 1000 + Au: 311050 splits into 311 and 50 and prints as 311/050.
    if (b.accountFrom != d.accountFrom || b.accountTo != d.accountTo)
        parts += QStringLiteral("účet: %1/%2 - %3/%4   ")
                     .arg(zero_pad(b.accountFrom / 1000, 3), zero_pad(b.accountFrom % 1000, 3),
                          zero_pad(b.accountTo / 1000, 3), zero_pad(b.accountTo % 1000, 3));
    if (b.centreFrom != d.centreFrom || b.centreTo != d.centreTo) parts += range(QStringLiteral("střed.: "), b.centreFrom, b.centreTo);
    if (b.outputFrom != d.outputFrom || b.outputTo != d.outputTo) parts += range(QStringLiteral("výkon: "), b.outputFrom, b.outputTo);
    if (b.calcUnitFrom != d.calcUnitFrom || b.calcUnitTo != d.calcUnitTo)
        parts += range(QStringLiteral("kalk.jed.: "), b.calcUnitFrom, b.calcUnitTo);
    if (b.amountFrom != d.amountFrom || b.amountTo != d.amountTo)
        parts += QStringLiteral("Kčs: ") + format_grouped(b.amountFrom) + QLatin1Char('-') +
                 format_grouped(b.amountTo) + QStringLiteral("   ");
    if (b.nj1From != d.nj1From || b.nj1To != d.nj1To)
        parts += QStringLiteral("Nj1: ") + plain(b.nj1From) + QLatin1Char('-') + plain(b.nj1To) + QStringLiteral("   ");
    if (b.nj2From != d.nj2From || b.nj2To != d.nj2To)
        parts += QStringLiteral("Nj2: ") + plain(b.nj2From) + QLatin1Char('-') + plain(b.nj2To) + QStringLiteral("   ");
    if (b.invoiceFrom != d.invoiceFrom || b.invoiceTo != d.invoiceTo)
        parts += QStringLiteral("Čfa: ") + plain(b.invoiceFrom) + QLatin1Char('-') + plain(b.invoiceTo) + QStringLiteral("   ");
    if (b.partnerFrom != d.partnerFrom || b.partnerTo != d.partnerTo)
        parts += range(QStringLiteral("dod-odb.: "), b.partnerFrom, b.partnerTo);
    if (!b.text.trimmed().isEmpty()) parts += QStringLiteral("  Filtr: ") + b.text + QStringLiteral("   ");
    if (b.side == AccountSide::DebitOnly) parts += QStringLiteral("jen MÁ DÁTI   ");
    if (b.side == AccountSide::CreditOnly) parts += QStringLiteral("jen DAL   ");
    // A filter that differs from the defaults in withOpening alone still reads as unlimited here;
    // selection_title tells of the opening state instead.
    return parts.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ: ") + parts;
}

QString selection_title(bool withOpening) {
    return withOpening ? QStringLiteral("VÝBĚR  Z  POLOŽEK  (běžný  rok  +  stav k 1.1.)")
                       : QStringLiteral("VÝBĚR  Z  POLOŽEK  (běžný  rok)");
}

} // namespace morvel::ledger
