#include "stock/core/year_end/stock_year_end.h"

#include "ledger/core/year_end/next_year_files.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/work_files.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/exchange/copied_rows.h"
#include "stock/core/tables/stock_tables.h"

#include <QDir>
#include <cmath>

namespace morvel::stock {

namespace {

// Tested table or file, and the mask copied when the next year lacks it.
struct CarriedFile {
    const char* tested;
    const char* copied;
};
constexpr CarriedFile carried_files[] = {
    {"Skupiny.db", "Skupiny.*"},
    {"Druh_poh.db", "Druh_poh.*"},
    {"Pred_zas.db", "Pred_zas.*"},
    {"Rid_zas.idx", "Rid_zas.idx"},
};

QString next_stock_folder(const QString& next_firm_folder) {
    const QString existing = find_entry(next_firm_folder, QStringLiteral("Zudodo"));
    const QString path = existing.isEmpty() ? QDir(next_firm_folder).filePath(QStringLiteral("Zudodo")) : existing;
    if (!make_private_folder(path)) throw FileError(QStringLiteral("Nelze založit složku %1.").arg(path));
    return path;
}

QVariantHash row_of(const store::Record& record) {
    QVariantHash row;
    for (const QString& column : copied_card_columns()) row.insert(column, record.value(column));
    return row;
}

void carry_cards(store::Database& db, store::Database& next, bool only_non_zero) {
    store::TableDef def = cards_table_def();
    const QString building = QStringLiteral("cenik_prevod");
    def.name = building;
    next.dropTable(building);
    next.createTable(def);
    try {
        next.transaction(
            [&] {
                store::Query q = db.query(QStringLiteral("SELECT * FROM cenik ORDER BY Pocitadlo"));
                while (q.next()) {
                    const store::Record card = q.record();
                    if (only_non_zero && std::fabs(card.number(QStringLiteral("mnozstvi"))) <= 0.0001) continue;
                    next.insert(building, copied_card(row_of(card)));
                }
            },
            {building});
        next.renameTable(building, cards_table);
    } catch (...) {
        next.dropTable(building);
        throw;
    }
}

} // namespace

StockYearEndOutcome transfer_stock_year(store::Database& db, const StockYearEndRequest& request) {
    StockYearEndOutcome out;
    const QString next_ledger = find_entry(request.nextFirmFolder, QStringLiteral("Ucet"));
    if (next_ledger.isEmpty() || find_entry(next_ledger, QStringLiteral("Setup.db")).isEmpty()) {
        out.refusal = QStringLiteral("Účetnictví dosud nebylo převedeno.");
        return out;
    }
    const QString next_folder = next_stock_folder(request.nextFirmFolder);
    const FirmInUse next_year_in_use(request.nextFirmFolder);  // its work table is this run's
    store::Database next(next_folder);
    if (next.tableExists(cards_table)) {
        out.messages << QStringLiteral("Ceník již existuje.");
    } else {
        out.messages << QStringLiteral("Převádím ceník...");
        carry_cards(db, next, request.onlyNonZero);
        out.messages << QStringLiteral("Ceník byl převeden.");
    }
    out.messages << QStringLiteral("Kopíruji ostatní soubory...");
    QStringList masks;
    for (const CarriedFile& f : carried_files) {
        const QString tested = QString::fromLatin1(f.tested);
        if (!find_entry(request.stockFolder, tested).isEmpty() && find_entry(next_folder, tested).isEmpty())
            masks << QString::fromLatin1(f.copied);
    }
    out.copied = ledger::copy_carried_files(request.stockFolder, masks, next_folder);
    out.messages << QStringLiteral("Ostatní soubory byly převedeny.") << QString()
                 << (out.copied ? QStringLiteral("PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.")
                                : QStringLiteral("POZOR: KOPÍROVÁNÍ BYLO PŘERUŠENO."));
    return out;
}

} // namespace morvel::stock
