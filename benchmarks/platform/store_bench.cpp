#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

using namespace morvel::store;

namespace {

// A table of the journal's shape: 47 columns, eleven indexes.
TableDef journal_shape() {
    TableBuilder b(QStringLiteral("Uctovano"));
    b.autoInc(QStringLiteral("Pocitadlo"));
    for (const char* f : {"Mesic_zuctovani", "Rok_zuctovani", "Davka"}) b.smallInt(QString::fromLatin1(f));
    b.date(QStringLiteral("Datum_Zuctovani")).integer(QStringLiteral("Doklad"));
    for (const char* f : {"Su", "Au", "St", "Vykon"}) b.smallInt(QString::fromLatin1(f));
    b.number(QStringLiteral("Kcs_MD")).number(QStringLiteral("Kcs_Dal")).text(QStringLiteral("Text"), 30);
    b.number(QStringLiteral("Cfa")).integer(QStringLiteral("Kalk_jed")).number(QStringLiteral("Nj1")).number(QStringLiteral("Nj2"));
    b.text(QStringLiteral("Puvod"), 21).timestamp(QStringLiteral("Datum_Zapisu"));
    b.date(QStringLiteral("Datum_vystaveni")).date(QStringLiteral("Datum_splatnosti")).integer(QStringLiteral("Dod_odb"));
    for (const char* f : {"A1", "A2", "A3", "A4"}) b.text(QString::fromLatin1(f), 30);
    b.number(QStringLiteral("Kcs")).date(QStringLiteral("Datum_Zdanitelneho_plneni"));
    for (const char* rate : {"DPH22", "DPH5"})
        b.smallInt(QString::fromLatin1(rate) + QStringLiteral("_kod"))
            .number(QString::fromLatin1(rate) + QStringLiteral("_Kcs"))
            .number(QString::fromLatin1(rate) + QStringLiteral("_zaklad"));
    b.text(QStringLiteral("DPH_Doklad"), 60).text(QStringLiteral("Dic"), 15).text(QStringLiteral("Banka"), 25);
    b.smallInt(QStringLiteral("DPH10_kod")).number(QStringLiteral("DPH10_kcs")).number(QStringLiteral("DPH10_zaklad"));
    b.text(QStringLiteral("KH_SEKCE"), 4).date(QStringLiteral("DATUM_PD")).smallInt(QStringLiteral("KH_PREDMET"));
    b.smallInt(QStringLiteral("KH_REZIM")).logical(QStringLiteral("KH_POMER")).logical(QStringLiteral("KH_44ZDPH"));
    b.smallInt(QStringLiteral("Kontrola"));
    b.primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")});
    const QStringList y{QStringLiteral("Rok_zuctovani"), QStringLiteral("Mesic_Zuctovani")};
    b.index(QStringLiteral("By_Tr1"), y + QStringList{QStringLiteral("Davka"), QStringLiteral("Pocitadlo")});
    b.index(QStringLiteral("By_Tr4"), {QStringLiteral("Su"), QStringLiteral("Au"), QStringLiteral("St"), QStringLiteral("Rok_zuctovani"),
                                       QStringLiteral("Mesic_Zuctovani"), QStringLiteral("Doklad"), QStringLiteral("Pocitadlo")});
    b.index(QStringLiteral("By_Tr6"), {QStringLiteral("Su"), QStringLiteral("Au"), QStringLiteral("St"), QStringLiteral("Vykon"), QStringLiteral("Pocitadlo")});
    b.index(QStringLiteral("By_Tr10"), {QStringLiteral("Kcs"), QStringLiteral("Pocitadlo")});
    return b;
}

void append_rows(Database& db, int rows) {
    const QString sql = QStringLiteral(
        "INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, Vykon, "
        "Kcs_MD, Kcs_Dal, Text, Puvod, Datum_Zapisu, Kcs) VALUES (?, 2026, 1, '2026-03-31', ?, ?, ?, 1, 0, ?, 0, "
        "'přijatá faktura', 'ruční vstup', '2026-03-31 10:00:00', 0)");
    db.transaction([&] {
        for (int i = 0; i < rows; ++i)
            db.exec(sql, {1 + i % 12, i / 2, 300 + i % 400, i % 10, 100.0 + i});
    });
}

void BM_Append100kJournalRows(benchmark::State& state) {
    for (auto _ : state) {
        morvel::test::TempFolder dir;
        Database db(dir.path());
        db.createTable(journal_shape());
        append_rows(db, 100000);
    }
}
BENCHMARK(BM_Append100kJournalRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Append30RowDocument(benchmark::State& state) {
    morvel::test::TempFolder dir;
    Database db(dir.path());
    db.createTable(journal_shape());
    append_rows(db, 10000);
    for (auto _ : state) append_rows(db, 30);
}
BENCHMARK(BM_Append30RowDocument)->Unit(benchmark::kMillisecond);

struct BigJournal {
    morvel::test::TempFolder dir;
    Database db{dir.path()};
    explicit BigJournal(int rows) {
        db.createTable(journal_shape());
        append_rows(db, rows);
    }
};

void BM_SumByAccountOverMillionRows(benchmark::State& state) {
    static BigJournal journal(1000000);
    for (auto _ : state) {
        Query q = journal.db.query(QStringLiteral("SELECT Su, SUM(Kcs_MD) - SUM(Kcs_Dal) FROM Uctovano GROUP BY Su"));
        int groups = 0;
        while (q.next()) ++groups;
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_SumByAccountOverMillionRows)->Unit(benchmark::kMillisecond);

void BM_WalkSecondaryIndex100k(benchmark::State& state) {
    static BigJournal journal(100000);
    for (auto _ : state) {
        TableCursor cursor(journal.db, QStringLiteral("Uctovano"));
        cursor.setIndex(QStringLiteral("By_Tr4"));
        double sum = 0;
        for (bool ok = cursor.first(); ok; ok = cursor.next()) sum += cursor.record().number(QStringLiteral("Kcs_MD"));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkSecondaryIndex100k)->Unit(benchmark::kMillisecond);

void BM_OpenFolderFirstQueryOverFiveTables(benchmark::State& state) {
    morvel::test::TempFolder dir;
    {
        Database db(dir.path());
        for (int i = 0; i < 5; ++i) {
            TableDef def = journal_shape();
            def.name = QStringLiteral("T%1").arg(i);
            db.createTable(def);
        }
    }
    for (auto _ : state) {
        Database db(dir.path());
        QStringList parts;
        for (int i = 0; i < 5; ++i) parts << QStringLiteral("SELECT COUNT(*) AS n FROM T%1").arg(i);
        benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT SUM(n) FROM (%1)").arg(parts.join(QStringLiteral(" UNION ALL ")))));
    }
}
BENCHMARK(BM_OpenFolderFirstQueryOverFiveTables)->Unit(benchmark::kMillisecond);

} // namespace
