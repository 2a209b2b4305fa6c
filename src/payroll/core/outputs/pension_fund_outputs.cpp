#include "payroll/core/outputs/pension_fund_outputs.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/save_file.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QDir>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <initializer_list>

namespace morvel::payroll {

namespace {

struct RequiredEntry {
    const QString* text;
    const char* edit;
    const char* message;
};

std::optional<PensionEntryFault> pension_fault(const char* message, const char* edit) {
    return PensionEntryFault{QString::fromUtf8(message), QLatin1String(edit)};
}

std::optional<PensionEntryFault> first_blank_entry(std::initializer_list<RequiredEntry> required) {
    for (const RequiredEntry& r : required)
        if (r.text->trimmed().isEmpty()) return pension_fault(r.message, r.edit);
    return std::nullopt;
}

// Fund numbers 51-99 are the pension funds among the insurers.
std::optional<PensionEntryFault> fund_number_fault(const QString& number, const char* edit) {
    if (number.trimmed().isEmpty()) return pension_fault("Nezadali jste číslo penzijního fondu.", edit);
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok || n < 51 || n > 99) return pension_fault("Číslo penzijního fondu musí být v intervalu 51 až 99.", edit);
    return std::nullopt;
}

bool is_pension_note(const QString& note) { return note.toUpper().startsWith(QLatin1String("PF")); }

// The fund of a contribution row: characters 9-10 of its note.
QString fund_of_note(const QString& note) { return note.mid(8, 2); }

QString contract_number(const QString& note) { return keep_digits(note.mid(13, 20)); }

bool is_benefit_row(const PayListRow& r, const PayrollSettingsRecord& s) {
    return s.pension_benefit_column > 0 && r.module == 5 && r.column == s.pension_benefit_column;
}

bool is_employer_mirror(const PayListRow& r, const PayrollSettingsRecord& s) {
    return s.pension_deduction_column > 0 && r.column == s.pension_deduction_column;
}

} // namespace

std::optional<PensionEntryFault> pension_file_fault(const PensionFileEntries& e) {
    if (auto f = first_blank_entry({{&e.employer_ico, "Edit1", "Nezadali jste IČO zaměstnavatele."},
                              {&e.employer_code, "Edit2", "Nezadali jste kód zaměstnavatele."},
                              {&e.employer_name, "Edit3", "Nezadali jste jméno zaměstnavatele."}}))
        return f;
    if (auto f = fund_number_fault(e.fund_number, "Edit4")) return f;
    return first_blank_entry({{&e.fund_ico, "Edit5", "Nezadali jste IČO penzijního fondu."},
                        {&e.fund_name, "Edit6", "Nezadali jste jméno penzijního fondu."},
                        {&e.constant_symbol, "Edit7", "Nezadali jste konstantní symbol."},
                        {&e.variable_symbol, "Edit8", "Nezadali jste variabilní symbol."},
                        {&e.specific_symbol, "Edit9", "Nezadali jste specifický symbol."},
                        {&e.path, "Edit10", "Nezadali jste cestu a jméno,\nkam se má uložit vytvořený textový soubor."}});
}

std::optional<PensionEntryFault> pension_list_fault(const PensionListEntries& e) {
    if (auto f = fund_number_fault(e.fund_number, "Edit21")) return f;
    return first_blank_entry({{&e.fund_name, "Edit22", "Nezadali jste jméno penzijního fondu."},
                        {&e.participants_symbol, "Edit23", "Nezadali jste variabilní symbol pro příspěvek účastníků."},
                        {&e.employer_symbol, "Edit24", "Nezadali jste variabilní symbol pro příspěvek organizace."}});
}

QString pension_sending_period(int month, int year) {
    if (month >= 12) return QString::number(year + 1) + QStringLiteral("01");
    return QStringLiteral("%1%2").arg(year).arg(month + 1, 2, 10, QLatin1Char('0'));
}

QString pension_file_amount(double x) { return fixed_decimal_text(x, 2); }

std::vector<PayListRow> pension_pay_list_rows(store::Database& payroll, int month) {
    return read_month_rows(payroll, OutputFilter{}, month, QStringLiteral(" AND Modul IN (5, 10, 89)"));
}

