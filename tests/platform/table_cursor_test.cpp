#include "platform/store/database.h"
#include "platform/store/table_cursor.h"

#include <gtest/gtest.h>

#include <random>

using namespace morvel;
using namespace morvel::store;

namespace {

// Accounts, Czech names and amounts, ordered every way a cursor orders: by a number, by a
// case-insensitive text followed by a number, descending, and in the order of writing.
Database items_table() {
    Database db = Database::memory();
    db.createTable(TableBuilder(QStringLiteral("Polozky"))
                       .autoInc(QStringLiteral("Pocitadlo"))
                       .smallInt(QStringLiteral("Su"))
                       .text(QStringLiteral("Nazev"), 10)
                       .number(QStringLiteral("Kcs"))
                       .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")})
                       .index(QStringLiteral("By_Su"), {QStringLiteral("Su"), QStringLiteral("Pocitadlo")})
                       .index(QStringLiteral("By_Nazev"), {QStringLiteral("Nazev"), QStringLiteral("Su")}));
    db.addIndex(QStringLiteral("Polozky"), IndexDef{QStringLiteral("By_Kcs"), {QStringLiteral("Kcs")}, false, false, true, false});
    return db;
}

QList<qint64> rows_in_order(TableCursor& c) {
    const int here = c.position();
    QList<qint64> ids;
    for (int i = 0; i < c.recordCount(); ++i) {
        c.moveTo(i);
        ids << c.bookmark();
    }
    c.moveTo(here);
    return ids;
}

struct CursorSetup {
    const char* name;
    QString index;
    QVariantList from, to;
    QString filter;
    QVariantList params;
};

void apply(TableCursor& c, const CursorSetup& s) {
    c.setIndex(s.index);
    if (!s.from.isEmpty() || !s.to.isEmpty()) c.setRange(s.from, s.to);
    if (!s.filter.isEmpty()) c.setFilter(s.filter, s.params);
}

} // namespace

// After every append, edit and delete the cursor lists its rows exactly as a cursor opened afresh
// does, and stands on the row just written while it still belongs.
TEST(TableCursor, PostedRowsStandWhereAFreshCursorPutsThem) {
    const CursorSetup setups[] = {
        {"order of writing", {}, {}, {}, {}, {}},
        {"by account", "By_Su", {}, {}, {}, {}},
        {"by name without regard to case", "By_Nazev", {}, {}, {}, {}},
        {"by amount, descending", "By_Kcs", {}, {}, {}, {}},
        {"accounts 200 to 400", "By_Su", {200}, {400}, {}, {}},
        {"names from c", "By_Nazev", {QStringLiteral("c")}, {}, {}, {}},
        {"amounts over 50", "By_Su", {}, {}, QStringLiteral("Kcs > ?"), {50}},
    };
    const QVariantList accounts{100, 200, 300, 400, 500, QVariant()};
    const QVariantList names{QStringLiteral("ábel"), QStringLiteral("Abel"), QStringLiteral("chata"), QStringLiteral("hrad"),
                             QStringLiteral("Hrad"), QStringLiteral("cíl"), QString(""), QVariant(), QStringLiteral("žák")};
    const QVariantList amounts{0.0, 25.5, 50.0, 75.0, -10.0, QVariant()};
    const QStringList fields{QStringLiteral("Su"), QStringLiteral("Nazev"), QStringLiteral("Kcs")};
    const QList<QVariantList> choices{accounts, names, amounts};

    for (const CursorSetup& setup : setups) {
        SCOPED_TRACE(setup.name);
        Database db = items_table();
        TableCursor c(db, QStringLiteral("Polozky"));
        apply(c, setup);
        std::mt19937 random(15);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE(step);
            const int op = c.isEmpty() ? 0 : pick(10);
            qint64 written = 0;
            if (op >= 4) c.moveTo(pick(c.recordCount()));
            const int before = c.position();
            if (op < 4) {
                c.append();
                for (int f = 0; f < fields.size(); ++f) c.setValue(fields[f], choices[f][pick(choices[f].size())]);
                c.post();
                written = db.scalar(QStringLiteral("SELECT MAX(Pocitadlo) FROM Polozky")).toLongLong();
            } else if (op < 8) {
                written = c.bookmark();
                const int f = pick(fields.size());
                c.edit();
                c.setValue(fields[f], choices[f][pick(choices[f].size())]);
                c.post();
            } else {
                c.remove();
            }
            TableCursor fresh(db, QStringLiteral("Polozky"));
            apply(fresh, setup);
            const QList<qint64> expected = rows_in_order(fresh);
            ASSERT_EQ(rows_in_order(c), expected);
            // a row that left the cursor leaves the position where it was
            if (written && expected.contains(written)) {
                EXPECT_EQ(c.bookmark(), written);
            } else if (!expected.isEmpty()) {
                EXPECT_EQ(c.position(), std::clamp(before, 0, int(expected.size()) - 1));
            }
        }
    }
}

