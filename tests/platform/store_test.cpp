/*
 * Exercises a table store built on SQLite that keeps each table of a folder in a file of its own.
 * The tests work on a fresh temporary folder or an in-memory database, write through insert, exec,
 * transaction or a TableCursor, and read back through Query, Record and scalar. Where the state on
 * disk matters, a second Database is opened on the same folder, so that nothing remembered by the
 * first connection can hide a mistake. The tests of DATE_NUMBER, ordering and rounding hold no
 * table of expected results: they let SQLite compute the answer in the same query and compare with
 * it.
 */
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "support/temp_folder.h"

#include <QDir>
#include <cmath>
#include <limits>
#include <random>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::TempFolder;

namespace {

// Covers the field types in one table, so a round trip can set them in a single row. The width of
// 5 on Nazev is what the cutting test counts on, and the counter as second key of By_Nazev gives
// rows with equal names a fixed order.
TableDef every_type_table() {
    return TableBuilder(QStringLiteral("Vsechno"))
        .autoInc(QStringLiteral("Pocitadlo"))
        .text(QStringLiteral("Nazev"), 5)
        .number(QStringLiteral("Mnozstvi"))
        .money(QStringLiteral("Castka"))
        .smallInt(QStringLiteral("Mesic"))
        .integer(QStringLiteral("Doklad"))
        .logical(QStringLiteral("Zaplaceno"))
        .date(QStringLiteral("Datum"))
        .field(QStringLiteral("Cas"), FieldType::Time)
        .timestamp(QStringLiteral("Zapsano"))
        .memo(QStringLiteral("Poznamka"))
        .field(QStringLiteral("Obrazek"), FieldType::Blob)
        .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")})
        .index(QStringLiteral("By_Nazev"), {QStringLiteral("Nazev"), QStringLiteral("Pocitadlo")});
}

// The name is a parameter because several tests need tables of one layout side by side. Its shape
// is relied on below: four columns, two indexes with By_Su second, a Text width of 30. Adding a
// column or index here changes the expected counts. Pocitadlo as the second key of By_Su makes
// rows with an equal Su follow their numbering.
TableDef small_table(const QString& name) {
    return TableBuilder(name)
        .autoInc(QStringLiteral("Pocitadlo"))
        .smallInt(QStringLiteral("Su"))
        .text(QStringLiteral("Text"), 30)
        .number(QStringLiteral("Kcs"))
        .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")})
        .index(QStringLiteral("By_Su"), {QStringLiteral("Su"), QStringLiteral("Pocitadlo")});
}

} // namespace

TEST(TableStore, EveryFieldTypeRoundTripsAndBlankStaysNull) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(every_type_table());
    ASSERT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("Vsechno.db"))));

    const QDateTime written(QDate(2026, 3, 31), QTime(14, 5, 0));
    // Pocitadlo is left out so that the store numbers the row itself. 2000000000 needs a full
    // 32-bit column, and the byte array is given its length of 3 because it starts with a zero
    // byte, where a plain C string would end.
    db.insert(QStringLiteral("Vsechno"), {{QStringLiteral("Nazev"), QStringLiteral("Šťáva")},
                                          {QStringLiteral("Mnozstvi"), 2.5},
                                          {QStringLiteral("Castka"), 1234.56},
                                          {QStringLiteral("Mesic"), 12},
                                          {QStringLiteral("Doklad"), 2000000000},
                                          {QStringLiteral("Zaplaceno"), true},
                                          {QStringLiteral("Datum"), QDate(2026, 2, 28)},
                                          {QStringLiteral("Cas"), QTime(8, 30, 15)},
                                          {QStringLiteral("Zapsano"), written},
                                          {QStringLiteral("Poznamka"), QStringLiteral("řádek 1\nřádek 2")},
                                          {QStringLiteral("Obrazek"), QByteArray("\x00\x01\xff", 3)}});
    // A row with only its name set: the fields left out must come back as null, not as zero or
    // empty text.
    db.insert(QStringLiteral("Vsechno"), {{QStringLiteral("Nazev"), QStringLiteral("B")}});

    Query q = db.query(QStringLiteral("SELECT * FROM Vsechno ORDER BY Pocitadlo"));
    ASSERT_TRUE(q.next());
    const Record r = q.record();
    EXPECT_EQ(r.value(QStringLiteral("Pocitadlo")).toInt(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Nazev")), QStringLiteral("Šťáva"));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Mnozstvi")), 2.5);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Castka")), 1234.56);
    EXPECT_EQ(r.integer(QStringLiteral("Mesic")), 12);
    EXPECT_EQ(r.integer(QStringLiteral("Doklad")), 2000000000);
    EXPECT_TRUE(r.logical(QStringLiteral("Zaplaceno")));
    EXPECT_EQ(r.value(QStringLiteral("Datum")).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(r.value(QStringLiteral("Cas")).toTime(), QTime(8, 30, 15));
    // The timestamp must come back equal to the QDateTime that was written, so the value has to
    // survive storage without shifting by a time zone.
    EXPECT_EQ(r.value(QStringLiteral("Zapsano")).toDateTime(), written);
    EXPECT_EQ(r.text(QStringLiteral("Poznamka")), QStringLiteral("řádek 1\nřádek 2"));
    EXPECT_EQ(r.value(QStringLiteral("Obrazek")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    // The same column read by the record's own date accessor, which has to agree with the QDate
    // read above.
    EXPECT_EQ(r.date(QStringLiteral("Datum")), DateValue::fromYmd(2026, 2, 28));

    ASSERT_TRUE(q.next());
    const Record blank = q.record();
    for (const QString& f : {QStringLiteral("Mnozstvi"), QStringLiteral("Castka"), QStringLiteral("Mesic"),
                             QStringLiteral("Zaplaceno"), QStringLiteral("Datum"), QStringLiteral("Poznamka")})
        EXPECT_TRUE(blank.isNull(f)) << f.toStdString();
    // number() turns null into 0.0, so a caller who must tell a blank amount from a real zero has
    // to ask isNull() first.
    EXPECT_EQ(blank.number(QStringLiteral("Castka")), 0.0);
    EXPECT_TRUE(blank.date(QStringLiteral("Datum")).isNull());
    // SUM skips nulls, so the blank second row leaves the total at exactly the first row's
    // 1234.56.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(Castka) FROM Vsechno")).toDouble(), 1234.56);
}

TEST(TableStore, MoneyDividesAsDecimalEvenWhenWhole) {
    Database db = Database::memory();
    db.createTable(every_type_table());
    // SQLite divides two integers as integers, so a 5.0 stored as the integer 5 would give 5 / 2 =
    // 2. The expected 2.5 holds only if the amount stays a real number in storage.
    db.insert(QStringLiteral("Vsechno"), {{QStringLiteral("Castka"), 5.0}});
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT Castka / 2 FROM Vsechno")).toDouble(), 2.5);
}

TEST(TableStore, TextIsCutToItsWidthByEveryWriter) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(every_type_table());
    db.insert(QStringLiteral("Vsechno"), {{QStringLiteral("Nazev"), QStringLiteral("ABCDEFGH")}});
    // The width counts characters, not bytes: five of these seven letters are kept although they
    // take ten bytes in UTF-8. The cut also has to work for a bound parameter in plain SQL, not
    // just for insert().
    db.exec(QStringLiteral("INSERT INTO Vsechno (Nazev) VALUES (?)"), {QStringLiteral("čřžýáíé")});
    // Row 1 already holds ABCDE, so the update builds ABCDExxxxxx and must be cut back to ABCDE.
    db.exec(QStringLiteral("UPDATE Vsechno SET Nazev = Nazev || 'xxxxxx' WHERE Pocitadlo = 1"));
    Query q = db.query(QStringLiteral("SELECT Nazev FROM Vsechno ORDER BY Pocitadlo"));
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("ABCDE"), QStringLiteral("čřžýá")}));
}

