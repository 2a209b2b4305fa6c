#include "payroll/core/firm/payroll_firm_opening.h"

#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_opening.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/ledger_link.h"
#include "payroll/core/control/month_closings.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/posting/posted_month_marks.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/drive_map.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/table_backup.h"
#include "shared/core/accounting_values.h"
#include "shared/core/dates.h"
#include "shared/core/module_state.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "shared/core/work_files.h"
#include "shared/core/window_caption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace morvel::payroll {

namespace {

const QString kExcluded = QStringLiteral("Nejde_do_pojisteni");

void tell(const PayrollDialogue& dialogue, const QString& text) {
    if (dialogue.tell) dialogue.tell(text);
}

// The working calendars come from the templates folder the first time, built aside and placed
// whole like every table; without a template the table is made empty with the other tables.
void copy_calendar_templates(const QString& templates_folder, const QString& payroll_folder) {
    if (!find_entry(payroll_folder, QStringLiteral("Rpd.db")).isEmpty()) return;
    const QDir templates(templates_folder);
    for (const QString& file : templates.entryList({QStringLiteral("Rpd.*")}, QDir::Files))
        if (store::is_table_file(file))
            store::copy_table_file(templates.filePath(file), QDir(payroll_folder).filePath(file));
}

void read_settings_record(PayrollSession& session, PayrollOpening& opening) {
    const QString path = payroll_settings_path(session.payroll_folder);
    const ModuleState& state = module_state();
    const bool found = QFileInfo::exists(path);
    session.settings = found ? PayrollSettingsRecord::load(path) : PayrollSettingsRecord::new_for_year(session.year, state.install_root);
    opening.missing_settings = !found;
    session.main_ledger_folder =
        main_ledger_folder(session.ledger_folder, session.firm, session.settings.ledger_drive, state.install_root,
                           DriveMap::load(state.morvel_ini_path()));
    if (!found) return;
    try {
        if (!mark_months_posted_in_journal(session.payroll_folder, resolve_path(session.main_ledger_folder), session.year).isEmpty())
            session.settings = PayrollSettingsRecord::load(path);
    } catch (const std::exception&) {
        // A journal out of reach is told by the checks that follow; the marks stay as they are.
    }
    session.first_open_month = first_open_month(session.settings.month_posted_marks);
    session.selected_month = proposed_month(session.first_open_month);
    session.previous_month = last_closed_month(session.first_open_month);
}

void check_statutory_settings(const PayrollSession& session, const PayrollDialogue& dialogue) {
    if (session.year < 2024) return;
    if (std::floor(session.settings.employee_social_rate * 10 + 0.5) / 10 != 7.1)
        tell(dialogue, QStringLiteral("Zkontrolujte nastavení nemocenského pojištění zaměstnanců.\n"
                                      "Od roku 2024 by mělo být 7,1 % (=6,5+0,6)."));
    if (session.statutory.student_credit != 0)
        tell(dialogue, QStringLiteral("Zkontrolujte nastavení slevy na studenta.\nOd roku 2024 by měla být 0 Kč"));
}

} // namespace

void read_firm_folders(PayrollSession& session, const QString& data_root) {
    session.year = firm_year(session.firm);
    session.firm_folder = data_root + QLatin1Char('/') + session.firm;
    session.payroll_folder = session.firm_folder + QStringLiteral("/Mzdy");
    session.ledger_folder = session.firm_folder + QStringLiteral("/Ucet");
    session.invoicing_folder = session.firm_folder + QStringLiteral("/Vuradur");
    session.previous_year_payroll_folder = data_root + QLatin1Char('/') + previous_year_firm(session.firm) + QStringLiteral("/Mzdy");
    hold_open_firm(session.firm_folder);
    ledger::move_old_setup(session.firm_folder, session.ledger_folder);
    store::Database ledger(resolve_path(session.ledger_folder));
    const ledger::FirmSetup setup = ledger::read_firm_setup(ledger);
    session.firm_name = setup.adr1;
    session.firm_label = firm_label(setup.adr1, session.year, session.firm);
    module_state().firm_name_line = session.firm_label;
}

