#include "assets/core/posting/monthly_asset_posting.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/main_ledger_folder.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/date_value.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QSet>

#include <cmath>

namespace morvel::assets {

bool PostedAsset::heldIn(int month, int year) const {
    if (placed_year > year) return false;
    if (placed_year == year && month < placed_month) return false;
    return !(disposal_month != 0 && month >= disposal_month);
}

double PostedAsset::priceChange(int month) const {
    if (month < 1 || month > 12) return 0;
    return prices[month - 1] - (month == 1 ? price : prices[month - 2]);
}

double PostedAsset::priceBeforeDisposal() const {
    return disposal_month <= 1 || disposal_month > 12 ? price : prices[disposal_month - 2];
}

double PostedAsset::netValueAtDisposal(int year) const {
    // The opening accumulated depreciation counts from the first month held, also for an asset
    // placed this year with depreciation brought along.
    double accumulated_before = accumulated;
    for (int k = 1; k < disposal_month && k <= 12; ++k)
        if (heldIn(k, year)) accumulated_before += depreciation[k - 1];
    return priceBeforeDisposal() - accumulated_before;
}

QList<PostedAsset> read_posted_assets(store::Database& assets_db) {
    QString columns = QStringLiteral("Inv_cislo, Mesic_zarazeni, Rok_zarazeni, Kod_zarazeni, Mesic_vyrazeni, Kod_vyrazeni, "
                                     "Ucetni_skupina, Stredisko, Vykon, Stroj, Vstupni_cena_ucetni_11, Opravky_ucetni_11");
    for (int m = 1; m <= 12; ++m) columns += QStringLiteral(", vst%1").arg(m);
    for (int m = 1; m <= 12; ++m) columns += QStringLiteral(", odpis%1").arg(m);
    store::Query q = assets_db.query(QStringLiteral("SELECT %1 FROM Daz ORDER BY Pocitadlo").arg(columns));
    QList<PostedAsset> assets;
    while (q.next()) {
        PostedAsset a;
        a.number = q.value(0).toString().trimmed();
        a.placed_month = q.value(1).toInt();
        a.placed_year = q.value(2).toInt();
        a.placing_code = q.value(3).toInt();
        a.disposal_month = q.value(4).toInt();
        a.disposal_code = q.value(5).toInt();
        a.accounting_group = q.value(6).toInt();
        a.centre = q.value(7).toInt();
        a.output = q.value(8).toInt();
        a.machine = q.value(9).toInt();
        a.price = q.value(10).toDouble();
        a.accumulated = q.value(11).toDouble();
        for (int m = 0; m < 12; ++m) {
            a.prices[m] = q.value(12 + m).toDouble();
            a.depreciation[m] = q.value(24 + m).toDouble();
        }
        assets << a;
    }
    return assets;
}

namespace {

PostingAccount account_of(const AssetPostingRule::Side& side, const PostedAsset& asset) {
    return {side.su, side.au, side.centre == -1 ? asset.centre : side.centre,
            side.output == -1 ? asset.output : side.output};
}

// Enters the event on the accounts of every rule of `code`; false when no rule has it.
bool apply_rules(AssetMonthLines& out, const QList<AssetPostingRule>& rules, int code, AssetEvent event,
                 const PostedAsset& asset, double acquisition, double net, int machine) {
    bool found = false;
    for (const AssetPostingRule& rule : rules) {
        if (rule.code != code) continue;
        found = true;
        const QString number = event == AssetEvent::Depreciation ? QString() : asset.number;
        const double amount = rule.value == acquisition_value ? acquisition : rule.value == net_value ? net : 0;
        if (rule.value != acquisition_value && rule.value != net_value) continue;
        out.lines.enter(event, number, account_of(rule.debit, asset), machine, amount, 0);
        out.lines.enter(event, number, account_of(rule.credit, asset), machine, 0, amount);
    }
    return found;
}

QString missing_code_line(int code, const PostedAsset& asset) {
    return QStringLiteral("Kód %1 nenalezen (IČ %2).").arg(code).arg(asset.number);
}

} // namespace

AssetMonthLines gather_month_lines(const QList<PostedAsset>& assets, const QList<AssetPostingRule>& rules,
                                   const AssetMonthRun& run, const std::function<bool(int su)>& result_account) {
    AssetMonthLines out{AssetPostingList(result_account), {}};
    const int m = run.month;
    for (const PostedAsset& a : assets) {
        if (a.placed_month == m && a.placed_year == run.year) {
            if (!apply_rules(out, rules, a.placing_code, AssetEvent::Placing, a, a.prices[m - 1], 0, 0))
                out.missingCodes << missing_code_line(a.placing_code, a);
        } else if (a.heldIn(m, run.year) && std::fabs(a.priceChange(m)) > 0.001) {
            if (!apply_rules(out, rules, a.placing_code, AssetEvent::Placing, a, a.priceChange(m), 0, 0))
                out.missingCodes << missing_code_line(a.placing_code, a);
        }
        if (a.disposal_month == m) {
            if (!apply_rules(out, rules, a.disposal_code, AssetEvent::Disposal, a, a.priceBeforeDisposal(),
                             a.netValueAtDisposal(run.year), 0))
                out.missingCodes << missing_code_line(a.disposal_code, a);
        }
        const double depreciation = a.depreciation[m - 1];
        if (!apply_rules(out, rules, a.accounting_group, AssetEvent::Depreciation, a, depreciation, 0,
                         run.machines ? a.machine : 0)
            && std::fabs(depreciation) > 0.001)
            out.missingCodes << missing_code_line(a.accounting_group, a);
    }
    return out;
}

namespace {

// A row of the journal posted from the register, as its origin names it.
struct EarlierRow {
    AssetEvent event;
    QString prefix;  // the first 15 characters of the inventory number; empty for depreciation
    PostingAccount account;
    int machine;
    double debit, credit;
};

QList<EarlierRow> earlier_asset_rows(store::Database& ledger_db, const AssetMonthRun& run) {
    store::Query q = ledger_db.query(
        QStringLiteral("SELECT Puvod, Su, Au, St, Vykon, Kalk_jed, Kcs_MD, Kcs_Dal FROM %1 "
                       "WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? AND upper(Puvod) LIKE 'DAZ%'")
            .arg(ledger::journal_table_name),
        {run.year, run.month});
    QList<EarlierRow> rows;
    while (q.next()) {
        const QString origin = q.value(0).toString();
        const QChar kind = origin.size() > 4 ? origin.at(4) : QChar();
        const AssetEvent event = kind == QLatin1Char('1')   ? AssetEvent::Placing
                                 : kind == QLatin1Char('2') ? AssetEvent::Disposal
                                                            : AssetEvent::Depreciation;
        rows << EarlierRow{event,
                           event == AssetEvent::Depreciation ? QString() : origin.mid(6, 20).trimmed(),
                           {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()},
                           q.value(5).toInt(),
                           q.value(6).toDouble(),
                           q.value(7).toDouble()};
    }
    return rows;
}

QString group_key(AssetEvent event, const QString& prefix) { return QString::number(int(event)) + prefix; }

QString account_key(const PostingAccount& a, int machine) {
    return QStringLiteral("%1/%2/%3/%4/%5").arg(a.su).arg(a.au).arg(a.centre).arg(a.output).arg(machine);
}

} // namespace

QString net_earlier_asset_rows(store::Database& ledger_db, const AssetMonthRun& run, AssetPostingList& lines) {
    const QList<EarlierRow> earlier = earlier_asset_rows(ledger_db, run);
    const QList<AssetPostingLine> current = lines.lines();
    // The whole numbers of the month behind each prefix the origin keeps.
    QMap<QString, QStringList> numbers;
    for (const AssetPostingLine& line : current) {
        if (line.event == AssetEvent::Depreciation) continue;
        QStringList& of = numbers[group_key(line.event, posted_inventory_number(line.number))];
        if (!of.contains(line.number)) of << line.number;
    }
    // A prefix shared by several assets that was posted before: unchanged when its sums per account
    // are what was posted, otherwise no earlier row can be told to one asset.
    QSet<QString> unchanged;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        if (it.value().size() < 2) continue;
        QMap<QString, std::pair<double, double>> sums;
        bool posted_before = false;
        for (const EarlierRow& row : earlier)
            if (group_key(row.event, row.prefix) == it.key()) {
                posted_before = true;
                auto& [debit, credit] = sums[account_key(row.account, row.machine)];
                debit -= row.debit;
                credit -= row.credit;
            }
        if (!posted_before) continue;
        for (const AssetPostingLine& line : current)
            if (line.event != AssetEvent::Depreciation && group_key(line.event, posted_inventory_number(line.number)) == it.key()) {
                auto& [debit, credit] = sums[account_key(line.account, line.machine)];
                debit += line.debit;
                credit += line.credit;
            }
        for (const auto& [debit, credit] : sums)
            if (std::fabs(debit) > 0.001 || std::fabs(credit) > 0.001)
                return QStringLiteral("Inventární čísla %1 se shodují v prvních 15 znacích, podle kterých účetnictví pozná "
                                      "dřívější zaúčtování: změnu měsíce nelze přiřadit jednomu z nich.")
                    .arg(it.value().join(QStringLiteral(" a ")));
        unchanged << it.key();
    }
    AssetPostingList netted = lines;
    if (!unchanged.isEmpty()) {
        netted = AssetPostingList(lines.resultAccount());
        for (const AssetPostingLine& line : current)
            if (line.event == AssetEvent::Depreciation ||
                !unchanged.contains(group_key(line.event, posted_inventory_number(line.number))))
                netted.enter(line.event, line.number, line.account, line.machine, line.debit, line.credit);
    }
    for (const EarlierRow& row : earlier) {
        const QString key = group_key(row.event, row.prefix);
        if (unchanged.contains(key)) continue;
        // The earlier rows of one asset net against its whole number, or stand alone when it is gone.
        const QString number = numbers.value(key).size() == 1 ? numbers.value(key).first() : row.prefix;
        if (std::fabs(row.debit) > 0.001) netted.enter(row.event, number, row.account, row.machine, -row.debit, 0);
        if (std::fabs(row.credit) > 0.001) netted.enter(row.event, number, row.account, row.machine, 0, -row.credit);
    }
    lines = netted;
    return {};
}

