#include "payroll/core/year_end/payroll_year_end.h"

#include "ledger/core/year_end/next_year_files.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/control/statutory_defaults.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/payments/payment_outputs.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/grouped_number.h"
#include "platform/ini_file.h"
#include "platform/link_safe_removal.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/table_upgrade/jmhz_tables.h"
#include "shared/core/year_end/next_year_carry.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace morvel::payroll {

namespace {

// What the transfer leaves in the next year's payroll: that year was carried into, and a second
// run would only lay this year's rows again beside the work done there since.
const QString transfer_mark_file_name = QStringLiteral("prevod.ini");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

bool has_file(const QString& folder, const QString& name) { return !find_entry(folder, name).isEmpty(); }

// The statutory settings of the new year: this year's file with the amounts typed in the window
// and the values of the new year where the tables know them, else 0 to be typed.
QByteArray next_year_statutory_settings(const QString& payroll_folder, const PayrollYearEndRequest& request) {
    IniDocument doc = IniDocument::load_for_update(statutory_file_path(payroll_folder));
    const QString section = QStringLiteral("Legislativa2009");
    const NextYearAmounts& a = request.amounts;
    doc.set_value(section, QStringLiteral("SlevaNaDani_Mesicni_Zakladni"), QString::number(a.taxpayer_credit));
    doc.set_value(section, QStringLiteral("max_vz_soc"), QString::number(a.social_maximum_base));
    doc.set_value(section, QStringLiteral("max_vz_zdr"), QString::number(a.health_maximum_base));
    doc.set_value(section, QStringLiteral("BonusMaximalni_Mesicni"), QString::number(a.maximum_bonus));
    doc.set_value(section, QStringLiteral("MinimalniMzda"), QString::number(a.minimum_wage));
    const StatutoryParameters law = built_in_statutory_parameters(request.year + 1);
    doc.set_value(section, QStringLiteral("limit_vydelku_srazkova"), QString::number(law.withholding_earnings_limit));
    doc.set_value(section, QStringLiteral("PrumernaMzda"), QString::number(law.average_wage));
    for (int i = 0; i < 3; ++i)
        doc.set_value(section, QStringLiteral("RedukcniHraniceHod%1").arg(i + 1), ini_real_text(law.hourly_reduction_limits[i]));
    return doc.bytes();
}

// A card table of an older layout that the next year holds takes the columns the new cards fill.
void add_missing_columns(NextYearCarry& to, const store::TableDef& def) {
    store::Database& next = to.next();
    if (to.heldRows(def.name) == 0) return;
    for (const store::FieldDef& f : def.fields)
        if (next.fieldInfo(def.name, f.name).type == store::FieldType::None)
            to.changeTable(def.name, [&](store::Database& staged) { staged.addField(def.name, f); });
}

// Starts a protocol line that the step replaces when it ends, whatever lines it adds meanwhile.
class ProtocolLine {
public:
    ProtocolLine(ledger::YearEndProgress& progress, const QString& start)
        : progress_(progress), index_(int(progress.lines().size())) {
        progress_.add(start);
    }
    void end(const QString& line) { progress_.replace(index_, line); }

private:
    ledger::YearEndProgress& progress_;
    int index_;
};

} // namespace

QString payroll_already_transferred_text(int year, const QString& next_payroll_folder) {
    return QStringLiteral("Převod dat byl již proveden. Mzdy roku %1 ve složce %2 již obsahují data roku %3.\n"
                          "Co se v roce %3 změnilo po převodu, zapište v roce %1 na kartách pracovníků.")
        .arg(year + 1)
        .arg(native(next_payroll_folder))
        .arg(year);
}

QString payroll_year_end_question(int year) {
    return QStringLiteral("Před převodem musíte mít přepočítaný průměr\nna dovolenou za 4. čtvrtletí roku %1\n"
                          "a proveden Převod dat do nového roku v modulu Účetnictví.\n\n"
                          "Pokračovat v převodu dat z roku %1 na rok %2?")
        .arg(year)
        .arg(year + 1);
}

QString payroll_year_end_reminder() {
    return QStringLiteral("V novém roce nezapomeňte na kartě pracovníků\nprovést Přepočet nároku na dovolenou.");
}

