#include "year_end_fixture.h"

#include "ledger/core/entry/journal_write.h"
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/posting/journal_replacement.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/core/tables/ledger_tables.h"
#include "ledger/core/year_end/next_year_files.h"
#include "platform/path_resolver.h"
#include "platform/store/table_backup.h"
#include "support/change_kills.h"
#include "support/child_processes.h"
#include "support/folder_state.h"
#include "support/killed_writer.h"
#include "support/next_year_runs.h"
#include "support/stopped_run.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::ledger;

TEST(YearEndReliability, AKilledTransferLeavesTheNextYearsJournalWhole) {
    test::YearEndFixture f;
    f.transfer();
    test::add_rows(f.nextLedgerFolder(), {{1, 2027, 1, 221, 0, 0, 800, 0}, {1, 2027, 1, 211, 0, 0, 0, 800}});
    constexpr int whole = 14 + 2;  // the opening state and January's two rows
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> pause_us(0, 60000);
    for (int round = 0; round < 25; ++round) {
        const test::KilledChild child =
            test::kill_during_rounds([&] { return f.transfer().refusal.isEmpty(); }, pause_us(random));
        ASSERT_TRUE(child.went_round) << "no transfer finished in round " << round;
        store::Database next(f.nextLedgerFolder());
        ASSERT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), whole) << "round " << round;
        ASSERT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 1").toInt(), 2) << "round " << round;
    }
    // The next run after the last kill still goes through and clears what the killed one left.
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    store::Database next(f.nextLedgerFolder());
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), whole);
    EXPECT_FALSE(next.tableExists(QStringLiteral("UUU")));
}

namespace {

// A chart long enough that copying it into the next year takes a while.
void fill_chart(const QString& ledger_folder, int rows) {
    store::Database db(ledger_folder);
    db.transaction([&] {
        for (int i = 0; i < rows; ++i)
            db.exec("INSERT INTO Osnova (Su, Au, Nazev) VALUES (?, ?, ?)",
                    {100 + i % 900, i / 900, QStringLiteral("Účet číslo %1 s dlouhým názvem").arg(i)});
    });
}

} // namespace

TEST(YearEndReliability, AKilledCopyOfTheCodeListsLeavesNoTableCutShort) {
    test::YearEndFixture f;
    constexpr int chart_rows = 60000;
    fill_chart(f.firm.ledgerFolder(), chart_rows);
    const QString next_firm = f.firm.dataRoot() + QStringLiteral("/FIRMA27");
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> pause_us(0, 150000);
    for (int round = 0; round < 20; ++round) {
        const test::KilledChild child = test::kill_during_rounds(
            [&] {
                QDir(next_firm).removeRecursively();  // each round a first transfer
                return f.transfer().refusal.isEmpty();
            },
            pause_us(random));
        ASSERT_TRUE(child.went_round) << "no transfer finished in round " << round;
        const QString chart = find_entry(f.nextLedgerFolder(), QStringLiteral("Osnova.db"));
        if (chart.isEmpty()) continue;
        ASSERT_TRUE(store::holds_whole_table(chart)) << "round " << round;
        ASSERT_EQ(store::Database(f.nextLedgerFolder()).scalar("SELECT COUNT(*) FROM Osnova").toInt(), chart_rows)
            << "round " << round;
    }
}

