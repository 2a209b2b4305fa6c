#include "payroll/core/payments/payment_order_list.h"
#include "payroll/core/payments/payment_outputs.h"
#include "support/test_scope.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Every entry of the print and of the ČSOB and Waldviertler pages filled in.
PaymentEntries complete_entries(const QString& folder) {
    PaymentEntries e;
    for (const char* key : {"tisk_ucet", "tisk_kod_banky", "tisk_banka", "tisk_pobocka", "v_dne", "jmeno_organizace",
                            "csob_z_uctu", "csob_cislo_klienta", "csob_cislo_komitenta", "csob_pobocka", "csob_interval_od",
                            "csob_interval_do", "csob_pevna_cast_klice", "csob_denni_cast_klice", "waldviertler_z_uctu",
                            "waldviertler_jmeno_souboru", "waldviertler_interval_od", "waldviertler_interval_do",
                            "waldviertler_kod_pevna_cast", "waldviertler_kod_tajna_cast", "cs_z_uctu"})
        e.insert(QLatin1String(key), QStringLiteral("1"));
    e.insert(QStringLiteral("splatnost"), QStringLiteral("15.2.2026"));
    e.insert(QStringLiteral("zaplaceno"), QStringLiteral("150226"));
    e.insert(QStringLiteral("csob_datum_vytvoreni"), QStringLiteral("1502"));
    for (const char* key : {"csob_soubor", "waldviertler_soubor", "cs_soubor"}) e.insert(QLatin1String(key), folder);
    return e;
}

} // namespace

TEST(PaymentOutputs, EachPageRefusesItsFirstMissingOrMalformedEntry) {
    QTemporaryDir dir;
    const PaymentEntries complete = complete_entries(dir.path());
    struct Case {
        PaymentOutput output;
        const char* entry;
        QString value;
        int year;
        QString message;  // empty: accepted
    } cases[] = {
        {PaymentOutput::Print, nullptr, {}, 2026, {}},
        {PaymentOutput::Print, "tisk_kod_banky", " ", 2026, "Nezadali jste kód banky plátce."},
        {PaymentOutput::Print, "splatnost", "31.2.2026", 2026, "Datum splatnosti nemá správnou strukturu (\"den.měsíc.rok\")."},
        {PaymentOutput::Print, "v_dne", "", 2026, "Nezadali jste údaj \"V Praze dne ...\"."},
        {PaymentOutput::Csob, nullptr, {}, 2026, {}},
        {PaymentOutput::Csob, "zaplaceno", "320126", 2026, "Datum zaplacení nemá správnou strukturu."},
        {PaymentOutput::Csob, "jmeno_organizace", "", 2026, "Nezadali jste jméno organizace."},
        {PaymentOutput::Csob, "csob_z_uctu", "", 2026, "Nezadali jste číslo účtu, odkud se bude platit."},
        {PaymentOutput::Csob, "csob_soubor", "", 2026, "Nezadali jste, kam uložit výsledný textový soubor."},
        {PaymentOutput::Csob, "csob_soubor", "/nonexistent/folder", 2026, "Adresář /nonexistent/folder neexistuje."},
        {PaymentOutput::Csob, "csob_datum_vytvoreni", "3102", 2028, "Datum vytvoření nemá správnou strukturu."},
        {PaymentOutput::Csob, "csob_datum_vytvoreni", "2902", 2026, "Datum vytvoření nemá správnou strukturu."},
        {PaymentOutput::Csob, "csob_datum_vytvoreni", "2902", 2028, {}},
        {PaymentOutput::Csob, "csob_denni_cast_klice", "", 2026, "Nezadali jste denní část klíče."},
        {PaymentOutput::Waldviertler, "waldviertler_kod_tajna_cast", "", 2026, "Nezadali jste kód tajnou část."},
        {PaymentOutput::CeskaSporitelna, nullptr, {}, 2026, {}},
        {PaymentOutput::Bank0600, nullptr, {}, 2026, "Nezadali jste číslo účtu, odkud se bude platit."},
        {PaymentOutput::Diskette, nullptr, {}, 2026, "Nezadali jste číslo organizace."},
    };
    for (const Case& c : cases) {
        PaymentEntries entries = complete;
        if (c.entry) entries.insert(QLatin1String(c.entry), c.value);
        const auto fault = payment_output_fault(c.output, entries, c.year);
        EXPECT_EQ(fault ? fault->message : QString(), c.message) << int(c.output) << " " << (c.entry ? c.entry : "");
        if (fault && c.entry && c.message != "Nezadali jste číslo účtu, odkud se bude platit.")
            EXPECT_EQ(fault->entry, QLatin1String(c.entry));
    }
}

TEST(PaymentOutputs, TheDisketteCarriesOnlyDeductionsOfItsColumns) {
    using K = PaymentOrderItem::Kind;
    std::vector<PaymentOrderItem> items{{K::Social, 0, {}, {}, false},
                                        {K::Tax, 0, {}, {}, true},
                                        {K::Union, 0, {}, {}, true},
                                        {K::Deduction, 40, QStringLiteral("spoření *dis*"), {}, true},
                                        {K::Deduction, 41, QStringLiteral("exekuce"), {}, true}};
    EXPECT_EQ(diskette_refusal(items), QStringLiteral("Zpracování nelze provést, protože:\n"
                                                      "\n- daň z příjmu nelze odesílat prostřednictvím České spořitelny"
                                                      "\n- sloupec 41 nemá v parametrech povolené odesílání disketou"));
    items[1].chosen = items[4].chosen = false;
    EXPECT_EQ(diskette_refusal(items), QString());
}

TEST(PaymentOutputs, PageBytesAndTheOrderByAmount) {
    for (int o = 0; o < payment_output_count; ++o)
        EXPECT_EQ(output_of_page_byte(page_byte_of(PaymentOutput(o))), PaymentOutput(o));
    EXPECT_EQ(page_byte_of(PaymentOutput::Book), 21);
    EXPECT_EQ(output_of_page_byte(0), PaymentOutput::Print);  // a record of an older program
    QList<bank_files::PaymentOrderLine> lines(3);
    lines[0].hellers = 50000;
    lines[1].hellers = 900;
    lines[2].hellers = 50000;
    lines[2].account = QStringLiteral("second");
    const auto sorted = sorted_by_amount(lines);
    EXPECT_EQ(sorted[0].hellers, 900);
    EXPECT_EQ(sorted[2].account, QStringLiteral("second"));
    EXPECT_EQ(payments_total_text(lines), QStringLiteral("Celková suma odeslaných plateb činí 1 009,00 Kč."));
}
