#include "ledger/core/control/wip_settings.h"
#include "platform/firebird/firebird_transaction.h"
#include "platform/store/database.h"
#include "service/core/morvel9/morvel9_export.h"
#include "service/core/morvel9/morvel9_schema.h"
#include "shared/core/action_error.h"
#include "support/checkout_paths.h"
#include "support/firebird_scratch.h"
#include "support/firm_fixture.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;

namespace {

// A ledger firm AGRO23 with a few rows that show the export's rules, and a target database.
struct ExportFixture {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp, QStringLiteral("AGRO23"));
    test::FirebirdScratch target;
    store::Database ledger{firm.ledgerFolder()};

    ExportFixture() {
        create_morvel9_database(target.settings());
        ledger.insert("Uctovano", {{"Mesic_zuctovani", 3}, {"Rok_zuctovani", 2023}, {"Davka", 4}, {"Doklad", 17},
                                   {"Su", 311}, {"Au", 0}, {"Kcs_MD", 1210.005}, {"Kcs_Dal", 0}, {"Kcs", 1210.005},
                                   {"Datum_Zapisu", QDateTime(QDate(2023, 3, 2), QTime(9, 30))},
                                   {"Datum_Zuctovani", QDate(2023, 3, 1)}, {"DPH22_zaklad", 1000}, {"DPH22_Kcs", 210},
                                   {"Dic", "CZ 12345678"}, {"A4", "370 01 České Budějovice"},
                                   {"Banka", "123456789/800"}, {"Cfa", 2023017.0}});
        ledger.insert("Uctovano", {{"Mesic_zuctovani", 3}, {"Rok_zuctovani", 2023}, {"Davka", 4}, {"Doklad", 17},
                                   {"Su", 604}, {"Au", 0}, {"Kcs_MD", 0}, {"Kcs_Dal", 1000}, {"DPH5_zaklad", 0},
                                   {"DPH5_Kcs", 15}, {"Dic", "SK1234567890"}, {"A4", "Brno"}, {"Banka", "9876"}});
        ledger.insert("Adresy", {{"Cislo", -1}, {"Radek1", "Vlastní firma"}});
        ledger.insert("Adresy", {{"Cislo", 5}, {"Radek1", "Odběratel"}, {"Ico", " 12345679 "}, {"Psc", "37001"},
                                 {"Kod_banky", 0}});
        ledger.insert("Adresy", {{"Cislo", 6}, {"Radek1", "Chybné IČO"}, {"Ico", "12345678"}, {"Psc", "370 01"}});
        ledger.insert("Adresy", {{"Cislo", 7}, {"Radek1", "Bez IČO"}});
        insert_account(311, "AKT", 5);
        insert_account(604, "xyz", -1);
        ledger.insert("Stredisk", {{"Stred", 12}, {"Text", "  "}});
    }

    void insert_account(int su, const char* kind, int first_centre) {
        QVariantHash row{{"Su", su}, {"Au", 0}, {"Nazev", QStringLiteral("Účet %1").arg(su)}, {"Aktivni", kind},
                         {"Priznani", "ANO"}, {"Stod", -1}, {"Stdo", 20}, {"St1", first_centre}};
        for (int i = 2; i <= 10; ++i) row.insert(QStringLiteral("St%1").arg(i), -1);
        ledger.insert("Osnova", row);
    }

    ExportRequest request(const QStringList& ticked) const { return {firm.firmFolder(), target.settings(), ticked}; }
};

struct Steps : ExportProgress {
    QStringList labels;
    void step(const QString& label) override { labels << label; }
};

QString failure_of(const ExportRequest& request) {
    Steps progress;
    try {
        run_morvel9_export(request, progress);
    } catch (const ActionError& e) {
        return e.message();
    }
    return QString();
}

QList<QVariantList> rows_of(firebird::Connection& db, const QString& select) {
    firebird::Transaction t = db.begin();
    firebird::Statement s = t.prepare(select);
    s.open();
    QList<QVariantList> rows;
    while (s.next()) {
        QVariantList row;
        for (int i = 0; i < s.column_count(); ++i) row << s.value(i);
        rows << row;
    }
    return rows;
}

} // namespace

