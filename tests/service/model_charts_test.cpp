#include "service/core/charts/model_chart_names.h"
#include "service/core/charts/model_charts.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

using namespace morvel::service;

namespace {

std::vector<int> parse_accounts(const char* list) {
    std::vector<int> out;
    for (const QString& a : QString::fromLatin1(list).split(u','))
        out.push_back(a.trimmed().toInt());
    return out;
}

std::vector<int> accounts_of(const std::vector<ModelAccount>& chart) {
    std::vector<int> out;
    for (const ModelAccount& a : chart)
        out.push_back(a.Su);
    return out;
}

const ModelAccount& row(const std::vector<ModelAccount>& chart, int account) {
    const auto it = std::ranges::find(chart, account, &ModelAccount::Su);
    EXPECT_NE(it, chart.end()) << account;
    return *it;
}

const char* business_list =
    "012, 013, 014, 018, 019, 021, 022, 025, 026, 028, 029, 031, 032, 041, 042, 051, 052, 061, 062, 063, "
    "066, 067, 068, 069, 072, 073, 074, 078, 079, 081, 082, 085, 086, 088, 089, 091, 092, 093, 094, 095, "
    "096, 097, 098, 111, 112, 119, 121, 122, 123, 124, 131, 132, 139, 191, 192, 193, 194, 195, 196, 211, "
    "213, 221, 222, 231, 232, 241, 249, 251, 252, 253, 255, 256, 261, 291, 293, 311, 312, 313, 314, 315, "
    "321, 322, 324, 325, 326, 327, 331, 332, 335, 336, 341, 342, 343, 345, 346, 347, 351, 353, 354, 355, "
    "358, 361, 364, 365, 366, 367, 368, 371, 373, 374, 375, 377, 378, 379, 381, 382, 383, 384, 385, 388, "
    "389, 391, 395, 398, 411, 412, 413, 414, 421, 422, 423, 427, 428, 429, 431, 451, 454, 459, 461, 471, "
    "473, 474, 475, 478, 479, 491, "
    "501, 502, 503, 504, 511, 512, 513, 518, 521, 522, 523, 524, 525, 526, 527, 528, "
    "531, 532, 538, 541, 542, 543, 544, 545, 546, 548, 549, 551, 552, 554, 555, 557, "
    "558, 559, 561, 562, 563, 564, 566, 567, 568, 569, 574, 579, 581, 582, 583, 584, "
    "585, 586, 587, 588, 591, 592, 595, 596, 597, 598, 599, 601, 602, 604, 641, 642, "
    "644, 646, 648, 661, 662, 663, 664, 665, 666, 667, 668, 697, 698, 699, 701, 702, "
    "710";

const char* contributory_list = "012, 013, 014, 018, 019, 021, 022, 025, 026, 028, 029, 031, 032, 041, 042, "
                                "051, 052, 061, 062, 063, 066, 067, "
                                "069, 072, 073, 074, 078, 079, 081, 082, 085, 086, 088, 089, 091, 092, 093, "
                                "094, 095, 096, 111, 112, 119, 121, "
                                "122, 123, 124, 131, 132, 139, 191, 192, 193, 194, 195, 196, 201, 202, 203, "
                                "204, 205, 206, 211, 212, 213, 214, "
                                "215, 216, 217, 218, 221, 223, 224, 225, 231, 232, 235, 236, 241, 243, 245, "
                                "251, 253, 255, 256, 261, 262, 263, "
                                "271, 272, 273, 274, 275, 281, 282, 283, 289, 291, 293, 311, 312, 313, 314, "
                                "315, 316, 321, 322, 324, 325, 331, "
                                "333, 335, 336, 341, 342, 343, 345, 346, 347, 348, 349, 358, 367, 368, 375, "
                                "378, 379, 381, 383, 384, 385, 386, "
                                "387, 388, 389, 391, 395, 396, 410, 420, 430, 440, 450, 460, 501, 502, 503, "
                                "504, 511, 512, 513, 518, 521, 524, "
                                "525, 527, 528, 531, 532, 538, 541, 542, 543, 544, 545, 546, 548, 549, 551, "
                                "552, 553, 554, 556, 559, 591, 595, "
                                "601, 602, 604, 611, 612, 613, 614, 621, 622, 623, 624, 641, 642, 643, 644, "
                                "645, 649, 651, 652, 653, 654, 655, "
                                "656, 659, 691, 901, 902, 903, 911, 912, 914, 916, 917, 918, 921, 922, 931, "
                                "932, 933, 941, 951, 953, 954, 955, "
                                "958, 959, 961, 962, 963, 964, 965, 999";

} // namespace

