#include "payroll/core/posting/posting_parameters.h"

#include "payroll/core/posting/posting_document.h"
#include "payroll/core/posting/wage_batch.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

namespace {

// A rule value as the print shows it: zero-padded, or dots for none.
QString rule_value(int value, int width) { return value == 0 ? QString(width, QLatin1Char('.')) : zero_pad(value, width); }
int typed_number(const QString& text) { return text.trimmed().toInt(); }

const std::array<PostingAccounts*, 4> account_pairs(PayrollSettingsRecord& r) {
    return {&r.social_employee_accounts, &r.social_employer_accounts, &r.health_employee_accounts, &r.health_employer_accounts};
}

} // namespace

PostingParameters posting_parameters_of(const PayrollSettingsRecord& record, const std::array<QString, 4>& pillar) {
    PostingParameters p;
    PayrollSettingsRecord copy = record;
    const auto pairs = account_pairs(copy);
    for (int i = 0; i < 16; ++i) p.accounts[i] = QString::number((*pairs[i / 4])[i % 4]);
    p.pillar = pillar;
    p.cost_accounts_by_centre = record.cost_accounts_by_centre;
    p.balance_accounts_by_centre = record.balance_accounts_by_centre;
    p.health_account_by_insurer = record.health_account_by_insurer;
    p.withholding_tax_separately = record.withholding_tax_separately;
    p.drive = record.ledger_drive;
    return p;
}

std::optional<PostingParametersFault> posting_parameters_fault(const PostingParameters& p) {
    for (int i = 0; i < 16; i += 2)
        if (p.accounts[i].trimmed().isEmpty())
            return PostingParametersFault{QStringLiteral("Nejsou zadané všechny syntetické účty - doplňte."), i};
    if (p.drive.trimmed().isEmpty())
        return PostingParametersFault{QStringLiteral("Nezadali jste šachtu, kde je účetnictví."), 16};
    return std::nullopt;
}

void save_posting_parameters(const QString& payroll_folder, const PostingParameters& p, PayrollSettingsRecord& record) {
    if (const auto fault = posting_parameters_fault(p)) throw ActionError(fault->message);
    PayrollSettingsRecord next = record;
    const auto pairs = account_pairs(next);
    for (int i = 0; i < 16; ++i) (*pairs[i / 4])[i % 4] = static_cast<std::int16_t>(typed_number(p.accounts[i]));
    next.cost_accounts_by_centre = p.cost_accounts_by_centre;
    next.balance_accounts_by_centre = p.balance_accounts_by_centre;
    next.health_account_by_insurer = p.health_account_by_insurer;
    next.withholding_tax_separately = p.withholding_tax_separately;
    next.ledger_drive = p.drive.trimmed().left(1);
    next.save(payroll_settings_path(payroll_folder));
    record = next;
    write_pension_pillar_texts(payroll_folder, p.pillar);
}

QStringList posting_module_labels(const PayrollSettingsRecord& r) {
    const auto range = [&](int module, const QString& text, const QString& none) {
        const int first = r.module_first_column(module), last = r.module_last_column(module);
        return first == 0 && last == 0 ? none : text.arg(first).arg(last);
    };
    const auto single = [&](int module, const QString& text, const QString& none) {
        const int column = r.module_first_column(module);
        return column == 0 && !none.isEmpty() ? none : text.arg(column);
    };
    return {QStringLiteral("hrubé mzdy:  sloupce %1 - %2").arg(r.module_first_column(1)).arg(r.module_last_column(1)),
            range(3, QStringLiteral("naturální mzda:  sl.  %1  -  %2"), QStringLiteral("naturální mzda není")),
            single(4, QStringLiteral("-  sociální dávky, sl. %1"), {}),
            range(5, QStringLiteral("-  jiné dávky, sl.  %1  -  %2"), QStringLiteral("-  jiné dávky nejsou")),
            single(9, QStringLiteral("-  daň  z  příjmu, sl. %1"), {}),
            range(10, QStringLiteral("-  ostatní  srážky, sl.  %1  -  %2"), QStringLiteral("-  ostatní  srážky nejsou")),
            single(11, QStringLiteral("-  příspěvek  OS, sl. %1"), QStringLiteral("-  příspěvek  OS není")),
            single(13, QStringLiteral("-  záloha, sl. %1"), QStringLiteral("-  záloha není")),
            single(14, QStringLiteral("-  k výplatě, sl. %1"), {})};
}