QString last_year_amounts_question(const StatutoryParameters& held, const NextYearAmounts& typed, int next_year) {
    if (has_statutory_defaults(next_year)) return {};
    QStringList same;
    if (typed.minimum_wage > 0 && typed.minimum_wage == held.minimum_wage)
        same << QStringLiteral("Minimální mzda %1 Kč").arg(grouped_number(QString::number(typed.minimum_wage)));
    if (typed.social_maximum_base > 0 && typed.social_maximum_base == held.social_maximum_base)
        same << QStringLiteral("max. VZ roční pro soc. poj. %1 Kč")
                    .arg(grouped_number(QString::number(typed.social_maximum_base)));
    if (same.isEmpty()) return {};
    const QString text = same.size() > 1 ? QStringLiteral("%1 jsou hodnoty roku %2.\nZapsat je jako hodnoty roku %3?")
                                         : QStringLiteral("%1 je hodnota roku %2.\nZapsat ji jako hodnotu roku %3?");
    return text.arg(same.join(QStringLiteral(" a "))).arg(next_year - 1).arg(next_year);
}

NextYearAmounts proposed_next_year_amounts(const StatutoryParameters& held, int next_year) {
    NextYearAmounts a;
    a.student_credit = next_year >= 2024 ? 0 : held.student_credit;
    a.partial_invalidity_credit = held.partial_invalidity_credit;
    a.full_invalidity_credit = held.full_invalidity_credit;
    a.ztpp_credit = held.ztpp_credit;
    a.maximum_bonus = held.maximum_bonus;
    a.taxpayer_credit = held.taxpayer_credit;
    // This year's minimum wage and maximum base are no amounts of a year the tables do not know:
    // the window asks for them.
    a.social_maximum_base = 0;
    a.minimum_wage = 0;
    if (has_statutory_defaults(next_year)) {
        const StatutoryDefaults law = statutory_defaults(next_year);
        a.taxpayer_credit = law.taxpayer_credit;
        a.student_credit = law.student_credit;
        a.partial_invalidity_credit = law.partial_invalidity_credit;
        a.full_invalidity_credit = law.full_invalidity_credit;
        a.ztpp_credit = law.ztpp_credit;
        a.maximum_bonus = law.maximum_bonus;
        a.social_maximum_base = law.social_maximum_base;
        a.minimum_wage = law.minimum_wage;
    }
    return a;
}

QString founded_payroll_text(int year, const QString& next_payroll_folder) {
    return QStringLiteral("Mzdy roku %1 ve složce %2 byly založeny prázdné při otevření firmy; data roku %3 do nich "
                          "dosud převedena nebyla.")
        .arg(year + 1)
        .arg(native(next_payroll_folder))
        .arg(year);
}

QString founded_payroll_question(int year) {
    return QStringLiteral("Mzdy roku %1 neobsahují žádné pracovníky ani jiná zadaná data.\n"
                          "Převést do nich data z roku %2? Jejich nastavení a sestava výplatní listiny budou "
                          "nahrazeny nastavením roku %2.")
        .arg(year + 1)
        .arg(year);
}

