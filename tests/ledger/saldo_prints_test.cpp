#include "ledger/core/saldo/current_state_print.h"
#include "ledger/core/saldo/days_overdue.h"
#include "ledger/core/saldo/debts_list_print.h"
#include "ledger/core/saldo/open_item_reader.h"
#include "ledger/core/saldo/open_item_table.h"
#include "ledger/core/saldo/summary_table.h"
#include "platform/store/database.h"
#include "saldo_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::SaldoFixture;

namespace {

SaldoChoice current(SaldoOutput output) {
    SaldoChoice c;
    c.output = output;
    c.day = DateValue::fromYmd(2026, 3, 10);
    c.year = 2026;
    return c;
}

// The printed lines as "field=text" joined by "|", empty cells left out.
QStringList printed(const SaldoPrintLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        QStringList cells;
        for (const QString& field : QStringList{"popis", "partner", "cfa", "kcs", "fapl", "splatnost", "dny", "vystaveno",
                                                 "fakturovano", "uhrazeno", "zbyva", "pv", "popis_vpravo"}) {
            const QString text = lines.cell(i, field).toString();
            if (!text.isEmpty()) cells << field + "=" + text;
        }
        out << cells.join("|");
    }
    return out;
}

} // namespace

TEST(SaldoDaysOverdue, CountsWholeDaysAndShowsDotsWithoutADueDate) {
    const struct {
        DateValue due, day;
        const char* text;
    } cases[] = {{DateValue::fromYmd(2026, 3, 10), DateValue::fromYmd(2026, 3, 10), "0"},
                 {DateValue::fromYmd(2026, 3, 9), DateValue::fromYmd(2026, 3, 10), "1"},
                 {DateValue::fromYmd(2026, 3, 11), DateValue::fromYmd(2026, 3, 10), "..."},
                 {DateValue::fromYmd(2023, 2, 28), DateValue::fromYmd(2023, 3, 1), "1"},
                 {DateValue::fromYmd(2024, 2, 28), DateValue::fromYmd(2024, 3, 1), "2"},
                 {DateValue::fromYmd(1950, 1, 1), DateValue::fromYmd(2026, 1, 1), "27759"},
                 {DateValue(), DateValue::fromYmd(2026, 3, 10), ".."}};
    for (const auto& c : cases) EXPECT_EQ(days_overdue_text(c.due, c.day), QString::fromLatin1(c.text)) << c.text;
    EXPECT_FALSE(days_overdue(DateValue(), DateValue::fromYmd(2026, 3, 10)));
}

TEST(SaldoCurrentStatePrint, GroupsByDirectionPartnerAndInvoiceWithTheirTotals) {
    SaldoFixture f;
    auto table = build_open_item_table(f.db(), f.control, current(SaldoOutput::CurrentPrint));
    const auto rows = read_open_items(f.db(), table->name(), "By_Tr1");
    const QStringList lines = printed(current_state_lines(rows, PartnerAddresses(f.db()), DateValue::fromYmd(2026, 3, 10), true));
    // The received invoice without a due date: ".." and no days.
    EXPECT_TRUE(lines.contains("partner=5|cfa=102|kcs=700,00|fapl=FA|splatnost=..|dny=..|pv=PŘIJATÁ")) << lines.join("\n").toStdString();
    // Invoice 102 issued has two rows: its total; invoice 401 one row: none.
    EXPECT_TRUE(lines.contains("popis=faktura 102 celkem:|popis_vpravo=300,00  zbývá uhradit"));
    EXPECT_FALSE(lines.contains("popis=faktura 401 celkem:|popis_vpravo=80,00  zbývá uhradit"));
    EXPECT_TRUE(lines.contains("partner=5|cfa=102|kcs=500,00|fapl=FA|splatnost=1.3.2026|dny=9|pv=VYDANÁ"));
    EXPECT_TRUE(lines.contains("popis=DROBNÍ  ODBĚRATELÉ  CELKEM:|popis_vpravo=fakturováno 80,00   uhrazeno 0,00   zbývá uhradit 80,00"));
    EXPECT_TRUE(lines.contains("popis=FAKTURY PŘIJATÉ CELKEM:|popis_vpravo=fakturováno 950,00   uhrazeno 100,00   zbývá uhradit 850,00"));
    EXPECT_EQ(lines.first(), "popis=FAKTURY  PŘIJATÉ|popis_vpravo=FAKTURY  PŘIJATÉ");

    const QStringList summed = printed(current_state_lines(rows, PartnerAddresses(f.db()), DateValue::fromYmd(2026, 3, 10), false));
    EXPECT_TRUE(summed.filter("fapl=").isEmpty());
    EXPECT_TRUE(summed.contains("popis=faktura 401 celkem:|popis_vpravo=80,00  zbývá uhradit"));
}