TEST(Morvel9Export, LedgerTablesArriveByTheirRules) {
    ExportFixture f;
    Steps progress;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    run_morvel9_export(f.request({"scUctovano", "scAdresy", "scOsnova", "scStrediska"}), progress);
    EXPECT_EQ(progress.labels, (QStringList{"uctovano", "adresy", "osnova", "strediska", "HOTOVO"}));

    firebird::Connection db = firebird::Connection::open(f.target.settings());
    const auto journal = rows_of(db, "select zapsano, opraveno, castka, castka_md, s1, s2, ico, dic, psc, obec, "
                                     "banka_ucet, banka_kod, cfa, zauctovano, uuid_master from uctovano order by su");
    ASSERT_EQ(journal.size(), 2);
    const QVariantList first = journal[0], second = journal[1];
    EXPECT_EQ(first[0].toDateTime(), QDateTime(QDate(2023, 3, 2), QTime(9, 30)));
    EXPECT_EQ(first[1].toDateTime(), first[0].toDateTime());
    EXPECT_GE(second[0].toDateTime(), before);  // no Datum_Zapisu: the time of the export
    EXPECT_DOUBLE_EQ(first[2].toDouble(), 1210.0);  // half to the even haller
    EXPECT_DOUBLE_EQ(first[3].toDouble(), 1210.0);
    EXPECT_DOUBLE_EQ(first[4].toDouble(), 21);
    EXPECT_DOUBLE_EQ(second[5].toDouble(), 0);  // VAT without a base
    EXPECT_EQ(first[6].toString(), "12345678");
    EXPECT_EQ(first[7].toString(), "CZ12345678");
    EXPECT_EQ(second[6].toString(), "");
    EXPECT_EQ(first[8].toString(), "37001");
    EXPECT_EQ(first[9].toString(), QStringLiteral("České Budějovice"));
    EXPECT_EQ(second[8].toString(), "");
    EXPECT_EQ(second[9].toString(), "Brno");
    EXPECT_EQ(first[10].toString(), "123456789");
    EXPECT_EQ(first[11].toString(), "0800");
    EXPECT_EQ(second[10].toString(), "9876");
    EXPECT_EQ(second[11].toString(), "");
    EXPECT_EQ(first[12].toString(), "2023017");
    EXPECT_EQ(first[13].toDate(), QDate(2023, 3, 1));
    EXPECT_TRUE(second[13].isNull());
    EXPECT_TRUE(first[14].isNull());

    const auto addresses = rows_of(db, "select cislo, ico, poznamka, psc, banka_kod from adresy order by cislo");
    ASSERT_EQ(addresses.size(), 3);  // the firm's own row stays out
    EXPECT_EQ(addresses[0], (QVariantList{5, "12345679", "", "370 01", "0000"}));
    EXPECT_EQ(addresses[1], (QVariantList{6, "", QStringLiteral("Původní neplatné IČO = 12345678"), "370 01", ""}));
    EXPECT_EQ(addresses[2][2].toString(), "");

    const auto chart = rows_of(db, "select su, aktivni, priznani, strediska from rozvrh order by su");
    ASSERT_EQ(chart.size(), 2);
    EXPECT_EQ(chart[0], (QVariantList{311, 0, true, "5,0-20"}));
    // An unknown class goes as null, not as the previous row's 0.
    EXPECT_TRUE(chart[1][1].isNull());
    EXPECT_EQ(chart[1][3].toString(), "0-20");
    EXPECT_EQ(rows_of(db, "select nazev from strediska")[0][0].toString(), QStringLiteral("Středisko 12"));
}

