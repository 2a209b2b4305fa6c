#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <limits>

using namespace morvel;
using namespace morvel::store;
using morvel::test::TempFolder;

// IN_BOUNDS gives what the SQL tests it stands for give, on every kind of value, or leaves them
// to SQL; and it decides every number itself.
TEST(SqlBounds, InBoundsEqualsTheTestsItStandsFor) {
    TempFolder dir;
    Database db(dir.path());
    const double inf = std::numeric_limits<double>::infinity();
    const qint64 big = std::numeric_limits<qint64>::max(), small = std::numeric_limits<qint64>::min();
    const QVariantList values{QVariant(), 0, 5, -5, 100, 99999999, 100000000, big, small, 9007199254740993LL,
                              0.0, -0.0, 4.9995, 5.0005, 5.002, 100.0004, 99.9996, 1e300, -1e300, inf, -inf,
                              9.2233720368547758e18, "", "abc", "5", "12abc", " 5", "5.0", QByteArray("5"),
                              QByteArray("\0", 1)};
    const QList<QVariantList> bounds{{0, 99999999},   {5, 100},        {5.0, 100.0},     {-5, 5},
                                     {100, 5},        {0.0, 999999999999.0}, {-999999999999.99, 999999999999.99},
                                     {small, big},    {9007199254740992LL, 9007199254740994LL}, {4.9995, 5.0005},
                                     {"5", 100},      {QVariant(), 5}, {inf, inf}, {-inf, inf}};
    const QString closed = QStringLiteral("COALESCE(?, 0) BETWEEN ? AND ?");
    const QString nearly = QStringLiteral("((COALESCE(?, 0) > ? AND COALESCE(?, 0) < ?) OR abs(COALESCE(?, 0) - ?) < 0.001 "
                                          "OR abs(COALESCE(?, 0) - ?) < 0.001)");
    int decided = 0, numbers = 0;
    for (const QVariant& v : values)
        for (const QVariantList& b : bounds)
            for (const bool near : {false, true}) {
                const QVariantList sqlParams = near ? QVariantList{v, b[0], v, b[1], v, b[1], v, b[0]} : QVariantList{v, b[0], b[1]};
                const QVariant call = db.scalar(QStringLiteral("SELECT IN_BOUNDS(?, ?, ?, %1)")
                                                    .arg(near ? QStringLiteral("0.001") : QStringLiteral("NULL")),
                                                {v, b[0], b[1]});
                const QString what = QStringLiteral("%1 in %2..%3 %4")
                                         .arg(v.toString(), b[0].toString(), b[1].toString(), near ? "nearly" : "");
                QVariant sql;
                try {
                    sql = db.scalar(QStringLiteral("SELECT ") + (near ? nearly : closed), sqlParams);
                } catch (const StoreError&) {
                    EXPECT_TRUE(call.isNull()) << "SQL stops, the call decides: " << what.toStdString();
                    continue;
                }
                if (!call.isNull()) {
                    ++decided;
                    EXPECT_EQ(call.toInt(), sql.toInt()) << what.toStdString();
                    EXPECT_FALSE(sql.isNull()) << what.toStdString();
                }
                // SQL gives NULL only where a difference of infinities is NaN
                const bool plainBounds = b[0].typeId() != QMetaType::QString && !b[0].isNull() && !b[1].isNull();
                if (plainBounds && !sql.isNull() && (v.isNull() || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                                    v.typeId() == QMetaType::Double)) {
                    ++numbers;
                    EXPECT_FALSE(call.isNull()) << "left to SQL: " << what.toStdString();
                }
            }
    EXPECT_GT(decided, numbers / 2);
    // Several tests: all of them must hold.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IN_BOUNDS(5, 0, 9, NULL, 2.5, 2.0, 3.0, 0.001)")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IN_BOUNDS(5, 0, 9, NULL, 3.0005, 2.0, 3.0, 0.001, 'x', 0, 1, NULL)")).toInt(), 0);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT IN_BOUNDS(5, 0, 9, NULL, '3', 2.0, 3.0, 0.001)")).isNull());
}
