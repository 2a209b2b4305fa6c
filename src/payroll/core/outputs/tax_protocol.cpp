#include "payroll/core/outputs/tax_protocol.h"

#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/statutory/child_tax_credit.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>
#include <optional>

namespace morvel::payroll {

namespace {

bool zero(double x) { return std::fabs(x) <= 0.001; }
QString first_character(const QString& note) { return note.left(1).trimmed(); }
bool advance_tax(const QString& note) { return note.startsWith(QStringLiteral("zálohová")); }

// One employee's rows summed into the block's cells and the report's totals.
class TaxProtocolEmployeeSum {
public:
    TaxProtocolEmployeeSum(TaxProtocolEmployee& e, TaxProtocolTotals& totals, std::array<AmountSum, 11>& sums, int year)
        : e_(e), totals_(totals), sums_(sums), year_(year) {}

    void add(const PayListRow& r) {
        const double v = r.value;
        const double whole = crowns_half_even(v);
        if (r.note.toUpper().contains(QStringLiteral("BLOK"))) e_.blocked = true;
        switch (r.module) {
        case 2:
            e_.gross = general_amount(v);
            taxed_ += static_cast<qint64>(whole);
            sums_[0].add(whole);
            break;
        case 3:
            taxed_ += static_cast<qint64>(whole);
            natural_.add(v);
            sums_[1].add(whole);
            break;
        case 7: e_.social_premium = general_amount(v); sums_[3].add(whole); break;
        case 8: e_.health_premium = general_amount(v); sums_[5].add(whole); break;
        case 61:
            e_.social_code = first_character(r.note);
            e_.social_base = general_amount(v);
            sums_[2].add(whole);
            break;
        case 62:
            e_.health_code = first_character(r.note);
            e_.health_base = general_amount(v);
            sums_[4].add(whole);
            break;
        case 63: addPartialBase(r); break;
        case 64:
            e_.tax_before_credits = general_amount(v);
            tax_before_ = v;
            sums_[6].add(whole);
            break;
        case 65: e_.children = zero(v) ? QStringLiteral("..") : general_amount(v); break;
        case 66: e_.taxpayer = general_amount(v); break;
        case 67: e_.invalidity = general_amount(v); break;
        case 68: e_.other = general_amount(v); break;
        case 9: addTax(r, whole); break;
        case 89: e_.birth_number = r.note.mid(60, 13).remove(QLatin1Char('-')).trimmed(); break;
        default: break;
        }
    }

    // Whether the block prints; a printed block gets its closing cells and counts its credits.
    bool finish(bool everyone) {
        if (!everyone && taxed_ == 0) return false;
        const double applied = tax_before_.value_or(0) - tax_.value_or(0);
        e_.credit_applied = general_amount(applied);
        totals_.credits_applied += applied;
        e_.natural = general_amount(natural_.value());
        e_.taxed = QString::number(taxed_);
        const QString codes = (e_.social_code.isEmpty() ? QStringLiteral(".") : e_.social_code) +
                              (e_.health_code.isEmpty() ? QStringLiteral(".") : e_.health_code) +
                              (e_.tax_code.isEmpty() ? QStringLiteral(".") : e_.tax_code);
        e_.internal_code = codes == QStringLiteral("...") ? QStringLiteral("kód:") : QStringLiteral("Interní kód: ") + codes;
        if (!tax_before_) e_.kind.clear();
        if (e_.tax.isEmpty()) e_.advance_or_bonus.clear();
        return true;
    }

private:
    void addPartialBase(const PayListRow& r) {
        e_.tax_code = first_character(r.note);
        e_.partial_base = general_amount(r.value);
        const int g = static_cast<int>(r.value / 1.34);
        e_.solidarity_base = QStringLiteral("(%1)").arg(solidarity_excess(year_, g));
        e_.solidarity_increase = QStringLiteral("(%1)").arg(solidarity_tax_increase(year_, g));
        if (r.note.contains(QStringLiteral("zdaňuje")))
            e_.notes.emplace_back(QString(), r.note);
        else if (r.note.contains(QStringLiteral("od pracovníka")))
            e_.notes.emplace_back(r.note.mid(2), QString());
    }

    void addTax(const PayListRow& r, double whole) {
        e_.rounded_wage = r.note.mid(18, 10).trimmed();
        e_.tax = signed_amount(r.value);
        tax_ = r.value;
        e_.kind = r.note.left(8);
        if (!advance_tax(r.note)) {
            sums_[7].add(whole);
            e_.advance_or_bonus = e_.kind;
            return;
        }
        sums_[8].add(whole);
        if (zero(r.value)) {
            e_.advance_or_bonus.clear();
        } else if (r.value > 0) {
            e_.advance_or_bonus = QStringLiteral("záloha");
            sums_[9].add(whole);
        } else {
            e_.advance_or_bonus = QStringLiteral("bonus");
            sums_[10].add(whole);
        }
    }