TEST(TableStore, SmallIntegersAreRangeChecked) {
    Database db = Database::memory();
    db.createTable(small_table(QStringLiteral("Uctovano")));
    // A 16-bit column ends at 32767 and -32768, so 40000 and -40000 miss it on either side. SQLite
    // itself would store both, hence the check for insert() as well as for raw SQL.
    EXPECT_THROW(db.insert(QStringLiteral("Uctovano"), {{QStringLiteral("Su"), 40000}}), StoreError);
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Uctovano (Su) VALUES (-40000)")), StoreError);
    // A refused row must leave nothing behind, not even a row with a blank Su.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 0);
}

TEST(TableStore, TextSortsInCzechOrder) {
    // digits, lower case before upper, "á" after "a", "ch" after "h", "ž" last
    const QStringList expected{"0", "9", "a", "A", "á", "Á", "c", "C", "h", "H", "ch", "Ch", "ž", "Ž"};
    TempFolder dir;
    Database db(dir.path());
    db.exec(QStringLiteral("CREATE TABLE Cestina (Znak Char(2))"));
    // Rows go in backwards, so a query that merely returned them in the order of writing would
    // fail.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        db.exec(QStringLiteral("INSERT INTO Cestina.db (Znak) VALUES (?)"), {*it});
    // The statement names no collation, so the Czech order has to be supplied by the store. The
    // column is also spelled in another case than in CREATE TABLE.
    Query q = db.query(QStringLiteral("SELECT * FROM Cestina ORDER BY znak"));
    QStringList got;
    while (q.next()) got << q.value(0).toString();
    EXPECT_EQ(got, expected);
    // SQLite's built-in upper() changes ASCII letters only, so the accented letters here need the
    // store's own version.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT UPPER('žluťoučký kůň')")).toString(), QStringLiteral("ŽLUŤOUČKÝ KŮŇ"));
}

// DATE_NUMBER stands for the SQL expression it replaces, on every kind of stored value.
TEST(TableStore, DateNumberEqualsTheExpressionItStandsFor) {
    TempFolder dir;
    Database db(dir.path());
    // Mixes nulls, numbers, blobs and malformed texts, since the function must follow the
    // expression there too. For "2026-03-15 10:15:00" the first ten characters are kept, the
    // dashes dropped and 20260315 read. For "1-2-3-4-5-6-7-8-9-0-1" the cut leaves "1-2-3-4-5-",
    // thus 12345, and "-5" loses its sign and gives 5. Letters of two bytes near the tenth place
    // show whether the cut counts characters or bytes.
    const QVariantList values{QVariant(), "2026-03-15", "2026-03-15 10:15:00", "", " 2026-3-5", "\t+2026", "+ 12",
                              "++1", "1-2-3-4-5-6-7-8-9-0-1", "12345678901234", "-5", "- 5", "5 - 3", "2026.5", "1e3",
                              "abc", "ž2026", "20ž26", "12ščř", "2026-03-1ž", 20260315, -20260315, 1.5, -3.25,
                              2026031512345.0, QByteArray("2026-03-15"), QByteArray("20\0\x31", 4),
                              QByteArray("\xc3\xa9" "123", 5)};
    for (const QVariant& v : values) {
        // The same value is bound to both sides of one row, so DATE_NUMBER is measured against
        // SQLite's own conversion and not against numbers worked out by hand.
        Query q = db.query(QStringLiteral("SELECT DATE_NUMBER(?), CAST(replace(substr(?, 1, 10), '-', '') AS INTEGER)"),
                           {v, v});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0), q.value(1)) << v.toString().toStdString();
    }
}