TEST(YearEndReliability, ARepeatedTransferReplacesACodeListThatIsNoWholeTable) {
    test::YearEndFixture f;
    fill_chart(f.firm.ledgerFolder(), 3);
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    // What a copy killed under the old rule left: the file there, its table not.
    for (const char* name : {"Osnova.db", "Texty.db"}) QFile(f.nextLedgerFolder() + "/" + name).resize(0);
    QFile(f.nextLedgerFolder() + "/Stredisk.db").open(QIODevice::WriteOnly | QIODevice::Truncate);
    {
        QFile damaged(f.nextLedgerFolder() + "/Vykony.db");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(files_to_carry(f.firm.ledgerFolder(), f.nextLedgerFolder()),
              QStringList({"Osnova.*", "Vykony.*", "Stredisk.*", "Texty.*"}));

    // Opening the year refuses to make an empty chart over the file cut short.
    store::Database next(f.nextLedgerFolder());
    try {
        create_missing_ledger_tables(next, 2027, f.firm.templatesFolder());
        FAIL() << "an empty chart was made over the cut file";
    } catch (const store::StoreError& e) {
        EXPECT_TRUE(e.message().contains("Osnova")) << e.message().toStdString();
    }
    EXPECT_EQ(QFileInfo(f.nextLedgerFolder() + "/Osnova.db").size(), 0);

    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Osnova").toInt(), 3);
    EXPECT_TRUE(next.tableExists("Texty"));
    EXPECT_TRUE(next.tableExists("Stredisk"));
    EXPECT_TRUE(next.tableExists("Vykony"));
    EXPECT_TRUE(files_to_carry(f.firm.ledgerFolder(), f.nextLedgerFolder()).isEmpty());
}

namespace {

// A program posting one-row documents into the next year's January, as the journal entry's
// "Zapsat" does, reporting through `told` whether each one was saved ('p') or refused ('r').
// It says it has begun before the first one.
pid_t post_documents(const QString& ledger_folder, const QList<int>& documents, int told) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const char begun = 'b';
    if (write(told, &begun, 1) != 1) _exit(3);
    for (const int document : documents) {
        PostingRequest request;
        request.origin = QStringLiteral("ruční");
        request.year = 2027;
        request.month = 1;
        request.batch = BatchRule::first_free(0);
        request.lock_wait = entry_lock_wait;
        const JournalRow row{{"Mesic_zuctovani", 1}, {"Doklad", document}, {"Su", 518}, {"Kcs_MD", 100.0}, {"Kcs", 100.0}};
        const char answer = post_to_journal(ledger_folder, {row}, request).posted() ? 'p' : 'r';
        if (write(told, &answer, 1) != 1) _exit(3);
    }
    _exit(0);
}

int rows_of_document(const QString& ledger_folder, int document) {
    return store::Database(ledger_folder).scalar("SELECT COUNT(*) FROM Uctovano WHERE Doklad = ?", {document}).toInt();
}

} // namespace

TEST(YearEndReliability, DocumentsPostedWhileARerunStandsBeforeItsRenameAreInTheNewJournalOrToldUnsaved) {
    test::YearEndFixture f;
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    test::add_rows(f.nextLedgerFolder(), {{1, 2027, 1, 221, 0, 0, 800, 0}, {1, 2027, 1, 211, 0, 0, 0, 800}});
    // December corrected after January's work has begun: the rerun's opening state differs.
    test::add_rows(f.firm.ledgerFolder(), {{12, 2026, 3, 221, 0, 0, 500, 0}, {12, 2026, 3, 602, 0, 1, 0, 500}});

    test::RunStoppedAtStep rerun("journal Ucet", [&] {
        if (!f.transfer().refusal.isEmpty()) throw std::runtime_error("refused");
    });
    ASSERT_TRUE(rerun.stopped()) << "the rerun has no step between its read and its rename";
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const QList<int> documents = {9001, 9002, 9003};
    const pid_t poster = post_documents(f.nextLedgerFolder(), documents, told[1]);
    close(told[1]);
    char begun = 0;
    ASSERT_EQ(read(told[0], &begun, 1), 1);
    // A year end that held nothing would let every posting through now, under its feet.
    if (!test::folder_held_alone(f.nextLedgerFolder())) waitpid(poster, nullptr, 0);
    ASSERT_TRUE(rerun.resume());
    waitpid(poster, nullptr, 0);
    QByteArray answers(documents.size(), '?');
    ASSERT_EQ(read(told[0], answers.data(), answers.size()), answers.size());
    close(told[0]);

    for (int i = 0; i < documents.size(); ++i)
        EXPECT_EQ(rows_of_document(f.nextLedgerFolder(), documents[i]), answers[i] == 'p' ? 1 : 0)
            << documents[i] << " told " << answers[i];
    store::Database next(f.nextLedgerFolder());
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 1 AND Doklad IS NULL").toInt(), 2);
    EXPECT_EQ(next.scalar("SELECT SUM(Kcs_MD) FROM Uctovano WHERE Mesic_zuctovani = 0 AND Su = 221").toDouble(), 50000 + 12100 + 2500 + 500);
}

