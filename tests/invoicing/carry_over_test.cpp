#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/received/carry_over.h"
#include "invoicing_install.h"
#include "platform/binary_record.h"
#include "received_book_fixture.h"
#include "shared/core/keyring_secrets.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

struct CarryOverFirm {
    test::InvoicingInstall install;
    store::Database books{install.invoicingFolder()};
    QString next = install.firm.dataRoot() + "/FIRMA27";
    SecretStore secrets{QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000};

    CarryOverFirm() {
        QDir().mkpath(next + "/Ucet");
        store::Database(install.firm.ledgerFolder()).copyTableTo("Setup", next + "/Ucet");
    }
    CarryOverResult run() {
        return carry_over_invoicing({install.firm.dataRoot(), "FIRMA26", install.invoicingFolder()}, secrets);
    }
};

} // namespace

TEST(CarryOver, CarriesWhatIsStillToPayIntoNewBooksOnly) {
    CarryOverFirm f;
    test::book_row(f.books, 1, {{"Por_cislo", 2}, {"Rok", 2026}, {"Cfa", 11.0}, {"Fakturovano", 100.0}, {"Zbyva", 100.0},
                                {"Dodavatel", 0}, {"Mesic_zuctovani", 3}, {"Zapl1_datum", "1.3.2026"}, {"Zapl1_Kcs", 0.0},
                                {"blok", true}});
    test::book_row(f.books, 1, {{"Por_cislo", 1}, {"Rok", 2026}, {"Cfa", 12.0}, {"Zbyva", -50.0}, {"Dodavatel", 7},
                                {"Zapl1_datum", "2.3.2026"}, {"Zapl1_Kcs", 150.0}});
    test::book_row(f.books, 1, {{"Por_cislo", 3}, {"Rok", 2026}, {"Cfa", 13.0}, {"Zbyva", 0.0005}});
    test::book_row(f.books, 2, {{"Por_cislo", 1}, {"Rok", 2026}, {"Cfa", 21.0}, {"Zbyva", 0.0}});
    // Book 3 is already in the next year and stays as it is.
    store::Database next(f.next + "/Vuradur");
    QDir().mkpath(f.next + "/Vuradur");
    test::book_row(next, 3, {{"Por_cislo", 9}, {"Rok", 2027}});
    test::book_row(f.books, 3, {{"Por_cislo", 1}, {"Rok", 2026}, {"Zbyva", 5.0}});

    const CarryOverResult result = f.run();
    EXPECT_EQ(result.message(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");
    EXPECT_EQ(result.books, (QList<int>{1, 2}));
    const QList<store::Record> rows = next.query("SELECT * FROM Kniha1 ORDER BY Pocitadlo").all();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0].number("Cfa"), 12);  // book order: year, then order number
    EXPECT_DOUBLE_EQ(rows[0].number("Zbyva"), -50);
    EXPECT_EQ(rows[0].integer("Dodavatel"), 7);
    EXPECT_DOUBLE_EQ(rows[0].number("Zapl1_Kcs"), 150);
    EXPECT_TRUE(rows[1].isNull("Dodavatel"));
    EXPECT_EQ(rows[1].integer("Mesic_zuctovani"), 3);
    EXPECT_EQ(rows[1].text("Zapl1_datum"), "1.3.2026");
    EXPECT_TRUE(rows[1].isNull("Zapl1_Kcs"));
    EXPECT_TRUE(rows[1].logical("blok"));
    EXPECT_DOUBLE_EQ(rows[1].number("Kod_banky"), 0);  // an empty number becomes 0
    EXPECT_EQ(next.scalar("SELECT count(*) FROM Kniha2").toInt(), 0);
    EXPECT_EQ(next.scalar("SELECT Por_cislo FROM Kniha3").toInt(), 9);
    EXPECT_EQ(next.scalar("SELECT count(*) FROM Kniha3").toInt(), 1);
    // Nothing of the building is left behind, and a second run carries nothing more.
    EXPECT_EQ(next.tableNames().size(), 3);
    EXPECT_TRUE(f.run().books.isEmpty());
}

TEST(CarryOver, CopiesMissingFilesAndKeepsTheSecretOutOfThem) {
    CarryOverFirm f;
    BinaryRecord kni(book_order_record_size);
    kni.set_bool(2, true);
    kni.set_string(544, 6, "PEVNA");
    kni.set_string(551, 6, "TAJNA1");
    kni.set_uint8(589, 3);
    kni.save(f.install.invoicingFolder() + "/rid_kni.idx");
    f.install.temp.write("data/FIRMA26/Vuradur/rid_urok.idx", QByteArray(40, 'u'));
    store::Database(f.install.invoicingFolder()).createTable(store::TableBuilder("banka").integer("kod_banky"));
    QDir().mkpath(f.next + "/Vuradur");
    f.install.temp.write("data/FIRMA27/Vuradur/rid_fa_s.idx", "next");
    f.install.temp.write("data/FIRMA26/Vuradur/rid_fa_s.idx", "this");

    EXPECT_EQ(f.run().message(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");
    const BinaryRecord copied = BinaryRecord::load(f.next + "/Vuradur/rid_kni.idx", book_order_record_size);
    EXPECT_TRUE(copied.bool_at(2));
    EXPECT_EQ(copied.string_at(544, 6), "PEVNA");
    EXPECT_EQ(copied.uint8_at(589), 3);
    EXPECT_FALSE(f.install.temp.read("data/FIRMA27/Vuradur/rid_kni.idx").contains("TAJNA1"));
    EXPECT_EQ(QFileInfo(f.next + "/Vuradur/rid_kni.idx").permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(f.secrets.read(book_order_secret_key("FIRMA27")).value_or(""), "TAJNA1");
    EXPECT_EQ(f.install.temp.read("data/FIRMA27/Vuradur/rid_urok.idx"), QByteArray(40, 'u'));
    EXPECT_EQ(f.install.temp.read("data/FIRMA27/Vuradur/rid_fa_s.idx"), "next");
    EXPECT_TRUE(store::Database(f.next + "/Vuradur").tableExists("banka"));
}

TEST(CarryOver, RefusesANextYearWithoutALedger) {
    CarryOverFirm f;
    QFile::remove(f.next + "/Ucet/Setup.db");
    test::book_row(f.books, 1, {{"Zbyva", 5.0}});
    EXPECT_EQ(f.run().message(), "Složka neobsahuje účetnictví");
    EXPECT_FALSE(QFileInfo::exists(f.next + "/Vuradur"));
}
