#pragma once
#include "platform/date_value.h"

#include <QString>
#include <array>

namespace morvel::ledger {

// The document on the monthly entry window, as plain data: the window copies its controls into
// it, the checks, totals and the write work on it.

constexpr int entry_lines = 30;
constexpr int advance_lines = 3;
constexpr int no_period = 99;

// Data columns of the posting grid (column 0 holds the line numbers).
enum EntryColumn {
    col_amount = 1,
    col_md_su,
    col_md_au,
    col_md_st,
    col_md_output,
    col_dal_su,
    col_dal_au,
    col_dal_st,
    col_dal_output,
    col_text,
    col_invoice,
    col_calc_unit,
    col_nj1,
    col_nj2,
    entry_columns = col_nj2,
};

enum class DocumentKind { General = 0, Received = 1, Issued = 2 };

// Lines 1..30, columns 1..14 (index 0 unused so that numbers read as on screen).
struct PostingGrid {
    std::array<std::array<QString, entry_columns + 1>, entry_lines + 1> cells;
    QString& at(int line, int column) { return cells[line][column]; }
    const QString& at(int line, int column) const { return cells[line][column]; }
};

// One side of a posting line: columns 2..5 (debit) or 6..9 (credit).
struct LineSide {
    QString su, au, st, output;
};
LineSide line_side(const PostingGrid& grid, int line, bool debit);

struct AdvanceLine {
    QString amount, su, au, st, invoice;
};

struct DistributionLine {
    QString amount{}, su{}, au{}, st{}, output{}, text{}, calc_unit{}, nj1{}, nj2{};
};

struct InvoicePage {
    QString final_amount;
    std::array<QString, 3> taxes;
    QString partner_su, partner_au, partner_st;
    QString invoice_number;
    std::array<AdvanceLine, advance_lines + 1> advances;        // 1..3
    std::array<DistributionLine, entry_lines + 1> distribution; // 1..30
};

struct VatPanel {
    bool shown = false;
    DateValue supply_date, receipt_date;
    QString vat_document, dic, bank;
    std::array<QString, 3> codes;
    std::array<QString, 3> taxes{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    std::array<QString, 3> bases{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
    QString section; // "A.4." ...; empty for none
    int subject = 0;
    int regime = 0;
    bool ratio = false;
    bool section44 = false;

    bool any_code() const;
    // Codes, taxes and bases, VAT document and bank emptied (the DIČ and control-statement data stay).
    void clear_amounts();
    // The panel emptied when it is hidden or a new document starts: also the DIČ and the
    // control-statement data, so that no document inherits the section of the one before.
    void clear_all();
};

struct OpenItemPanel {
    bool shown = false;
    bool dates_shown = false;
    QString partner = QStringLiteral("0");
    std::array<QString, 4> address;
    QString postcode;
    DateValue issue_date, due_date;
    bool dates_set = false; // the open-item-dates flag: the dates are the user's and stay
};

struct EntryHeader {
    QString document;
    int month = no_period; // 0..12, no_period when none chosen
    DateValue event_date;
    bool clear_all = true;      // "Po zápisu vyčistit tabulku"
    bool advance_number = true; // "Po zápisu zvyšovat doklad"
    bool must_balance = true;   // "Nutno dodržet podvojnost"
};

struct EntryDocument {
    DocumentKind kind = DocumentKind::General;
    EntryHeader header;
    PostingGrid grid;
    InvoicePage invoice;
    OpenItemPanel open_items;
    VatPanel vat;
    QString book_bank_account; // from the address book, for the received-invoice book
    int book_bank_code = 0;

    bool is_invoice() const { return kind != DocumentKind::General; }
};

} // namespace morvel::ledger
