#include "platform/firebird/firebird_connection.h"
#include "platform/firebird/firebird_transaction.h"
#include "platform/firebird/named_parameters.h"
#include "support/firebird_scratch.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>


using namespace morvel;
using namespace morvel::firebird;

namespace {

const char* const sample_table =
    "create table vzorek (uuid varchar(36) not null primary key, nazev varchar(10), kratke smallint, cele integer,"
    " velke bigint, cislo double precision, castka numeric(18,2), datum date, zapsano timestamp, ano boolean)";

FirebirdError::Kind kind_of_failure(const std::function<void()>& work) {
    try {
        work();
    } catch (const FirebirdError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no FirebirdError";
    return FirebirdError::Kind::Statement;
}

} // namespace

TEST(FirebirdNamedParameters, MarkersOutsideQuotesAndComments) {
    const NamedParameters p = parse_named_parameters(
        "insert into t (a, b, \"c:x\") values (:Alfa, ':nic', :beta) -- :komentar\n"
        "returning uuid /* :dalsi */ where x = :alfa");
    EXPECT_EQ(p.sql, "insert into t (a, b, \"c:x\") values (?, ':nic', ?) -- :komentar\n"
                     "returning uuid /* :dalsi */ where x = ?");
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.positions.value("alfa"), (QList<int>{0, 2}));
    EXPECT_EQ(p.positions.value("beta"), (QList<int>{1}));
    EXPECT_FALSE(p.positions.contains("nic"));
    EXPECT_FALSE(p.positions.contains("komentar"));
}

TEST(FirebirdEmbedded, TypedValuesRoundTripAndAreReadByIsql) {
    test::FirebirdScratch scratch;
    {
        Connection db = scratch.create();
        Transaction ddl = db.begin();
        ddl.execute(sample_table);
        ddl.commit();

        Transaction t = db.begin();
        Statement insert = t.prepare(
            "insert into vzorek (uuid, nazev, kratke, cele, velke, cislo, castka, datum, zapsano, ano) values "
            "(uuid_to_char(gen_uuid()), :nazev, :kratke, :cele, :velke, :cislo, :castka, :datum, :zapsano, :ano) "
            "returning uuid");
        insert.bind("nazev", QStringLiteral("Žluťoučký"));
        insert.bind("kratke", -32768);
        insert.bind("cele", 2147483647);
        insert.bind("velke", qint64(123456789012345));
        insert.bind("cislo", 0.1);
        insert.bind("castka", 1234.565);
        insert.bind("datum", QDate(2026, 3, 31));
        insert.bind("zapsano", QDateTime(QDate(2026, 3, 31), QTime(14, 5, 7, 250)));
        insert.bind(":ano", true);
        EXPECT_EQ(insert.execute(), 1);
        EXPECT_EQ(insert.value(0).toString().size(), 36);
        // Bindings stay until bound again; null is sent only when asked.
        insert.bind("nazev", QVariant());
        insert.bind("datum", QVariant());
        insert.bind("ano", false);
        insert.execute();
        t.commit();

        Transaction r = db.begin();
        Statement select = r.prepare("select nazev, kratke, cele, velke, cislo, castka, datum, zapsano, ano from vzorek "
                                     "where ano = :ano");
        select.bind("ano", true);
        select.open();
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.value("NAZEV").toString(), QStringLiteral("Žluťoučký"));
        EXPECT_EQ(select.value(1).toLongLong(), -32768);
        EXPECT_EQ(select.value(2).toLongLong(), 2147483647);
        EXPECT_EQ(select.value(3).toLongLong(), 123456789012345);
        EXPECT_DOUBLE_EQ(select.value(4).toDouble(), 0.1);
        EXPECT_DOUBLE_EQ(select.value(5).toDouble(), 1234.57);
        EXPECT_EQ(select.value(6).toDate(), QDate(2026, 3, 31));
        EXPECT_EQ(select.value(7).toDateTime(), QDateTime(QDate(2026, 3, 31), QTime(14, 5, 7, 250)));
        EXPECT_TRUE(select.value(8).toBool());
        EXPECT_FALSE(select.next());
        select.bind("ano", false);
        select.open();
        ASSERT_TRUE(select.next());
        EXPECT_TRUE(select.value(0).isNull());
        EXPECT_TRUE(select.value(6).isNull());
        EXPECT_EQ(select.value(1).toLongLong(), -32768);
    }
    const QString out = scratch.isql("select count(*), sum(castka) from vzorek where nazev = 'Žluťoučký' or nazev is null;");
    EXPECT_TRUE(out.contains(QRegularExpression("\\b2\\s+2469\\.14\\b"))) << out.toStdString();
}

TEST(FirebirdEmbedded, RefusedValuesAndRollback) {
    test::FirebirdScratch scratch;
    Connection db = scratch.create();
    Transaction ddl = db.begin();
    ddl.execute(sample_table);
    ddl.commit();
    {
        Transaction t = db.begin();
        Statement insert = t.prepare("insert into vzorek (uuid, nazev, kratke, velke) values "
                                     "(uuid_to_char(gen_uuid()), :nazev, :kratke, :velke)");
        insert.bind("nazev", QStringLiteral("ok"));
        insert.execute();
        // Refused before anything reaches the engine, each with the parameter's name.
        EXPECT_EQ(kind_of_failure([&] { insert.bind("kratke", 32768); }), FirebirdError::Kind::Value);
        EXPECT_EQ(kind_of_failure([&] { insert.bind("nazev", QStringLiteral("příliš dlouhý")); }),
                  FirebirdError::Kind::Value);
        EXPECT_EQ(kind_of_failure([&] { insert.bind("velke", 1.5); }), FirebirdError::Kind::Value);
        EXPECT_EQ(kind_of_failure([&] { insert.bind("chybi", 1); }), FirebirdError::Kind::Statement);
        EXPECT_EQ(kind_of_failure([&] { t.execute("insert into neni (a) values (1)"); }), FirebirdError::Kind::Statement);
        // the transaction ends here without commit
    }
    Transaction r = db.begin();
    Statement count = r.prepare("select count(*) from vzorek");
    count.open();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toLongLong(), 0);
}

TEST(FirebirdServer, MissingServerIsAConnectionFailure) {
    const int port = test::unused_local_port();
    ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.database = QStringLiteral("/neni/cil.fdb");
    s.user = QStringLiteral("uctarna");
    s.password = QStringLiteral("tajne-heslo");
    try {
        Connection::open(s);
        FAIL() << "connected";
    } catch (const FirebirdError& e) {
        EXPECT_EQ(e.kind(), FirebirdError::Kind::Connection);
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1/%1:/neni/cil.fdb").arg(port))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("tajne-heslo")));
    }
}

TEST(FirebirdEmbedded, CreateRefusesAnExistingFile) {
    test::FirebirdScratch scratch;
    scratch.create().close();
    EXPECT_EQ(kind_of_failure([&] { scratch.create(); }), FirebirdError::Kind::Connection);
    EXPECT_NO_THROW(Connection::open(scratch.settings()));
}