bool carry_excluded_columns_over(const QString& payroll_folder, const PayrollSettingsRecord& record) {
    bool carried = false;
    update_ini(statutory_file_path(payroll_folder), [&](IniDocument& doc) {
        if (doc.value(kExcluded, QStringLiteral("preneseno_z_vr"), QStringLiteral("0")).trimmed().toInt() != 0)
            return false;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 5; ++j)
                doc.set_value(kExcluded, QStringLiteral("hodnota_%1_%2").arg(i + 1).arg(j + 1),
                              QString::number(record.legacy_excluded_columns[i][j]));
        doc.set_value(kExcluded, QStringLiteral("preneseno_z_vr"), QStringLiteral("1"));
        carried = true;
        return true;
    });
    return carried;
}

void move_payroll_accountant(const QString& payroll_folder, const QString& ledger_folder) {
    const QString ini = statutory_file_path(payroll_folder);
    const IniDocument doc = IniDocument::load(ini);
    const QString section = QStringLiteral("mzdova_ucetni");
    QList<std::pair<QString, QString>> moved;
    QStringList keys;
    for (const auto& [key, name] : {std::pair{QStringLiteral("vyhotovil"), QStringLiteral("mzdova_ucetni_jmeno")},
                                    std::pair{QStringLiteral("telefon"), QStringLiteral("mzdova_ucetni_telefon")}}) {
        if (const auto value = doc.value(section, key)) {
            moved.append({name, *value});
            keys << key;
        }
    }
    if (moved.isEmpty()) return;
    // Stored first, so a failure leaves the keys where they were.
    write_accounting_values(moved, ledger_folder);
    update_ini(ini, [&](IniDocument& d) {
        for (const QString& key : keys) d.remove_key(section, key);
        return true;
    });
}

PayrollOpening open_payroll_firm(PayrollSession& session, const PayrollDialogue& dialogue) {
    PayrollOpening opening;
    session.open = false;
    const ModuleState& state = module_state();
    read_firm_folders(session, state.data_root);
    if (session.year < 2009) {
        tell(dialogue, QStringLiteral("Tímto programem můžete zpracovávat mzdy od 1.1.2009.\n"
                                      "V subsystému MORVEL vorn přepněte odpovídající rok.\n"
                                      "Data roku %1 tímto programem nelze spustit.")
                           .arg(session.year));
        opening.end_program = true;
        return opening;
    }
    make_private_folder(session.payroll_folder);
    read_settings_record(session, opening);
    if (opening.missing_settings) return opening;
    carry_excluded_columns_over(session.payroll_folder, session.settings);

    if (const QString fault = local_ledger_files_fault(session.ledger_folder); !fault.isEmpty()) {
        tell(dialogue, fault);
        return opening;
    }
    session.ledger_control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(session.ledger_folder));
    session.statutory =
        read_statutory_parameters(session.payroll_folder, session.year, session.settings.employer_social_rate);
    check_statutory_settings(session, dialogue);

    const QString ledger = resolve_path(session.ledger_folder);
    create_accounting_values_table(ledger);
    copy_calendar_templates(state.templates_folder, resolve_path(session.payroll_folder));
    {
        store::Database payroll(resolve_path(session.payroll_folder));
        opening.created_tables = create_missing_payroll_tables(payroll);
        session.lookups.readColumnNames(payroll);
    }
    ledger::report_upgrade(table_upgrade::upgrade_firm_tables(session.firm_folder, dialogue.status),
                           ledger::OpeningDialogue{dialogue.tell, {}, {}});
    move_payroll_accountant(session.payroll_folder, ledger);
    opening.background_picture = read_accounting_value(
        QStringLiteral("pozadi"), state.templates_folder + QStringLiteral("/pozadi9.jpg"), ledger);
    session.open = true;
    return opening;
}

} // namespace morvel::payroll
