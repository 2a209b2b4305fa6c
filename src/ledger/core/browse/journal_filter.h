#pragma once
#include "ledger/core/browse/row_conditions.h"

#include <array>

namespace morvel::ledger {

// The filter of journal rows ("Filtr položek"): ranges of column values, a text, the side and
// whether the opening state joins the current year's rows.

// The lines of the filter, each with an "Od" and a "do" field (the account line has two fields
// per side: account and analytic account).
enum FilterLine {
    flMonth,
    flDocument,
    flBatch,
    flRow,
    flAccount,
    flAnalytic,
    flCentre,
    flOutput,
    flAmount,
    flCalcUnit,
    flNj1,
    flNj2,
    flInvoice,
    flPartner,
    filter_lines
};

struct FilterEntry {
    std::array<QString, filter_lines> from, to;  // texts as typed
    QString text;
    AccountSide side = AccountSide::Both;
    bool withOpening = false;  // "přidat stav k 1.1."
};

// `nastav_meze`: every bound, an empty field taking its default.
struct FilterBounds {
    qint64 monthFrom = 1, monthTo = 12;
    qint64 documentFrom = 0, documentTo = 999999999;
    qint64 batchFrom = 0, batchTo = 99999999;
    qint64 rowFrom = 0, rowTo = 99999999;
    qint64 accountFrom = 0, accountTo = 999999;  // Su * 1000 + Au
    qint64 centreFrom = 0, centreTo = 99;
    qint64 outputFrom = 0, outputTo = 999;
    double amountFrom = -999999999999.99, amountTo = 999999999999.99;
    qint64 calcUnitFrom = 0, calcUnitTo = 999999;
    double nj1From = -999999999999.999, nj1To = 999999999999.999;
    double nj2From = -999999999999.999, nj2To = 999999999999.999;
    double invoiceFrom = 0, invoiceTo = 999999999999;
    qint64 partnerFrom = 0, partnerTo = 99999;
    QString text;
    AccountSide side = AccountSide::Both;
    bool withOpening = false;
};

// Throws ActionError for a field that does not read as a number, before anything is made.
FilterBounds nastav_meze(const FilterEntry& entry);

// `Chci_ho` as one condition over the journal. `rowsApart`: without the bounds of the row number,
// for a caller that reads only the rows within them.
RowConditions filter_conditions(const FilterBounds& bounds, int accounting_year, bool rowsApart = false);

// `omezeni`: "OMEZENÍ: " and the bounds that differ from the defaults, or "BEZ  OMEZENÍ".
QString filter_description(const FilterBounds& bounds);
// The list's and the prints' title.
QString selection_title(bool withOpening);

} // namespace morvel::ledger
