#include "ledger/core/saldo/accounting_list_print.h"
#include "ledger/core/saldo/accounting_state_print.h"
#include "ledger/core/saldo/open_item_reader.h"
#include "ledger/core/saldo/open_item_table.h"
#include "platform/store/database.h"
#include "saldo_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::SaldoFixture;

namespace {

// The printed lines as "field=text" joined by "|", empty cells left out.
QStringList printed(const SaldoPrintLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        QStringList cells;
        for (const SaldoColumn& c : lines.columns()) {
            const QString text = lines.cell(i, c.field).toString();
            if (!text.isEmpty()) cells << c.field + "=" + text;
        }
        for (const char* label : {"popis", "popis_stred"})
            if (const QString text = lines.cell(i, label).toString(); !text.isEmpty()) cells << QString(label) + "=" + text;
        out << cells.join("|");
    }
    return out;
}

struct AccountingFixture : SaldoFixture {
    AccountingFixture() {
        db().exec("INSERT INTO Adresy (Cislo, Radek1, Radek2, Radek3, Radek4) VALUES (5, 'Agro Novák', 'Polní 1', '', 'Kouřim')");
    }

    std::vector<SaldoRow> rows(SaldoOutput output, int month, const QString& index) {
        SaldoChoice c;
        c.output = output;
        c.year = 2026;
        c.month = month;
        auto table = build_open_item_table(db(), control, c);
        return read_open_items(db(), table->name(), index);
    }

    QStringList state(AccountingLayout layout, AccountingSort sort, bool itemised, int* outside = nullptr) {
        const AccountingStatePrint p{layout, sort, itemised, 3, 2026, "březen 2026"};
        const auto result = accounting_state_lines(rows(SaldoOutput::AccountingReport, 3, accounting_sort_index(sort)),
                                                   PartnerAddresses(db()), control, p);
        if (outside) *outside = result.outside_accounts;
        return printed(result.lines);
    }
};

QStringList from(const QStringList& lines, const QString& first) {
    return lines.mid(lines.indexOf(first));
}

} // namespace

TEST(SaldoAccountingState, ReportUTotalsInvoicesPartnersAccountsAndEndsWithTheRecapitulation) {
    AccountingFixture f;
    int outside = -1;
    const QStringList lines = f.state(AccountingLayout::U, AccountingSort::Partner, true, &outside);
    const std::string all = lines.join("\n").toStdString();
    EXPECT_EQ(outside, 0);
    // Partner 5's header is its address-book entry; a row's line, and the total of a two-row invoice.
    EXPECT_TRUE(lines.contains("adresa=Agro Novák")) << all;
    EXPECT_TRUE(lines.contains("ucet=311 ...|partner=5|cfa=102|mesic=03/2026|doklad=102|polozka=4|fapl=PL|md=...|dal=200,00"))
        << all;
    EXPECT_TRUE(lines.contains("md=300,00|popis=zůstatek za fakturu 102:"));
    EXPECT_FALSE(lines.contains("md=300,00|popis=zůstatek za fakturu 103:"));  // one row: no total
    EXPECT_TRUE(lines.contains("dal=100,00|popis=zůstatek za fakturu 702:"));   // overpaid: on the credit side
    // The small partner's address under its row.
    EXPECT_TRUE(lines.contains("adresa=Jan Novák"));
    EXPECT_TRUE(lines.contains("md=80,00|dal=0,00|popis=DROBNÍ  ODBĚRATELÉ  CELKEM:"));
    // 102, 103, 104 with its credit note, and 601 less its matched pair.
    EXPECT_TRUE(lines.contains("md=1 050,00|dal=200,00|popis=ODBĚRATEL  5  CELKEM:"));
    EXPECT_TRUE(lines.contains("md=100,00|dal=950,00|popis=DODAVATEL  5  CELKEM:"));
    EXPECT_TRUE(lines.contains("md=100,00|dal=950,00|popis=Účet 321/000 celkem:"));
    EXPECT_EQ(lines[lines.indexOf("md=100,00|dal=950,00|popis=SU 321:") + 1], "dal=850,00|popis=zůstatek:");

    // The recapitulation after the end: 311 by its invoices' due dates at the end of March, 321 negative.
    const QStringList recap = from(lines, "popis_stred=<<<  konec tisku >>>");
    ASSERT_FALSE(recap.isEmpty()) << all;
    EXPECT_EQ(recap[1], "popis_stred=REKAPITULACE  POHLEDÁVEK  A  ZÁVAZKŮ  PODLE  LHŮTY  SPLATNOSTI");
    EXPECT_EQ(recap[4], "rek1=SU:|rek2=faktury  celkem |rek3=neprošel   |rek4=do 1 měsíce    |rek5=nad 1 do 2 měs.|"
                        "rek6=nad 2 do 3 měs.|rek7=nad 3 do 6 měs.");
    const QString dots = "..." + QString(10, ' ');
    EXPECT_EQ(recap[6], "rek1=311:|rek2=1 530,00|rek3=300,00|rek4=400,00|rek5=830,00|rek6=" + dots + "|rek7=" + dots);
    EXPECT_EQ(recap[7], "rek1=321:|rek2=-850,00|rek3=-700,00|rek4=" + dots + "|rek5=" + dots + "|rek6=" + dots +
                            "|rek7=-150,00");
    EXPECT_EQ(recap.filter("rek1=311:").size(), 2);  // both parts
    EXPECT_EQ(recap.last(), "rek1=-----|rek2=" + QString(23, '-') + "|rek3=" + QString(23, '-') + "|rek4=" +
                                QString(23, '-') + "|rek5=" + QString(23, '-') + "|rek6=" + QString(23, '-') + "|rek7=" +
                                QString(23, '-'));
}

