#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"

#include <QStringList>

namespace morvel::ledger {

// The VAT and control-statement panel of the entry.

// The lists of the panel; item 0 is the default of each.
const QStringList& control_statement_section_items();
// The control statement's subjects of supply, each beginning with the two-digit code that is
// stored (`subject_value`); every window that offers them offers this list.
const QStringList& supply_subject_items();
const QStringList& supply_regime_items();
QString section_value(const QString& item); // first four characters, trimmed; "" for item 0
int subject_value(const QString& item);     // the number in the first two characters
int regime_value(const QString& item);      // the first character

// kod_dph_spravny: empty or one of the 44 valid codes.
bool kod_dph_spravny(const QString& code);
// kombinace_pro_DPH_spravna: no code with tax and base 0; a code with a tax; code 25 with a base.
bool kombinace_pro_DPH_spravna(const QString& code, const QString& tax, const QString& base);
// zaklad_dane: the base of a tax at a rate, cut (not rounded) to the cent.
double zaklad_dane(double tax, double rate);

// Whether the VAT panel of a general document is shown (some line's side on a followed account).
bool vat_panel_visible(const PostingGrid& grid, const EntryRules& rules);
// Dosad_data_do_panelu_DPH: codes, taxes and bases from the lines on the VAT account.
void fill_vat_panel_from_grid(EntryDocument& doc, const EntryRules& rules);
// The code, tax and base of rate `index` (0..2) from a tax typed on an invoice page.
void fill_vat_panel_from_invoice_tax(EntryDocument& doc, int index, const EntryRules& rules);

enum class VatDocumentPrefill { Manual = 0, DocumentNumber = 1, InvoiceNumber = 2 };
// dosad_doklad_do_panelu_DPH: only while the panel is shown.
void prefill_vat_document(EntryDocument& doc, VatDocumentPrefill mode);

// The control-statement section the codes suggest ("???" for none or an unreadable amount).
QString recommended_section(const VatPanel& panel);
// The panel's lines of the check memo: document, codes and combinations of `rates` rates
// (3 for a general document, 2 for an invoice), then, when `control_statement`, its checks.
QStringList vat_panel_faults(const VatPanel& panel, const EntryRules& rules, int rates,
                             bool control_statement);

} // namespace morvel::ledger