TEST(SaldoDebtsList, OneLinePerOpenInvoiceAndANetForPartnersOfBothDirections) {
    SaldoFixture f;
    SaldoChoice c = current(SaldoOutput::DebtsList);
    c.day = DateValue::fromYmd(2026, 12, 31);
    auto table = build_open_item_table(f.db(), f.control, c);
    const auto rows = read_open_items(f.db(), table->name(), "By_Tr14");
    const QStringList lines = printed(debts_list_lines(rows, PartnerAddresses(f.db()), c.day, true));
    EXPECT_TRUE(lines.contains("popis=    drobní")) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("partner=7|cfa=201|splatnost=20.2.2026|dny=314|vystaveno=1.2.2026|fakturovano=1 000,00|"
                               "uhrazeno=400,00|zbyva=600,00|pv=VYD"));
    EXPECT_TRUE(lines.contains("partner=5|cfa=102|splatnost=..|dny=..|vystaveno=11.2.2026|fakturovano=700,00|"
                               "uhrazeno=...|zbyva=700,00|pv=PŘ"));
    // Partner 5 owes and is owed: 700 + 150 received less 300 - 50 + 150 + 100 issued.
    EXPECT_TRUE(lines.contains("popis=Celkem za dodavatele - odběratele|zbyva=350,00"));
    EXPECT_EQ(lines.filter("Celkem za dodavatele").size(), 1);
    EXPECT_EQ(debts_list_title(Directions::ReceivedOnly, c.day), "SOUPIS  DLUHŮ  k  31.12.2026");
}

TEST(SaldoSummary, KeepsAnIssuedAndAReceivedInvoiceOfOneNumberApart) {
    SaldoFixture f;
    f.db().exec("INSERT INTO Adresy (Cislo, Radek1, Radek2, Radek3, Radek4, Ico) VALUES (5, 'Agro Novák', 'Polní 1', '', 'Kouřim', '12345678')");
    SaldoChoice c = current(SaldoOutput::CurrentBrowse);
    c.day = DateValue::fromYmd(2026, 12, 31);
    c.current_settlement = Settlement::All;
    auto table = build_open_item_table(f.db(), f.control, c);
    auto summary = build_summary_table(f.db(), table->name(), PartnerAddresses(f.db()));
    store::Query q = f.db().query(QStringLiteral("SELECT PV, Fakturovano, Neuhrazeno, Nazev, Sidlo, IC FROM %1 "
                                                 "WHERE Cislo_vuradur = 102 ORDER BY PV").arg(summary->name()));
    QStringList found;
    while (q.next()) found << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.value(0).toString()).arg(q.value(1).toInt())
                                  .arg(q.value(2).toInt()).arg(q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
    EXPECT_EQ(found, QStringList({"PŘIJATÁ 700 700 Agro Novák Polní 1, Kouřim 12345678",
                                  "VYDANÁ 500 300 Agro Novák Polní 1, Kouřim 12345678"}));
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT Neuhrazeno FROM %1 WHERE Cislo_vuradur = 101").arg(summary->name())).toInt(), 0);
}
