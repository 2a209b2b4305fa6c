#include "payroll/core/firm/payroll_founding.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_firm_opening.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/descriptor_files.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/table_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace morvel::payroll {

void apply_proposed_layout(PayrollSettingsRecord& record) {
    for (int i = 0; i < PayrollSettingsRecord::module_column_count; ++i)
        record.module_columns[i] = static_cast<std::int8_t>(i + 1);
}

void found_payroll_folder(const QString& payroll_folder, int year, const QString& install_root) {
    make_private_folder(payroll_folder);
    const QString folder = resolve_path(payroll_folder);
    const QString record_path = payroll_settings_path(folder);
    PayrollSettingsRecord record = PayrollSettingsRecord::new_for_year(year, install_root);
    apply_proposed_layout(record);

    store::Database db(folder);
    if (!db.tableExists(QStringLiteral("Ridici"))) build_pay_list_structure(db, record);
    create_missing_payroll_tables(db);
    if (!QFileInfo::exists(statutory_file_path(folder))) {
        const StatutoryParameters values = read_statutory_parameters(folder, year, record.employer_social_rate);
        write_wage_settings_ini(folder, values, read_wage_ini_settings(folder));
    }
    if (!QFileInfo::exists(record_path)) record.save(record_path);
}

namespace {

// Every row of `table` of `folder` in its order, every column; none when it has no such table.
QStringList table_rows(const QString& folder, const QString& table) {
    QStringList rows;
    store::Database db(folder);
    if (!db.tableExists(table) || !store::holds_whole_table(db.tableFile(table))) return rows;
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db.qualifiedName(table)));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnNames().size(); ++i) values << q.value(i).toString();
        rows << values.join(QChar(0x1f));
    }
    return rows;
}

// A founding of the year made aside: what the founding and a firm's opening write into a payroll.
class FoundedPayroll {
public:
    FoundedPayroll(int year, const QString& install_root) {
        if (!reference_.isValid() || !opened_.isValid()) return;
        found_payroll_folder(reference_.path(), year, install_root);
        record_ = regular_file_bytes(payroll_settings_path(reference_.path()));
        // The statutory settings as founded, or as an opening's carry of the excluded columns
        // leaves a founded or a missing file.
        settings_ << regular_file_bytes(statutory_file_path(reference_.path()));
        const PayrollSettingsRecord record = PayrollSettingsRecord::from_bytes(record_);
        for (const QString& carried : {reference_.path(), opened_.path()}) {
            carry_excluded_columns_over(carried, record);
            settings_ << regular_file_bytes(statutory_file_path(carried));
        }
        valid_ = true;
    }
    bool valid() const { return valid_; }
    QString folder() const { return reference_.path(); }
    const QByteArray& record() const { return record_; }
    bool foundedSettings(const QByteArray& held) const { return settings_.contains(held); }

private:
    QTemporaryDir reference_, opened_;
    QByteArray record_;
    QList<QByteArray> settings_;
    bool valid_ = false;
};

// The rows of `table` of `folder` over its columns but the counter, as OpeningContent seeds them.
std::optional<OpeningContent::SeededTable> seeded_table(const QString& folder, const QString& table) {
    if (folder.isEmpty()) return std::nullopt;
    store::Database db(folder);
    if (!db.tableExists(table) || !store::holds_whole_table(db.tableFile(table))) return std::nullopt;
    OpeningContent::SeededTable seeded{db.tableDef(table), {}};
    QStringList columns;
    for (const store::FieldDef& f : seeded.def.fields)
        if (f.type != store::FieldType::AutoInc) columns << QStringLiteral("\"%1\"").arg(f.name);
    store::Query q = db.query(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QLatin1Char(',')), db.qualifiedName(table)));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i) row << q.value(i);
        seeded.rows.push_back(row);
    }
    return seeded;
}

} // namespace

OpeningContent payroll_opening_content(const QString& payroll_folder, int year, const QString& install_root,
                                       const QString& templates_folder) {
    OpeningContent opening;
    const FoundedPayroll founded(year, install_root);
    if (!founded.valid()) return opening;
    const QString folder = resolve_path(payroll_folder);
    const QByteArray record = regular_file_bytes(find_entry(folder, payroll_settings_file_name));
    if (!record.isEmpty() && record == founded.record()) opening.records.emplace_back(payroll_settings_file_name, record);
    const QString settings_name = QFileInfo(statutory_file_path(folder)).fileName();
    const QByteArray settings = regular_file_bytes(find_entry(folder, settings_name));
    if (!settings.isEmpty() && founded.foundedSettings(settings)) opening.records.emplace_back(settings_name, settings);
    for (auto seeded : {seeded_table(founded.folder(), QStringLiteral("Ridici")), seeded_table(templates_folder, QStringLiteral("Rpd"))})
        if (seeded) opening.tables.push_back(std::move(*seeded));
    return opening;
}

bool holds_only_founded_payroll(const QString& payroll_folder, int year, const QString& install_root,
                                const QString& templates_folder) {
    // The next year's records are read as the openings read them (regular_file_bytes).
    const QString folder = resolve_path(payroll_folder);
    // What the founding writes besides empty tables must be as a founding of the year writes it.
    const FoundedPayroll reference(year, install_root);
    if (!reference.valid()) return false;
    if (regular_file_bytes(find_entry(folder, payroll_settings_file_name)) != reference.record()) return false;
    if (!reference.foundedSettings(regular_file_bytes(find_entry(folder, QFileInfo(statutory_file_path(folder)).fileName()))))
        return false;
    if (table_rows(folder, QStringLiteral("Ridici")) != table_rows(reference.folder(), QStringLiteral("Ridici"))) return false;
    // The working calendars empty, or the templates' that an opening copies in.
    const QStringList calendars = table_rows(folder, QStringLiteral("Rpd"));
    if (!calendars.isEmpty() && calendars != table_rows(templates_folder, QStringLiteral("Rpd"))) return false;

    const QStringList founded = {payroll_settings_file_name.toLower(), QFileInfo(statutory_file_path(folder)).fileName().toLower(),
                                 QStringLiteral("ridici.db"), QStringLiteral("rpd.db")};
    store::Database db(folder);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFileInfo(QDir(folder).filePath(name)).isSymLink()) return false;  // never the founding's
        if (store::is_store_work_file(name) || founded.contains(name.toLower())) continue;
        if (!store::is_table_file(name) || !store::holds_whole_table(QDir(folder).filePath(name))) return false;
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualifiedName(QFileInfo(name).completeBaseName()))).toInt() != 0)
            return false;
    }
    return true;
}

} // namespace morvel::payroll