TEST(ModelCharts, HoldExactlyTheListedAccountsInAscendingOrder) {
    const auto business = accounts_of(business_chart_accounts());
    const auto contributory = accounts_of(contributory_chart_accounts());
    EXPECT_EQ(business.size(), 227u);
    EXPECT_EQ(contributory.size(), 228u);
    EXPECT_EQ(business, parse_accounts(business_list));
    EXPECT_EQ(contributory, parse_accounts(contributory_list));
    for (const auto* chart : {&business, &contributory})
        EXPECT_TRUE(std::ranges::adjacent_find(*chart, std::ranges::greater_equal()) == chart->end());
}

TEST(ModelCharts, EveryRowHasANameClassAndFlag) {
    for (ChartKind kind : {ChartKind::Business, ChartKind::Contributory}) {
        for (const ModelAccount& a : model_chart_accounts(kind)) {
            EXPECT_FALSE(a.Nazev.trimmed().isEmpty()) << a.Su;
            EXPECT_LE(a.Nazev.size(), 40) << a.Su;
            EXPECT_TRUE(QStringList({"AKT", "PAS", "ZUS"}).contains(a.Aktivni)) << a.Su;
            EXPECT_TRUE(a.Priznani == "ANO" || a.Priznani == "NE ") << a.Su;
            EXPECT_EQ(a.Aktivni, jaky_ucet(a.Su));
            EXPECT_EQ(a.Priznani, jde_do_priznani(a.Su, kind));
        }
    }
}

TEST(ModelCharts, TellingRows) {
    struct Case {
        ChartKind kind;
        int account;
        const char* name;
        const char* side;
        const char* tax;
    };
    const Case cases[] = {
        {ChartKind::Business, 18, "Drobný dlouhodobý nehmotný majetek", "AKT", "NE "},
        {ChartKind::Business, 26, "Základní stádo a tažná zvířata", "AKT", "NE "},
        {ChartKind::Business, 72, "Oprávky k nehmot.výsledkům výzk.a vývoje", "PAS", "NE "},
        {ChartKind::Business, 68, "Zápůjčky a úvěry - ostatní", "AKT", "NE "},
        {ChartKind::Business, 97, "Opravná položka k nabytému majetku", "AKT", "NE "},
        {ChartKind::Business, 98, "Opravná pol.k opr.položce k nabyt.maj.", "PAS", "NE "},
        {ChartKind::Business, 124, "Zvířata", "AKT", "NE "},
        {ChartKind::Business, 191, "Opravná položka k materiálu", "PAS", "NE "},
        {ChartKind::Business, 211, "Pokladna", "AKT", "NE "},
        {ChartKind::Business, 221, "Bankovní účty", "AKT", "NE "},
        {ChartKind::Business, 231, "Krátkodobé bankovní úvěry", "AKT", "NE "},
        {ChartKind::Business, 291, "Opravná položka k majet.cenným papírům", "PAS", "NE "},
        {ChartKind::Business, 311, "Odběratelé", "AKT", "NE "},
        {ChartKind::Business, 321, "Dodavatelé", "PAS", "NE "},
        {ChartKind::Business, 336, "Zůčtování s inst.soc.zab. a zdrav.poj.", "PAS", "NE "},
        {ChartKind::Business, 343, "Daň z přidané hodnoty", "ZUS", "NE "},
        {ChartKind::Business, 391, "Opravná položka k pohledávkám", "PAS", "NE "},
        {ChartKind::Business, 411, "Základní kapitál", "PAS", "NE "},
        {ChartKind::Business, 491, "Účet individuálního podnikatele", "PAS", "NE "},
        {ChartKind::Business, 501, "Spotřeba materiálu", "AKT", "ANO"},
        {ChartKind::Business, 513, "Náklady na reprezentaci", "AKT", "NE "},
        {ChartKind::Business, 543, "Dary", "AKT", "NE "},
        {ChartKind::Business, 546, "Odpis pohledávky", "AKT", "ANO"},
        {ChartKind::Business, 599, "Vnitropodnikové náklady", "AKT", "NE "},
        {ChartKind::Business, 601, "Tržby za vlastní výrobky", "PAS", "ANO"},
        {ChartKind::Business, 583, "Změna stavu výrobků", "AKT", "ANO"},
        {ChartKind::Business, 699, "Vnitropodnikové výnosy", "PAS", "NE "},
        {ChartKind::Business, 710, "Účet zisků a ztrát", "AKT", "NE "},
        {ChartKind::Contributory, 12, "Nehmotné výsledky výzkumu a vývoje", "AKT", "NE "},
        {ChartKind::Contributory, 201, "Financování výdajů org.složek státu", "AKT", "NE "},
        {ChartKind::Contributory, 410, "Materiální náklady", "PAS", "NE "},
        {ChartKind::Contributory, 543, "Odpis nedobytné pohledávky", "AKT", "ANO"},
        {ChartKind::Contributory, 546, "Dary", "AKT", "NE "},
        {ChartKind::Contributory, 691, "Provozní dotace", "PAS", "ANO"},
        {ChartKind::Contributory, 901, "Fond dlouhodobého majetku", "PAS", "NE "},
        {ChartKind::Contributory, 999, "Vyrovnávací účet k podrozvahovým účtům", "PAS", "NE "},
    };
    const auto business = business_chart_accounts();
    const auto contributory = contributory_chart_accounts();
    for (const Case& c : cases) {
        const ModelAccount& a = row(c.kind == ChartKind::Business ? business : contributory, c.account);
        EXPECT_EQ(a, (ModelAccount{c.account, QString::fromUtf8(c.name), c.side, c.tax})) << c.account;
    }
}

