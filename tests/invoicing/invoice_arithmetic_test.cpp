#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/invoice_checks.h"
#include "invoicing/core/issued/invoice_print.h"
#include "invoicing/core/issued/invoice_terms.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

const InvoiceRates rates{21, 12, 0};

// A line of amount, discount and rate as typed.
InvoiceLine line(const char* amount, const char* rate = "", const char* discount = "") {
    InvoiceLine l;
    l[ColText] = QStringLiteral("položka");
    l[ColAmount] = QString::fromUtf8(amount);
    l[ColRate] = QString::fromUtf8(rate);
    l[ColDiscount] = QString::fromUtf8(discount);
    return l;
}

IssuedInvoice invoice_of(std::initializer_list<InvoiceLine> lines, PriceMode mode = PriceMode::WithoutVat) {
    IssuedInvoice inv;
    inv.priceMode = mode;
    int n = 0;
    for (const InvoiceLine& l : lines) inv.lines[n++] = l;
    return inv;
}

} // namespace

TEST(InvoiceArithmetic, VatOfOneAmountRoundsUpToTheHellerAwayFromZero) {
    struct Case {
        double amount, rate;
        PriceMode mode;
        double vat;
    } cases[] = {
        {100.50, 21, PriceMode::WithoutVat, 21.11},  {-100.50, 21, PriceMode::WithoutVat, -21.11},
        {121.00, 21, PriceMode::WithVat, 21.00},     {100.00, 12, PriceMode::WithoutVat, 12.00},
        {50.25, 21, PriceMode::WithoutVat, 10.56},   {0.0005, 21, PriceMode::WithoutVat, 0},
        {1000, 0, PriceMode::WithoutVat, 0},         {112.00, 12, PriceMode::WithVat, 12.00},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vat_of_amount(c.amount, c.rate, c.mode), c.vat) << c.amount << " at " << c.rate;
}

TEST(InvoiceArithmetic, LineAmountDiscountAndComputedColumns) {
    InvoiceLine l;
    l[ColQuantity] = "0,125";
    l[ColPrice] = "1";
    recompute_line(l, PriceMode::WithoutVat);
    EXPECT_EQ(l[ColAmount], "0,12");  // 12.5 hellers go to the even heller

    l = {};
    l[ColQuantity] = "0,5";
    l[ColAmount] = "99";
    recompute_line(l, PriceMode::WithoutVat);
    EXPECT_EQ(l[ColAmount], "");  // a quantity without a price leaves no amount

    EXPECT_DOUBLE_EQ(line_discount(line("150,30", "", "0,1")), 15.03);
    EXPECT_DOUBLE_EQ(line_discount(line("0,03", "", "0,5")), 0.01);
    EXPECT_DOUBLE_EQ(line_discount(line("500", "", "1")), 1);  // one crown, not 100 %

    l = line("", "21", "0,1");
    l[ColQuantity] = "2";
    l[ColPrice] = "75,15";
    recompute_line(l, PriceMode::WithoutVat);
    EXPECT_EQ(l[ColAmount], "150,3");
    EXPECT_EQ(l[ColVat], "28,41");    // of 135.27
    EXPECT_EQ(l[ColOther], "163,68");
    recompute_line(l, PriceMode::WithVat, false);
    EXPECT_EQ(l[ColVat], "23,48");    // contained in 135.27
    EXPECT_EQ(l[ColOther], "111,79");
}

TEST(InvoiceArithmetic, RecapitulationTakesVatOncePerClass) {
    const IssuedInvoice inv = invoice_of({line("50,25", "21"), line("50,25", "21"), line("200", "12"),
                                          line("80", ""), line("30", "5"), line("100", "12", "0,1")});
    const Recapitulation r = recapitulate(inv, rates);
    EXPECT_DOUBLE_EQ(r.table[RowBase][Slot1], 100.50);
    EXPECT_DOUBLE_EQ(r.table[RowVat][Slot1], 21.11);  // not 2 x 10.56
    EXPECT_DOUBLE_EQ(r.table[RowBase][Slot2], 290);
    EXPECT_DOUBLE_EQ(r.table[RowVat][Slot2], 34.80);
    EXPECT_DOUBLE_EQ(r.table[RowBase][Slot0], 80);   // no rate is 0 %; rate 5 has no class
    EXPECT_DOUBLE_EQ(r.table[RowBase][SlotSum], 470.50);
    EXPECT_DOUBLE_EQ(r.table[RowVat][SlotSum], 55.91);
    EXPECT_DOUBLE_EQ(r.table[RowTotal][SlotSum], 526.41);
    EXPECT_DOUBLE_EQ(r.discount, 10);

    const Recapitulation gross = recapitulate(invoice_of({line("121", "21"), line("112", "12")}, PriceMode::WithVat), rates);
    EXPECT_DOUBLE_EQ(gross.table[RowTotal][SlotSum], 233);
    EXPECT_DOUBLE_EQ(gross.table[RowVat][SlotSum], 33);
    EXPECT_DOUBLE_EQ(gross.table[RowBase][SlotSum], 200);
}

