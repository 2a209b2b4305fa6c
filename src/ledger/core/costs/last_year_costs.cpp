/*
 * Rebuilds the table of last year's costs and revenues from the previous year's journal. Settings
 * and ranges are checked first, then the user is asked about existing rows, and each refusal
 * returns before anything is written. Journal rows on the wanted outputs are summed in memory,
 * renumbered into this year's range, written to a work table and finally renamed into place.
 */
#include "ledger/core/costs/last_year_costs.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/control/wip_settings.h"
#include "ledger/core/costs/wip_plan.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/work_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <tuple>

namespace morvel::ledger {

namespace {

struct Sums {
    AmountSum md, dal;
};

// Both ends belong to the range.
bool in(int v, int from, int to) {
    return v >= from && v <= to;
}

} // namespace

void ensure_last_year_costs_table(store::Database& db) {
    if (!db.tableExists(last_year_costs_table_name)) db.createTable(last_year_costs_table_def());
}

LastYearCostsOutcome rebuild_last_year_costs(store::Database& db, const LedgerControlRecord& control,
                                              const LastYearCostsRequest& request) {
    const QString settings_path = find_entry(request.ledger_folder, wip_settings_file_name);
    if (settings_path.isEmpty())
        return {QStringLiteral("Soubor \"MIN_ROK\" nelze vytvořit automaticky,\r\n"
                               "protože nebyl nalezen soubor \"RID_NV.IDX\".")};
    const WipSettings settings = WipSettings::load(settings_path);
    // All four limits are needed: next year's range selects the journal rows, and the starts of
    // both ranges give the shift.
    if (!je_udaj(settings.current_outputs_from) || !je_udaj(settings.current_outputs_to) ||
        !je_udaj(settings.next_outputs_from) || !je_udaj(settings.next_outputs_to))
        return {QStringLiteral("Soubor \"MIN_ROK\" nelze vytvořit,\r\n"
                               "protože není zadán interval výkonů běžného a příštího roku\r\n"
                               "u nedokončené výroby v souboru \"RID_NV.IDX\".")};
    // The existence test comes first, since counting rows in a missing table would fail. With no
    // confirm function set, a filled table is kept.
    if (db.tableExists(last_year_costs_table_name) &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Min_rok")).toInt() > 0 &&
        !(request.confirm && request.confirm(last_year_overwrite_question())))
        return {QString(), 0, true};

    const QString ucet = QDir(request.data_root).filePath(previous_year_firm(request.firm) + QStringLiteral("/Ucet"));
    const QString journal = find_entry(ucet, QStringLiteral("Uctovano.db"));
    if (journal.isEmpty())
        return {QStringLiteral("Soubor \"%1/Uctovano.db\" nebyl nalezen.\r\n\r\nNový soubor nelze vytvořit.")
                    .arg(QDir::toNativeSeparators(ucet))};

    const WipPlan plan = WipPlan::from(settings);
    // Moves an output by the distance between the range starts: with current from 100 and next
    // from 200 the shift is -100, and output 205 becomes 105.
    const int shift = plan.current_from - plan.next_from;
    const std::pair<int, int> ranges[] = {{control.cost_range1_from, control.cost_range1_to},
                                          {control.revenue_range1_from, control.revenue_range1_to},
                                          {control.cost_range2_from, control.cost_range2_to},
                                          {control.revenue_range2_from, control.revenue_range2_to}};
    std::map<std::tuple<int, int, int, int>, Sums> groups;
    {
        // The enclosing block destroys the query and the previous year's database before writing
        // starts.
        store::Database previous(QFileInfo(journal).absolutePath());
        store::Query q = previous.query(
            QStringLiteral("SELECT Su, Au, St, Vykon, Kcs_MD, Kcs_Dal FROM Uctovano ORDER BY Pocitadlo"));
        while (q.next()) {
            const int su = q.value(0).toInt(), output = q.value(3).toInt();
            if (!plan.in_next(output)) continue;
            // An account in two ranges counts twice, as each range is added on its own.
            for (const auto& [from, to] : ranges) {
                if (!in(su, from, to)) continue;
                // The first use of a key creates zero sums. Rows differing in any of the four
                // parts stay apart, and the map later yields them sorted by account.
                Sums& s = groups[{su, q.value(1).toInt(), q.value(2).toInt(), output + shift}];
                s.md.add(q.value(4).toDouble());
                s.dal.add(q.value(5).toDouble());
            }
        }
    }
    WorkTable fresh(db, last_year_costs_table_def(), QStringLiteral("MR"));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (U1, U2, U3, U4, Kcs_Md, Kcs_Dal) VALUES (?, ?, ?, ?, ?, ?)").arg(fresh.name());
    // Amounts are rounded once, after summing, so rounding differences of single postings do not
    // add up.
    db.transaction(
        [&] {
            for (const auto& [key, s] : groups)
                db.exec(insert, {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key),
                                 round_to(2, false, s.md.value()), round_to(2, false, s.dal.value())});
        },
        {fresh.name()});
    // Comes after the transaction, so a failure while filling leaves the old table under its name.
    db.renameTable(fresh.name(), last_year_costs_table_name);
    // No matching postings is still a success: the table is replaced by an empty one and the count
    // is 0.
    return {QString(), int(groups.size())};
}

} // namespace morvel::ledger
