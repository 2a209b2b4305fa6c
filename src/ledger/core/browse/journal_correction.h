#pragma once
#include "ledger/core/entry/account_classes.h"
#include "platform/date_value.h"
#include "platform/store/record.h"

#include <QStringList>
#include <QVariantHash>
#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The correction of one posted journal row (TForm14): the row's fields as the window holds them,
// the entry's rules over them, and the one write that changes the row in place. The row keeps its
// number, year, batch, origin and time of first entry.

struct CorrectionForm {
    DateValue postingDate;  // "Datum"
    QString document, month;
    QString su, au, centre, output, calcUnit;
    QString debit, credit;
    QString partner;
    std::array<QString, 4> address;
    QString bank, dic;
    DateValue issueDate, dueDate;  // written only for an invoice row
    QString vatDocument, duzp;     // DUZP as typed, "d.m.yyyy"
    std::array<QString, 3> vatCode, vatTax, vatBase;
    bool khRatio = false, kh44 = false;
    int subject = 0;  // KH_PREDMET; a code that no item carries is kept as it is
    int regime = 0;   // KH_REZIM
    QString section;  // KH_SEKCE
    QString receiptDate;  // DATUM_PD as typed; empty for none
    QString text, invoice, nj1, nj2;
};

// The item of `supply_subject_items` that carries a stored code, -1 when none does.
int subject_item_of(int code);

// The window's fields from a journal row; `rowYear` is the row's `Rok_zuctovani`.
CorrectionForm correction_form_of(const store::Record& row);

// `je_to_faktura`: a customer account with a debit amount or a supplier account with a credit one.
bool je_to_faktura(const CorrectionForm& form, const EntryRules& rules);
// `spravna_struktura_data`: d.m.yyyy with "." or "," and one-digit day or month, a real date.
bool spravna_struktura_data(const QString& text);
// `kombinace_pro_DPH_spravna` of the correction: a code without tax and base is right here.
bool correction_vat_combination_right(const QString& code, const QString& tax, const QString& base);

// `Hledej_chyby`, preceded by the month: 0-12 and open (rows of other years follow month 0).
QStringList correction_faults(const CorrectionForm& form, const EntryRules& rules, int accountingYear,
                              int rowYear);

// The columns a save writes (`dopln_nuly` and the save steps); throws ActionError for a number
// or a date that does not read.
QVariantHash correction_values(const CorrectionForm& form, const EntryRules& rules);

// Writes the correction of row `rowId` in one transaction with its checks: the control record is
// read again from `controlPath` (another program may have closed a month meanwhile), the row's
// own month must still be open, and the form must pass every rule. Throws ActionError with the
// first refusal; nothing is written then.
void write_correction(store::Database& ledger, qint64 rowId, const CorrectionForm& form, EntryRules rules,
                      int accountingYear, const QString& controlPath);

} // namespace morvel::ledger