report::DataSources posting_rules_print_sources(store::Database& payroll, const PostingParameters& p,
                                                const std::function<QString(int)>& column_name) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"co_je_to", "Sloupec", "predpis1", "predpis2", "poznamka", "skupina", "popis", "strana1", "strana2"});
    const QString groups[] = {{}, QStringLiteral("hrubé  mzdy"), QStringLiteral("čisté  mzdy"),
                              QStringLiteral("zdravotní a sociální pojištění"), QStringLiteral("ostatní informace")};
    const auto add = [&](int kind, int column, const QString& first, const QString& second, const QString& note,
                         const QString& label, const QString& side1, const QString& side2) {
        rows->add_row({kind, column, first, second, note, groups[kind], label, side1 + first, side2 + second});
    };
    store::Query q = payroll.query(QStringLiteral("SELECT Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c FROM Uctuj_hr "
                                                  "ORDER BY Sloupec, Pocitadlo"));
    while (q.next()) {
        const auto pair = [&](int at) {
            return rule_value(q.value(at).toInt(), 3) + QLatin1Char('/') + rule_value(q.value(at + 1).toInt(), 3) +
                   QStringLiteral("   ") + rule_value(q.value(at + 2).toInt(), 3) + QLatin1Char('/') +
                   rule_value(q.value(at + 3).toInt(), 3);
        };
        const int column = q.value(0).toInt();
        add(1, column, pair(1), pair(5), {}, QStringLiteral("%1 - %2").arg(column).arg(column_name(column)),
            QStringLiteral("zaměstnanci: "), QStringLiteral("členové: "));
    }
    q = payroll.query(QStringLiteral("SELECT Sloupec, U1, U2, U3, U4, U5, U6, U7, U8 FROM Uctuj_ci ORDER BY Sloupec, Pocitadlo"));
    while (q.next()) {
        const auto side = [&](int at) {
            return rule_value(q.value(at).toInt(), 3) + QLatin1Char('/') + rule_value(q.value(at + 1).toInt(), 3) +
                   QStringLiteral(" - ") + rule_value(q.value(at + 2).toInt(), 2) + QStringLiteral("  ") +
                   rule_value(q.value(at + 3).toInt(), 3);
        };
        const int column = q.value(0).toInt();
        add(2, column, side(1), side(5), {}, QStringLiteral("%1 - %2").arg(column).arg(column_name(column)),
            QStringLiteral("má dáti: "), QStringLiteral("dal: "));
    }
    const QString insurance[] = {QStringLiteral("sociální pojištění - platí pracovník:"),
                                 QStringLiteral("sociální pojištění - platí podnik:"),
                                 QStringLiteral("zdravotní pojištění - platí pracovník:"),
                                 QStringLiteral("zdravotní pojištění - platí podnik:")};
    for (int i = 0; i < 4; ++i) {
        const auto account = [&](int at) {
            return rule_value(typed_number(p.accounts[4 * i + at]), 3) + QLatin1Char('/') +
                   rule_value(typed_number(p.accounts[4 * i + at + 1]), 3);
        };
        add(3, i + 1, account(0), account(2), {}, insurance[i], QStringLiteral("má dáti: "), QStringLiteral("dal: "));
    }
    const QString notes[] = {
        p.cost_accounts_by_centre ? QStringLiteral("nákladové účty sledujeme podle středisek")
                                  : QStringLiteral("nákladové účty nesledujeme podle středisek"),
        p.balance_accounts_by_centre ? QStringLiteral("rozvahové účty sledujeme podle středisek")
                                     : QStringLiteral("rozvahové účty nesledujeme podle středisek"),
        p.withholding_tax_separately ? QStringLiteral("srážkovou daň účtovat odděleně od daně zálohové")
                                     : QStringLiteral("srážkovou daň účtovat společně s daní zálohovou"),
        p.health_account_by_insurer
            ? QStringLiteral("AÚ zdravotního pojištění modifikovat o pořadové číslo zdravotní pojišťovny")
            : QStringLiteral("AÚ zdravotního pojištění nemodifikovat o pořadové číslo zdravotní pojišťovny"),
        QStringLiteral("účetnictví  se  vede  na  sachtě  ") + p.drive.trimmed().left(1)};
    for (const QString& note : notes) add(4, 0, {}, {}, note, {}, {}, {});
    report::DataSources sources;
    sources.add(QStringLiteral("predpis"), std::move(rows));
    return sources;
}

report::Report posting_rules_print_report(const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("qrPredpisMzdy"), QStringLiteral("účetní předpis - mzdy"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("predpis"));
    b.page_header(40);
    add_firm_heading(b, firm, year, printed);
    b.text(QStringLiteral("ÚČETNÍ  PŘEDPIS  PRO  ZÚČTOVÁNÍ  MEZD"), 20, 21, 150, 7).center().bold();
    b.text(QStringLiteral("sloupec"), 0, 33, 60, 6).bold().frame(report::FrameBottom).size(8);
    b.text(QStringLiteral("p o p i s   ú č e t n í h o   p ř e d p i s u"), 60, 33, 130, 6).bold().frame(report::FrameBottom).size(8);
    b.group_header(1, QStringLiteral("skupina"), 8);
    b.field(QStringLiteral("skupina"), 0, 2, 95, 5).bold();
    b.field(QStringLiteral("skupina"), 95, 2, 95, 5).bold().right();
    b.group_footer(1, 3).line(0, 1, 190, 1);
    b.detail(5);
    b.field(QStringLiteral("popis"), 0, 0, 76, 5).size(8);
    b.field(QStringLiteral("strana1"), 78, 0, 56, 5).size(8);
    b.field(QStringLiteral("strana2"), 134, 0, 56, 5).size(8);
    b.field(QStringLiteral("poznamka"), 0, 0, 190, 5).center().size(8);
    b.summary(10).text(QStringLiteral("<<<  konec tisku  >>>"), 0, 3, 190, 5).center();
    b.page_footer(6).field(QStringLiteral("'konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::payroll
