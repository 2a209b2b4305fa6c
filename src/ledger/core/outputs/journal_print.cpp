/*
 * Turns the typed limits of a journal print into one SQL statement and a set of texts for the
 * template. The month boxes choose the base condition, each filled limit narrows it, and the
 * chosen order supplies sorting, group value and caption together. The statement goes into a
 * QueryDataset, which reads the rows as the report asks for them.
 */
#include "ledger/core/outputs/journal_print.h"

#include "ledger/core/outputs/query_dataset.h"
#include "ledger/core/tables/journal_table.h"
#include "shared/core/action_error.h"

namespace morvel::ledger {

namespace {

// Both the SQL condition and the filter text ask this, so they agree on when the print shows the
// opening state.
bool is_zero_month(const QString& box) {
    return box.trimmed() == QLatin1String("0");
}

// The group of each order: the value the subtotals break on and its caption.
struct OrderColumns {
    // Starts with the columns of the group, so that rows with equal group values stand together.
    const char* order_by;
    // For the account order, su 321, au 10 and st 5 give 32101005, one number in place of three
    // columns.
    const char* group;
    const char* caption;
};
// clang-format off
constexpr OrderColumns kOrders[] = {
    {"Davka, Pocitadlo", "Davka", "'dávka ' || coalesce(Davka, 0)"},
    {"Doklad, Pocitadlo", "Doklad", "'doklad ' || coalesce(Doklad, 0)"},
    {"Datum_Zuctovani, Pocitadlo", "Datum_Zuctovani",
     "'datum ' || coalesce(CAST(substr(Datum_Zuctovani, 9, 2) AS INTEGER) || '.' || "
     "CAST(substr(Datum_Zuctovani, 6, 2) AS INTEGER) || '.' || substr(Datum_Zuctovani, 1, 4), '')"},
    {"Su, Au, St, Pocitadlo", "Su * 100000 + Au * 100 + St",
     "'účet ' || printf('%03d/%03d  st %02d', coalesce(Su, 0), coalesce(Au, 0), coalesce(St, 0))"},
};
// clang-format on

} // namespace

QString journal_filter_text(const JournalPrintEntries& e, int year) {
    QString text = is_zero_month(e.month_from) ? QStringLiteral("Stav k 1.1.%1").arg(year)
                                               : QStringLiteral("Měsíc %1-%2").arg(e.month_from, e.month_to);
    if (!e.batch_from.isEmpty()) text += QStringLiteral("  dávka>=") + e.batch_from;
    if (!e.batch_to.isEmpty()) text += QStringLiteral("   dávka<=") + e.batch_to;
    if (!e.document_from.isEmpty()) text += QStringLiteral("   doklad>=") + e.document_from;
    if (!e.document_to.isEmpty()) text += QStringLiteral("   doklad<=") + e.document_to;
    return text;
}

report::DataSources journal_print_sources(store::Database& db, int year, const QString& firm_folder,
                                          const JournalPrintEntries& e) {
    QString where;
    QVariantList params;
    if (is_zero_month(e.month_from)) {
        where = QStringLiteral("Rok_zuctovani < ?");
        // Takes all earlier years; the second month box is not read in this case.
        params << year;
    } else {
        where = QStringLiteral("Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN ? AND ?");
        params << year << to_int_or_throw(e.month_from) << to_int_or_throw(e.month_to);
    }
    // Adds a condition and its value together, which keeps the question marks and params in step.
    const auto bound = [&](const QString& box, const char* condition) {
        if (box.trimmed().isEmpty()) return;
        where += QStringLiteral(" AND ") + QString::fromLatin1(condition);
        params << qint64(to_int_or_throw(box));
    };
    bound(e.batch_from, "Davka >= ?");
    bound(e.batch_to, "Davka <= ?");
    bound(e.document_from, "Doklad >= ?");
    bound(e.document_to, "Doklad <= ?");
    const OrderColumns& order = kOrders[int(e.order)];
    // All four texts go in with one arg() call, so the %03d inside the account caption is not
    // taken for a place marker. The captions hold accented letters and need fromUtf8.
    const QString sql = QStringLiteral("SELECT *, %1 AS skupina, %2 AS skupina_text FROM Uctovano WHERE %3 ORDER BY %4")
                            .arg(QString::fromLatin1(order.group), QString::fromUtf8(order.caption), where,
                                 QString::fromLatin1(order.order_by));
    report::DataSources sources;
    sources.add(QStringLiteral("Uctovnano"), std::make_shared<QueryDataset>(db, sql, params));
    sources.set(QStringLiteral("roro"), year)
        .set(QStringLiteral("filtr"), journal_filter_text(e, year))
        .set(QStringLiteral("tridit"), int(e.order))
        .set(QStringLiteral("seskupovat"), e.subtotals)
        .set(QStringLiteral("firma"), firm_folder);
    return sources;
}

} // namespace morvel::ledger
