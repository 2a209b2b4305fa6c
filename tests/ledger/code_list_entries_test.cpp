#include "code_list_support.h"
#include "ledger/core/code_lists/allowed_centres.h"
#include "ledger/core/code_lists/calculation_units.h"
#include "ledger/core/code_lists/chart_entry.h"
#include "ledger/core/code_lists/text_key.h"
#include "platform/store/table_cursor.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

TEST(CodeListEntries, OutputCentresAreSortedOnceWithEmptySlotsLast) {
    using Slots = std::array<int, centre_slots>;
    struct Case {
        Slots typed, stored;
    } cases[] = {
        {{5, 3, 5, -1, -1, -1, -1, -1, -1, -1}, {3, 5, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
        {{-1, 0, -5, 12, -1, -1, -1, -1, -1, 0}, {0, 12, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tridit(c.typed), c.stored);
    EXPECT_TRUE(interval_acceptable(-1, -1));
    EXPECT_TRUE(interval_acceptable(10, 20));
    EXPECT_FALSE(interval_acceptable(10, -1));
    EXPECT_FALSE(interval_acceptable(-1, 0));
}

TEST(CodeListEntries, TextKeyPadsEachPartWithStars) {
    TextKeyParts debit_su{QStringLiteral("311")};
    EXPECT_EQ(pack_text_key(debit_su), QStringLiteral("311") + QString(19, QLatin1Char('*')));
    TextKeyParts parts{"", "1", "", "", "604", "", "5", "12"};
    const QString key = pack_text_key(parts);
    EXPECT_EQ(key, QStringLiteral("*****1*****604****5*12"));
    EXPECT_EQ(unpack_text_key(key), (TextKeyParts{"***", "**1", "**", "***", "604", "***", "*5", "*12"}));
    EXPECT_EQ(pack_text_key(unpack_text_key(key)), key); // saved unchanged keeps the key
}

TEST(CodeListEntries, AccountEntryChecks) {
    test::CodeListFirm f;
    f.db().insert(QStringLiteral("Osnova"),
                  {{"Su", 311}, {"Au", 0}, {"Nazev", QStringLiteral("Odběratelé")}});
    f.db().insert(QStringLiteral("Osnova"),
                  {{"Su", 311}, {"Au", 1}, {"Nazev", QStringLiteral("Odběratelé tuz.")}});
    const auto entry = [](QString su, QString au, QString name) {
        AccountEntry e;
        e.su = su;
        e.au = au;
        e.name = name;
        return e;
    };
    const QString exists = QStringLiteral("Kombinace SU, AU již existuje");
    struct Case {
        AccountEntry e;
        bool adding;
        int su, au;
        QStringList messages;
    } cases[] = {
        {entry("311", "0", "x"), true, -1, -1, {exists}},
        {entry("311", "1", "x"), false, 311, 1, {}},
        {entry("311", "0", "x"), false, 311, 1, {exists}},
        {entry("0", "0", "x"), true, -1, -1, {QStringLiteral("SU nesmí být nulové nebo prázdné")}},
        {entry("", "", " "),
         true,
         -1,
         -1,
         {QStringLiteral("SU nesmí být nulové nebo prázdné"), QStringLiteral("AU nesmí být prázdné"),
          QStringLiteral("Název musí být vyplněn")}},
        {entry("321", "0", "Dodavatelé"), true, -1, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_account_entry(f.db(), c.e, c.adding, c.su, c.au), c.messages) << c.e.su.toStdString();

    // A new account without cost centres stores -1 in all twelve columns.
    const QVariantHash values = account_row_values(entry("321", "0", "Dodavatelé"));
    for (const char* column : {"St1", "St5", "St10", "Stod", "Stdo"})
        EXPECT_EQ(values.value(column), -1) << column;
    EXPECT_EQ(values.value("Aktivni"), QStringLiteral("AKT"));
    EXPECT_EQ(values.value("Priznani"), QStringLiteral("NE"));
}

TEST(CodeListEntries, ChartFilterBindsTheNameAndOrders) {
    test::CodeListFirm f;
    const struct {
        int su;
        const char* name;
        const char* character;
    } rows[] = {{501, "Spotřeba materiálu", "AKT"},
                {211, "Pokladna", "AKT"},
                {602, "Tržby z prodeje služeb", "PAS"},
                {311, "Odběratelé 100% '", "ZUS"}};
    for (const auto& r : rows)
        f.db().insert(QStringLiteral("Osnova"), {{"Su", r.su},
                                                 {"Au", 0},
                                                 {"Nazev", QString::fromUtf8(r.name)},
                                                 {"Aktivni", QLatin1String(r.character)}});
    store::TableCursor cursor(f.db(), QStringLiteral("Osnova"));
    const auto accounts = [&] {
        QList<int> su;
        for (int i = 0; i < cursor.recordCount(); ++i)
            su << cursor.recordAt(i).integer("Su");
        return su;
    };
    struct Case {
        ChartFilter filter;
        QList<int> listed;
    } cases[] = {
        {{}, {211, 311, 501, 602}},
        {{500, 999, {}, ChartOrder::Account}, {501, 602}},
        {{0, 500, {}, ChartOrder::Account}, {211, 311}},
        {{0, 999, QStringLiteral("spotř"), ChartOrder::Account}, {501}},
        {{0, 999, QStringLiteral("100% '"), ChartOrder::Account}, {311}},
        {{0, 999, QStringLiteral("%"), ChartOrder::Account}, {311}},
        {{0, 999, {}, ChartOrder::Name}, {311, 211, 501, 602}},
        {{0, 999, {}, ChartOrder::Character}, {501, 211, 602, 311}}, // ties in order of writing
    };
    for (const Case& c : cases) {
        apply_chart_filter(cursor, c.filter);
        EXPECT_EQ(accounts(), c.listed) << c.filter.name.toStdString() << " " << int(c.filter.order);
    }
}

TEST(CodeListEntries, CalculationUnitsTableIsCreatedWhenMissing) {
    test::CodeListFirm f;
    ASSERT_FALSE(f.db().tableExists(QStringLiteral("Kalk_jed")));
    EXPECT_TRUE(ensure_calculation_units_table(f.db()));
    const store::TableDef def = f.db().tableDef(QStringLiteral("Kalk_jed"));
    EXPECT_EQ(def.fields.size(), 3);
    EXPECT_EQ(f.db().fieldInfo(QStringLiteral("Kalk_jed"), QStringLiteral("Pocitadlo")).type,
              store::FieldType::AutoInc);
    EXPECT_EQ(f.db().fieldInfo(QStringLiteral("Kalk_jed"), QStringLiteral("Cislo")).type,
              store::FieldType::Integer);
    EXPECT_EQ(f.db().fieldInfo(QStringLiteral("Kalk_jed"), QStringLiteral("Text")).size, 30);
    const bool by_cislo = std::any_of(def.indexes.begin(), def.indexes.end(), [](const store::IndexDef& ix) {
        return ix.name == QLatin1String("By_Cislo") && ix.fields == QStringList{"Cislo", "Pocitadlo"};
    });
    EXPECT_TRUE(by_cislo);

    f.db().insert(QStringLiteral("Kalk_jed"), {{"Cislo", 12345678}, {"Text", QStringLiteral("Pšenice")}});
    EXPECT_FALSE(ensure_calculation_units_table(f.db())); // an existing table stays as it is
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kalk_jed")).toInt(), 1);

    struct Case {
        const char* number;
        const char* text;
        QStringList messages;
    } cases[] = {
        {"0", "", {QStringLiteral("Zadejte Číslo"), QStringLiteral("Zadejte Text")}},
        {"12ab", "Pšenice", {QStringLiteral("Zadejte Číslo")}},
        {"15", "   ", {QStringLiteral("Zadejte Text")}},
        {"15", "Ječmen", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_unit_entry(QString::fromUtf8(c.number), QString::fromUtf8(c.text)), c.messages)
            << c.number;
}
