#include "payroll/core/item_statistics/net_pay_list.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

namespace {

bool is_compensation_column(int column, const StatutoryParameters& s) {
    if (column <= 0) return false;
    return column == s.sickness_compensation_column || column == s.quarantine_compensation_column ||
           column == s.care_compensation_column || column == s.maternity_compensation_column;
}

QString net_pay_name(const PayListRow& r) { return r.surname.trimmed() + QLatin1Char(' ') + r.first_name.trimmed(); }

} // namespace

double NetPayLine::total() const { return sum_amounts({net, benefits, refund}); }

std::vector<PayListRow> net_pay_rows(store::Database& payroll, const StatisticsSelection& selection,
                                     NetPayReport report, int refund_column) {
    QString condition = report == NetPayReport::List ? QStringLiteral(" AND (Modul IN (2, 4, 5, 7, 8, 9, 90)")
                                                     : QStringLiteral(" AND (Modul IN (2, 4, 7, 8, 9, 90)");
    QVariantList params;
    if (refund_column >= 0) {
        condition += QStringLiteral(" OR Sloupec = ?");
        params << refund_column;
    }
    condition += QLatin1Char(')');
    return read_selected_rows(payroll, selection, condition, params);
}

NetPays net_pays(const std::vector<PayListRow>& rows, NetPayReport report, int refund_column,
                 const PayrollSettingsRecord& settings, const StatutoryParameters& statutory) {
    NetPays result;
    AmountSum all_net, all_benefits, all_refund;
    for (size_t i = 0; i < rows.size();) {
        AmountSum net, benefits, refund;
        NetPayLine line;
        line.employee = rows[i].employee;
        line.name = net_pay_name(rows[i]);
        for (; i < rows.size() && rows[i].employee == line.employee; ++i) {
            const PayListRow& r = rows[i];
            switch (r.module) {
            case 2: net.add(r.value); break;
            case 4: benefits.add(r.value); break;
            case 5:
                if (report == NetPayReport::List && is_compensation_column(r.column, statutory)) benefits.add(r.value);
                break;
            case 7:
            case 8:
            case 90: net.add(-r.value); break;
            case 9:
                if (r.value > 0) net.add(-r.value);  // a tax bonus is no income here
                break;
            default: break;
            }
            if (refund_column >= 0 && r.column == refund_column)
                refund.add(settings.in_module_range(10, r.column) ? -r.value : r.value);
        }
        line.net = net.value();
        line.benefits = benefits.value();
        line.refund = refund.value();
        if (near_zero(line.net) && near_zero(line.benefits) && near_zero(line.refund)) continue;
        all_net.add(line.net);
        all_benefits.add(line.benefits);
        all_refund.add(line.refund);
        result.lines.push_back(line);
    }
    result.net = all_net.value();
    result.benefits = all_benefits.value();
    result.refund = all_refund.value();
    return result;
}

report::Report net_pay_list_report() {
    constexpr double width = 277;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("čistá mzda"));
    b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.variable(QStringLiteral("sloupec"));
    b.column_header(15);
    const std::vector<StatisticsColumn> columns = {
        {{"", "číslo", "pracovníka"}, "cislo", 0, 18, true},
        {{"", "", "p ř í j m e n í   -   j m é n o"}, "jmeno", 22, 65, false},
        {{"", "čistá", "mzda"}, "cista", 89, 28, true},
        {{"", "nemocenské dávky", "a náhrady"}, "davky", 119, 32, true},
        {{"", "vrácení daně", ""}, "vraceni", 153, 30, true},
        {{"", "čistá mzda", "celkem"}, "celkem", 185, 30, true},
        {{"", "", "zahájen dne"}, "od", 219, 28, true},
        {{"", "", "ukončen dne"}, "do", 249, 28, true}};
    add_statistics_headings(b, columns, 0);
    b.text(QStringLiteral("p r a c o v n í   p o m ě r"), 219, 0, 58, 4.5).center();
    b.field(QStringLiteral("sloupec"), 153, 9, 30, 4.5).name(QStringLiteral("QRLabel17")).right();
    b.line(0, 14, width, 14);
    b.detail(4.5);
    add_statistics_fields(b, columns);
    b.summary(16);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K O V Ý   S O U Č E T"), 22, 2, 65, 5).bold();
    const char* totals[] = {"celkem_cista", "celkem_davky", "celkem_vraceni", "celkem_celkem"};
    for (int i = 0; i < 4; ++i) {
        b.variable(QLatin1String(totals[i]));
        b.field(QLatin1String(totals[i]), columns[2 + i].x, 2, columns[2 + i].w, 5).right().bold();
    }
    end_output_print(b, width, 9);
    return b.build();
}

report::DataSources net_pay_list_sources(const NetPays& pays, const QHash<int, StatisticsCard>& cards,
                                         const StatisticsSelection& selection, const QString& refund_edit,
                                         const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("cista"), QStringLiteral("davky"),
                    QStringLiteral("vraceni"), QStringLiteral("celkem"), QStringLiteral("od"), QStringLiteral("do")});
    for (const NetPayLine& l : pays.lines) {
        const StatisticsCard card = cards.value(l.employee);
        ds->add_row({l.employee, l.name, statistics_amount(l.net), statistics_amount(l.benefits),
                     statistics_amount(l.refund), statistics_amount(l.total()), card_date_text(card.employed_from),
                     card_date_text(card.employed_to)});
    }
    OutputHeading h;
    h.title = selection.first_month == selection.last_month
                  ? selection.numbered_title(QStringLiteral("ČISTÁ  MZDA   - "), year)
                  : selection.numbered_title(QStringLiteral("ČISTÁ  MZDA  "), year);
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    const QString refund = refund_edit.trimmed();
    sources.set(QStringLiteral("sloupec"), refund.isEmpty() ? QStringLiteral("nezadáno") : QStringLiteral("( sl. %1 )").arg(refund))
        .set(QStringLiteral("celkem_cista"), format_grouped(pays.net))
        .set(QStringLiteral("celkem_davky"), format_grouped(pays.benefits))
        .set(QStringLiteral("celkem_vraceni"), format_grouped(pays.refund))
        .set(QStringLiteral("celkem_celkem"), format_grouped(sum_amounts({pays.net, pays.benefits, pays.refund})));
    return sources;
}