QList<ledger::JournalRow> asset_journal_rows(const QList<AssetPostingLine>& lines, const AssetMonthRun& run) {
    const DateValue month_end = DateValue::fromYmd(run.year, run.month, days_in_month(run.month, run.year));
    QList<ledger::JournalRow> rows;
    for (const AssetPostingLine& line : lines) {
        QString text, origin;
        switch (line.event) {
        case AssetEvent::Placing:
            text = QStringLiteral("zařazení (IČ: %1)").arg(line.number);
            origin = QStringLiteral("DAZ 1 ") + posted_inventory_number(line.number);
            break;
        case AssetEvent::Disposal:
            text = QStringLiteral("vyřazení (IČ: %1)").arg(line.number);
            origin = QStringLiteral("DAZ 2 ") + posted_inventory_number(line.number);
            break;
        case AssetEvent::Depreciation:
            text = QStringLiteral("měsíční odpis");
            origin = QStringLiteral("DAZ 3");
            break;
        }
        const auto row_of = [&](double debit, double credit) {
            ledger::JournalRow row{{QStringLiteral("Mesic_zuctovani"), run.month},
                                   {QStringLiteral("Datum_Zuctovani"), QVariant::fromValue(month_end)},
                                   {QStringLiteral("Doklad"), run.document},
                                   {QStringLiteral("Su"), line.account.su},
                                   {QStringLiteral("Au"), line.account.au},
                                   {QStringLiteral("St"), line.account.centre},
                                   {QStringLiteral("Kcs_MD"), debit},
                                   {QStringLiteral("Kcs_Dal"), credit},
                                   {QStringLiteral("Kcs"), debit != 0 ? debit : credit},
                                   {QStringLiteral("Text"), text.left(30)},
                                   {QStringLiteral("Puvod"), origin}};
            if (line.account.output != 0) row.insert(QStringLiteral("Vykon"), line.account.output);
            if (line.machine != 0) row.insert(QStringLiteral("Kalk_jed"), line.machine);
            return row;
        };
        if (std::fabs(line.debit) > 0.001) rows << row_of(line.debit, 0);
        if (std::fabs(line.credit) > 0.001) rows << row_of(0, line.credit);
    }
    return rows;
}