TEST(ModelCharts, BalanceSideClass) {
    const std::pair<int, const char*> cases[] = {
        {10, "AKT"},  {69, "AKT"},  {70, "PAS"},  {89, "PAS"},  {90, "AKT"},  {91, "AKT"},  {97, "AKT"},
        {98, "PAS"},  {99, "AKT"},  {189, "AKT"}, {190, "PAS"}, {199, "PAS"}, {231, "AKT"}, {232, "AKT"},
        {289, "AKT"}, {290, "PAS"}, {299, "PAS"}, {320, "AKT"}, {321, "PAS"}, {332, "PAS"}, {333, "AKT"},
        {335, "AKT"}, {336, "PAS"}, {340, "ZUS"}, {341, "ZUS"}, {347, "ZUS"}, {349, "ZUS"}, {360, "AKT"},
        {361, "PAS"}, {368, "PAS"}, {369, "AKT"}, {378, "AKT"}, {379, "PAS"}, {382, "AKT"}, {383, "PAS"},
        {386, "AKT"}, {387, "PAS"}, {388, "AKT"}, {389, "PAS"}, {390, "AKT"}, {391, "PAS"}, {395, "AKT"},
        {411, "PAS"}, {501, "AKT"}, {601, "PAS"}, {701, "AKT"}, {901, "PAS"}, {999, "PAS"}, {800, ""},
        {899, ""},    {-1, ""},     {1000, ""},   {0, "AKT"},
    };
    for (const auto& [account, expected] : cases)
        EXPECT_EQ(jaky_ucet(account), expected) << account;
}

TEST(ModelCharts, TaxReturnFlagByChartKind) {
    struct Case {
        int account;
        const char* business;
        const char* contributory;
    };
    const Case cases[] = {
        {499, "NE ", "NE "}, {500, "ANO", "ANO"}, {501, "ANO", "ANO"}, {513, "NE ", "NE "},
        {523, "NE ", "NE "}, {525, "NE ", "NE "}, {528, "NE ", "NE "}, {599, "NE ", "NE "},
        {699, "NE ", "NE "}, {543, "NE ", "ANO"}, {545, "NE ", "ANO"}, {554, "NE ", "ANO"},
        {559, "NE ", "ANO"}, {654, "NE ", "ANO"}, {659, "NE ", "ANO"}, {546, "ANO", "NE "},
        {698, "ANO", "ANO"}, {700, "NE ", "NE "}, {710, "NE ", "NE "}, {999, "NE ", "NE "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jde_do_priznani(c.account, ChartKind::Business), c.business) << c.account;
        EXPECT_EQ(jde_do_priznani(c.account, ChartKind::Contributory), c.contributory) << c.account;
    }
}

TEST(ModelCharts, ShippedNamesFitWithoutCutting) {
    for (auto names : {business_account_names(), contributory_account_names()})
        for (const AccountName& a : names)
            EXPECT_LE(QString::fromUtf8(a.name).size(), 40) << a.account;
}

TEST(ModelCharts, LongNameIsCutToForty) {
    const QString name = QString(45, u'ř');
    const ModelAccount a = model_account_row(501, name, ChartKind::Business);
    EXPECT_EQ(a.Nazev, name.left(40));
    EXPECT_EQ(a.Priznani, "ANO");
}

TEST(ModelCharts, Layout) {
    const TableLayout hos = model_chart_layout(ChartKind::Business);
    EXPECT_EQ(hos.fileName, "uc_Vzor_hos.db");
    EXPECT_EQ(model_chart_layout(ChartKind::Contributory).fileName, "uc_Vzor_pri.db");
    const QList<FieldLayout> expected = {{"Pocitadlo", FieldKind::AutoInc, 0},
                                         {"Su", FieldKind::SmallInt, 0},
                                         {"Nazev", FieldKind::Text, 40},
                                         {"Aktivni", FieldKind::Text, 3},
                                         {"Priznani", FieldKind::Text, 3}};
    EXPECT_EQ(hos.fields, expected);
    EXPECT_TRUE(hos.indexes.isEmpty());
}
