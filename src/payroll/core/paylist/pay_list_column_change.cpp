#include "payroll/core/paylist/pay_list_column_change.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/file_lock.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"

#include <QFileInfo>

#include <optional>

namespace morvel::payroll {

namespace {

using Focus = ColumnChangeResult::Focus;

struct TypedColumn {
    int module = 0;
    int column = 0;
    QString module_text;  // as typed, for the messages
    QString column_text;
};

std::optional<TypedColumn> read_request(const ColumnChangeRequest& request, ColumnChangeResult& result) {
    TypedColumn t{request.module.trimmed().toInt(), request.column.trimmed().toInt(), request.module.trimmed(),
                  request.column.trimmed()};
    if (t.module < 1 || t.module > pay_list_module_count) {
        result.lines << QStringLiteral("Modul musí být v intervalu 1 až 14");
        result.focus = Focus::Module;
        return std::nullopt;
    }
    if (t.column == 0) {
        result.lines << QStringLiteral("Nezadali jste sloupec.");
        result.focus = Focus::Column;
        return std::nullopt;
    }
    return t;
}

// Modules that cannot lose their last column.
bool keeps_a_column(int module) { return module == 4 || is_required_module(module); }

void move_later_modules(PayrollSettingsRecord& record, int module, int by) {
    for (int slot = PayrollSettingsRecord::module_last_slot(module) + 1; slot < PayrollSettingsRecord::module_column_count;
         ++slot)
        if (record.module_columns[slot] != 0) record.module_columns[slot] = static_cast<std::int8_t>(record.module_columns[slot] + by);
}

// The columns the settings record points to, moved after column C was inserted.
void move_settings_for_added(PayrollSettingsRecord& r, int column) {
    const auto up = [column](auto& value) {
        if (value != 0 && value >= column) ++value;
    };
    up(r.fixed_salary_column);
    for (auto& c : r.evaluation_columns) up(c);
    for (auto* c : {&r.holiday_days_column, &r.holiday_hours_column, &r.unpaid_leave_column, &r.overtime_column,
                    &r.night_work_column, &r.pension_benefit_column, &r.pension_deduction_column})
        up(*c);
}

// ... after column C was taken out: what pointed at C points nowhere.
void move_settings_for_removed(PayrollSettingsRecord& r, int column) {
    const auto out = [column](auto& value) {
        if (value == column) value = 0;
        else if (value > column) --value;
    };
    out(r.fixed_salary_column);
    for (auto& c : r.evaluation_columns) out(c);
    for (auto* c : {&r.holiday_days_column, &r.holiday_hours_column, &r.unpaid_leave_column, &r.pension_benefit_column,
                    &r.pension_deduction_column})
        out(*c);
    if (r.overtime_column == column) r.overtime_hours_value = 0;
    out(r.overtime_column);
    if (r.night_work_column == column) r.night_work_hours_value = 0;
    out(r.night_work_column);
}

QString month_text(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

// What a change does to the tables: column C moves out of the way (+1) or closes up (-1).
struct Renumbering {
    int column;
    int by;
    int module;  // M
    bool removing() const { return by < 0; }
};

void shift(store::Database& db, const QString& table, const QString& field, const Renumbering& r) {
    db.exec(QStringLiteral("UPDATE \"%1\" SET %2 = %2 + ? WHERE %2 >= ?").arg(table, field), {r.by, r.column});
}

// Changes a copy of every table that holds columns, by the table's own name in the copies'
// folder, and returns the lines of the list.
QStringList renumber_tables(store::Database& db, store::FolderChange& tables, const PayrollSettingsRecord& next,
                            const Renumbering& r) {
    QStringList lines;
    const auto change = [&](const QString& table, const std::function<void(store::Database&, const QString&)>& work) {
        if (!db.tableExists(table)) return false;
        tables.stageTable(table);
        store::Database& copies = tables.staged();
        copies.transaction([&] { work(copies, table); }, {table});
        return true;
    };
    const auto shift_column = [&](store::Database& copies, const QString& table) {
        shift(copies, table, QStringLiteral("Sloupec"), r);
    };

    if (change(QStringLiteral("Ridici"), [&](store::Database& copies, const QString& table) {
            if (r.removing())
                copies.exec(QStringLiteral("DELETE FROM \"%1\" WHERE Modul = ? AND Sloupec = ?").arg(table), {r.module, r.column});
            shift_column(copies, table);
            if (!r.removing())
                copies.exec(QStringLiteral("INSERT INTO \"%1\" (Modul, Sloupec, text) VALUES (?, ?, ?)").arg(table),
                            {r.module, r.column, QStringLiteral("přidaný sloupec")});
        }))
        lines << QStringLiteral("Řídící soubory byly opraveny.");
    if (change(QStringLiteral("Os_karty"), [&](store::Database& copies, const QString& table) {
            shift(copies, table, QStringLiteral("Cely_plat_sporit"), r);
        }))
        lines << QStringLiteral("Osobní karty byly opraveny.");
    for (int month = 1; month <= 12; ++month) {
        const QString table = gross_wage_table_name(month);
        if (change(table, shift_column)) lines << QStringLiteral("Soubor \"%1.DB\" byl opraven.").arg(table.toUpper());
    }
    if (change(QStringLiteral("Fixni"), shift_column)) lines << QStringLiteral("Fixní položky byly opravené.");
    const int total_income_column = next.module_first_column(6);
    const auto renumber_pay_list = [&](store::Database& copies, const QString& table) {
        shift_column(copies, table);
        copies.exec(QStringLiteral("UPDATE \"%1\" SET Mod_sl = CASE WHEN Modul = 104 THEN 500 + ? ELSE Modul * 100 + Sloupec END")
                        .arg(table),
                    {total_income_column});
    };
    for (int month = 1; month <= 12; ++month)
        if (change(month_table_name(QStringLiteral("Listin"), month), renumber_pay_list))
            lines << QStringLiteral("Výplatní listina %1 byla opravena.").arg(month_text(month));
    const auto renumber_rules = [&](store::Database& copies, const QString& table) {
        if (r.removing()) copies.exec(QStringLiteral("DELETE FROM \"%1\" WHERE Sloupec = ?").arg(table), {r.column});
        shift_column(copies, table);
    };
    const bool gross_rules = change(QStringLiteral("Uctuj_hr"), renumber_rules);
    const bool net_rules = change(QStringLiteral("Uctuj_ci"), renumber_rules);
    if (r.removing()) {
        if (gross_rules || net_rules) lines << QStringLiteral("Účetní předpis byl opraven.");
    } else {
        if (gross_rules) lines << QStringLiteral("Účetní předpis \"hrubé\" byl opraven.");
        if (net_rules) lines << QStringLiteral("Účetní předpis \"čisté\" byl opraven.");
    }
    return lines;
}

// Why column C cannot be taken out: everything that still holds a value in it.
QStringList values_in_column(store::Database& db, const PayrollSettingsRecord& record, const TypedColumn& t) {
    QStringList lines;
    const QString prefix = QStringLiteral("Sloupec ") + t.column_text;
    for (int pension : {record.pension_benefit_column, record.pension_deduction_column})
        if (pension == t.column) lines << prefix + QStringLiteral(" slouží pro penzijní fond.");
    if (db.tableExists(QStringLiteral("Os_karty"))) {
        store::Query q = db.query(QStringLiteral("SELECT Cislo FROM Os_karty WHERE Cely_plat_sporit = ? ORDER BY Pocitadlo"),
                                  {t.column});
        while (q.next())
            lines << prefix + QStringLiteral(" nelze vypustit - spoří v něm pracovník %1.").arg(q.value(0).toLongLong());
    }
    const auto has_rows = [&](const QString& table) {
        return db.tableExists(table) &&
               db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"%1\" WHERE Sloupec = ?)").arg(table), {t.column}).toBool();
    };
    for (int month = 1; month <= 12; ++month)
        if (has_rows(gross_wage_table_name(month)))
            lines << prefix + QStringLiteral(" má hodnoty v hrubých mzdách %1.").arg(month_text(month));
    for (int month = 1; month <= 12; ++month)
        if (has_rows(month_table_name(QStringLiteral("Listin"), month)))
            lines << prefix + QStringLiteral(" má hodnoty ve výplatní listině %1.").arg(month_text(month));
    if (has_rows(QStringLiteral("Fixni"))) lines << prefix + QStringLiteral(" má hodnoty ve fixních položkách.");
    return lines;
}

// Writes the changed layout: the tables, the settings record and Nastaveni.ini are prepared beside
// the folder and put in place together, so a failure or a kill at any moment leaves all of them
// old or all of them new. Other programs' writes into the folder wait meanwhile.
// `refusals` looks at the tables once no other program can write them any more.
ColumnChangeResult apply_layout(const QString& payroll_folder, PayrollSettingsRecord& record, StatutoryParameters& statutory,
                                PayrollSettingsRecord next, const Renumbering& r,
                                const std::function<QStringList(store::Database&)>& refusals, ColumnChangeResult result) {
    const QString folder = resolve_path(payroll_folder);
    store::Database db(folder);
    store::FolderChange change(db);
    if (const QStringList held = refusals ? refusals(db) : QStringList(); !held.isEmpty()) {
        result.lines << held;
        return result;
    }
    result.finished = true;
    if (const QStringList breaks = pay_list_continuity_faults(next); !breaks.isEmpty()) {
        result.lines << breaks;
        return result;
    }
    if (r.removing()) move_settings_for_removed(next, r.column);
    else move_settings_for_added(next, r.column);

    const QStringList lines = renumber_tables(db, change, next, r);
    change.stageFile(QFileInfo(payroll_settings_path(folder)).fileName(), next.to_bytes());
    const QString ini_path = statutory_file_path(folder);
    const FileLock ini_lock(ini_path + QStringLiteral(".lock"));
    IniDocument ini = IniDocument::load_for_update(ini_path);
    StatutoryParameters moved = statutory;
    const bool ini_changed = renumber_ini_columns(ini, [&r](int column) {
        if (!r.removing()) return column >= r.column ? column + 1 : column;
        return column == r.column ? 0 : column > r.column ? column - 1 : column;
    }, moved);
    if (ini_changed) change.stageFile(QFileInfo(ini_path).fileName(), ini.bytes());
    change.commit();
    record = next;
    statutory = moved;
    result.lines << lines << QStringLiteral("Parametry byly opraveny.");
    result.done = true;
    return result;
}

} // namespace