// A column's value orders and ties exactly as SQLite's ORDER BY puts it, across storage kinds.
TEST(TableStore, ColumnValuesOrderAsSqliteOrdersThem) {
    TempFolder dir;
    Database db(dir.path());
    // From 2^53 on, a double can't hold every whole number: 2^53 + 1 turned into a double becomes
    // 2^53. Comparing an integer with a real by converting it would therefore tie two values that
    // SQLite keeps apart.
    const qint64 two53 = qint64(1) << 53;
    // The limits matter as much as the kinds: 9223372036854775807.0 is really 2^63 as a double,
    // one above the largest qint64, so the two must not tie. The blobs with zero bytes need their
    // explicit lengths.
    const QVariantList values{QVariant(), qint64(0), -0.0, 0.0, qint64(1), 1.0, 1.5, qint64(-1), -1.5, two53,
                              two53 + 1, 9007199254740992.0, std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min(), 9223372036854775807.0, -9223372036854775808.0,
                              9.3e18, -9.3e18, QStringLiteral(""), QStringLiteral("a"), QStringLiteral("ab"),
                              QStringLiteral("b"), QStringLiteral("2026-01-15"), QStringLiteral("2026-01-15 10:00"),
                              QStringLiteral("ž"), QStringLiteral("1"), QByteArray(""), QByteArray("\0", 1),
                              QByteArray("\0\1", 2), QByteArray("a")};
    QString rows;
    // Builds one "(?)" per value, so the list above can grow without touching the statement.
    for (qsizetype i = 0; i < values.size(); ++i) rows += i ? QStringLiteral(", (?)") : QStringLiteral("(?)");
    // rank() gives tied rows the same number, where row_number() would tell them apart. That lets
    // the ranks show both order and equality.
    Query q = db.query(QStringLiteral("WITH v(x) AS (VALUES %1) SELECT x, rank() OVER (ORDER BY x) FROM v").arg(rows),
                       values);
    // The values are kept after the query has moved on and compared later, so a ColumnValue has to
    // stay valid without its row.
    std::vector<std::pair<ColumnValue, qint64>> got;
    while (q.next()) got.emplace_back(q.columnValue(0), q.int64(1));
    ASSERT_EQ(got.size(), size_t(values.size()));
    // Only the direction counts: rank differences can be any size, while compare() need only be
    // negative, zero or positive.
    const auto sign = [](qint64 x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
    // Goes over every pair in both directions, so it also catches a comparison that isn't
    // symmetric or that finds a value unequal to itself.
    for (size_t i = 0; i < got.size(); ++i)
        for (size_t j = 0; j < got.size(); ++j)
            EXPECT_EQ(sign(compare(got[i].first, got[j].first)), sign(got[i].second - got[j].second))
                << "rows " << i << " and " << j << " in SQLite's order";
    // Passes a single value through SQLite and back, so that the checks below see it as a query
    // delivers it. next() has to come before the column is read.
    const auto value_of = [&](const QVariant& v) {
        Query one = db.query(QStringLiteral("SELECT ?"), {v});
        one.next();
        return one.columnValue(0);
    };
    // Ordering and identity are separate questions: 1 and 1.0 tie in compare(), yet same() tells
    // the integer from the real, and even 0.0 from -0.0. Code that looks for changed values gets a
    // different answer from each.
    EXPECT_EQ(compare(value_of(qint64(1)), value_of(1.0)), 0);
    EXPECT_FALSE(value_of(qint64(1)).same(value_of(1.0)));
    EXPECT_FALSE(value_of(0.0).same(value_of(-0.0)));
    EXPECT_TRUE(value_of(QStringLiteral("ab")).same(value_of(QStringLiteral("ab"))));
}

// A value read by roundedInt64 equals what SQLite's CAST(round(value * scale) AS INTEGER) gives,
// for reals of every size (halves, products just below a half, the edges where round() and the
// cast change their rule, infinities), for integers whose product leaves 64 bits, texts and blobs.
TEST(TableStore, RoundedInt64EqualsTheExpressionItStandsFor) {
    TempFolder dir;
    Database db(dir.path());
    // Each value is stored twice. By SQLite's affinity rules the DOUBLE column turns integers and
    // numeric texts into reals, while the BLOB column keeps the kind that was bound, so both paths
    // of the rounding are reached.
    db.exec(QStringLiteral("CREATE TABLE Castky (Realne DOUBLE, Cokoli BLOB)"));
    // The integers sit around the point where a product by 1000000 leaves 64 bits: 9223372036854
    // still fits as 9223372036854000000, 9223372036855 doesn't. The texts try what SQLite accepts
    // as a leading number, such as "12abc" or "  -7.25e-2xyz".
    QVariantList values{QVariant(), 0.0, -0.0, 0.5e-6, -0.5e-6, 1.5e-6, 2.5e-6, -2.5e-6, 0.1, 0.7, 1.005, 2.675,
                        1234.5678905, -12345.6789995, 4.9999999999999994e-7, 999999999.9999995, 1e13, -1e13, 1e300,
                        -1e300, 5e-324, std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), qint64(0), qint64(-7), qint64(9223372036854),
                        qint64(9223372036855), qint64(-9223372036855), std::numeric_limits<qint64>::max(),
                        std::numeric_limits<qint64>::min(), qint64(9007199254740993), "12.5", " 12.5 ", "1e3", "abc",
                        "", "12abc", "12,5", "-0.0000025", "0x10", "1e999", "-", "  -7.25e-2xyz",
                        "9223372036854775808", "ž1", QByteArray("12.5"), QByteArray("\0", 1), QByteArray("\xff\xfe", 2)};
    // Around the products 2^52 (beyond it round() keeps the value) and 2^63 (where the cast holds).
    for (const double edge : {4503599627370496.0, 9223372036854775808.0})
        for (const double scale : {1e6, 1e2}) {
            // Starts four doubles below the edge and then takes eight neighbouring ones, so the
            // values run from four steps under it to three steps over it, each with both signs.
            double x = edge / scale;
            for (int i = 0; i < 4; ++i) x = std::nextafter(x, 0.0);
            for (int i = 0; i < 8; ++i, x = std::nextafter(x, 1e300)) values << x << -x;
        }
    // Products just below a whole number and a half, where the half added rounds up to the next one.
    for (int k = 0; k < 52; ++k)
        for (const double scale : {1e6, 1e2}) {
            // The largest double below 2^k - 0.5. For k = 0 that is 0.49999999999999994, and
            // adding 0.5 to it gives exactly 1.0 in double arithmetic, so the result depends on
            // how the rounding is done.
            const double product = std::nextafter(std::ldexp(1.0, k) - 0.5, 0.0);
            double x = product / scale;
            // The division rounds, so x * scale may miss the wanted product by a step or so. Up to
            // eight steps towards it look for an exact hit, and if there is none, the closest x
            // reached is still a useful value.
            for (int i = 0; i < 8 && x * scale != product; ++i) x = std::nextafter(x, x * scale < product ? 1e300 : 0.0);
            values << x << -x;
        }
    // The fixed seed gives the same values on every run with a given standard library, so a
    // failure can be repeated.
    std::mt19937_64 random(43);
    for (int i = 0; i < 3000; ++i) {
        // Drawing the exponent rather than the number spreads the values evenly from 1e-9 to 1e20.
        // A uniform draw up to 1e20 would hardly ever produce a small one.
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-9, 20)(random));
        // One value in three is a near half: a draw of 3 gives 3.5 / 1e6 = 0.0000035, which times
        // 1000000 is about 3.5. The sign follows i % 2, so it changes independently of this
        // choice.
        const double x = i % 3 ? std::uniform_real_distribution<double>(0, magnitude)(random)
                               : (double(qint64(random() % 2000000000000)) + 0.5) / 1e6;  // halves of a millionth
        values << (i % 2 ? -x : x);
    }
    // One transaction around the inserts, since thousands of separate commits would each have to
    // reach the disk.
    db.transaction([&] {
        for (const QVariant& v : values) db.exec(QStringLiteral("INSERT INTO Castky VALUES (?, ?)"), {v, v});
    });
    for (const int scale : {1000000, 100}) {
        // The raw value and SQLite's answer come in the same row. The scale is put in as an
        // integer literal, so an integer in Cokoli is multiplied as an integer first, and SQLite
        // goes over to a real only when the product overflows.
        Query q = db.query(QStringLiteral("SELECT Realne, CAST(round(Realne * %1) AS INTEGER), Cokoli, "
                                          "CAST(round(Cokoli * %1) AS INTEGER) FROM Castky ORDER BY rowid")
                               .arg(scale));
        // Counts rows to find the matching entry of values for the failure message, which works
        // because the rows are read in rowid order, the order of writing.
        int row = 0;
        while (q.next()) {
            SCOPED_TRACE(QStringLiteral("%1 × %2").arg(values[row++].toString()).arg(scale).toStdString());
            EXPECT_EQ(q.roundedInt64(0, scale), q.int64(1));
            EXPECT_EQ(q.roundedInt64(2, scale), q.int64(3));
        }
        // Without this, a query that returned no rows would pass, as the loop would compare
        // nothing.
        EXPECT_EQ(row, values.size());
    }
}