TEST(Morvel9Export, AFailingTableKeepsItsRowsAndEndsTheRun) {
    ExportFixture f;
    ledger::zaloz_ridici_soubor_pro_nedokoncenou_vyrobu(f.firm.ledgerFolder() + "/Rid_NV.idx");
    Steps first;
    run_morvel9_export(f.request({"scUctovano", "scOsnova"}), first);
    {
        // The target refuses account 999, which the chart gets now; the journal gains a row.
        firebird::Connection db = firebird::Connection::open(f.target.settings());
        firebird::Transaction t = db.begin();
        t.execute("alter table rozvrh add constraint bez_999 check (su <> 999)");
        t.commit();
    }
    f.insert_account(998, "PAS", 1);
    f.insert_account(999, "PAS", 1);
    f.ledger.insert("Uctovano", {{"Su", 501}, {"Kcs_MD", 5}, {"Kcs_Dal", 0}});

    const QString message = failure_of(f.request({"scNv", "scUctovano", "scOsnova", "scStrediska"}));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Export „Osnova“ se nepodařil; tabulka rozvrh"))) << message.toStdString();

    firebird::Connection db = firebird::Connection::open(f.target.settings());
    EXPECT_EQ(rows_of(db, "select count(*) from uctovano")[0][0].toInt(), 3);  // done before the failure
    EXPECT_EQ(rows_of(db, "select count(*), max(su) from rozvrh")[0], (QVariantList{2, 604}));  // as before the run
    EXPECT_EQ(rows_of(db, "select count(*) from strediska")[0][0].toInt(), 0);  // never reached
    EXPECT_EQ(rows_of(db, "select hodnota from hodnoty where nazev = 'nv_uctovat_strediska'").size(), 1);
}

TEST(Morvel9Export, RunStopsBeforeSendingAnything) {
    ExportFixture f;
    // A server that is not there: the run ends with the message and sends nothing.
    ExportRequest away = f.request({"scUctovano"});
    away.target.host = QStringLiteral("127.0.0.1");
    away.target.port = test::unused_local_port();
    away.target.user = QStringLiteral("uctarna");
    EXPECT_TRUE(failure_of(away).startsWith(no_database_message + QLatin1Char('\n')));

    ExportRequest typed = f.request({"scUctovano"});
    typed.folder_text += QLatin1Char('/');
    EXPECT_EQ(failure_of(typed), no_year_message);
    test::TempFolder empty;
    QDir().mkpath(empty.file("FIRMA24/Ucet"));
    typed.folder_text = empty.file("FIRMA24");
    EXPECT_EQ(failure_of(typed), QStringLiteral("Nenalezen soubor ") + empty.file("FIRMA24/ucet/setup.db"));

    // Nothing ticked: connects, then done; a ticked table whose source is missing ends the run.
    EXPECT_EQ(failure_of(f.request({})), QString());
    EXPECT_TRUE(failure_of(f.request({"scKalkJed"})).contains("kalk_jed.db"));
    firebird::Connection db = firebird::Connection::open(f.target.settings());
    EXPECT_EQ(rows_of(db, "select count(*) from uctovano")[0][0].toInt(), 0);
}

TEST(Morvel9Export, ShippedScriptIsTheSchemaTheExportUses) {
    QFile shipped(test::shipped_data("sablony/Morvel9.sql"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    if (QString::fromUtf8(shipped.readAll()) != morvel9_schema_script()) {
        // The script as the export now needs it, to put in place of the shipped one.
        QFile now(test::binary_dir() + "/Morvel9.sql");
        if (now.open(QIODevice::WriteOnly)) now.write(morvel9_schema_script().toUtf8());
        ADD_FAILURE() << "data/sablony/Morvel9.sql differs from the schema; see " << now.fileName().toStdString();
    }
    // isql reads the script whole into a new database of its own.
    test::FirebirdScratch other;
    other.isql(QStringLiteral("create database '%1' default character set utf8;\ninput '%2';\n")
                   .arg(other.path(), shipped.fileName()),
               false);
    firebird::Connection db = firebird::Connection::open(other.settings());
    EXPECT_EQ(rows_of(db, "select count(*) from rdb$relations where rdb$system_flag = 0")[0][0].toInt(), 28);
}