ColumnChangeResult pridavame_sloupec_do_VL(const QString& payroll_folder, PayrollSettingsRecord& record,
                                           StatutoryParameters& statutory, const ColumnChangeRequest& request) {
    ColumnChangeResult result;
    const std::optional<TypedColumn> t = read_request(request, result);
    if (!t) return result;
    const int first = record.module_first_column(t->module);
    const int last = record.module_last_column(t->module);
    const bool used = module_used(record, t->module);
    if (used && (t->column < first || t->column > last + 1)) {
        result.lines << QStringLiteral("Pro modul %1 lze přidávat sloupec v intervalu %2 až %3.")
                            .arg(t->module_text)
                            .arg(first)
                            .arg(first == last ? last : last + 1);
        return result;
    }
    if (used && !is_range_module(t->module)) {
        result.lines << QStringLiteral("Modul %1 již existuje a nelze ho rozšiřovat.").arg(t->module_text);
        return result;
    }
    // The columns are kept in one byte each and typed with two digits.
    if (t->column > highest_pay_list_column || record.module_last_column(14) >= highest_pay_list_column) {
        result.lines << QStringLiteral("Výplatní listina může mít nejvýše %1 sloupců.").arg(highest_pay_list_column);
        return result;
    }
    PayrollSettingsRecord next = record;
    const auto set = [&next](int slot, int column) { next.module_columns[slot] = static_cast<std::int8_t>(column); };
    if (!used) {
        set(PayrollSettingsRecord::module_first_slot(t->module), t->column);
        set(PayrollSettingsRecord::module_last_slot(t->module), t->column);
    } else {
        set(PayrollSettingsRecord::module_last_slot(t->module), last + 1);
    }
    move_later_modules(next, t->module, +1);
    return apply_layout(payroll_folder, record, statutory, next, {t->column, +1, t->module}, {}, std::move(result));
}