TEST(TableStore, StatementsNameTablesEveryWayAndIgnoreFileCase) {
    TempFolder dir;
    {
        // The inner scope closes the database before its file is renamed below.
        Database db(dir.path());
        db.createTable(small_table(QStringLiteral("Uctovano")));
    }
    // Now the file's name differs in case from every name used in the statements, which matters on
    // file systems that tell the cases apart.
    QFile::rename(dir.file(QStringLiteral("Uctovano.db")), dir.file(QStringLiteral("UCTOVANO.DB")));
    Database db(dir.path());
    // The three inserts use the three spellings of a table: quoted with its extension, bare with
    // its extension, and bare without it. The count of 3 shows that they reach the same file.
    db.exec(QStringLiteral("INSERT INTO \"Uctovano.db\" (Su, Text) VALUES (311, 'a')"));
    db.exec(QStringLiteral("INSERT INTO uctovano.db (Su, Text) VALUES (321, 'b')"));
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su, Text) VALUES (343, 'c')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM uctovano u WHERE u.Su > ?"), {300}).toInt(), 3);
    // The table name also qualifies a column and appears quoted in a subquery, so a name has to be
    // resolved anywhere in the statement, not only after the first FROM.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(Uctovano.Su) FROM Uctovano WHERE Su IN (SELECT Su FROM \"uctovano.db\")")).toInt(), 343);
    EXPECT_TRUE(db.tableExists(QStringLiteral("uctovano")));
    // tableFile() gives the name as it stands on disk, not as the caller spelled it.
    EXPECT_EQ(QFileInfo(db.tableFile(QStringLiteral("Uctovano"))).fileName(), QStringLiteral("UCTOVANO.DB"));
}