TEST(SaldoAccountingState, SummarisedListsTheSameTotalsWithoutRowsAndSortingByInvoiceHasNoPartners) {
    AccountingFixture f;
    const QStringList itemised = f.state(AccountingLayout::U, AccountingSort::Partner, true);
    const QStringList summed = f.state(AccountingLayout::U, AccountingSort::Partner, false);
    EXPECT_TRUE(summed.filter("fapl=").isEmpty());
    EXPECT_TRUE(summed.contains("md=300,00|popis=zůstatek za fakturu 103:"));
    EXPECT_EQ(from(summed, "popis_stred=<<<  konec tisku >>>"), from(itemised, "popis_stred=<<<  konec tisku >>>"));
    for (const QString& total : itemised.filter(QRegularExpression("popis=(SU|Účet|ODBĚRATEL|DODAVATEL|DROBNÍ)")))
        EXPECT_TRUE(summed.contains(total)) << total.toStdString();

    const QStringList byInvoice = f.state(AccountingLayout::U, AccountingSort::Invoice, true);
    EXPECT_TRUE(byInvoice.filter("CELKEM:").isEmpty());
    EXPECT_TRUE(byInvoice.filter("adresa=").isEmpty());
    EXPECT_EQ(from(byInvoice, "popis_stred=<<<  konec tisku >>>"), from(itemised, "popis_stred=<<<  konec tisku >>>"));
}