// Reading the keys waits until the cursor is used; the row current before a change of order
// stays current, a new range or filter starts at its first row.
TEST(TableCursor, ChangingTheOrderKeepsTheCurrentRow) {
    Database db = items_table();
    for (int su : {300, 100, 200})
        db.exec(QStringLiteral("INSERT INTO Polozky (Su, Kcs) VALUES (?, ?)"), {su, su / 10.0});
    TableCursor c(db, QStringLiteral("Polozky"));
    c.setIndex(QStringLiteral("By_Su"));
    EXPECT_EQ(c.bookmark(), 1);  // the first row written, now last by account
    EXPECT_EQ(c.position(), 2);
    ASSERT_TRUE(c.gotoBookmark(3));
    c.setIndex(QString());
    EXPECT_EQ(c.position(), 2);
    c.setIndex(QStringLiteral("By_Kcs"));
    EXPECT_EQ(c.bookmark(), 3);
    EXPECT_EQ(c.position(), 1);
    c.setIndex(QStringLiteral("By_Su"));
    c.setRange({200}, {300});
    EXPECT_EQ(c.bookmark(), 3);
    EXPECT_EQ(c.position(), 0);
    c.setFilter(QStringLiteral("Su > ?"), {250});
    EXPECT_EQ(c.bookmark(), 1);
    EXPECT_EQ(c.recordCount(), 1);
    EXPECT_FALSE(c.eof());
}

// A walk forward and back over more rows than the cursor keeps reads every row once in order;
// rows far apart read directly match, and an edit posted mid-walk is what the walk reads.
TEST(TableCursor, WalksEveryRowBothWaysAndSeesItsOwnEdits) {
    Database db = items_table();
    constexpr int kRows = 6000;
    db.transaction([&] {
        for (int i = 0; i < kRows; ++i)
            db.exec(QStringLiteral("INSERT INTO Polozky (Su, Nazev, Kcs) VALUES (?, ?, ?)"),
                    {i % 97, QStringLiteral("řádek %1").arg(i % 13), i * 0.5});
    });
    QList<double> expected;
    Query q = db.query(QStringLiteral("SELECT Kcs FROM Polozky ORDER BY Su, Pocitadlo"));
    while (q.next()) expected << q.value(0).toDouble();

    TableCursor c(db, QStringLiteral("Polozky"));
    c.setIndex(QStringLiteral("By_Su"));
    QList<double> forward, backward;
    for (bool ok = c.first(); ok; ok = c.next()) forward << c.record().number(QStringLiteral("Kcs"));
    EXPECT_TRUE(c.eof());
    for (bool ok = c.last(); ok; ok = c.prior()) backward.prepend(c.value(QStringLiteral("Kcs")).toDouble());
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);
    for (int position : {5999, 17, 3001, 0, 4444, 256, 255})
        EXPECT_EQ(c.recordAt(position).number(QStringLiteral("Kcs")), expected[position]) << position;

    c.moveTo(3000);
    c.setValue(QStringLiteral("Kcs"), -1.0);
    c.post();
    c.first();
    for (int i = 0; i < 3000; ++i) c.next();
    EXPECT_EQ(c.value(QStringLiteral("Kcs")).toDouble(), -1.0);
    EXPECT_EQ(c.recordAt(2999).number(QStringLiteral("Kcs")), expected[2999]);
}