TEST(TableStore, MissingTableAndBadStatementNameTheTableAndStatement) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Osnova")));
    try {
        // The error must come from query() itself, since no row is asked for here. The kind is
        // there for code to test, while the message carries the table and the full statement for
        // the person reading it.
        db.query(QStringLiteral("SELECT * FROM Neni"));
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::MissingTable);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Neni"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("SELECT * FROM Neni"))) << e.what();
    }
    try {
        db.exec(QStringLiteral("UPDATE Osnova SET Nesmysl = 1"));
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Osnova"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nesmysl"))) << e.what();
    }
}

// Ten is also SQLite's default limit on attached databases. The store has to report the eleventh
// table with an error of its own kind that names the table.
TEST(TableStore, AStatementMayJoinTenTablesButNotEleven) {
    TempFolder dir;
    Database db(dir.path());
    QStringList names;
    for (int i = 1; i <= 11; ++i) {
        names << QStringLiteral("T%1").arg(i);
        db.createTable(small_table(names.last()));
        // Table T1 holds 1, T2 holds 2 and so on, so a sum shows which tables were really read.
        db.exec(QStringLiteral("INSERT INTO %1 (Su) VALUES (%2)").arg(names.last()).arg(i));
    }
    // Builds a statement over the first n tables. UNION ALL keeps every row, and each table counts
    // once.
    auto unionOf = [&](int n) {
        QStringList parts;
        for (int i = 0; i < n; ++i) parts << QStringLiteral("SELECT Su FROM %1").arg(names[i]);
        return QStringLiteral("SELECT SUM(Su) FROM (%1)").arg(parts.join(QStringLiteral(" UNION ALL ")));
    };
    // 1 + ... + 9 = 45 and 1 + ... + 10 = 55. Running ten after nine also shows that the tables
    // already in use don't take places away from the next statement.
    EXPECT_EQ(db.scalar(unionOf(9)).toInt(), 45);
    EXPECT_EQ(db.scalar(unionOf(10)).toInt(), 55);
    try {
        db.scalar(unionOf(11));
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::TooManyTables);
        EXPECT_TRUE(e.message().contains(QStringLiteral("T11"))) << e.what();
    }
    // Files are let go as needed: every table stays reachable one by one.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(db.scalar(QStringLiteral("SELECT Su FROM %1").arg(names[i])).toInt(), i + 1);
}

TEST(TableStore, ChangingAColumnTypeKeepsRowsIndexesAndNumbering) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Uctovano")));
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su, Text, Kcs) VALUES (311, 'a', 123)"));
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su, Text, Kcs) VALUES (321, 'b', 45.5)"));
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su, Text, Kcs) VALUES (343, 'c', 1)"));
    // Deletes the row with the highest number before the layout changes. A rebuild that went on
    // from the highest remaining row, 2, would give out 3 again, while the insert at the end must
    // get 4.
    db.exec(QStringLiteral("DELETE FROM Uctovano WHERE Su = 343"));

    // A number turned into text must read as it was entered: 123 becomes "123", not "123.0", and
    // 45.5 becomes "45.5".
    db.changeField(QStringLiteral("Uctovano"), QStringLiteral("Kcs"), FieldDef::text(QStringLiteral("Kcs"), 10));
    db.changeField(QStringLiteral("Uctovano"), QStringLiteral("Text"), FieldDef::text(QStringLiteral("Text"), 60));

    const TableDef def = db.tableDef(QStringLiteral("Uctovano"));
    EXPECT_EQ(def.field(QStringLiteral("Kcs"))->type, FieldType::Text);
    EXPECT_EQ(def.field(QStringLiteral("Text"))->size, 60);
    // Both indexes must survive the change and keep their order.
    ASSERT_EQ(def.indexes.size(), 2);
    EXPECT_EQ(def.indexes[1].name, QStringLiteral("By_Su"));
    Query q = db.query(QStringLiteral("SELECT Pocitadlo, Kcs FROM Uctovano ORDER BY Pocitadlo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("123"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("45.5"));
    // numbering goes on after the deleted row: autoincrement values are never reused
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su) VALUES (1)"));
    EXPECT_EQ(db.lastInsertId(), 4);
}