QString PensionFundFile::confirmation() const {
    return QStringLiteral("Textový soubor dle Vašeho zadání byl řádně vytvořen:\n\norganizace:    počet vět %1 ,   hodnota = %2 Kč\n"
                          "pracovníci:     počet vět %3 ,   hodnota = %4 Kč")
        .arg(employer_lines)
        .arg(format_grouped(employer_total))
        .arg(employee_lines)
        .arg(format_grouped(employee_total));
}

PensionFundFile pension_fund_file(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings,
                                  const PensionFileEntries& e, int month, int year) {
    const QString fund = QStringLiteral("%1").arg(e.fund_number.trimmed().toInt(), 2, 10, QLatin1Char('0'));
    std::vector<const PayListRow*> lines;
    QHash<int, QStringList> personal_data;  // the personal-data notes of each employee
    for (const PayListRow& r : rows) {
        if (r.module == 89) personal_data[r.employee] << r.note;
        const bool own = r.module == 10 && !is_employer_mirror(r, settings) && is_pension_note(r.note);
        if ((is_benefit_row(r, settings) || own) && fund_of_note(r.note) == fund) lines.push_back(&r);
    }
    PensionFundFile file;
    AmountSum employer, employee;
    for (const PayListRow* r : lines) {
        if (is_benefit_row(*r, settings)) {
            employer.add(r->value);
            ++file.employer_lines;
        } else {
            employee.add(r->value);
            ++file.employee_lines;
        }
    }
    file.employer_total = employer.value();
    file.employee_total = employee.value();
    const QString sep = QStringLiteral(";");
    QStringList text;
    text << QStringList{QStringLiteral("S"), e.employer_ico, e.employer_code, e.employer_name, e.fund_ico, e.fund_name,
                        pension_file_amount(sum_amounts({file.employer_total, file.employee_total})), e.constant_symbol,
                        e.variable_symbol, e.specific_symbol, pension_sending_period(month, year), QStringLiteral("1"),
                        QString::number(file.employer_lines + file.employee_lines)}
                .join(sep);
    for (const PayListRow* r : lines) {
        const QStringList notes = personal_data.value(r->employee);
        QString birth_number;
        if (notes.size() == 1)
            birth_number = keep_digits(notes.first().mid(60, 13));
        else
            file.birth_number_faults
                << QStringLiteral("Chyba při hledání indikačních údajů pro pracovníka číslo %1.").arg(r->employee);
        text << QStringList{r->module == 5 ? QStringLiteral("Z") : QStringLiteral("U"), contract_number(r->note),
                            birth_number, r->surname.trimmed(), r->first_name.trimmed(), pension_file_amount(r->value),
                            QString(), QString()}
                    .join(sep);
    }
    for (const QString& line : text) file.bytes += to_code_page(line, CodePage::Windows1250) + "\r\n";
    return file;
}

void save_pension_fund_file(const QString& path, const PensionFundFile& file) {
    SaveFile out(path);
    if (!open_private_for_writing(out) || out.write(file.bytes) != file.bytes.size() || !out.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
}

std::vector<PensionListRow> pension_list_rows(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings,
                                              int fund) {
    std::vector<PensionListRow> list;
    for (size_t i = 0; i < rows.size();) {
        PensionListRow row;
        row.surname = rows[i].surname.trimmed();
        row.first_name = rows[i].first_name.trimmed();
        AmountSum employee, employer;
        int group_fund = -1;
        size_t j = i;
        for (; j < rows.size() && rows[j].employee == rows[i].employee; ++j) {
            const PayListRow& r = rows[j];
            if (r.module == 10 && is_pension_note(r.note)) {
                (is_employer_mirror(r, settings) ? employer : employee).add(r.value);
                bool ok = false;
                const int n = fund_of_note(r.note).toInt(&ok);
                group_fund = ok ? n : -1;
            } else if (r.module == 89) {
                row.birth_number = keep_digits(r.note.mid(60, 13));
            }
        }
        i = j;
        if (group_fund != fund) continue;
        row.employee = employee.value();
        row.employer = employer.value();
        list.push_back(row);
    }
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&](const PensionListRow& a, const PensionListRow& b) {
        if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
        return czech.compare(a.first_name, b.first_name) < 0;
    });
    return list;
}

