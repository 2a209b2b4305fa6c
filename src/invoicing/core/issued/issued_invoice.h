#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QStringList>
#include <array>

namespace morvel::invoicing {

// An issued invoice as the window holds it: the cells are kept as typed, so that the archive
// gives back exactly what was entered and the arithmetic reads the texts the way the user sees
// them.

constexpr int invoice_lines = 20;
constexpr int advance_rows = 3;

// Columns of an item line, 0-based (the grid's columns 1-10).
enum LineColumn {
    ColText,
    ColUnit,
    ColQuantity,
    ColPrice,
    ColAmount,
    ColDiscount,
    ColRate,
    ColVat,
    ColOther,  // the amount with VAT, or the base when prices include VAT
    ColStockKey,
};
constexpr int line_columns = 10;
using InvoiceLine = std::array<QString, line_columns>;

// Columns of an advance row: invoice number, rate, base, VAT, total.
enum AdvanceColumn { AdvNumber, AdvRate, AdvBase, AdvVat, AdvTotal };
using AdvanceRow = std::array<QString, 5>;

// Kinds in list order; the position is what the rules test.
enum InvoiceKind {
    TaxDocument = 0,
    AdvanceInvoice = 1,
    PlainInvoice = 2,
    CorrectionDocument = 3,
    InsolvencyCorrection = 4,
    CreditNote = 5,
};
const QStringList& invoice_kind_texts();
// Kinds 0, 3 and 4 are tax documents: they show the taxable date and take VAT rates.
bool is_tax_document(int kind);

enum class PriceMode { WithoutVat = 0, WithVat = 1 };
enum class Rounding { UpToCrowns = 0, ToCrowns = 1, None = 2 };  // "Celkem zaokrouhlit"
enum class LineTextsAfterPrint { Clear = 0, Keep = 1, ClearAfterFirstAmount = 2 };
enum class RevenuePosting { Summed = 0, PerLine = 1 };

const QStringList& payment_methods();      // "Převodem", "Hotovost"
const QStringList& date_meanings();        // "Zdanitelné plnění", "Přijetí platby"
const QStringList& rounding_texts();       // "Celkem zaokrouhlit"
const QStringList& line_text_options();    // "Po tisku texty v tabulce"
const QStringList& revenue_options();      // "Výnosy účtovat"

struct IssuedInvoice {
    int kind = TaxDocument;
    bool inverse = false;
    QString number;
    QString customer;  // number in the address book, as typed
    std::array<QString, 4> address;
    QString postcode, ico, dic;
    std::array<QString, 4> recipient;  // "Příjemce zboží"
    DateValue taxableDate;
    bool paymentReceived = false;  // the taxable date is the date the payment was received
    DateValue issued;
    DateValue due;
    QString countryCode, bankCode, account, bankName, constantSymbol, currency;
    QString paymentMethod;  // the item's text; empty when none is chosen
    QString dueDays;
    std::array<QString, 5> constantTexts;
    QString shortName;  // the partner's short name of an inverse invoice
    std::array<InvoiceLine, invoice_lines> lines;
    std::array<AdvanceRow, advance_rows> advances;

    PriceMode priceMode = PriceMode::WithoutVat;
    Rounding rounding = Rounding::UpToCrowns;
    RevenuePosting revenue = RevenuePosting::Summed;
    LineTextsAfterPrint lineTexts = LineTextsAfterPrint::Clear;

    // An advance row names an advance invoice.
    bool hasAdvance() const;
};

// The three VAT rates of the firm, rate 1-3.
using InvoiceRates = std::array<double, 3>;

} // namespace morvel::invoicing
