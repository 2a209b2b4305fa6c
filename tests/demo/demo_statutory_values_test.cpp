// Every statutory value of the demonstration firm's January typed as 0, empty, negative, text or a
// decimal with a comma, into the wage settings and by hand into Nastaveni.ini: each is refused
// naming its field, or the month is paid as the law pays it for what the value means.
#include "demo_payroll_january.h"

#include "payroll/core/control/statutory_value_rules.h"
#include "payroll/core/control/wage_settings_form.h"
#include "platform/ini_file.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// The pay list as its outputs read it, row by row.
QStringList pay_list_rows(store::Database& payroll) {
    QStringList rows;
    store::Query q = payroll.query(QStringLiteral(
        "SELECT Cislo_pracovnika, Modul, Sloupec, ROUND(Hodnota, 2), Poznamka FROM Listin01 "
        "ORDER BY Cislo_pracovnika, Modul, Sloupec, rowid"));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                     q.value(3).toString(), q.value(4).toString());
    return rows;
}

// The first row in which `rows` differ from `normal`, for a readable failure; empty when none.
std::string first_difference(const QStringList& rows, const QStringList& normal) {
    for (qsizetype i = 0; i < std::max(rows.size(), normal.size()); ++i)
        if (rows.value(i) != normal.value(i))
            return ("row " + QString::number(i) + ": \"" + rows.value(i) + "\" instead of \"" + normal.value(i) + "\"")
                .toStdString();
    return {};
}

enum class Expect { Refused, Paid };

// What the law does with `text` for the value: a 0 it knows pays as before (the firm's values
// already are what 0 stands for: no maximum, the small-scope limit, no student credit), any other
// 0 and everything that is not a number of the value's kind is refused.
Expect expected(const StatutoryValueRule& rule, const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("abc") || t.startsWith(QLatin1Char('-'))) return Expect::Refused;
    if (t.contains(QLatin1Char(','))) return rule.whole ? Expect::Refused : Expect::Paid;
    if (t.isEmpty() || t == QLatin1String("0")) return rule.zero == ZeroMeaning::NotGiven ? Expect::Refused : Expect::Paid;
    return Expect::Paid;
}

// The texts tried for a value whose normal text is `normal`.
QStringList texts_for(const StatutoryValueRule& rule, const QString& normal) {
    QStringList texts{QStringLiteral("0"), QString(), QStringLiteral("-1"), QStringLiteral("abc")};
    if (rule.whole) texts << QStringLiteral("1,5");
    else texts << (normal.contains(QLatin1Char(',')) ? normal : normal + QStringLiteral(",0"));
    return texts;
}

bool is_column(const StatutoryValueRule& rule) {
    return QLatin1String(rule.key).endsWith(QLatin1String("Sloupec"));
}

} // namespace

TEST(DemoStatutoryValues, EachTypedValueIsRefusedNamingItsFieldOrPaidAsTheLawMeansIt) {
    test::DemoPayrollJanuary demo;
    ASSERT_TRUE(demo.computed);
    // January as the law pays it: the ten health premiums, employee 4's net pay, the child bonus.
    EXPECT_DOUBLE_EQ(demo.sum(QStringLiteral("Modul = 8")), 10534);
    EXPECT_DOUBLE_EQ(demo.sum(QStringLiteral("Modul = 14 AND Cislo_pracovnika = 4")), 12853);
    EXPECT_LT(demo.sum(QStringLiteral("Modul = 9 AND Hodnota < 0")), 0) << "a bonus is paid";
    const QStringList normal = pay_list_rows(*demo.payroll);
    ASSERT_FALSE(normal.isEmpty());
    const PayrollSettingsRecord record = demo.request.settings;
    const StatutoryParameters statutory = demo.request.statutory;
    const WageForm form = fill_wage_form(record, statutory, read_wage_ini_settings(demo.folder), {});
    const QString ini_path = demo.folder + QStringLiteral("/Nastaveni.ini");
    const QByteArray ini_bytes = demo.temp.read(QStringLiteral("root/data/DEMO26/Mzdy/Nastaveni.ini"));

    // The month computed by these values: its rows, or the refusal of the run.
    const auto pay = [&](const PayrollSettingsRecord& settings, const StatutoryParameters& values, QString& refusal) {
        NetPayRequest request = demo.request;
        request.settings = settings;
        request.statutory = values;
        try {
            const NetPayResult result = compute_net_pay(*demo.payroll, request);
            if (result.outcome != NetPayResult::Outcome::Done) refusal = result.errors.join(QLatin1Char('\n'));
        } catch (const ActionError& e) {
            refusal = e.message();
        }
        return pay_list_rows(*demo.payroll);
    };

    int refused = 0, paid = 0;
    for (const StatutoryValueRule& rule : statutory_value_rules()) {
        if (is_column(rule)) continue;  // a column, not a value of the law
        const QString label = QString::fromUtf8(rule.label);
        const QString control = QString::fromLatin1(rule.control);
        const QString normal_text = control.isEmpty() ? ini_real_text(rule.value(statutory, record)) : form.value(control);
        for (const QString& text : texts_for(rule, normal_text)) {
            SCOPED_TRACE((QString::fromLatin1(rule.key) + QLatin1Char(' ') + control + " = \"" + text + "\"").toStdString());
            const Expect expect = expected(rule, text);
            expect == Expect::Refused ? ++refused : ++paid;

            // Through the window's check, then its values.
            if (!control.isEmpty()) {
                WageForm typed = form;
                typed[control] = text;
                const auto refusal = check_wage_form(typed, record, 2026);
                EXPECT_EQ(refusal.has_value(), expect == Expect::Refused) << (refusal ? refusal->message.toStdString() : "");
                if (refusal) {
                    EXPECT_EQ(refusal->field, control) << refusal->message.toStdString();
                } else {
                    PayrollSettingsRecord settings = record;
                    StatutoryParameters values = statutory;
                    WageIniSettings ini;
                    apply_wage_form(typed, settings, values, ini);
                    QString run_refusal;
                    EXPECT_EQ(first_difference(pay(settings, values, run_refusal), normal), "");
                    EXPECT_EQ(run_refusal, QString());
                }
            }

            // Written by hand into the file and read as the computation reads it.
            if (rule.section) {
                update_ini(ini_path, [&](IniDocument& doc) {
                    doc.set_value(QString::fromLatin1(rule.section), QString::fromLatin1(rule.key), text);
                    return true;
                });
                const StatutoryParameters read = read_statutory_parameters(demo.folder, 2026, record.employer_social_rate);
                QString run_refusal;
                EXPECT_EQ(first_difference(pay(record, read, run_refusal), normal), "") << "a refused run rewrites nothing";
                if (expect == Expect::Refused) EXPECT_TRUE(run_refusal.contains(label)) << run_refusal.toStdString();
                else EXPECT_EQ(run_refusal, QString());
                demo.temp.write(QStringLiteral("root/data/DEMO26/Mzdy/Nastaveni.ini"), ini_bytes);
            }
        }
    }
    EXPECT_GT(refused, 80);
    EXPECT_GT(paid, 20);
}