TEST(InvoiceArithmetic, CreditNoteCountsNegativeAmountsAwayFromZero) {
    IssuedInvoice inv = invoice_of({line("-100,50", "21"), line("-20", "")});
    inv.rounding = Rounding::UpToCrowns;
    const Recapitulation r = recapitulate(inv, rates);
    EXPECT_DOUBLE_EQ(r.table[RowVat][Slot1], -21.11);
    EXPECT_DOUBLE_EQ(r.table[RowTotal][SlotSum], -141.61);
    const Settlement s = settle(inv, r);
    EXPECT_DOUBLE_EQ(s.toPay, -141);
    EXPECT_DOUBLE_EQ(s.difference, 0.61);
}

TEST(InvoiceArithmetic, RoundingOfTheAmountToPay) {
    struct Case {
        const char* amount;
        Rounding rounding;
        double pay, difference;
    } cases[] = {
        {"1000", Rounding::UpToCrowns, 1000, 0},        {"1000,01", Rounding::UpToCrowns, 1001, 0.99},
        {"-1000,60", Rounding::UpToCrowns, -1000, 0.60}, {"1000,50", Rounding::ToCrowns, 1000, -0.50},
        {"1001,50", Rounding::ToCrowns, 1002, 0.50},     {"1000,40", Rounding::None, 1000.40, 0},
    };
    for (const Case& c : cases) {
        IssuedInvoice inv = invoice_of({line(c.amount)});
        inv.rounding = c.rounding;
        const Settlement s = settle(inv, recapitulate(inv, rates));
        EXPECT_DOUBLE_EQ(s.toPay, c.pay) << c.amount;
        EXPECT_DOUBLE_EQ(s.difference, c.difference) << c.amount;
    }
}

TEST(InvoiceArithmetic, AdvancesAreDeductedPerRateTheThirdIncluded) {
    const InvoiceRates three{21, 12, 10};
    IssuedInvoice inv = invoice_of({line("2000", "21"), line("1000", "10"), line("500", "")});
    inv.rounding = Rounding::None;
    inv.advances[0] = {"15", "21", "1000", "210", "1210,00"};
    inv.advances[1] = {"16", "10", "500", "50", "550,00"};
    inv.advances[2] = {"17", "0", "100", "0", "100,00"};
    const VatTable a = advance_sums(inv, three);
    EXPECT_DOUBLE_EQ(a[RowTotal][Slot1], 1210);
    EXPECT_DOUBLE_EQ(a[RowTotal][Slot3], 550);  // a slot of its own
    EXPECT_DOUBLE_EQ(a[RowTotal][Slot0], 100);
    EXPECT_DOUBLE_EQ(a[RowTotal][SlotSum], 1860);
    const Recapitulation r = recapitulate(inv, three);
    const Settlement s = settle(inv, r);
    EXPECT_DOUBLE_EQ(s.advances, 1860);
    EXPECT_DOUBLE_EQ(s.toPay, 2420 + 1100 + 500 - 1860);

    const QList<TaxSummaryLine> summary = tax_summary(r, a, three, false);
    QStringList labels;
    for (const TaxSummaryLine& l : summary) labels << l.label;
    EXPECT_EQ(labels, (QStringList{"FAKTURA - bez daně:", "FAKTURA - DPH 21 %:", "FAKTURA - DPH 10 %:",
                                   "ZÁLOHA bez daně:", "CELKEM: bez daně:", "ZÁLOHA DPH 21 %:",
                                   "VYÚČTOVÁNÍ PRO DPH 21 %:", "ZÁLOHA DPH 10 %:", "VYÚČTOVÁNÍ PRO DPH 10 %:",
                                   "VYÚČTOVÁNÍ CELKEM:"}));
    EXPECT_EQ(summary[8].values, (std::array<double, 3>{500, 50, 550}));
    EXPECT_EQ(summary.last().values, (std::array<double, 3>{1900, 260, 2160}));

    const QList<TaxSummaryLine> inverse = tax_summary(r, a, three, true);
    EXPECT_EQ(inverse.first().label, "FAKTURA - DPH 21 %:");
    EXPECT_EQ(inverse[1].label, "ZÁLOHA DPH 21 %:");
}