// A cursor's rows read every kind of field as a query does, blanks and texts the store did not
// write included, and a row taken for editing keeps its values when one of them changes.
TEST(TableCursor, RowsReadEveryFieldKindAsAQueryDoes) {
    Database db = Database::memory();
    db.createTable(TableBuilder(QStringLiteral("Druhy"))
                       .autoInc(QStringLiteral("Pocitadlo"))
                       .smallInt(QStringLiteral("Cislo"))
                       .integer(QStringLiteral("Velke"))
                       .number(QStringLiteral("Kcs"))
                       .text(QStringLiteral("Nazev"), 20)
                       .memo(QStringLiteral("Poznamka"))
                       .logical(QStringLiteral("Plati"))
                       .date(QStringLiteral("Den"))
                       .field(QStringLiteral("Cas"), FieldType::Time)
                       .timestamp(QStringLiteral("Zapsano"))
                       .field(QStringLiteral("Data"), FieldType::Blob)
                       .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")}));
    const QString insert = QStringLiteral(
        "INSERT INTO Druhy (Cislo, Velke, Kcs, Nazev, Poznamka, Plati, Den, Cas, Zapsano, Data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db.exec(insert, {7, 2000000000, 1234.5, QStringLiteral("Žluťoučký kůň"), QStringLiteral("dlouhý\ntext"), true,
                     QDate(2026, 2, 28), QTime(8, 30, 15), QDateTime(QDate(2026, 3, 1), QTime(10, 15)),
                     QByteArray("\x00\x01\xff", 3)});
    db.exec(insert, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant()});
    // Values other programs may leave: a real in a whole-number field, a number in a text field,
    // a date with a time, an ISO timestamp with "T", a day only, an empty text and an unreadable date.
    db.exec(QStringLiteral("INSERT INTO Druhy (Cislo, Velke, Kcs, Nazev, Den, Zapsano) VALUES (2.5, '12', 3, 42, "
                           "'2026-01-05 12:00:00', '2026-04-01T06:07:08')"));
    db.exec(QStringLiteral("INSERT INTO Druhy (Nazev, Den, Zapsano) VALUES ('', 'nikdy', '2026-05-06')"));

    Query q = db.query(QStringLiteral("SELECT * FROM Druhy ORDER BY Pocitadlo"));
    TableCursor c(db, QStringLiteral("Druhy"));
    int rows = 0;
    for (bool ok = c.first(); ok; ok = c.next(), ++rows) {
        ASSERT_TRUE(q.next());
        const Record expected = q.record();
        const Record got = c.record();
        ASSERT_EQ(got.count(), expected.count());
        for (int i = 0; i < expected.count(); ++i) {
            EXPECT_EQ(got.value(i), expected.value(i)) << rows << " " << expected.name(i).toStdString();
            EXPECT_EQ(got.value(i).typeId(), expected.value(i).typeId()) << rows << " " << expected.name(i).toStdString();
        }
        EXPECT_EQ(got.values(), expected.values());
    }
    EXPECT_EQ(rows, 4);

    c.first();
    Record edited = c.record();
    edited.setValue(QStringLiteral("kcs"), 1.0);
    EXPECT_EQ(edited.number(QStringLiteral("KCS")), 1.0);
    EXPECT_EQ(edited.text(QStringLiteral("Nazev")), QStringLiteral("Žluťoučký kůň"));
    EXPECT_EQ(c.record().number(QStringLiteral("Kcs")), 1234.5);
    EXPECT_THROW(c.record().value(QStringLiteral("Neni")), StoreError);
}