report::Report pension_list_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("penzijní připojištění"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.variable(QStringLiteral("fond"));
    b.column_header(16);
    b.field(QStringLiteral("fond"), 0, 0, width, 5).bold();
    struct Head {
        const char *top, *bottom;
        double x, w;
    };
    const Head heads[] = {{"rodné číslo", "účastníka", 0, 26},   {"", "příjmení - jméno", 28, 72},
                          {"příspěvek", "účastníka", 100, 30},  {"příspěvek", "zaměstnavatele", 130, 30},
                          {"", "celkem", 160, 30}};
    for (const Head& h : heads) {
        b.text(QString::fromUtf8(h.top), h.x, 6, h.w, 4.5);
        if (h.x >= 100) b.right();
        b.text(QString::fromUtf8(h.bottom), h.x, 10.5, h.w, 4.5);
        if (h.x >= 100) b.right();
    }
    b.line(0, 15.5, width, 15.5);
    b.detail(4.5);
    const char* fields[] = {"rc", "jmeno", "ucastnik", "zamestnavatel", "celkem"};
    for (int i = 0; i < 5; ++i) {
        b.field(QLatin1String(fields[i]), heads[i].x, 0, heads[i].w, 4.5);
        if (i >= 2) b.right();
    }
    for (const char* v : {"celkem_ucastnici", "celkem_organizace", "celkem_vse", "vs_ucastnici", "vs_organizace"})
        b.variable(QString::fromLatin1(v));
    b.summary(36);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("Celkem:"), 0, 2, 26, 5).bold();
    b.text(QStringLiteral("příspěvek účastníků:"), 28, 2, 60, 5);
    b.field(QStringLiteral("celkem_ucastnici"), 100, 2, 30, 5).right().bold();
    b.text(QStringLiteral("příspěvek organizace:"), 28, 7, 60, 5);
    b.field(QStringLiteral("celkem_organizace"), 130, 7, 30, 5).right().bold();
    b.field(QStringLiteral("celkem_vse"), 160, 12, 30, 5).right().bold();
    b.field(QStringLiteral("vs_ucastnici"), 28, 18, 72, 5);
    b.field(QStringLiteral("vs_organizace"), 28, 23, 72, 5);
    end_output_print(b, width, 29);
    return b.build();
}

report::DataSources pension_list_sources(const std::vector<PensionListRow>& rows, const PensionListEntries& entries,
                                         const QString& period_caption, const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("rc"), QStringLiteral("jmeno"),
                                                                  QStringLiteral("ucastnik"), QStringLiteral("zamestnavatel"),
                                                                  QStringLiteral("celkem")});
    AmountSum employees, employer;  // from 0 for every printing
    for (const PensionListRow& r : rows) {
        ds->add_row({r.birth_number, r.surname + QStringLiteral(" ") + r.first_name, format_grouped(r.employee),
                     format_grouped(r.employer), format_grouped(sum_amounts({r.employee, r.employer}))});
        employees.add(r.employee);
        employer.add(r.employer);
    }
    OutputHeading heading;
    heading.title = QStringLiteral("PŘÍSPĚVKY  PRO  PENZIJNÍ  PŘIPOJIŠTĚNÍ");
    heading.restriction = period_caption;
    heading.year = year;
    report::DataSources sources = output_print_sources(ds, firm, heading);
    sources.set(QStringLiteral("fond"), entries.fund_name)
        .set(QStringLiteral("celkem_ucastnici"), format_grouped(employees.value()))
        .set(QStringLiteral("celkem_organizace"), format_grouped(employer.value()))
        .set(QStringLiteral("celkem_vse"), format_grouped(sum_amounts({employees.value(), employer.value()})))
        .set(QStringLiteral("vs_ucastnici"), QStringLiteral("var. symbol ") + entries.participants_symbol)
        .set(QStringLiteral("vs_organizace"), QStringLiteral("var. symbol ") + entries.employer_symbol);
    return sources;
}

} // namespace morvel::payroll
