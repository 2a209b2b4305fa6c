#include "service/core/journal/address_repair.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/address_book/address_table.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace morvel::service {

int repair_journal_addresses(store::Database& db, std::optional<int> partner, const ledger::RunProgress& progress) {
    int count = 0;
    db.transaction(
        [&] {
            count = 0;
            QHash<int, std::array<QVariant, 4>> book;
            if (db.tableExists(address_table)) {
                store::Query a =
                    db.query(QStringLiteral("SELECT Cislo, Radek1, Radek2, Radek3, Radek4 FROM Adresy ORDER BY Pocitadlo"));
                while (a.next()) {
                    const int number = a.value(0).toInt();
                    if (!a.value(0).isNull() && !book.contains(number))
                        book.insert(number, {a.value(1), a.value(2), a.value(3), a.value(4)});
                }
            }
            QString sql = QStringLiteral("SELECT Pocitadlo, Dod_odb FROM Uctovano WHERE Dod_odb <> 0");
            QVariantList params;
            if (partner) {
                sql += QStringLiteral(" AND Dod_odb = ?");
                params << *partner;
            }
            QList<std::pair<qint64, int>> rows;
            store::Query q = db.query(sql + QStringLiteral(" ORDER BY Pocitadlo"), params);
            while (q.next()) rows.append({q.int64(0), q.value(1).toInt()});
            int position = 0;
            for (const auto& [id, number] : rows) {
                ++position;
                const auto found = book.constFind(number);
                if (found != book.constEnd()) {
                    const std::array<QVariant, 4>& lines = *found;
                    db.exec(QStringLiteral("UPDATE Uctovano SET A1 = ?, A2 = ?, A3 = ?, A4 = ? WHERE Pocitadlo = ?"),
                            {lines[0], lines[1], lines[2], lines[3], id});
                    ++count;
                }
                if (position % 25 == 0) ledger::go_on(progress, position, rows.size());
            }
        },
        {ledger::journal_table_name});
    return count;
}

QString address_repair_message(int count) {
    return QStringLiteral("Počet opravených vět: %1").arg(count);
}

} // namespace morvel::service