TEST(InvoiceArithmetic, OnlyRatesTwoAndThreePrintNoOverallLine) {
    const InvoiceRates three{21, 12, 10};
    const IssuedInvoice inv = invoice_of({line("100", "12"), line("100", "10")});
    const QList<TaxSummaryLine> summary = tax_summary(recapitulate(inv, three), advance_sums(inv, three), three, false);
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[1].label, "FAKTURA - DPH 10 %:");
}

TEST(InvoiceChecks, ListTheFaultsInTheWindowsOrder) {
    IssuedInvoice inv;
    EXPECT_EQ(invoice_errors(inv, rates),
              (QStringList{"Vyberte způsob úhrady.", "Není zadané číslo faktury.",
                           "Není zadaná adresa u příjemce faktury.", "Není zadaný kód banky.",
                           "Není zadané číslo bank.účtu.", "Není zadaná banka slovy.",
                           "Není zadaný konstantní symbol.", "Není zadaná měna.", "Textová část není vyplněná."}));
    inv.paymentMethod = "Převodem";
    inv.number = "125";
    inv.address[0] = "Odběratel";
    inv.countryCode = "CZ1";
    inv.bankCode = "0100";
    inv.account = "123456789";
    inv.bankName = "Banka";
    inv.constantSymbol = "0308";
    inv.currency = "Kč";
    inv.lines[0][ColText] = "nadpis";
    EXPECT_EQ(invoice_errors(inv, rates), (QStringList{"A: Kód státu musí mít 4 znaky.", "Není zadaná žádná číselná hodnota."}));
    inv.countryCode = "CZ12";
    inv.lines[1] = line("", "5");
    inv.lines[1][ColPrice] = "10";
    inv.lines[2][ColQuantity] = "1";
    inv.advances[0] = {"15", "21", "1000", "", ""};
    inv.advances[1] = {"16", "0", "500", "0", "500,00"};
    inv.advances[2] = {"", "", "", "", ""};
    EXPECT_EQ(invoice_errors(inv, rates),
              (QStringList{"Řádek 2 textu: není zadané množství.", "Řádek 2 textu: chybné procento DPH.",
                           "Řádek 2 textu: je zadaná DPH bez Kč.", "Řádek 3 textu: není zadaná cena.",
                           "ZÁLOHA: chybně zadaný řádek 1."}));
}

TEST(InvoiceTerms, DueDateAndIbanText) {
    EXPECT_EQ(due_date(DateValue::fromYmd(2026, 1, 20), "15").date(), QDate(2026, 2, 4));
    EXPECT_EQ(due_date(DateValue::fromYmd(2028, 1, 30), "30").date(), QDate(2028, 2, 29));
    EXPECT_EQ(due_date(DateValue::fromYmd(2026, 1, 30), "30").date(), QDate(2026, 3, 1));
    EXPECT_EQ(iban_text("CZ12", "100", "35-1234567890"), "CZ12 0100 0000 3512 3456 7890");
    EXPECT_EQ(iban_text("CZ12", "0800", "123456789"), "CZ12 0800 0000 0001 2345 6789");
    EXPECT_EQ(iban_text("CZ12", "0800", ""), "");
    // The prefix and the basic number are padded apart, whatever the number's length.
    EXPECT_EQ(iban_text("CZ65", "0800", "12-345"), "CZ65 0800 0000 1200 0000 0345");
    EXPECT_EQ(iban_text("CZ65", "0800", "12-3a"), "");
}
