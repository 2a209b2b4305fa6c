#pragma once
#include "ledger/core/saldo/saldo_row.h"

#include <QString>

namespace morvel::ledger {

// The eight outputs of the saldokonto form, numbered as its buttons set them.
enum class SaldoOutput {
    CurrentPrint = 1,       // "Tisk"
    CurrentBrowse = 2,      // "Prohlížení" of the current state
    AccountingReport = 3,   // "sestava Ú"
    AccountingBrowse = 4,   // "Prohlížení" of the accounting state
    AccountingReportA = 5,  // the first "sestava Š"
    DebtsList = 6,          // "Aktuální soupis pohledávek a dluhů"
    AccountingList = 7,     // "účetní soupis pohledávek a dluhů"
    AccountingReportB = 8,  // the second "sestava Š"
};

// "Do saldokonta zařadit".
enum class Settlement {
    OpenWithMatched,     // "jen fa nevyrovnané včetně vyr.položek"
    SettledOnly,         // "jen faktury vyrovnané"
    All,                 // "faktury vyrovnané i nevyrovnané"
    OpenWithoutMatched,  // "jen fa nevyrovnané bez vyr.položek"
};

// "Rozsah zpracování".
enum class Directions { Both, ReceivedOnly, IssuedOnly };

// "Další omezení" as numbers; the defaults are the limits of empty fields.
struct SaldoLimits {
    double cfa_from = 0, cfa_to = 999999999999.0;
    int partner_from = 0, partner_to = 99999;
    double amount_from = -999999999999.99, amount_to = 999999999999.99;
    int su = -1, au = -1;  // -1: no limit
    QString address;       // within the first address line
    bool address_small_only = true;  // "jen u dod./odb. "0""
};

// The limit fields as typed (Edit1-Edit9); throws ActionError when a filled one is not a number.
struct SaldoLimitTexts {
    QString cfa_from{}, cfa_to{}, partner_from{}, partner_to{}, amount_from{}, amount_to{}, su{}, au{}, address{};
    bool address_small_only = true;
};
SaldoLimits read_saldo_limits(const SaldoLimitTexts& texts);

struct SaldoChoice {
    SaldoOutput output = SaldoOutput::CurrentPrint;
    DateValue day = DateValue::today();  // "Aktuální stav ke dni"
    int year = 0;                        // the firm's year
    int month = 99;                      // "Ke konci účetního období", 1-12; 99 none
    Settlement current_settlement = Settlement::OpenWithoutMatched;
    Settlement accounting_settlement = Settlement::OpenWithoutMatched;
    Directions current_directions = Directions::Both;
    Directions accounting_directions = Directions::Both;
    SaldoLimits limits;
};

bool is_current_state(SaldoOutput output);
// The settlement filter the output follows; the lists (kinds 6, 7) follow none of the form's.
std::optional<Settlement> settlement_in_use(const SaldoChoice& choice);

// Whether a row belongs to the output (its date, direction, limits and the "(X)" rule).
bool row_wanted(const SaldoRow& row, const SaldoChoice& choice);

// The active limits and filter in one text; "bez omezení" when none.
QString restriction_text(const SaldoChoice& choice);

} // namespace morvel::ledger
