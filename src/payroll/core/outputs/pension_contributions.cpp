#include "payroll/core/outputs/pension_contributions.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/outputs/pay_slips.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <cmath>

namespace morvel::payroll {

namespace {

QString pension_cell(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...   ") : print_amount(x); }

} // namespace

qint64 pension_contract_number(const QString& note) {
    const QString padded = note.leftJustified(30, QLatin1Char(' '));
    int last = -1;
    for (int i = 13; i < 23; ++i)
        if (padded[i].isDigit()) last = i;
    if (last < 0) return -1;
    bool ok = false;
    const qint64 n = padded.mid(13, last - 13 + 1).trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

double pension_limit(double gross, int percent) {
    return crowns_half_even(std::trunc(gross * percent + 0.001) / 100);
}

PensionContributions pension_contributions(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings,
                                           int cost_percent, int tax_percent, const QHash<int, QString>& funds) {
    PensionContributions result;
    AmountSum total, cost, non_cost;
    for (size_t i = 0; i < rows.size();) {
        PensionContribution e;
        e.employee = rows[i].employee;
        e.name = rows[i].first_name.trimmed() + QStringLiteral(" ") + rows[i].surname.trimmed();
        size_t j = i;
        for (; j < rows.size() && rows[j].employee == e.employee; ++j) {
            const PayListRow& r = rows[j];
            if (r.module == 2) e.gross = r.value;
            if (r.module == 5 && settings.pension_benefit_column > 0 && r.column == settings.pension_benefit_column) {
                e.contribution = r.value;
                e.contract = pension_contract_number(r.note);
                const QString fund = r.note.mid(8, 2);
                e.fund = fund.size() == 2 && fund[0].isDigit() && fund[1].isDigit() ? fund.toInt() : 0;
            }
        }
        i = j;
        e.contribution = std::trunc(e.contribution * 100 + 0.001) / 100;
        if (std::fabs(e.contribution) <= 0.001) continue;
        e.cost_limit = pension_limit(e.gross, cost_percent);
        e.cost_part = e.contribution <= e.cost_limit ? e.contribution : e.cost_limit;
        e.non_cost_part = e.contribution <= e.cost_limit ? 0 : e.contribution - e.cost_limit;
        e.tax_limit = pension_limit(e.gross, tax_percent);
        e.employee_taxed = e.contribution > e.tax_limit ? e.contribution - e.tax_limit : 0;
        e.fund_name = e.fund > 50 ? funds.value(e.fund, QStringLiteral("neznámý fond")) : QStringLiteral("neznámý fond");
        total.add(e.contribution);
        cost.add(e.cost_part);
        non_cost.add(e.non_cost_part);
        result.employees.push_back(e);
    }
    result.contribution = total.value();
    result.cost_part = cost.value();
    result.non_cost_part = non_cost.value();
    return result;
}

QHash<int, QString> pension_fund_names(store::Database& payroll) {
    QHash<int, QString> names;
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Nazev FROM Zdr_poj WHERE Cislo > 50 ORDER BY Pocitadlo"));
    while (q.next())
        if (!names.contains(q.value(0).toInt())) names.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    return names;
}

report::Report pension_contributions_report() {
    constexpr double width = 370;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("penzijní připojištění"));
    b.paper(custom_paper(390, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    for (const char* v : {"limit1", "limit2", "nad2"}) b.variable(QString::fromLatin1(v));
    b.column_header(10);
    struct Head {
        const char *top, *bottom;
        double x, w;
    };
    const Head heads[] = {{"číslo", "pracovníka", 0, 20},         {"", "jméno - příjmení", 24, 60},
                          {"výdělek", "pracovníka", 84, 30},      {"", "z příjmu v Kč", 114, 30},
                          {"organizace platí příspěvek", "celkem", 144, 30}, {"z toho", "daňový náklad", 174, 30},
                          {"z toho", "nedaňový náklad", 204, 30}, {"", "z příjmu v Kč", 234, 30},
                          {"pracovník zdaňuje Kč", "", 264, 32},  {"číslo", "smlouvy", 296, 24},
                          {"", "penzijní fond slovy", 322, 48}};
    for (const Head& h : heads) {
        b.text(QString::fromUtf8(h.top), h.x, 0, h.w, 4.5).right();
        b.text(QString::fromUtf8(h.bottom), h.x, 4.5, h.w, 4.5).right();
    }
    b.field(QStringLiteral("limit1"), 114, 0, 30, 4.5).right();
    b.field(QStringLiteral("limit2"), 234, 0, 30, 4.5).right();
    b.field(QStringLiteral("nad2"), 264, 4.5, 32, 4.5).right();
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    const char* fields[] = {"cislo", "jmeno", "hruba", "l1", "prispevek", "naklad", "nenaklad", "l2", "zdanuje", "smlouva", "fond"};
    for (int i = 0; i < 11; ++i) {
        b.field(QLatin1String(fields[i]), heads[i].x, 0, heads[i].w, 4.5);
        if (i != 1) b.right();
    }
    b.summary(14);
    b.text(QStringLiteral("Celkem:"), 24, 2, 60, 5).bold();
    for (const char* v : {"celkem", "celkem_naklad", "celkem_nenaklad"}) b.variable(QString::fromLatin1(v));
    b.field(QStringLiteral("celkem"), 144, 2, 30, 5).right().bold();
    b.field(QStringLiteral("celkem_naklad"), 174, 2, 30, 5).right().bold();
    b.field(QStringLiteral("celkem_nenaklad"), 204, 2, 30, 5).right().bold();
    end_output_print(b, width, 8);
    return b.build();
}

report::DataSources pension_contributions_sources(const PensionContributions& p, int cost_percent, int tax_percent,
                                                  int month, const ledger::FirmSetup& firm, const QString& restriction,
                                                  int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("hruba"), QStringLiteral("l1"),
                    QStringLiteral("prispevek"), QStringLiteral("naklad"), QStringLiteral("nenaklad"), QStringLiteral("l2"),
                    QStringLiteral("zdanuje"), QStringLiteral("smlouva"), QStringLiteral("fond")});
    for (const PensionContribution& e : p.employees)
        ds->add_row({e.employee, e.name, pension_cell(e.gross), pension_cell(e.cost_limit), pension_cell(e.contribution),
                     pension_cell(e.cost_part), pension_cell(e.non_cost_part), pension_cell(e.tax_limit),
                     pension_cell(e.employee_taxed), QString::number(e.contract), e.fund_name});
    OutputHeading h;
    h.title = QStringLiteral("VYÚČTOVÁNÍ  PŘÍSPĚVKU  PRO  PENZIJNÍ  PŘIPOJIŠTĚNÍ  -  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    sources.set(QStringLiteral("limit1"), QStringLiteral("limit %1 %").arg(cost_percent))
        .set(QStringLiteral("limit2"), QStringLiteral("limit %1 %").arg(tax_percent))
        .set(QStringLiteral("nad2"), QStringLiteral("( nad %1 % )").arg(tax_percent))
        .set(QStringLiteral("celkem"), print_amount(p.contribution))
        .set(QStringLiteral("celkem_naklad"), print_amount(p.cost_part))
        .set(QStringLiteral("celkem_nenaklad"), print_amount(p.non_cost_part));
    return sources;
}

} // namespace morvel::payroll
