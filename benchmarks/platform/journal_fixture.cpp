#include "journal_fixture.h"

#include "platform/store/database.h"
#include "platform/store/sql_functions.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace morvel::bench {

using store::TableBuilder;

store::TableDef journal_shape() {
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

const char* const journal_insert_sql =
    "INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, Vykon, "
    "Kcs_MD, Kcs_Dal, Text, Puvod, Datum_Zapisu, Kcs) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, ?, 0, ?, ?, ?, ?)";

const char* const journal_by_tr4_order = "Su, Au, St, Rok_zuctovani, Mesic_Zuctovani, Doklad, Pocitadlo";

namespace {
const QString kText = QStringLiteral("přijatá faktura");
const QString kOrigin = QStringLiteral("ruční vstup");
} // namespace

JournalRow journal_row(int i) {
    const int month = 1 + i % 12;
    static const QDateTime start(QDate(2026, 1, 2), QTime(8, 0));
    return {month, i % 40 == 0 ? 2025 : 2026, 1 + (i % 25000) / 500, QDate(2026, month, 15),
            i / 2, 300 + i % 400, i % 10, 100.0 + i, (i % 1000) * 1.25, start.addSecs(i / 2 * 7)};
}

QVariantList journal_row_values(const JournalRow& r) {
    return {r.month, r.year, r.batch, r.posted, r.document, r.su, r.au, r.debit, kText, kOrigin, r.written, r.amount};
}

sqlite3* open_raw(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    store::register_sql_functions(db);
    sqlite3_exec(db, "PRAGMA cache_size = -16384; PRAGMA temp_store = MEMORY",
                 nullptr, nullptr, nullptr);
    return db;
}

void close_raw(sqlite3* db) { sqlite3_close_v2(db); }

void append_raw(sqlite3* db, int first, int count) {
    static const QByteArray text = kText.toUtf8();
    static const QByteArray origin = kOrigin.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, journal_insert_sql, -1, &stmt, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    char date[16], written[24];
    for (int i = first; i < first + count; ++i) {
        const JournalRow r = journal_row(i);
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.posted.year(), r.posted.month(), r.posted.day());
        sqlite3_bind_int(stmt, 1, r.month);
        sqlite3_bind_int(stmt, 2, r.year);
        sqlite3_bind_int(stmt, 3, r.batch);
        sqlite3_bind_text(stmt, 4, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 5, r.document);
        sqlite3_bind_int(stmt, 6, r.su);
        sqlite3_bind_int(stmt, 7, r.au);
        sqlite3_bind_double(stmt, 8, r.debit);
        sqlite3_bind_text(stmt, 9, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 10, origin.constData(), static_cast<int>(origin.size()), SQLITE_STATIC);
        const QDate day = r.written.date();
        const QTime time = r.written.time();
        std::snprintf(written, sizeof written, "%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(), day.day(),
                      time.hour(), time.minute(), time.second());
        sqlite3_bind_text(stmt, 11, written, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 12, r.amount);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
}

QString shared_journal_folder(int rows) {
    static QHash<int, std::shared_ptr<QTemporaryDir>> built;
    if (auto it = built.constFind(rows); it != built.constEnd()) return (*it)->path();
    auto dir = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/morvel-bench-XXXXXX"));
    {
        store::Database db(dir->path());
        db.createTable(journal_shape());
    }
    sqlite3* raw = open_raw(dir->filePath(QStringLiteral("Uctovano.db")));
    append_raw(raw, 0, rows);
    close_raw(raw);
    built.insert(rows, dir);
    return dir->path();
}

} // namespace morvel::bench
