#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QStringList>
#include <array>

namespace morvel::invoicing {

// What the invoice posting dialog holds: twenty lines of fourteen cells as typed, the document
// number and month, and the VAT and control-statement panel.
constexpr int sheet_lines = 20;
constexpr int sheet_columns = 14;

// The cells of a line, in the order of the dialog's columns 1-14.
enum SheetColumn {
    Amount,
    DebitSu,
    DebitAu,
    DebitCentre,
    DebitOutput,
    CreditSu,
    CreditAu,
    CreditCentre,
    CreditOutput,
    LineText,
    InvoiceNumber,
    CalcUnit,
    NaturalUnits1,
    NaturalUnits2,
};

using SheetLine = std::array<QString, sheet_columns>;

struct VatPanelRow {
    QString code, tax, base;
};

struct PostingSheet {
    std::array<SheetLine, sheet_lines> lines;
    QString document;  // "Účetní doklad číslo"
    int month = 0;     // 1-12; 0 while none is chosen
    QString vatDocument;
    std::array<VatPanelRow, 3> vat;  // rates 1, 2, 3
    DateValue taxableSupply;         // "DUZP"
    DateValue received;              // "Datum přijetí dokladu"
    int section = 0;                 // entry of control_statement_sections(); 0 is the empty one
    int subject = 0;                 // entry of ledger::supply_subject_items()
    int regime = 0;                  // entry of ledger::supply_regime_items()
    bool ratioUsed = false;          // "Použit poměr"
    bool section44 = false;          // "§ 44 ZDPH"
    bool clearFromLine4 = false;     // "Po zápisu od řádku 7 vše smazat"

    QString& cell(int line, SheetColumn column) { return lines[line][column]; }
    const QString& cell(int line, SheetColumn column) const { return lines[line][column]; }
};

const QStringList& control_statement_sections();  // "", "A.1.", ... "B.3."
// The subjects and regimes are the ledger's (ledger::supply_subject_items, supply_regime_items).

// Lines 2-4 carry the VAT of the three rates: their text cells start as "DPH 21 %".
void set_vat_line_texts(PostingSheet& sheet, const std::array<double, 3>& rates);

// The cells the caller fills and the user may not change: for an advance invoice only the
// customer's amount; otherwise the customer line's amount, accounts and invoice number and the
// VAT lines' amounts, debit side and credit account.
bool is_blocked_cell(bool advance_invoice, int line, int column);

} // namespace morvel::invoicing