namespace {

// The next year's ledger folder whole, but for the times rows were written.
QMap<QString, QString> next_ledger(const test::YearEndFixture& f) {
    return test::folder_contents(f.nextLedgerFolder(), {QStringLiteral("Datum_Zapisu")});
}

} // namespace

TEST(YearEndReliability, KilledAtEveryStepTheNextYearsLedgerIsAllOldOrAllNewAndARerunMakesItNew) {
    struct Case {
        const char* name;
        bool rerun;  // into a next year made before, January posted there and December corrected since
    };
    for (const Case c : {Case{"first", false}, Case{"rerun", true}}) {
        SCOPED_TRACE(c.name);
        const auto prepared = [&] {
            auto f = std::make_unique<test::YearEndFixture>();
            f->temp.write("data/FIRMA26/Ucet/Muzo.txt", "banka");
            if (c.rerun) {
                EXPECT_TRUE(f->transfer().refusal.isEmpty());
                test::add_rows(f->nextLedgerFolder(), {{1, 2027, 1, 221, 0, 0, 800, 0}, {1, 2027, 1, 211, 0, 0, 0, 800}});
                test::add_rows(f->firm.ledgerFolder(), {{12, 2026, 3, 221, 0, 0, 500, 0}, {12, 2026, 3, 602, 0, 1, 0, 500}});
                QFile::remove(f->nextLedgerFolder() + "/Muzo.txt");
            }
            return f;
        };
        const auto undisturbed = prepared();
        EXPECT_TRUE(undisturbed->transfer().refusal.isEmpty());
        const QMap<QString, QString> made = next_ledger(*undisturbed);
        ASSERT_TRUE(made.contains("setup.db") && made.contains("muzo.txt") && made.contains("rid_ucet.idx"));

        std::unique_ptr<test::YearEndFixture> f;
        QMap<QString, QString> before;
        const std::vector<std::string> steps = test::kill_at_every_write_step(
            [&](int step) {
                f = prepared();
                before = next_ledger(*f);
                return test::killed_at_write_step(step, [&] { f->transfer(); });
            },
            [&](const std::string& where) {
                return test::next_year_whole_after_kill(
                    f->firm.dataRoot() + "/FIRMA27", f->nextLedgerFolder(), before, made, [&] { return next_ledger(*f); },
                    [&] { EXPECT_TRUE(f->transfer().refusal.isEmpty()) << where; }, where);
            },
            "journal Ucet");
        // The firm's table is the last renamed in: a folder without it is listed as no firm.
        std::vector<std::string> moves;
        for (const std::string& step : steps)
            if (step.starts_with("move ")) moves.push_back(step);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.back(), "move Setup.db");
    }
}