    TaxProtocolEmployee& e_;
    TaxProtocolTotals& totals_;
    std::array<AmountSum, 11>& sums_;
    int year_;
    qint64 taxed_ = 0;
    AmountSum natural_;
    std::optional<double> tax_before_;
    std::optional<double> tax_;
};

} // namespace

QString signed_amount(double x) {
    if (zero(x)) return QStringLiteral("0");
    return x > 0 ? QStringLiteral("+") + general_amount(x) : general_amount(x);
}

TaxProtocol build_tax_protocol(const std::vector<PayListRow>& rows, int year, bool everyone) {
    TaxProtocol protocol;
    std::array<AmountSum, 11> sums;
    for (size_t i = 0; i < rows.size();) {
        TaxProtocolEmployee e;
        e.employee = rows[i].employee;
        e.surname = rows[i].surname.trimmed();
        e.first_name = rows[i].first_name.trimmed();
        TaxProtocolEmployeeSum sum(e, protocol.totals, sums, year);
        size_t j = i;
        for (; j < rows.size() && rows[j].employee == rows[i].employee; ++j) sum.add(rows[j]);
        if (sum.finish(everyone)) protocol.employees.push_back(std::move(e));
        i = j;
    }
    TaxProtocolTotals& t = protocol.totals;
    double* const totals[] = {&t.gross, &t.natural, &t.social_bases, &t.social_premiums, &t.health_bases, &t.health_premiums,
                              &t.tax_before_credits, &t.withholding_tax, &t.advance_tax, &t.advances, &t.bonuses};
    for (int k = 0; k < 11; ++k) *totals[k] = sums[k].value();
    return protocol;
}

} // namespace morvel::payroll

