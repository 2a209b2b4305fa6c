#include "ledger/core/control/wip_settings.h"
#include "service/core/morvel9/control_values.h"
#include "service/core/morvel9/export_values.h"
#include "service/core/morvel9/module_steps.h"
#include "service/core/morvel9/morvel9_export.h"
#include "shared/core/action_error.h"
#include "stock/core/control/stock_control_record.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;

namespace {

QVariant named(const QList<NamedValue>& values, const char* name) {
    for (const NamedValue& v : values)
        if (v.name == QLatin1String(name)) return v.value;
    return QStringLiteral("<chybí>");
}

} // namespace

TEST(Morvel9Values, JournalAndAddressRules) {
    EXPECT_EQ(ico_from_dic("CZ12345678"), "12345678");
    EXPECT_EQ(ico_from_dic("cz12345678"), "12345678");
    EXPECT_EQ(ico_from_dic("CZ1234567890"), "");
    EXPECT_EQ(ico_from_dic("SK1234567890"), "");
    EXPECT_EQ(vat_rate_percent(210, 1000), 21);
    EXPECT_EQ(vat_rate_percent(210, 0), 0);
    EXPECT_EQ(vat_rate_percent(125, 1000), 12);  // 12.5 to the even neighbour
    EXPECT_EQ(vat_rate_percent(135, 1000), 14);
    EXPECT_DOUBLE_EQ(rounded_half_even(2.665, 2).toDouble(), 2.66);
    EXPECT_DOUBLE_EQ(rounded_half_even(2.675, 2).toDouble(), 2.68);
    EXPECT_TRUE(rounded_half_even(QVariant(), 2).isNull());
    EXPECT_EQ(number_text(2026004.0).toString(), "2026004");
    EXPECT_EQ(number_text(12.5).toString(), "12,5");
    EXPECT_TRUE(positive_date(QDate(1899, 12, 30)).isNull());
    EXPECT_EQ(positive_date(QDate(2026, 1, 5)).toDate(), QDate(2026, 1, 5));

    const std::array<int, 10> none{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 10> two = none;
    two[0] = 5;
    two[1] = 7;
    EXPECT_EQ(allowed_centres_text(none, -1, 20), "0-20");
    EXPECT_EQ(allowed_centres_text(two, 10, 20), "5,7,10-20");
    EXPECT_EQ(allowed_centres_text(none, -1, -1), "");
    EXPECT_EQ(account_class_code("AKT").toInt(), 0);
    EXPECT_EQ(account_class_code("pas").toInt(), 1);
    EXPECT_EQ(account_class_code("Zus").toInt(), 2);
    EXPECT_TRUE(account_class_code("xyz").isNull());
}

TEST(Morvel9Values, StockAndPayrollRules) {
    const struct {
        const char* text;
        AccountTextParts parts;
    } rules[] = {{"501", {501, 0, 0}},      {"501/100", {501, 100, 0}}, {"501/100,1", {501, 100, 1}},
                 {"501,x", {501, 0, -1}},   {"/5", {-1, 5, 0}},         {"", {-1, 0, 0}}};
    for (const auto& r : rules) EXPECT_EQ(parse_account_text(QLatin1String(r.text)), r.parts) << r.text;

    stock::StockControlRecord record = stock::StockControlRecord::defaults(QStringLiteral("/"));
    EXPECT_EQ(stock_movement_kind(record, 10), 0);
    EXPECT_EQ(stock_movement_kind(record, 49), 3);
    EXPECT_EQ(stock_movement_kind(record, 60), 1);
    EXPECT_EQ(stock_movement_kind(record, 99), 3);
    record.invoiced_codes = {55, 65};
    EXPECT_EQ(stock_movement_kind(record, 60), 2);
    record.invoiced_groups = {stock::CodeRange{10, 19}, stock::CodeRange{0, 0}};
    EXPECT_TRUE(material_group_invoiced(record, 12));
    EXPECT_FALSE(material_group_invoiced(record, 20));

    EXPECT_EQ(gross_wage_date("05.03.", 2023).toDate(), QDate(2023, 3, 5));
    EXPECT_EQ(gross_wage_date(" 05.03. ", 2023).toDate(), QDate(2023, 3, 5));
    EXPECT_TRUE(gross_wage_date("", 2023).isNull());
    EXPECT_TRUE(gross_wage_date("5.03.", 2023).isNull());
    EXPECT_THROW(gross_wage_date("31.02.", 2023), ActionError);
}

TEST(Morvel9Values, ControlRecordsAsNamedValues) {
    ledger::WipSettings wip;
    wip.current_outputs_from = "10";
    wip.current_outputs_to = "10";
    wip.next_outputs_from = "0";
    wip.next_outputs_to = "20";
    wip.current_accounts = {"501", "100", "501", ""};
    wip.next_accounts = {"", "", "abc", "5"};
    wip.intervals[0] = "501";  // row 1: 501000..599999
    wip.intervals[2] = "599";
    wip.intervals[3] = "999";
    wip.intervals[4] = "601";  // row 2 has no end: left out
    wip.harvested_outputs[0] = "12";
    wip.harvested_outputs[2] = "7";
    const QList<NamedValue> nv = wip_control_values(wip);
    EXPECT_EQ(named(nv, "nv_vykony_br").toString(), "10..10");
    EXPECT_EQ(named(nv, "nv_vykony_pr").toString(), "<chybí>");
    EXPECT_EQ(named(nv, "nv_ucet_br_md").toInt(), 501100);
    EXPECT_EQ(named(nv, "nv_ucet_br_dal").toInt(), 501000);
    EXPECT_EQ(named(nv, "nv_ucet_pr_md").toInt(), 0);
    EXPECT_EQ(named(nv, "nv_ucet_pr_dal").toInt(), 5);
    EXPECT_EQ(named(nv, "nv_ucty").toString(), "501000..599999");
    EXPECT_EQ(named(nv, "nv_ucty_produkce").toString(), "");
    EXPECT_EQ(named_value_text(named(nv, "nv_uctovat_strediska")), "False");
    EXPECT_EQ(named(nv, "nv_vykony_sklizeno").toString(), "12,7");

    stock::StockControlRecord record = stock::StockControlRecord::defaults(QStringLiteral("/"));
    record.undelivered = {60, 60};
    record.activity_required = {stock::CodeRange{10, 20}, stock::CodeRange{30, 30}};
    record.indication_required[1] = true;
    QList<NamedValue> za = stock_control_values(record);
    EXPECT_EQ(named(za, "za_nevyfakturovane_dodavky").toString(), "60");
    EXPECT_EQ(named(za, "za_povinne_vykony").toString(), "10-20,30");
    EXPECT_EQ(named_value_text(named(za, "za_indikace2_povinna")), "True");
    EXPECT_EQ(named_value_text(named(za, "za_majetkove_ucty")), "True");
    EXPECT_EQ(named_value_text(named(za, "za_prevod_plus")), "49");
    record.undelivered = {60, 69};
    record.activity_required = {stock::CodeRange{10, 20}, stock::CodeRange{0, 0}};
    za = stock_control_values(record);
    EXPECT_EQ(named(za, "za_nevyfakturovane_dodavky").toString(), "60-69");
    EXPECT_EQ(named(za, "za_povinne_vykony").toString(), "10-20");
    record.undelivered = {0, 69};
    record.activity_required = {};
    za = stock_control_values(record);
    EXPECT_EQ(named(za, "za_nevyfakturovane_dodavky").toString(), "<chybí>");
    EXPECT_EQ(named(za, "za_povinne_vykony").toString(), "");
}

TEST(Morvel9Values, YearOfTheFolderText) {
    EXPECT_EQ(folder_label_year("/data/AGRO23"), 2023);
    EXPECT_EQ(folder_label_year("/data/AGRO23/"), 2023);
    EXPECT_EQ(folder_run_year("/data/AGRO23"), 2023);
    // As typed: the trailing separator is one of the last two characters.
    EXPECT_FALSE(folder_run_year("/data/AGRO23/"));
    EXPECT_EQ(folder_label_year("/data/AGRO"), 0);
    EXPECT_EQ(export_boxes().size(), 31);
}