TEST(TableStore, AlterStatementsAddAndDropColumns) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Uctovano")));
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su, Text) VALUES (311, 'x')"));
    // SQLite's own ALTER TABLE adds one column per statement, so the store has to take this list
    // of three apart itself.
    db.exec(QStringLiteral("ALTER TABLE uctovano ADD DIC CHAR(15), ADD DPH10_KCS NUMERIC, ADD KH_POMER BOOLEAN"));
    db.exec(QStringLiteral("ALTER TABLE \"uctovano.db\" DROP Text"));
    EXPECT_EQ(db.fieldInfo(QStringLiteral("Uctovano"), QStringLiteral("dic")).size, 15);
    EXPECT_EQ(db.fieldInfo(QStringLiteral("Uctovano"), QStringLiteral("DPH10_KCS")).type, FieldType::Number);
    // An unknown field, or a field of an unknown table, is answered with FieldType::None and not
    // with an exception.
    EXPECT_EQ(db.fieldInfo(QStringLiteral("Uctovano"), QStringLiteral("Text")).type, FieldType::None);
    EXPECT_EQ(db.fieldInfo(QStringLiteral("Neni"), QStringLiteral("Text")).type, FieldType::None);
    // A column added later gets its width enforced too: of these 19 characters the first 15 stay,
    // CZ and thirteen digits.
    db.exec(QStringLiteral("UPDATE Uctovano SET DIC = 'CZ12345678901234567'"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DIC FROM Uctovano WHERE Su = 311")).toString(), QStringLiteral("CZ1234567890123"));
    // The index is named through its table, because index names such as By_Su repeat from table to
    // table. Only the primary index is left afterwards.
    db.exec(QStringLiteral("DROP INDEX Uctovano.By_Su"));
    EXPECT_EQ(db.tableDef(QStringLiteral("Uctovano")).indexes.size(), 1);
    db.exec(QStringLiteral("CREATE INDEX By_Dic ON Uctovano (DIC)"));
    EXPECT_EQ(db.tableDef(QStringLiteral("Uctovano")).indexes.last().fields, QStringList{QStringLiteral("DIC")});
}

TEST(TableStore, FailedTransactionOverTwoFilesLeavesBothUntouched) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Uctovano")));
    db.createTable(small_table(QStringLiteral("Kniha1")));
    db.exec(QStringLiteral("INSERT INTO Uctovano (Su) VALUES (1)"));
    db.exec(QStringLiteral("INSERT INTO Kniha1 (Su) VALUES (1)"));
    // Two writes to different files succeed before the third fails, so undoing only the file of
    // the failing statement isn't enough. The exception also has to pass through transaction() to
    // the caller.
    EXPECT_THROW(db.transaction([&] {
        db.exec(QStringLiteral("INSERT INTO Uctovano (Su) VALUES (2)"));
        db.exec(QStringLiteral("UPDATE Kniha1 SET Su = 5"));
        db.exec(QStringLiteral("INSERT INTO Kniha1 (Su) VALUES (99999)"));  // out of range: fails
    }),
                 StoreError);
    // A separate connection sees only what was committed. The sum of 1 shows that both the update
    // to 5 and the inserts are gone from Kniha1.
    Database fresh(dir.path());
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 1);
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT SUM(Su) FROM Kniha1")).toInt(), 1);

    // The first connection must be usable again after the failure, and the already open second one
    // must see the new rows.
    db.transaction([&] {
        db.exec(QStringLiteral("INSERT INTO Uctovano (Su) VALUES (2)"));
        db.exec(QStringLiteral("INSERT INTO Kniha1 (Su) VALUES (2)"));
    });
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 2);
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM Kniha1")).toInt(), 2);
}

TEST(TableStore, TwoProcessesAppendingAtOnceLoseNoRow) {
    TempFolder dir;
    {
        // Closed before the fork, because an SQLite connection must not be carried into a child
        // process. Each writer opens its own.
        Database db(dir.path());
        db.createTable(small_table(QStringLiteral("Uctovano")));
    }
    constexpr int kRowsPerProcess = 120;
    auto writer = [&](int su) {
        Database db(dir.path());
        for (int i = 0; i < kRowsPerProcess; ++i) {
            // The transaction names its table up front because its first statement only reads. If
            // two processes could both read a highest batch of 7 before either wrote, both would
            // insert 8.
            db.transaction([&] {
                const int batch = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Kcs), 0) FROM Uctovano")).toInt() + 1;
                db.exec(QStringLiteral("INSERT INTO Uctovano (Su, Kcs) VALUES (?, ?)"), {su, batch});
            }, {QStringLiteral("Uctovano")});
        }
    };
    std::vector<pid_t> children;
    for (int su = 1; su <= 2; ++su) {
        const pid_t pid = fork();
        // The child leaves through _exit, so it never returns into the test runner and runs no
        // exit handlers or destructors that belong to the parent. An exception is turned into
        // status 1, which the parent checks.
        if (pid == 0) {
            try {
                writer(su);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // Blocks until the child has ended, so the rows are counted only when both writers are
        // done. A child killed by a signal fails the WIFEXITED test.
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Database db(dir.path());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 2 * kRowsPerProcess);
    // every transaction read the highest batch inside its own write: no number was taken twice
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Kcs) FROM Uctovano")).toInt(), 2 * kRowsPerProcess);
}