namespace morvel::payroll {

namespace {

struct TaxProtocolColumn {
    const char* field;
    double x;
    double width;
    const char* caption;
    const char* second_caption;
};
const TaxProtocolColumn kTaxColumns[] = {
    {"a", 0, 40, "číslo  jméno pracovníka", ""},
    {"b", 40, 40, "zdaňované hodnoty", ""},
    {"c", 80, 38, "sociální pojištění", ""},
    {"d", 118, 38, "zdravotní  pojištění", ""},
    {"e", 156, 34, "Dílčí základ daně", "Solid. základ daně"},
    {"f", 190, 32, "Zdanitelná mzda", ""},
    {"g", 222, 32, "Daň před slevou", "Solidární daň"},
    {"h", 254, 28, "Uplatněná sleva", ""},
    {"i", 282, 44, "Slevy na dani", ""},
    {"j", 326, 44, "+ záloha na daň", "- daňový bonus"},
};
constexpr double kTaxWidth = 370;

QString labelled(const char* label, const QString& value) { return QString::fromUtf8(label) + QStringLiteral(" ") + value; }

} // namespace

report::Report tax_protocol_report() {
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("daňový protokol"));
    b.paper(custom_paper(390, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, kTaxWidth);
    const char* const totals[] = {"t_hruba", "t_naturalni", "t_celkem", "t_soc_zaklady", "t_soc_kc", "t_zdr_zaklady",
                                  "t_zdr_kc", "t_zalohova_pred", "t_srazkova", "t_konecna", "t_zalohy", "t_bonusy", "t_slevy"};
    for (const char* v : totals) b.variable(QLatin1String(v));
    b.column_header(10);
    for (const TaxProtocolColumn& c : kTaxColumns) {
        b.text(QString::fromUtf8(c.caption), c.x, 0, c.width, 4.5);
        if (*c.second_caption) b.text(QString::fromUtf8(c.second_caption), c.x, 4.5, c.width, 4.5);
    }
    b.line(0, 9.5, kTaxWidth, 9.5);
    b.detail(4.5);
    for (const TaxProtocolColumn& c : kTaxColumns) b.field(QLatin1String(c.field), c.x, 0, c.width - 1, 4.5);
    b.field(QStringLiteral("poznamka_vlevo"), 0, 0, 185, 4.5);
    b.field(QStringLiteral("poznamka_vpravo"), 185, 0, 185, 4.5);
    b.summary(40);
    b.text(QStringLiteral("CELKOVÝ SOUČET"), 0, 2, 40, 5).bold();
    const struct {
        const char* label;
        const char* variable;
        double x;
        double y;
    } cells[] = {
        {"hrubá celkem:", "t_hruba", 40, 2},           {"naturální celkem:", "t_naturalni", 40, 7},
        {"celkem:", "t_celkem", 40, 12},                {"sociální základy:", "t_soc_zaklady", 120, 2},
        {"sociální Kč:", "t_soc_kc", 120, 7},          {"zdravotní základy:", "t_zdr_zaklady", 120, 12},
        {"zdravotní Kč:", "t_zdr_kc", 120, 17},        {"Daň zálohová před slevou", "t_zalohova_pred", 200, 2},
        {"Daň srážková", "t_srazkova", 200, 7},        {"Konečná zálohová daň", "t_konecna", 200, 12},
        {"Zálohy", "t_zalohy", 290, 2},                {"Bonusy", "t_bonusy", 290, 7},
        {"Uplatněné slevy celkem", "t_slevy", 290, 12},
    };
    for (const auto& c : cells) {
        b.text(QString::fromUtf8(c.label), c.x, c.y, 45, 5);
        b.field(QLatin1String(c.variable), c.x + 45, c.y, 30, 5).right();
    }
    end_output_print(b, kTaxWidth, 26);
    return b.build();
}

report::DataSources tax_protocol_sources(const TaxProtocol& protocol, int month, const ledger::FirmSetup& firm,
                                         const QString& restriction, int year) {
    QStringList names;
    for (const TaxProtocolColumn& c : kTaxColumns) names << QLatin1String(c.field);
    names << QStringLiteral("poznamka_vlevo") << QStringLiteral("poznamka_vpravo");
    auto ds = std::make_shared<report::MemoryDataset>(names);
    auto line = [&](QStringList cells) {
        while (cells.size() < names.size()) cells << QString();
        QVariantList row;
        for (const QString& c : cells) row << c;
        ds->add_row(row);
    };
    for (const TaxProtocolEmployee& e : protocol.employees) {
        for (const auto& [left, right] : e.notes) line({{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, left, right});
        line({QString::number(e.employee), labelled("hrubá:", e.gross), labelled("kód:", e.social_code),
              labelled("kód:", e.health_code), e.partial_base, labelled("zaokrouhlená:", e.rounded_wage), e.tax_before_credits,
              e.credit_applied, labelled("Děti:", e.children), e.tax});
        line({QStringLiteral("RČ ") + e.birth_number, labelled("naturální:", e.natural), labelled("základ:", e.social_base),
              labelled("základ:", e.health_base), e.solidarity_base, {}, e.solidarity_increase, {},
              labelled("Poplatník:", e.taxpayer), e.advance_or_bonus});
        line({e.surname, labelled("celkem:", e.taxed), labelled("Kč:", e.social_premium), labelled("Kč:", e.health_premium),
              labelled("kód:", e.tax_code), {}, {}, {}, labelled("Invalidita:", e.invalidity), e.kind});
        line({e.first_name, e.internal_code, {}, {}, {}, {}, {}, e.blocked ? QStringLiteral("BLOK") : QString(), labelled("Ostatní:", e.other),
              {}});
        line({});
    }
    OutputHeading h;
    h.title = QStringLiteral("DAŇOVÝ  PROTOKOL  -  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    const TaxProtocolTotals& t = protocol.totals;
    sources.set(QStringLiteral("t_hruba"), general_amount(t.gross))
        .set(QStringLiteral("t_naturalni"), general_amount(t.natural))
        .set(QStringLiteral("t_celkem"), general_amount(sum_amounts({t.gross, t.natural})))
        .set(QStringLiteral("t_soc_zaklady"), general_amount(t.social_bases))
        .set(QStringLiteral("t_soc_kc"), general_amount(t.social_premiums))
        .set(QStringLiteral("t_zdr_zaklady"), general_amount(t.health_bases))
        .set(QStringLiteral("t_zdr_kc"), general_amount(t.health_premiums))
        .set(QStringLiteral("t_zalohova_pred"), signed_amount(t.tax_before_credits - t.withholding_tax))
        .set(QStringLiteral("t_srazkova"), signed_amount(t.withholding_tax))
        .set(QStringLiteral("t_konecna"), signed_amount(t.advance_tax))
        .set(QStringLiteral("t_zalohy"), general_amount(t.advances))
        .set(QStringLiteral("t_bonusy"), general_amount(t.bonuses))
        .set(QStringLiteral("t_slevy"), general_amount(round_decimal(t.credits_applied, 2)));
    return sources;
}

} // namespace morvel::payroll
