#include "grid_fixture.h"
#include "shared/core/like_pattern.h"
#include "shared/core/table_queries.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::GridFixture;

QStringList names_matching(GridFixture& f, const QString& pattern) {
    f.cursor->setFilter("UPPER(Nazev) LIKE UPPER(?)" + like_escape, {pattern});
    f.cursor->refresh();
    QStringList names;
    for (int i = 0; i < f.cursor->recordCount(); ++i)
        names << f.cursor->recordAt(i).text("Nazev");
    return names;
}

TEST(GridFilters, TypedTextIsMatchedAsOrdinaryCharacters) {
    GridFixture f;
    for (const char* name :
         {"Sleva 100%", "Sleva 1000", "a_b", "axb", "O'Neil s.r.o.", "Účetní čeština", "ucetni"})
        f.db.exec("INSERT INTO Polozky (Nazev) VALUES (?)", {QString::fromUtf8(name)});
    f.open();
    struct Case {
        QString pattern;
        QStringList expected;
    };
    const Case cases[] = {
        {like_contains("100%"), {"Sleva 100%"}},
        {like_prefix("a_"), {"a_b"}},
        {like_contains("'neil"), {"O'Neil s.r.o."}},
        {like_contains("ČEŠ"), {"Účetní čeština"}}, // Czech letters in any case
        {like_prefix("úč"), {"Účetní čeština"}},    // with and without diacritics differ
        {like_contains("x' OR '1'='1"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names_matching(f, c.pattern), c.expected) << c.pattern.toStdString();
}

TEST(GridFilters, SmallQueriesOnATable) {
    GridFixture f;
    EXPECT_EQ(max_of_field(f.db, "Polozky", "Mnozstvi"), 0);
    f.db.exec("INSERT INTO Polozky (Nazev, Mnozstvi) VALUES ('x''; DROP', 42)");
    f.db.exec("INSERT INTO Polozky (Nazev, Mnozstvi) VALUES ('y', 7)");
    EXPECT_EQ(max_of_field(f.db, "Polozky", "Mnozstvi"), 42);
    EXPECT_TRUE(record_exists_int(f.db, "Polozky", "Mnozstvi", 7));
    EXPECT_FALSE(record_exists_int(f.db, "Polozky", "Mnozstvi", 8));
    EXPECT_FALSE(record_exists_int(f.db, "Chybi", "Mnozstvi", 7));
    EXPECT_TRUE(record_exists_text(f.db, "Polozky", "Nazev", "x'; DROP"));
    EXPECT_FALSE(record_exists_text(f.db, "Polozky", "Nazev", ""));
    EXPECT_FALSE(record_exists_text(f.db, "Polozky", "Neni", "y"));
    EXPECT_THROW(max_of_field(f.db, "Chybi", "Mnozstvi"), std::exception);
}

} // namespace
} // namespace morvel