PayrollYearEndOutcome transfer_payroll_year(const PayrollYearEndRequest& request, ledger::YearEndProgress& progress,
                                            SecretStore& secrets) {
    PayrollYearEndOutcome outcome;
    const QString payroll_folder = resolve_path(request.payroll_folder);
    store::Database payroll(payroll_folder);
    if (!any_pay_list(payroll)) {
        outcome.refusal = QStringLiteral("V datové složce nejsou žádné výplatní listiny. Spočítejte mzdy alespoň jednoho měsíce "
                                         "(Zpracování – Hrubé mzdy a náhrady, Výpočet výplat) a převod spusťte znovu.");
        return outcome;
    }
    const QString next_ledger = find_entry(request.next_firm_folder, QStringLiteral("Ucet"));
    if (next_ledger.isEmpty() || !has_file(next_ledger, QStringLiteral("Setup.Db"))) {
        outcome.refusal = QStringLiteral("Účetnictví dosud nebylo převedeno.");
        return outcome;
    }
    // A link standing at the next year's `Mzdy` holds nothing of the firm's: it goes as a link.
    if (const QString found = find_entry(request.next_firm_folder, QStringLiteral("Mzdy")); !found.isEmpty() && is_link(found))
        remove_own_entry(found);
    const QString target = ledger::next_year_module_folder(request.next_firm_folder, QStringLiteral("Mzdy"));
    // What a founding and an opening of the next year wrote there counts as missing; a folder
    // never opened holds nothing to tell apart.
    OpeningContent opening;
    if (!QDir(target).isEmpty(QDir::Files | QDir::Hidden | QDir::System))
        opening = payroll_opening_content(target, request.year + 1, request.install_root, request.templates_folder);
    // From the check of what the next year holds to the rename of what the transfer writes there,
    // no other program writes into it: a card typed meanwhile waits and stays, or is refused.
    NextYearCarry to(target, std::move(opening));
    if (has_file(target, transfer_mark_file_name)) {
        outcome.refusal = payroll_already_transferred_text(request.year, target);
        return outcome;
    }
    const bool held = has_file(target, QStringLiteral("Os_karty.Db"));
    if (held && !request.replace_founded &&
        holds_only_founded_payroll(target, request.year + 1, request.install_root, request.templates_folder)) {
        outcome.founded_empty = true;
        outcome.refusal = founded_payroll_text(request.year, target);
        return outcome;
    }
    // Rows typed into the next year first stay beside the carried ones (NextYearCarry::carryByKey).
    const auto step = [&](const QString& line) { progress.add(line); };

    ProtocolLine list(progress, QStringLiteral("Vytvářím kmenový seznam."));
    const QList<int> employees = employees_to_carry(payroll, request.year, request.left_out, request.always_taken);
    list.end(QStringLiteral("Kmenový seznam byl vytvořen."));

    ProtocolLine holiday(progress, QStringLiteral("Načítám údaje o dovolené."));
    const QHash<int, HolidayTaken> taken = holiday_taken(payroll, employees);
    holiday.end(QStringLiteral("Údaje o čerpané dovolené byly načteny."));

    ProtocolLine cards_line(progress, QStringLiteral("Zapisuji osobní karty do nového roku."));
    CardCarry carry;
    carry.year = request.year;
    carry.amounts = request.amounts;
    carry.previous_taxpayer_credit =
        read_statutory_parameters(payroll_folder, request.year, request.settings.employer_social_rate).taxpayer_credit;
    const std::vector<QVariantHash> cards = next_year_cards(payroll, employees, taken, carry);
    const store::TableDef cards_def = next_year_cards_def();
    add_missing_columns(to, cards_def);
    const KeyedRows laid_cards =
        to.carryByKey(cards_def, {QStringLiteral("Cislo")}, cards, {QStringLiteral("OS_KARTY.DB"), QStringLiteral("číslo pracovníka")}, step);
    outcome.cards = int(laid_cards.missing.size());
    // An employee the next year holds under the same number as typed there keeps that card, and
    // this year's children, items and values of that number stay behind with it.
    QList<int> carried;
    for (const QVariantHash& card : cards)
        if (!laid_cards.differing.contains(card.value(QStringLiteral("Cislo")).toString())) carried << card.value(QStringLiteral("Cislo")).toInt();
    if (payroll.tableExists(QStringLiteral("karty")))
        outcome.report_values = int(to.carryByKey(table_upgrade::jmhz_attributes_table_def(), {QStringLiteral("cislo"), QStringLiteral("id")},
                                                  next_year_report_values(payroll, carried),
                                                  {QStringLiteral("KARTY.DB"), QStringLiteral("pracovník/údaj")}, step)
                                        .missing.size());
    cards_line.end(QStringLiteral("Osobní karty byly v novém roce zapsány."));

    ProtocolLine children(progress, QStringLiteral("Zapisuji děti do nového roku."));
    outcome.children = int(to.carryByKey(payroll_table(QStringLiteral("Deti")).layout(),
                                         {QStringLiteral("Cislo_pracovnika"), QStringLiteral("rc"), QStringLiteral("Jmeno")},
                                         next_year_children(payroll, carried, request.year),
                                         {QStringLiteral("DETI.DB"), QStringLiteral("pracovník/rodné číslo/jméno")}, step)
                               .missing.size());
    children.end(QStringLiteral("Děti byly v novém roce zapsány."));

    ProtocolLine fixed(progress, QStringLiteral("Zapisuji fixní položky do nového roku..."));
    outcome.fixed_items = int(to.carryByKey(payroll_table(QStringLiteral("Fixni")).layout(),
                                            {QStringLiteral("Cislo_pracovnika"), QStringLiteral("Sloupec")},
                                            next_year_fixed_items(payroll, carried),
                                            {QStringLiteral("FIXNI.DB"), QStringLiteral("pracovník/sloupec")}, step)
                                  .missing.size());
    fixed.end(QStringLiteral("Fixní položky byly v novém roce zapsány."));

    // The settings record and Ridici make the pay list's layout together: both go, or what the
    // next year holds of them stays. Every month of the new year is open.
    const int layout_rows = to.heldRows(QStringLiteral("Ridici"));
    const bool record_held = to.heldFile(payroll_settings_file_name);
    if (record_held) to.keepFile(payroll_settings_file_name, step);
    if (layout_rows > 0) to.keepTable(QStringLiteral("RIDICI.DB"), layout_rows, step);
    if (!record_held && layout_rows == 0) {
        PayrollSettingsRecord settings = request.settings;
        settings.month_posted_marks.fill(QString());
        to.writeFile(payroll_settings_file_name, settings.to_bytes());
        if (const QString layout = find_entry(payroll_folder, QStringLiteral("Ridici.db")); !layout.isEmpty()) to.copyFile(layout);
    }

    ProtocolLine files(progress, QStringLiteral("Kopíruji ostatní soubory."));
    CopiedFiles copied = to.copyFiles(
        payroll_folder,
        {{"rid_pom.idx", "rid_pom.idx"},
         {"rid_Zlin.idx", "rid_Zlin.idx"},
         {"rid_fond.idx", "rid_fond.idx"},
         {"Zdr_poj.db", "Zdr_poj.*", "Cislo", "pojišťovna", "Os_karty.Cislo_zdrav_poj"},
         {"Stroje.db", "Stroje.*", "Stroj", "stroj"},
         {"Uctuj_hr.db", "Uctuj_hr.*", "Sloupec", "sloupec"},
         {"Uctuj_ci.db", "Uctuj_ci.*", "Sloupec", "sloupec"},
         {"Vstup_ex.db", "Vstup_ex.*", "Cislo_prace", "číslo práce"},
         {"ISP_1.txt", "ISP_1.txt"},
         {"ISP_2.txt", "ISP_2.txt"},
         {"ELDP.IDX", "ELDP.IDX"},
         {"CSSZ.IDX", "CSSZ.IDX"},
         // The cards name their calendar by its row: the calendars go whole.
         {"Rpd.db", "Rpd.*"}},
        step);
    bool bank_carried = false;
    if (const QString source = find_entry(payroll_folder, bank_record_file_name); !source.isEmpty()) {
        if (to.heldFile(bank_record_file_name)) {
            to.keepFile(bank_record_file_name, step);
        } else {
            try {
                // The bank files' key parts follow the record into the next year's firm.
                BankRecord bank = BankRecord::load_or_defaults(source);
                BankKeyParts(secrets, request.firm).fill(bank);
                BankKeyParts(secrets, request.next_firm).keep(bank);
                to.writeFile(bank_record_file_name, bank.to_bytes());
                bank_carried = true;
            } catch (const std::exception&) {
                copied.failed << QFileInfo(source).fileName();
            }
        }
    }
    const QString settings_name = QFileInfo(statutory_file_path(target)).fileName();
    if (to.heldFile(settings_name)) {
        to.keepFile(settings_name, step);
    } else {
        try {
            to.writeFile(settings_name, next_year_statutory_settings(payroll_folder, request));
        } catch (const std::exception&) {
            copied.failed << QFileInfo(statutory_file_path(payroll_folder)).fileName();
        }
    }
    if (!copied.failed.isEmpty()) {
        files.end(QStringLiteral("POZOR: KOPÍROVÁNÍ BYLO PŘERUŠENO."));
        outcome.refusal = QStringLiteral("Do nového roku se nepodařilo zkopírovat: %1.\nPřevod nebyl proveden, složka %2 zůstala beze změny.")
                              .arg(copied.failed.join(QStringLiteral(", ")), native(target));
        return outcome;
    }
    files.end(QStringLiteral("Ostatní soubory byly převedené."));

    to.writeFile(transfer_mark_file_name, QStringLiteral("[Prevod]\nZ_roku=%1\n").arg(request.year).toUtf8());
    to.commit();
    // The banks' file folders are settings of the firm folder, beside the payroll's.
    if (bank_carried) carry_payment_folders(payroll_folder, target);
    to.logEnd(false, step);
    return outcome;
}

} // namespace morvel::payroll
