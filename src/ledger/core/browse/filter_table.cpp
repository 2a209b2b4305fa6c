#include "ledger/core/browse/filter_table.h"

#include "ledger/core/tables/journal_table.h"
#include "ledger/core/work_table.h"
#include "platform/store/cursor_order.h"
#include "platform/store/table_cursor.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_set>
#include <vector>

namespace morvel::ledger {

namespace {

constexpr qint64 kScanChunk = 50000;   // journal row numbers per statement of the scan
constexpr int kCopyStatement = 2000;   // rows copied by one statement
constexpr int kCopyTransaction = 20000; // rows copied per transaction

// Work-table column and what the journal row gives it: a column set only when it holds a value,
// and the columns the filter never fills, stay empty.
const char* const copied_columns[][2] = {
    {"Pocitadlo", "Pocitadlo"},
    {"Mesic_zuctovani", "Mesic_zuctovani"},
    {"Rok_zuctovani", "Rok_zuctovani"},
    {"Davka", "Davka"},
    {"Datum_Zuctovani", "Datum_Zuctovani"},
    {"Doklad", "Doklad"},
    {"Su", "Su"},
    {"Au", "Au"},
    {"St", "St"},
    {"Vykon", "NULLIF(Vykon, 0)"},
    {"Kcs_MD", "Kcs_MD"},
    {"Kcs_Dal", "Kcs_Dal"},
    {"Text", "Text"},
    {"Cfa", "CASE WHEN abs(Cfa) > 0.01 THEN Cfa END"},
    {"Kalk_jed", "NULLIF(Kalk_jed, 0)"},
    {"Nj1", "CASE WHEN abs(Nj1) > 0.0001 THEN Nj1 END"},
    {"Nj2", "CASE WHEN abs(Nj2) > 0.0001 THEN Nj2 END"},
    {"Puvod", "Puvod"},
    {"Datum_Zapisu", "Datum_Zapisu"},
    {"Datum_vystaveni", "Datum_vystaveni"},
    {"Datum_splatnosti", "Datum_splatnosti"},
    {"Dod_odb", "NULLIF(Dod_odb, 0)"},
    {"A1", "A1"},
    {"A2", "A2"},
    {"A3", "A3"},
    {"A4", "A4"},
    {"Kcs", "Kcs"},
    {"Datum_Zdanitelneho_plneni", "Datum_Zdanitelneho_plneni"},
    {"DPH22_kod", "NULLIF(DPH22_kod, 0)"},
    {"DPH22_Kcs", "DPH22_Kcs"},
    {"DPH22_zaklad", "DPH22_zaklad"},
    {"DPH5_kod", "NULLIF(DPH5_kod, 0)"},
    {"DPH5_Kcs", "DPH5_Kcs"},
    {"DPH5_zaklad", "DPH5_zaklad"},
    {"DPH_Doklad", "CASE WHEN trim(DPH_Doklad) <> '' THEN DPH_Doklad END"},
};

// The start of every copy: the work table's columns filled from the journal row, each text cut to
// its width here, as the table's width trigger (lifted for the copy) would cut it.
QString copy_into(const QString& work, const QString& journal) {
    static const store::TableDef def = filter_table_def();
    QStringList targets, sources;
    for (const auto& c : copied_columns) {
        targets << QString::fromLatin1(c[0]);
        sources << store::cut_to_width(*def.field(targets.last()), QString::fromLatin1(c[1]));
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
        .arg(work, targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")), journal);
}

// Copies `count` rows given by their row numbers, in the order of the journal cursor.
QString copy_statement(const QString& work, const store::TableCursor& journal, int count) {
    store::IndexDef index;
    for (const store::IndexDef& i : journal.def().indexes)
        if (i.name.compare(journal.indexName(), Qt::CaseInsensitive) == 0) index = i;
    const store::CursorOrder order(journal.def(), index);
    return copy_into(work, journal.tableName()) +
           QStringLiteral(" WHERE rowid IN (%1) ORDER BY %2")
               .arg(QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')), order.orderBy());
}

// The journal rows a run reads: their numbers from `from` to `to`.
struct RowSpan {
    qint64 from = std::numeric_limits<qint64>::min(), to = std::numeric_limits<qint64>::max();
};

// Runs `statement` (ending in the conditions) once per chunk of journal row numbers within
// `rows`, so that the user can stop a run over a large journal; the chunk's bounds are its last
// two parameters.
bool over_row_chunks(store::Database& db, const QString& journal, const RowConditions& c, RowSpan rows,
                     const QString& statement, const std::function<void(const QString&, const QVariantList&)>& run,
                     const RunProgress& progress) {
    // Apart, each end is one step down the table's tree; together they scan the whole table.
    store::Query span = db.query(QStringLiteral("SELECT (SELECT MIN(rowid) FROM %1), (SELECT MAX(rowid) FROM %1)").arg(journal));
    if (!span.next() || span.value(0).isNull()) return true;
    const qint64 first = std::max(span.int64(0), rows.from), last = std::min(span.int64(1), rows.to);
    const QString sql = statement + c.where() + (c.terms.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                        QStringLiteral("rowid BETWEEN ? AND ?");
    for (qint64 from = first; from <= last; from += kScanChunk) {
        QVariantList params = c.params;
        params << from << std::min(last, from + kScanChunk - 1);
        run(sql, params);
        if (!go_on(progress, from + kScanChunk - first, last - first + 1)) return false;
    }
    return true;
}

// The rows the bounds select.
bool matching_rows(store::Database& db, const QString& journal, const RowConditions& c, RowSpan span,
                   std::unordered_set<qint64>& rows, const RunProgress& progress) {
    return over_row_chunks(
        db, journal, c, span, QStringLiteral("SELECT rowid FROM %1").arg(journal),
        [&](const QString& sql, const QVariantList& params) {
            store::Query q = db.query(sql, params);
            while (q.next())
                rows.insert(q.int64(0));
        },
        progress);
}

// In the order of writing one pass copies straight from the journal: the rows of each chunk go
// in with the statement that selects them, in row order. Each statement commits alone: only the
// work table is written, and a chunk that copies nothing then costs no commit.
bool copy_in_row_order(store::Database& db, const QString& journal, const RowConditions& c, RowSpan span,
                       const WorkTable& table, const RunProgress& progress) {
    return over_row_chunks(
        db, journal, c, span, copy_into(table.name(), journal),
        [&](const QString& sql, const QVariantList& params) {
            db.exec(sql + QStringLiteral(" ORDER BY rowid"), params);
        },
        progress);
}

} // namespace

QList<store::IndexDef> order_indexes() {
    QList<store::IndexDef> indexes;
    for (const store::IndexDef& index : journal_table_def().indexes)
        if (index.name.startsWith(QLatin1String("By_Tr"))) {
            store::IndexDef copy = index;
            copy.caseInsensitive = true;
            indexes << copy;
        }
    return indexes;
}

store::TableDef filter_table_def() {
    const store::TableDef journal = journal_like_table_def(QStringLiteral("F"), false);
    store::TableBuilder b(QStringLiteral("F"));
    b.autoInc("Pocitadlo_hlavni").integer("Pocitadlo");
    store::TableDef def = b.build();
    for (const store::FieldDef& f : journal.fields)
        if (f.name != QLatin1String("Pocitadlo")) def.fields << f;
    def.indexes << store::IndexDef{QStringLiteral("Index1"), {QStringLiteral("Pocitadlo_hlavni")}, true, true};
    return def;
}

void ensure_order_index(store::Database& db, const QString& workTable, const QString& indexName) {
    for (const store::IndexDef& index : order_indexes())
        if (index.name == indexName) ensure_index(db, workTable, index);
}

const QList<SelectionOrder>& selection_orders() {
    static const QList<SelectionOrder> orders{
        {QStringLiteral("netřídit"), QString()},
        {QStringLiteral("měsíc-dávka"), QStringLiteral("By_Tr1")},
        {QStringLiteral("měsíc-dávka zúčtování"), QStringLiteral("By_Tr2")},
        {QStringLiteral("měsíc-doklad"), QStringLiteral("By_Tr3")},
        {QStringLiteral("měsíc-SU-AU-Kč"), QStringLiteral("By_Tr7")},
        {QStringLiteral("měsíc-SU-AU-středisko-výkon"), QStringLiteral("By_Tr5")},
        {QStringLiteral("měsíc-Kč"), QStringLiteral("By_Tr9")},
        {QStringLiteral("SU-středisko-měsíc-doklad"), QStringLiteral("By_Tr4")},
        {QStringLiteral("SU-AU-středisko-výkon"), QStringLiteral("By_Tr6")},
        {QStringLiteral("SU-AU-Kč"), QStringLiteral("By_Tr8")},
        {QStringLiteral("Kč"), QStringLiteral("By_Tr10")},
    };
    return orders;
}

namespace {

bool copy_rows(store::TableCursor& journal, const FilterBounds& bounds, int accounting_year, const WorkTable& table,
               const RunProgress& progress) {
    store::Database& db = journal.database();
    // The journal's row number is the row's own number in the file: its bounds limit the rows
    // read, not each row.
    const store::FieldDef* number = journal.def().field(QStringLiteral("Pocitadlo"));
    const bool byNumber = number && number->type == store::FieldType::AutoInc;
    const RowConditions conditions = filter_conditions(bounds, accounting_year, byNumber);
    const RowSpan span = byNumber ? RowSpan{bounds.rowFrom, bounds.rowTo} : RowSpan{};
    // The copy in the order of writing never moves the cursor: its row need not be remembered,
    // which would read every row number of the journal.
    if (journal.indexFields().isEmpty())
        return copy_in_row_order(db, journal.tableName(), conditions, span, table, progress);

    const qint64 remembered = journal.bookmark();
    const auto back = [&] {
        if (remembered) journal.gotoBookmark(remembered);
    };

    std::unordered_set<qint64> matching;
    if (!matching_rows(db, journal.tableName(), conditions, span, matching, progress)) {
        back();
        return false;
    }
    // The browse's order decides the order of copying.
    std::vector<qint64> ordered;
    ordered.reserve(matching.size());
    for (int position = 0; position < journal.recordCount() && ordered.size() < matching.size(); ++position) {
        journal.moveTo(position);
        if (matching.count(journal.bookmark())) ordered.push_back(journal.bookmark());
    }
    back();
    // A run of rows consecutive in the cursor's order keeps that order when sorted by it.
    const qint64 total = static_cast<qint64>(ordered.size());
    for (qint64 first = 0; first < total; first += kCopyTransaction) {
        bool stopped = false;
        db.transaction(
            [&] {
                const qint64 end = std::min(total, first + kCopyTransaction);
                for (qint64 from = first; from < end && !stopped; from += kCopyStatement) {
                    const qint64 to = std::min(end, from + kCopyStatement);
                    QVariantList ids;
                    ids.reserve(to - from);
                    for (qint64 i = from; i < to; ++i)
                        ids << ordered[i];
                    db.exec(copy_statement(table.name(), journal, static_cast<int>(to - from)), ids);
                    stopped = !go_on(progress, to, total);
                }
            },
            {table.name()});
        if (stopped) return false;
    }
    return go_on(progress, total, total);
}

} // namespace

bool fill_filter_table(store::TableCursor& journal, const FilterBounds& bounds, int accounting_year,
                       const WorkTable& table, const RunProgress& progress) {
    // The work table's width triggers are lifted while the rows go in: a trigger call a row cost
    // a third of the copy, and the copy cuts every text itself. Its commits need not wait for the
    // disk: a crash ends the run that the table serves.
    store::Database& db = journal.database();
    db.liftWidthTriggers(table.name());
    bool complete = false;
    try {
        db.withoutDiskWaits(table.name(), [&] { complete = copy_rows(journal, bounds, accounting_year, table, progress); });
    } catch (...) {
        try {
            db.restoreWidthTriggers(table.name());
        } catch (...) {
            // the failed run's table goes unread
        }
        throw;
    }
    db.restoreWidthTriggers(table.name());
    return complete;
}

} // namespace morvel::ledger