ColumnChangeResult vypoustime_sloupec_z_VL(const QString& payroll_folder, PayrollSettingsRecord& record,
                                           StatutoryParameters& statutory, const ColumnChangeRequest& request) {
    ColumnChangeResult result;
    const std::optional<TypedColumn> t = read_request(request, result);
    if (!t) return result;
    if (!module_used(record, t->module)) {
        result.lines << QStringLiteral("Modul %1 není zadaný - nelze ho proto vypustit.").arg(t->module_text);
        return result;
    }
    const int first = record.module_first_column(t->module);
    const int last = record.module_last_column(t->module);
    if (t->column < first || t->column > last) {
        result.lines << QStringLiteral("Modul %1 neobsahuje sloupec %2 - nelze ho proto vypustit.").arg(t->module_text, t->column_text);
        return result;
    }
    if (first == last && keeps_a_column(t->module)) {
        result.lines << QStringLiteral("Modul %1 je povinný a po vypuštění sloupce %2 by se zrušil - nelze.")
                            .arg(t->module_text, t->column_text);
        return result;
    }
    PayrollSettingsRecord next = record;
    if (first == last) {
        next.module_columns[PayrollSettingsRecord::module_first_slot(t->module)] = 0;
        next.module_columns[PayrollSettingsRecord::module_last_slot(t->module)] = 0;
    } else {
        next.module_columns[PayrollSettingsRecord::module_last_slot(t->module)] = static_cast<std::int8_t>(last - 1);
    }
    move_later_modules(next, t->module, -1);
    const auto held = [&](store::Database& db) { return values_in_column(db, record, *t); };
    return apply_layout(payroll_folder, record, statutory, next, {t->column, -1, t->module}, held, std::move(result));
}

} // namespace morvel::payroll
