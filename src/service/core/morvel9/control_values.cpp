#include "service/core/morvel9/control_values.h"

#include "ledger/core/control/wip_settings.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "platform/firebird/firebird_transaction.h"
#include "service/core/morvel9/export_values.h"
#include "stock/core/control/stock_control_record.h"

#include <QDateTime>
#include <QStringList>

namespace morvel::service {

namespace {

// start..end of one row of account pairs (from SU, from AU, to SU, to AU); empty unless both ends are set.
QString wip_account_range(const std::array<QString, 24>& intervals, int row) {
    const auto at = [&](int i) { return intervals[static_cast<size_t>(row * 4 + i)]; };
    const int start = wip_account(at(0), at(1));
    const int end = wip_account(at(2), at(3));
    return start != 0 && end != 0 ? double_dot_range(start, end) : QString();
}

} // namespace

QList<NamedValue> wip_control_values(const ledger::WipSettings& r) {
    QList<NamedValue> out;
    const auto outputs = [&](const char* name, const QString& from, const QString& to) {
        const int a = wip_number(from);
        const int b = wip_number(to);
        if (a != 0 && b != 0) out.append({QLatin1String(name), double_dot_range(a, b)});
    };
    outputs("nv_vykony_br", r.current_outputs_from, r.current_outputs_to);
    outputs("nv_vykony_pr", r.next_outputs_from, r.next_outputs_to);
    out.append({QStringLiteral("nv_ucet_br_md"), wip_account(r.current_accounts[0], r.current_accounts[1])});
    out.append({QStringLiteral("nv_ucet_br_dal"), wip_account(r.current_accounts[2], r.current_accounts[3])});
    out.append({QStringLiteral("nv_ucet_pr_md"), wip_account(r.next_accounts[0], r.next_accounts[1])});
    out.append({QStringLiteral("nv_ucet_pr_dal"), wip_account(r.next_accounts[2], r.next_accounts[3])});
    QStringList ranges;
    for (int row = 0; row < 5; ++row)
        if (const QString range = wip_account_range(r.intervals, row); !range.isEmpty()) ranges << range;
    out.append({QStringLiteral("nv_ucty"), ranges.join(QLatin1Char(','))});
    out.append({QStringLiteral("nv_ucty_produkce"), wip_account_range(r.intervals, 5)});
    out.append({QStringLiteral("nv_uctovat_strediska"), r.centres_on_121});
    QStringList harvested;
    for (const QString& entry : r.harvested_outputs)
        if (const int n = wip_number(entry); n != 0) harvested << QString::number(n);
    out.append({QStringLiteral("nv_vykony_sklizeno"), harvested.join(QLatin1Char(','))});
    return out;
}

QList<NamedValue> payroll_control_values(const payroll::PayrollSettingsRecord& r) {
    QList<NamedValue> out;
    for (int n = 1; n <= payroll::PayrollSettingsRecord::module_column_count; ++n)
        out.append({QStringLiteral("mz_modul%1").arg(n), int(r.module_columns[static_cast<size_t>(n - 1)])});
    out.append({QStringLiteral("mz_staly_plat_sl"), int(r.fixed_salary_column)});
    for (int i = 1; i <= 5; ++i) {
        out.append({QStringLiteral("mz_os_oh_sl%1").arg(i), int(r.evaluation_columns[static_cast<size_t>(i - 1)])});
        out.append({QStringLiteral("mz_os_oh_text%1").arg(i), r.evaluation_texts[static_cast<size_t>(i - 1)]});
    }
    out.append({QStringLiteral("mz_duchodce_neplati"), int(r.pensioner_health_exempt_amount)});
    out.append({QStringLiteral("mz_sledovany_sloupec_dovolena_dny"), int(r.holiday_days_column)});
    out.append({QStringLiteral("mz_sledovany_sloupec_dovolena_hod"), int(r.holiday_hours_column)});
    out.append({QStringLiteral("mz_sledovany_sloupec_neplacene_volno"), int(r.unpaid_leave_column)});
    return out;
}

QList<NamedValue> stock_control_values(const stock::StockControlRecord& r) {
    QList<NamedValue> out;
    for (int i = 1; i <= 4; ++i)
        out.append({QStringLiteral("za_indikace%1").arg(i), r.indication_labels[static_cast<size_t>(i - 1)]});
    for (int i = 1; i <= 4; ++i)
        out.append({QStringLiteral("za_indikace%1_povinna").arg(i), r.indication_required[static_cast<size_t>(i - 1)]});
    out.append({QStringLiteral("za_majetkove_ucty"), r.asset_accounts_by_centre == 1});
    out.append({QStringLiteral("za_nakladove_ucty"), r.cost_accounts_by_centre == 1});
    out.append({QStringLiteral("za_zaporny_stav"), int(r.negative_stock)});
    out.append({QStringLiteral("za_indikace_ke_zuctovani"), int(r.posted_indication)});
    out.append({QStringLiteral("za_kde_je_ucetnictvi"), r.ledger_drive});
    if (r.undelivered.from != 0 && r.undelivered.to != 0)
        out.append({QStringLiteral("za_nevyfakturovane_dodavky"), range_text(r.undelivered.from, r.undelivered.to)});
    QStringList required;
    for (const stock::CodeRange& range : r.activity_required)
        if (range.from != 0 && range.to != 0) required << range_text(range.from, range.to);
    out.append({QStringLiteral("za_povinne_vykony"), required.join(QLatin1Char(','))});
    out.append({QStringLiteral("za_prevod_plus"), int(r.transfer_plus)});
    out.append({QStringLiteral("za_prevod_minus"), int(r.transfer_minus)});
    return out;
}

QString named_value_text(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

void write_named_values(firebird::Transaction& transaction, const QList<NamedValue>& values) {
    firebird::Statement statement = transaction.prepare(QStringLiteral(
        "update or insert into hodnoty (uuid, zapsano, opraveno, nazev, hodnota) "
        "values (uuid_to_char(gen_uuid()), current_timestamp, :opraveno, :nazev, :hodnota) matching (nazev)"));
    const int changed = statement.parameter(QStringLiteral("opraveno"));
    const int name = statement.parameter(QStringLiteral("nazev"));
    const int text = statement.parameter(QStringLiteral("hodnota"));
    for (const NamedValue& v : values) {
        statement.bind(changed, QDateTime::currentDateTime());
        statement.bind(name, v.name.toLower());
        statement.bind(text, named_value_text(v.value));
        statement.execute();
    }
}

} // namespace morvel::service