QString missing_codes_text() { return QStringLiteral("Nelze pokračovat v účtování, doplňte kódy pro zúčtování."); }

AssetPostingOutcome post_asset_month(store::Database& assets_db, const QString& ledger_folder, const AssetMonthRun& run) {
    AssetPostingOutcome out;
    const auto refuse = [&](ledger::PostingResult::Status status, const QString& message) {
        out.result.status = status;
        out.result.message = message;
        return out;
    };
    if (run.month < 1 || run.month > 12)
        return refuse(ledger::PostingResult::Status::NoSuchMonth, ledger::no_such_month_text());
    ledger::LedgerControlRecord control;
    try {
        control = ledger::LedgerControlRecord::load(ledger_folder + QStringLiteral("/rid_ucet.idx"));
    } catch (const FileError& e) {
        return refuse(ledger::PostingResult::Status::Failed, e.message());
    }
    const auto closed_text = [&run](int month) { return ledger::closed_month_run_text(month, run.year, QStringLiteral("DAZ")); };
    if (control.is_month_closed(run.month)) return refuse(ledger::PostingResult::Status::ClosedMonth, closed_text(run.month));

    AssetMonthLines month = gather_month_lines(read_posted_assets(assets_db), list_posting_rules(assets_db), run,
                                               [&control](int su) { return control.is_result_account(su); });
    out.missingCodes = month.missingCodes;
    if (!month.missingCodes.isEmpty()) return refuse(ledger::PostingResult::Status::Failed, missing_codes_text());

    ledger::PostingRequest request;
    request.origin = QStringLiteral("DAZ 3");
    request.year = run.year;
    request.batch = ledger::BatchRule::highest_plus_one();
    request.month = run.month;
    request.closed_month_text = closed_text;
    // The earlier runs are read inside the write, so two runs at once cannot both post the month.
    // A write retried after a lock nets the register's lines afresh.
    struct SharedPrefix {
        QString message;
    };
    request.before_append = [&run, &month](store::Database& ledger_db, QList<ledger::JournalRow>& rows) {
        AssetPostingList lines = month.lines;
        if (const QString refusal = net_earlier_asset_rows(ledger_db, run, lines); !refusal.isEmpty())
            throw SharedPrefix{refusal};
        rows = asset_journal_rows(lines.lines(), run);
    };
    try {
        out.result = ledger::post_to_journal(ledger_folder, {}, request);
    } catch (const SharedPrefix& clash) {
        return refuse(ledger::PostingResult::Status::Failed, clash.message);
    }
    return out;
}

AssetPostingOutcome post_asset_month_to(store::Database& assets_db, const QString& local_ledger,
                                        const QString& main_ledger, const AssetMonthRun& run) {
    if (ledger::ledger_elsewhere(local_ledger, main_ledger)) {
        AssetPostingOutcome refused;
        refused.result.status = ledger::PostingResult::Status::Failed;
        refused.result.message = ledger::main_ledger_files_fault(main_ledger);
        if (!refused.result.message.isEmpty()) return refused;
        try {
            ledger::copy_main_ledger_control(main_ledger, local_ledger);
        } catch (const FileError& e) {
            refused.result.message = e.message();
            return refused;
        }
    }
    return post_asset_month(assets_db, main_ledger, run);
}

} // namespace morvel::assets
