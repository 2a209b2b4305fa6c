#include "invoicing/core/received/book_service.h"

#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <functional>

namespace morvel::invoicing {

namespace {

struct BookRowKey {
    qint64 id;
    int year;
    int order;
};

// Walks the book in book order inside one transaction; `change` gives the row's new values (none
// to leave it). A row that cannot be found again stops the run, and nothing stays changed.
void change_rows(store::Database& db, int book, const ledger::RunProgress& progress,
                 const std::function<QVariantHash(const BookRowKey&)>& change) {
    const QString table = ledger::book_table_name(book);
    db.transaction(
        [&] {
            QList<BookRowKey> rows;
            store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Rok, Por_cislo FROM %1 ORDER BY %2")
                                          .arg(table, book_row_order));
            while (q.next()) rows.append({q.int64(0), q.value(1).toInt(), q.value(2).toInt()});
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QVariantHash values = change(rows[i]);
                if (!values.isEmpty() && update_book_row(db, book, rows[i].id, values) != 1)
                    throw ActionError(QStringLiteral("Došlo k chybě."));
                if (!ledger::go_on(progress, i + 1, rows.size()))
                    throw ActionError(QStringLiteral("Chod byl přerušen, kniha zůstala beze změny."));
            }
        },
        {table});
}

} // namespace

QString renumber_book(store::Database& db, int book, int firm_year, const ledger::RunProgress& progress) {
    int next = 0;
    change_rows(db, book, progress, [&](const BookRowKey& row) -> QVariantHash {
        if (row.year != firm_year) return {};
        return {{QStringLiteral("Por_cislo"), ++next}};
    });
    return QStringLiteral("Srovnání pořadových čísel do jednotné číselné řady úspěšně skončeno.");
}

QString make_room_in_book(store::Database& db, int book, int firm_year, int after, int count,
                          const ledger::RunProgress& progress) {
    change_rows(db, book, progress, [&](const BookRowKey& row) -> QVariantHash {
        if (row.year != firm_year || row.order <= after) return {};
        return {{QStringLiteral("Por_cislo"), row.order + count}};
    });
    return QStringLiteral("Prostor pro nové věty byl úspěšně vytvořen.");
}

QString block_book(store::Database& db, int book, bool blocked, const ledger::RunProgress& progress) {
    change_rows(db, book, progress,
                [&](const BookRowKey&) -> QVariantHash { return {{QStringLiteral("blok"), blocked}}; });
    return blocked ? QStringLiteral("Všechny věty byly zablokované.") : QStringLiteral("Všechny věty byly odblokované.");
}

} // namespace morvel::invoicing