TEST(TableStore, TableFilesCanBeRenamedOverAndCopied) {
    TempFolder dir;
    const QString other = dir.mkdir(QStringLiteral("next"));
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Osnova")));
    db.createTable(small_table(QStringLiteral("Osnova_new")));
    db.exec(QStringLiteral("INSERT INTO Osnova (Su) VALUES (1)"));
    db.exec(QStringLiteral("INSERT INTO Osnova_new (Su) VALUES (2)"));
    // The copy is taken before the rename replaces the table, so it must still hold 1 while the
    // original goes on to hold 2.
    db.copyTableTo(QStringLiteral("Osnova"), other, QStringLiteral("Kopie"));
    // The target already exists: renaming replaces it, rows included, and the old name disappears.
    db.renameTable(QStringLiteral("Osnova_new"), QStringLiteral("Osnova"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Osnova_new")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Su FROM Osnova")).toInt(), 2);
    Database copy(other);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT Su FROM Kopie")).toInt(), 1);
    // Dropping ignores the case of the name as well, and removes the file from the folder.
    db.dropTable(QStringLiteral("osnova"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Osnova.db"))));
}

TEST(TableStore, ACopyIsTakenWhileEveryAttachmentPlaceIsInUse) {
    TempFolder dir;
    Database db(dir.path());
    for (int i = 0; i < 10; ++i) {
        db.createTable(small_table(QStringLiteral("T%1").arg(i)));
        db.exec(QStringLiteral("INSERT INTO T%1 (Su) VALUES (?)").arg(i), {i});
    }
    // The ten tables were all just used on this connection, so the copy has to get room for its
    // target file by letting go of one of them.
    db.copyTableTo(QStringLiteral("T9"), dir.path(), QStringLiteral("Kopie"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Su FROM Kopie")).toInt(), 9);
}

TEST(TableStore, AnotherConnectionSeesLayoutChangesAndReplacedFiles) {
    TempFolder dir;
    Database reader(dir.path());
    Database writer(dir.path());
    writer.createTable(small_table(QStringLiteral("Osnova")));
    writer.exec(QStringLiteral("INSERT INTO Osnova (Su) VALUES (1)"));
    // The same statement text is used each time on purpose: a statement prepared for the old
    // layout and kept would go on giving the old number of columns.
    const QString all = QStringLiteral("SELECT * FROM Osnova");
    EXPECT_EQ(reader.query(all).columnCount(), 4);

    writer.addField(QStringLiteral("Osnova"), FieldDef{QStringLiteral("Nazev"), FieldType::Text, 20});
    {
        // The block ends this query before the table file is replaced, so no open result still
        // holds on to it.
        Query q = reader.query(all);
        EXPECT_EQ(q.columnCount(), 5);
        EXPECT_TRUE(q.columnNames().contains(QStringLiteral("Nazev")));
    }
    EXPECT_NE(reader.fieldInfo(QStringLiteral("Osnova"), QStringLiteral("Nazev")).type, FieldType::None);

    // A table file replaced by another program (a rebuilt chart renamed over the old one).
    writer.createTable(small_table(QStringLiteral("Osnova_new")));
    writer.exec(QStringLiteral("INSERT INTO Osnova_new (Su) VALUES (7)"));
    writer.renameTable(QStringLiteral("Osnova_new"), QStringLiteral("Osnova"));
    // On Unix an open file stays readable after another is renamed over it, so a reader that kept
    // its handle would still see 1. It has to notice the new file and reopen it.
    EXPECT_EQ(reader.scalar(QStringLiteral("SELECT Su FROM Osnova")).toInt(), 7);
    EXPECT_EQ(reader.query(all).columnCount(), 4);
    // Writing is checked too: the row must land in the new file, where the other connection counts
    // 7 and 8.
    reader.exec(QStringLiteral("INSERT INTO Osnova (Su) VALUES (8)"));
    EXPECT_EQ(writer.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 2);
}

TEST(TableStore, AnIndexOverAMissingColumnIsRefused) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Osnova")));
    EXPECT_THROW(db.addIndex(QStringLiteral("Osnova"), IndexDef{QStringLiteral("By_X"), {QStringLiteral("Chybi")}}),
                 StoreError);
    // The refused index must not linger in the table's definition, which keeps its original two.
    EXPECT_EQ(db.tableDef(QStringLiteral("Osnova")).indexes.size(), 2);
}

TEST(TableCursor, WalksByIndexWithRangesLocateAndBookmarks) {
    Database db = Database::memory();
    db.createTable(small_table(QStringLiteral("Uctovano")));
    const QList<std::pair<int, QString>> rows{{321, "b"}, {311, "a"}, {321, "c"}, {343, "d"}, {311, "e"}};
    for (const auto& [su, text] : rows)
        db.insert(QStringLiteral("Uctovano"), {{QStringLiteral("Su"), su}, {QStringLiteral("Text"), text}});

    TableCursor c(db, QStringLiteral("Uctovano"));
    // A new cursor already stands on the first row in primary order, without a call to first().
    EXPECT_EQ(c.recordCount(), 5);
    EXPECT_EQ(c.value(QStringLiteral("Text")).toString(), QStringLiteral("b"));
    c.setIndex(QStringLiteral("By_Su"));
    QStringList order;
    // first() and next() return whether there is a row to stand on, so this loop also handles an
    // empty table.
    for (bool ok = c.first(); ok; ok = c.next()) order << c.value(QStringLiteral("Text")).toString();
    EXPECT_EQ(order, (QStringList{"a", "e", "b", "c", "d"}));  // ties keep the order of writing
    EXPECT_TRUE(c.eof());

    // Both ends belong to the range, and a value for the leading field of the index is enough. The
    // cursor moves to the first row inside, here "b".
    c.setRange({321}, {321});
    EXPECT_EQ(c.recordCount(), 2);
    EXPECT_EQ(c.value(QStringLiteral("Text")).toString(), QStringLiteral("b"));
    c.clearRange();

    // The last argument makes the search ignore case, so "D" finds "d".
    ASSERT_TRUE(c.locate({QStringLiteral("Text")}, {QStringLiteral("D")}, true));
    const qint64 mark = c.bookmark();
    EXPECT_EQ(c.value(QStringLiteral("Su")).toInt(), 343);
    c.first();
    ASSERT_TRUE(c.gotoBookmark(mark));
    EXPECT_EQ(c.value(QStringLiteral("Text")).toString(), QStringLiteral("d"));
    EXPECT_FALSE(c.locate({QStringLiteral("Text")}, {QStringLiteral("zz")}));

    // No row has 320, so the cursor goes to the next higher key, 321, and to the earlier of its
    // two rows.
    ASSERT_TRUE(c.findNearest({320}));
    EXPECT_EQ(c.value(QStringLiteral("Text")).toString(), QStringLiteral("b"));

    // Filters by a condition with a bound value: "c", "d" and "e" pass, "b" itself doesn't.
    c.setFilter(QStringLiteral("Text > ?"), {QStringLiteral("b")});
    EXPECT_EQ(c.recordCount(), 3);
}

TEST(TableCursor, AppendEditPostAndDeleteKeepTheCursorOnTheRow) {
    TempFolder dir;
    Database db(dir.path());
    db.createTable(small_table(QStringLiteral("Texty")));
    TableCursor c(db, QStringLiteral("Texty"));
    c.setIndex(QStringLiteral("By_Su"));
    EXPECT_TRUE(c.isEmpty());
    // The keys are added out of order, so each post() may put the row somewhere else in By_Su, and
    // the cursor has to follow it.
    for (int su : {500, 100, 300}) {
        c.append();
        c.setValue(QStringLiteral("Su"), su);
        c.setValue(QStringLiteral("Text"), QStringLiteral("účet %1 s dlouhým názvem nad třicet znaků").arg(su));
        c.post();
        EXPECT_EQ(c.value(QStringLiteral("Su")).toInt(), su);
    }
    EXPECT_EQ(c.position(), 1);  // 300 sits between 100 and 500
    // The text typed in is longer than 30 characters. After post() the cursor must show the value
    // as stored, already cut, and not the one that was set.
    EXPECT_EQ(c.value(QStringLiteral("Text")).toString().size(), 30);

    // Changing the index key moves the row from between 100 and 500 to the end, so the position,
    // counted from zero, goes from 1 to 2.
    c.edit();
    c.setValue(QStringLiteral("Su"), 600);
    c.post();
    EXPECT_EQ(c.position(), 2);
    EXPECT_EQ(c.value(QStringLiteral("Su")).toInt(), 600);

    c.first();
    // Removes 100, after which the cursor stands on the row that followed it, 500.
    c.remove();
    EXPECT_EQ(c.recordCount(), 2);
    EXPECT_EQ(c.value(QStringLiteral("Su")).toInt(), 500);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Texty")).toInt(), 2);

    db.exec(QStringLiteral("INSERT INTO Texty (Su) VALUES (1)"));  // written by another program
    // The new row with Su 1 sorts before the current one. refresh() must therefore find its place
    // by the row and not by its position, which has shifted by one.
    c.refresh();
    EXPECT_EQ(c.recordCount(), 3);
    EXPECT_EQ(c.value(QStringLiteral("Su")).toInt(), 500);
}

TEST(TableStore, ReadOnlyFolderIsReadAndNeverWritten) {
    TempFolder temp;
    // A folder name that would mean something else in a URI.
    const QString folder = temp.mkdir("minulý rok #1?x");
    {
        // The folder is filled by an ordinary connection, which is closed before the read-only one
        // is opened.
        Database db(folder);
        db.createTable(small_table(QStringLiteral("Uctovano")));
        db.insert(QStringLiteral("Uctovano"), {{"Su", 211}, {"Text", "č"}, {"Kcs", 12.5}});
    }
    // Taken away before the listing, so a read-only opening that created this file would show up
    // as a difference.
    QFile::remove(folder + "/.morvel-store");
    // Hidden entries are included because a name that starts with a dot would otherwise be missed
    // on Unix.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    Database db = Database::readOnly(folder);
    EXPECT_TRUE(db.tableExists("Uctovano"));
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(Kcs) FROM Uctovano WHERE Su = ?", {211}).toDouble(), 12.5);
    // Raw SQL, insert() and createTable() are tried separately, as each must refuse to write.
    EXPECT_THROW(db.exec("UPDATE Uctovano SET Kcs = 0"), StoreError);
    EXPECT_THROW(db.insert("Uctovano", {{"Su", 1}}), StoreError);
    EXPECT_THROW(db.createTable(small_table("Novy")), StoreError);
    // The folder must hold the same entries as before, so neither reading nor the refused writes
    // may leave a journal or other side file.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // An ordinary connection still reads 12.5, so the refused update to 0 didn't reach the file.
    EXPECT_DOUBLE_EQ(Database(folder).scalar("SELECT Kcs FROM Uctovano").toDouble(), 12.5);
}
