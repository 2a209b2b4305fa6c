#include "service/core/salary_survey/isp_employer.h"

#include "service/core/salary_survey/isp_text_file.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <array>

namespace morvel::service {

namespace {

QString employer_path(const QString& folder) { return isp_file_path(folder, QStringLiteral("ISP_2.txt")); }

// The thirteen stored texts in the order of the file's lines.
std::array<QString*, 13> stored_texts(IspEmployer& e) {
    // A field's position here is its line in the file, so moving or inserting one makes existing
    // files read into the wrong items.
    return {&e.unit_code, &e.legal_form, &e.nuts, &e.budgeted, &e.salary_funds, &e.average_count,
            &e.registered_count, &e.salaries, &e.extra_budget, &e.submitter, &e.author, &e.phone, &e.mail};
}

bool is_empty(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

const QStringList& isp_agreement_kinds() {
    static const QStringList kinds{QStringLiteral("2 neexistuje"), QStringLiteral("4 kolektivní smlouva vyššího stupně"),
                                   QStringLiteral("5 podniková kolektivní smlouva")};
    return kinds;
}

IspEmployer read_isp_employer(const QString& payroll_folder, IspEmployer current) {
    current.agreement = 0;
    const QString path = employer_path(payroll_folder);
    if (!isp_text_file_exists(path)) return current;
    QStringList lines = read_isp_text_lines(path);
    while (lines.size() < 14) lines << QString();
    const auto texts = stored_texts(current);
    for (size_t i = 0; i < texts.size(); ++i) *texts[i] = lines[static_cast<qsizetype>(i)];
    // The second text gives 1. An unknown or empty line gives -1, which isp_employer_refusal then
    // reports.
    current.agreement = static_cast<int>(isp_agreement_kinds().indexOf(lines[13]));
    return current;
}

void write_isp_employer(const QString& payroll_folder, const IspEmployer& employer) {
    // stored_texts hands out pointers for writing, so the const argument is copied first.
    IspEmployer copy = employer;
    QStringList lines;
    for (QString* text : stored_texts(copy)) lines << *text;
    const QStringList& kinds = isp_agreement_kinds();
    lines << (employer.agreement >= 0 && employer.agreement < kinds.size() ? kinds[employer.agreement] : QString());
    write_isp_text_lines(employer_path(payroll_folder), lines);
}

QString isp_collection_date(const QDate& today) { return today.toString(QStringLiteral("yyyyMMdd")); }

bool isp_collection_date_ok(const QString& text) {
    if (text.size() != 8) return false;
    for (QChar c : text)
        if (!c.isDigit()) return false;
    const int year = text.left(4).toInt();
    const int month = text.mid(4, 2).toInt();
    const int day = text.mid(6, 2).toInt();
    if (month < 1 || month > 12) return false;
    // The month is known to be 1-12 by now. 20250431 gives month 4 and day 31 and is refused, as
    // April has 30 days.
    return day >= 1 && day <= days_in_month(month, year % 100);
}

// Failed checks add up, so the user sees them together. unit_code is not checked and may stay
// empty; amounts and counts are checked only for being filled in.
QString isp_employer_refusal(const IspEmployer& e) {
    QString lines;
    const auto fault = [&](bool failed, const char* line) {
        if (failed) lines += QString::fromUtf8(line) + QStringLiteral("\r\n");
    };
    fault(is_empty(e.legal_form), "- nezadali \"Právní formu ekonomického subjektu\"");
    fault(is_empty(e.nuts), " -nezadali \"Kód NUTS okresu\"");
    fault(is_empty(e.collection_date), " -nezadali \"Datum sběru dat\"");
    // Skips an empty date, which the line above has already reported.
    fault(!is_empty(e.collection_date) && !isp_collection_date_ok(e.collection_date), "- zadali chybně datum sběru dat");
    fault(is_empty(e.budgeted), "- nezadali \"Počet zaměstnanců rozpočtovaný\"");
    fault(is_empty(e.salary_funds), "- nezadali \"Objem prostředků na platy zaměstnanců\"");
    fault(is_empty(e.average_count), "- nezadali \"Průměrný evidenční počet zaměstnanců přepočtený\"");
    fault(is_empty(e.registered_count), "- nezadali \"Evidenční počet zaměstnanců fyzických osob\"");
    fault(is_empty(e.salaries), "- nezadali \"Platy zaměstnanců včetně mimorozpočtových zdrojů\"");
    fault(is_empty(e.extra_budget), "- nezadali \"Mimorozpočtové zdroje na platy celkem\"");
    fault(is_empty(e.submitter), "- nezadali údaj \"Předkladatel\"");
    fault(is_empty(e.author), "- nezadali údaj \"Autor\"");
    fault(is_empty(e.phone), "- nezadali číslo telefonu");
    fault(is_empty(e.mail), "- nezadali Váš mail\"");
    fault(e.agreement < 0, "- nevybrali druh kolektivní smlouvy\"");
    if (lines.isEmpty()) return {};
    return QStringLiteral("Dávku XML nelze vytvořit, neboť při zadávání podkladů\r\n"
                          "datových údajů za zaměstnavatele (předchozí formulář) jste:\r\n\r\n") +
           lines + QStringLiteral("\r\nVýše uvedené chyby nutno opravit.");
}

} // namespace morvel::service