TEST(SaldoAccountingState, ReportASplitsOpeningFromTurnoverAndReportBShowsDatesAndAddresses) {
    AccountingFixture f;
    const QStringList a = f.state(AccountingLayout::A, AccountingSort::Partner, true);
    const std::string all = a.join("\n").toStdString();
    // 102 of partner 5: the February invoice opens the state, the March payment is turnover; the
    // running balance of account 311 goes on from the rows before.
    const QStringList invoice = a.filter("cfa=102|");
    ASSERT_EQ(invoice.size(), 3) << all;
    EXPECT_TRUE(invoice[0].contains("fapl=FA|splatnost=1.3.2026|zaplaceno=...      |pocatek_md=500,00|pocatek_dal=...|"
                                    "obrat_md=...|obrat_dal=...|"))
        << all;
    EXPECT_TRUE(invoice[1].contains("fapl=PL|splatnost=...      |zaplaceno=5.3.2026|pocatek_md=...|pocatek_dal=...|"
                                    "obrat_md=...|obrat_dal=200,00|"));
    EXPECT_TRUE(a.filter("zůstatek za fakturu").isEmpty());  // itemised A has no invoice totals
    EXPECT_TRUE(a.contains("pocatek_md=750,00|pocatek_dal=...|obrat_md=300,00|obrat_dal=200,00|zustatek=850,00|"
                           "popis=ODBĚRATEL  5   celkem:"))
        << all;
    EXPECT_TRUE(a.contains("pocatek_md=100,00|pocatek_dal=950,00|obrat_md=...|obrat_dal=...|zustatek=-850,00|popis=SU 321:"));
    EXPECT_TRUE(a.contains("adresa=Adresa není"));  // partner 0 is looked up like any other
    const QStringList summed = f.state(AccountingLayout::A, AccountingSort::Partner, false);
    EXPECT_TRUE(summed.contains("ucet=311 ...|partner=5|doklad=102|pocatek_md=500,00|pocatek_dal=...|obrat_md=...|"
                                "obrat_dal=200,00|zustatek=300,00|text=zůstatek za fakturu 102:"))
        << summed.join("\n").toStdString();

    const QStringList b = f.state(AccountingLayout::B, AccountingSort::Partner, true);
    EXPECT_TRUE(b.contains("ucet=311 ...|partner=0|cfa=401|mesic=01/2026|doklad=401|polozka=14|fapl=FA|md=80,00|dal=0,00|"
                           "a1=Jan Novák|splatnost=25.2.2026|zaplaceno=...      "))
        << b.join("\n").toStdString();
    EXPECT_EQ(from(b, "popis_stred=<<<  konec tisku >>>")[6].section('|', 1, 1), "rek2=1 530,00");
    EXPECT_EQ(from(b, "popis_stred=<<<  konec tisku >>>")[6].section('|', 5, 5), "rek6=..." + QString(13, ' '));
}

TEST(SaldoAccountingList, NetsTheOpeningStateAndLeavesOutPartnersWithNothing) {
    AccountingFixture f;
    const AccountingListPeriod march{3, 2026, "březen 2026"};
    const QStringList lines =
        printed(accounting_list_lines(f.rows(SaldoOutput::AccountingList, 3, "By_Tr3"), PartnerAddresses(f.db()), march));
    const QString none = "...   ";
    EXPECT_EQ(lines, QStringList({
                         "su=311|partner=0|pocatek_md=80,00|pocatek_dal=" + none +
                             "|obrat_md=...|obrat_dal=...|zustatek=80,00|adresa1=drobní odběratelé (dodavatelé)",
                         "su=311|partner=5|pocatek_md=850,00|pocatek_dal=" + none +
                             "|obrat_md=300,00|obrat_dal=300,00|zustatek=850,00|adresa1=Agro Novák|adresa4=Kouřim",
                         "su=311|partner=7|pocatek_md=600,00|pocatek_dal=" + none +
                             "|obrat_md=...|obrat_dal=...|zustatek=600,00|adresa1=adresa není v adresáři",
                         "su=311|partner=8|pocatek_md=150,00|pocatek_dal=" + none +
                             "|obrat_md=...|obrat_dal=150,00|zustatek=0,00|adresa1=adresa není v adresáři",
                         "su=311|partner=9|pocatek_md=100,00|pocatek_dal=" + none +
                             "|obrat_md=...|obrat_dal=...|zustatek=100,00|adresa1=adresa není v adresáři",
                         "pocatek_md=1 780,00|pocatek_dal=" + none + "|obrat_md=300,00|obrat_dal=450,00|zustatek=1 630,00|popis=SU  311   celkem:",
                         "su=321|partner=5|pocatek_md=" + none +
                             "|pocatek_dal=850,00|obrat_md=...|obrat_dal=...|zustatek=-850,00|adresa1=Agro Novák|adresa4=Kouřim",
                         "pocatek_md=" + none + "|pocatek_dal=850,00|obrat_md=...|obrat_dal=...|zustatek=-850,00|popis=SU  321   celkem:",
                     }))
        << lines.join("\n").toStdString();
    // In April partner 8's invoices are paid before the month and it has no turnover: no line.
    const QStringList april = printed(accounting_list_lines(f.rows(SaldoOutput::AccountingList, 4, "By_Tr3"),
                                                            PartnerAddresses(f.db()), {4, 2026, "duben 2026"}));
    EXPECT_TRUE(april.filter("partner=8|").isEmpty()) << april.join("\n").toStdString();
    EXPECT_EQ(accounting_list_date(march), "k  31.03.2026");
}
