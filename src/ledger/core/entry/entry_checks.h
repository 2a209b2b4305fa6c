#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/entry/vat_panel_rules.h"

#include <QStringList>

namespace morvel::ledger {

// Totals and the check pass of the entry: every fault is one line of the red memo, and the
// document may be written only while there is none.

struct DocumentTotals {
    double md = 0;
    double dal = 0;
    // Invoice figures "Má být", "Již rozepsáno", "Zbývá".
    double should_be = 0;
    double distributed = 0;
    double remaining = 0;
};

struct CheckResult {
    QStringList faults;
    DocumentTotals totals;
    bool write_enabled = false;
};

// Spocitej_kontrolni_cisla_vseob_dokl / Spocitej_kontrolni_cisla_vuradur.
DocumentTotals general_totals(const PostingGrid& grid);
DocumentTotals invoice_totals(const EntryDocument& doc);
// prazdny_tiskopis: no cell of lines 1..30, columns 1..13 given.
bool prazdny_tiskopis(const PostingGrid& grid);

// Document-level tests of a general document.
bool je_saldo_na_doklade(const PostingGrid& grid, const EntryRules& rules);
bool je_faktura_na_doklade(const PostingGrid& grid, const EntryRules& rules);
bool je_zadany_ucet_DPH(const PostingGrid& grid, const EntryRules& rules);

// Uprav_zadani_vseobecneho_dokladu: empties cells that a line's accounts do not use and shows or
// hides (and empties) the VAT panel.
void normalize_general(EntryDocument& doc, const EntryRules& rules, VatDocumentPrefill prefill);
// The cleaning steps of the complex invoice check.
void normalize_invoice(EntryDocument& doc, const EntryRules& rules);

// Hledej_chyby_ve_vseobecnem_dokladu / Hledej_chyby_v_zadani_faktur.
QStringList general_faults(const EntryDocument& doc, const EntryRules& rules, const DocumentTotals& totals);
QStringList invoice_faults(const EntryDocument& doc, const EntryRules& rules, const DocumentTotals& totals);

// The open-item dates: issue date = event date, due date 10 days later, unless the user set them.
void init_open_item_dates(EntryDocument& doc);

// Udelej_komplexni_kontrolu_vseobecneho_dokladu / Udelej_komplexni_kontrolu_vuradur.
CheckResult complex_general_check(EntryDocument& doc, const EntryRules& rules, VatDocumentPrefill prefill);
CheckResult complex_invoice_check(EntryDocument& doc, const EntryRules& rules);
// The check of the document's kind.
CheckResult complex_check(EntryDocument& doc, const EntryRules& rules, VatDocumentPrefill prefill);

} // namespace morvel::ledger