TEST(JournalReplacement, DocumentsPostedWhileAWorkJournalIsPutInPlaceLandInTheNewJournalOrAreToldUnsaved) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    test::add_rows(firm.ledgerFolder(), {{1, 2026, 1, 221, 0, 0, 800, 0}, {1, 2026, 1, 211, 0, 0, 0, 800}});
    {
        store::Database db(firm.ledgerFolder());
        db.createTable(journal_like_table_def(QStringLiteral("Uc_prac"), true));
        db.insert(QStringLiteral("Uc_prac"), {{"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2026}, {"Su", 221}, {"Kcs_MD", 800.0}});
    }
    // The check a replacement makes under its hold, stopped there.
    test::RunStoppedAtStep replacement("checked", [&] {
        store::Database db(firm.ledgerFolder());
        put_work_journal_in_place(db, QStringLiteral("Uc_prac"), [] { store::write_step(QStringLiteral("checked")); });
    });
    ASSERT_TRUE(replacement.stopped());
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const QList<int> documents = {7001, 7002};
    const pid_t poster = post_documents(firm.ledgerFolder(), documents, told[1]);
    close(told[1]);
    char begun = 0;
    ASSERT_EQ(read(told[0], &begun, 1), 1);
    if (!test::folder_held_alone(firm.ledgerFolder())) waitpid(poster, nullptr, 0);
    ASSERT_TRUE(replacement.resume());
    waitpid(poster, nullptr, 0);
    QByteArray answers(documents.size(), '?');
    ASSERT_EQ(read(told[0], answers.data(), answers.size()), answers.size());
    close(told[0]);

    for (int i = 0; i < documents.size(); ++i)
        EXPECT_EQ(rows_of_document(firm.ledgerFolder(), documents[i]), answers[i] == 'p' ? 1 : 0)
            << documents[i] << " told " << answers[i];
    store::Database db(firm.ledgerFolder());
    EXPECT_FALSE(db.tableExists(QStringLiteral("Uc_prac")));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Uctovano WHERE Doklad IS NULL").toInt(), 1) << "the work journal in place";
}

TEST(JournalReplacement, KilledAtEveryStepTheJournalIsTheOldOrTheWorkJournalAndARerunPutsItInPlace) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    const QString folder = firm.ledgerFolder();
    const QString work = QStringLiteral("Uc_prac");
    const auto journal = [&] {
        store::Database db(folder);
        QStringList documents;
        store::Query q = db.query(QStringLiteral("SELECT Doklad, Kcs_MD FROM Uctovano ORDER BY Pocitadlo"));
        while (q.next()) documents << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        return documents.join(QLatin1Char(' '));
    };
    const auto prepare = [&] {
        store::Database db(folder);
        db.exec(QStringLiteral("DELETE FROM Uctovano"));
        for (const int document : {7001, 7002})
            db.insert(journal_table_name, {{"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2026}, {"Doklad", document}, {"Kcs_MD", 100.0}});
        db.dropTable(work);
        db.createTable(journal_like_table_def(work, true));
        db.insert(work, {{"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2026}, {"Doklad", 7003}, {"Kcs_MD", 250.0}});
    };
    const auto put_in_place = [&] {
        store::Database db(folder);
        if (db.tableExists(work)) put_work_journal_in_place(db, work);
    };
    prepare();
    const QString old = journal();
    put_in_place();
    const QString built = journal();
    ASSERT_EQ(built, "7003/250");
    ASSERT_FALSE(store::Database(folder).tableExists(work));

    const std::vector<std::string> steps = test::kill_at_every_write_step(
        [&](int step) {
            prepare();
            return test::killed_at_write_step(step, put_in_place);
        },
        [&](const std::string& where) {
            return test::next_year_whole_after_kill(firm.firmFolder(), folder, old, built, journal, put_in_place, where);
        },
        "journal Ucet");
    EXPECT_NE(std::find(steps.begin(), steps.end(), "move Uctovano.db"), steps.end()) << ::testing::PrintToString(steps);
}

// A writer of 2027's firm record killed mid-save leaves its hot journal beside Setup.db. The year
// end's last step puts 2026's record there: the journal goes first, so 2027 reads the new record,
// whole, at its next opening too, and never the old one played back into it.
TEST(YearEndReliability, AKilledWriterOfTheNextYearsFirmRecordNeverUndoesTheRecordTheYearEndPutThere) {
    test::YearEndFixture f;
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    const QString setup = f.nextLedgerFolder() + "/Setup.db";
    store::Database(f.firm.ledgerFolder()).exec("UPDATE Setup SET ADR1 = 'Nová firma s.r.o.'");
    ASSERT_TRUE(test::kill_writer_midway(
        setup, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
               "INSERT INTO Setup (ADR1, ADR2) SELECT 'rozepsáno', printf('%0200d', i) FROM n"));

    ledger::YearEndProgress progress;
    ledger::transfer_year(f.request(), progress);
    EXPECT_EQ(progress.lines().last(), "SOUBORY BYLY ÚSPĚŠNĚ PŘEVEDENY.");
    EXPECT_FALSE(QFileInfo::exists(setup + "-journal"));
    for (int opening = 1; opening <= 2; ++opening) {
        EXPECT_EQ(test::integrity_of(setup), "ok") << opening;
        store::Database next(f.nextLedgerFolder());
        EXPECT_EQ(next.scalar("SELECT group_concat(ADR1) FROM Setup").toString(), "Nová firma s.r.o.") << opening;
    }
}