report::Report net_pay_confirmation_report() {
    constexpr double width = 180;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("potvrzení o čisté mzdě"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 10});
    b.master(QStringLiteral("radky")).uses(QStringLiteral("firma"));
    for (const char* v : {"obdobi", "ico"}) b.variable(QString::fromLatin1(v));
    b.group_header(0, QStringLiteral("cislo"), 40).new_page_before();
    b.field(QStringLiteral("firma.ADR1"), 0, 0, 110, 6).bold();
    b.field(QStringLiteral("firma.ADR2"), 0, 6, 110, 6).bold();
    b.field(QStringLiteral("firma.ADR3"), 0, 12, 110, 6).bold();
    b.field(QStringLiteral("'IČ ' + firma.ICO"), 0, 18, 110, 6);
    b.field(QStringLiteral("ico"), 120, 0, 60, 6).name(QStringLiteral("QRLabel2")).right();
    b.text(QStringLiteral("POTVRZENÍ  O  ČISTÉ  MZDĚ"), 0, 27, width, 8).name(QStringLiteral("QRLabel1")).size(14).bold().center();
    b.field(QStringLiteral("obdobi"), 0, 34, width, 6).name(QStringLiteral("QRLabel14")).center();
    b.detail(120);
    b.field(QStringLiteral("pracovnik"), 0, 4, 120, 6).name(QStringLiteral("QRLabel4"));
    b.field(QStringLiteral("jmeno"), 0, 12, 120, 6).name(QStringLiteral("QRLabel15")).bold();
    b.field(QStringLiteral("ulice"), 0, 18, 120, 6).name(QStringLiteral("QRLabel3"));
    b.field(QStringLiteral("psc + '  ' + obec"), 0, 24, 120, 6).name(QStringLiteral("QRLabel8"));
    b.text(QStringLiteral("rodné číslo:"), 0, 32, 40, 6);
    b.field(QStringLiteral("rc"), 40, 32, 60, 6).name(QStringLiteral("QRLabel12"));
    b.text(QStringLiteral("zaměstnán od:"), 0, 38, 40, 6);
    b.field(QStringLiteral("od"), 40, 38, 60, 6).name(QStringLiteral("QRLabel13"));
    const char* captions[] = {"čistá mzda:", "nemocenské dávky:", "vrácení daně:", "čistá mzda celkem:"};
    const char* values[] = {"cista", "davky", "vraceni", "celkem"};
    for (int i = 0; i < 4; ++i) {
        const double y = 52 + i * 8 + (i == 3 ? 3 : 0);
        b.text(QString::fromUtf8(captions[i]), 30, y, 50, 6);
        if (i == 3) b.bold();
        b.field(QLatin1String(values[i]), 80, y, 40, 6).name(QStringLiteral("QRLabel%1").arg(31 + i)).right();
        if (i == 3) b.bold();
        b.text(QStringLiteral("Kč"), 122, y, 10, 6);
    }
    b.line(30, 84, 132, 84);
    b.line(110, 110, width, 110);
    b.text(QStringLiteral("razítko, podpis"), 110, 111, 70, 6).center();
    return b.build();
}

report::DataSources net_pay_confirmation_sources(const NetPays& pays, const QHash<int, StatisticsCard>& cards,
                                                 const StatisticsSelection& selection, const ledger::FirmSetup& firm,
                                                 int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("pracovnik"), QStringLiteral("jmeno"), QStringLiteral("ulice"),
                    QStringLiteral("psc"), QStringLiteral("obec"), QStringLiteral("rc"), QStringLiteral("od"),
                    QStringLiteral("cista"), QStringLiteral("davky"), QStringLiteral("vraceni"), QStringLiteral("celkem")});
    for (const NetPayLine& l : pays.lines) {
        const QString number = QStringLiteral("pracovník číslo: %1").arg(l.employee);
        auto amounts = [&l] {
            return QVariantList{statistics_amount(l.net), statistics_amount(l.benefits), statistics_amount(l.refund),
                                statistics_amount(l.total())};
        };
        const auto found = cards.constFind(l.employee);
        QVariantList row;
        if (found == cards.constEnd()) {
            row = {l.employee, number, QStringLiteral("Neznámý pracovník"), QString(), QString(), QString(), QString(), QString()};
        } else {
            const StatisticsCard& c = *found;
            QString name = c.surname + QLatin1Char(' ') + c.first_name;
            if (!c.title.isEmpty()) name += QStringLiteral(",  ") + c.title;
            row = {l.employee, number, name, c.street, c.postcode, c.town, c.birth_number, card_date_text(c.employed_from)};
        }
        row << amounts();
        ds->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), ds).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    sources.set(QStringLiteral("ico"), QStringLiteral("IČO: ") + firm.ico)
        .set(QStringLiteral("obdobi"), QStringLiteral("za období  ") + selection.named_period(QStringLiteral(" - "), year));
    return sources;
}

} // namespace morvel::payroll
