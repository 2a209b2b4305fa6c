#include "payroll/core/outputs/pension_fund_outputs.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/tables/payroll_tables.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

constexpr int benefit_column = 9;
constexpr int mirror_column = 15;

// Characters 61-73 of a personal-data note hold the birth number.
QString personal_data(const char* birth_number) {
    return QStringLiteral("Polní 12").leftJustified(30) + QStringLiteral("Hradec Králové").leftJustified(30) +
           QString::fromLatin1(birth_number).leftJustified(13) + QStringLiteral("000001");
}

struct FundPayList {
    FundPayList() {
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 2));
        settings.pension_benefit_column = benefit_column;
        settings.pension_deduction_column = mirror_column;
        // Jan Novák: the employer's 500 (benefit and its mirror) and his own 300.
        row(1, "Novák", "Jan", 5, benefit_column, 500, QStringLiteral("PF org: 51 - PS 12-345/6"));
        row(1, "Novák", "Jan", 10, 14, 300, QStringLiteral("PF pra: 51 - PS 12-345/6"));
        row(1, "Novák", "Jan", 10, mirror_column, 500, QStringLiteral("PF org: 51 - PS 12-345/6"));
        row(1, "Novák", "Jan", 10, 13, 2500, QStringLiteral("exekuce"));
        row(1, "Novák", "Jan", 89, 0, 0, personal_data("800101/0006"));
        // Lucie Černá saves twice with the fund and has no personal data.
        row(2, "Černá", "Lucie", 10, 14, 100, QStringLiteral("pf pra: 51 - 777"));
        row(2, "Černá", "Lucie", 10, 16, 200.5, QStringLiteral("PF pra: 51 - 778"));
        // Another fund.
        row(3, "Adam", "Petr", 10, 14, 999, QStringLiteral("PF pra: 52 - 1"));
        row(3, "Adam", "Petr", 89, 0, 0, personal_data("770612/0004"));
    }
    void row(int employee, const char* surname, const char* first_name, int module, int column, double value,
             const QString& note) {
        payroll.insert(QStringLiteral("Listin02"),
                       {{"Mesic", 2}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)},
                        {"Jmeno", QString::fromUtf8(first_name)}, {"Modul", module}, {"Sloupec", column},
                        {"Hodnota", value}, {"Poznamka", note}});
    }
    std::vector<PayListRow> rows() { return pension_pay_list_rows(payroll, 2); }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;
};

PensionFileEntries file_entries() {
    return {QStringLiteral("12345678"),  QStringLiteral("77"),   QString::fromUtf8("Zemědělské družstvo"),
            QStringLiteral("51"),        QStringLiteral("61858374"), QStringLiteral("Penzijní fond Morava"),
            QStringLiteral("3558"),      QStringLiteral("1234567890"), QStringLiteral("0"),
            QStringLiteral("pf.txt")};
}

} // namespace

TEST(PensionFundOutputs, FileOfTheFundHasTheSendingAndALinePerContribution) {
    FundPayList f;
    const PensionFundFile file = pension_fund_file(f.rows(), f.settings, file_entries(), 2, 2026);
    const QByteArray expected = QByteArray("S;12345678;77;Zem\xec" "d\xecl" "sk\xe9 dru\x9e" "stvo;61858374;Penzijn\xed fond Morava;"
                                           "1100.50;3558;1234567890;0;202603;1;4\r\n"
                                           "Z;123456;8001010006;Nov\xe1k;Jan;500.00;;\r\n"
                                           "U;123456;8001010006;Nov\xe1k;Jan;300.00;;\r\n"
                                           "U;777;;\xc8" "ern\xe1;Lucie;100.00;;\r\n"
                                           "U;778;;\xc8" "ern\xe1;Lucie;200.50;;\r\n");
    EXPECT_EQ(file.bytes, expected);
    EXPECT_EQ(file.employer_lines, 1);
    EXPECT_EQ(file.employee_lines, 3);
    EXPECT_DOUBLE_EQ(file.employee_total, 600.5);
    // One message for each of Lucie's lines: she has no personal-data row.
    EXPECT_EQ(file.birth_number_faults,
              QStringList(2, QStringLiteral("Chyba při hledání indikačních údajů pro pracovníka číslo 2.")));
    EXPECT_EQ(file.confirmation(),
              QStringLiteral("Textový soubor dle Vašeho zadání byl řádně vytvořen:\n\norganizace:    počet vět 1 ,   "
                             "hodnota = 500,00 Kč\npracovníci:     počet vět 3 ,   hodnota = 600,50 Kč"));
}

TEST(PensionFundOutputs, WithoutABenefitColumnOnlyTheEmployeesOwnContributionsGo) {
    FundPayList f;
    f.settings.pension_benefit_column = 0;
    f.row(4, "Bílá", "Eva", 89, 0, 0, QStringLiteral("ulice   51").leftJustified(80));  // column 0, "51" at 9-10
    const PensionFundFile file = pension_fund_file(f.rows(), f.settings, file_entries(), 12, 2026);
    EXPECT_EQ(file.employer_lines, 0);
    EXPECT_EQ(file.employee_lines, 3);
    EXPECT_TRUE(file.bytes.contains(";202701;1;3\r\n")) << file.bytes.constData();
}

TEST(PensionFundOutputs, FileIsPutInPlaceWholeOrNotAtAll) {
    FundPayList f;
    const PensionFundFile file = pension_fund_file(f.rows(), f.settings, file_entries(), 2, 2026);
    const QString path = f.temp.file(QStringLiteral("pf.txt"));
    save_pension_fund_file(path, file);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), file.bytes);
    EXPECT_THROW(save_pension_fund_file(f.temp.file(QStringLiteral("no/such/folder/pf.txt")), file), std::exception);
    EXPECT_EQ(QDir(f.temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("pf.txt")});
}

TEST(PensionFundOutputs, PeriodsAmountsAndEntryChecks) {
    EXPECT_EQ(pension_sending_period(11, 2024), QStringLiteral("202412"));
    EXPECT_EQ(pension_sending_period(12, 2024), QStringLiteral("202501"));
    EXPECT_EQ(pension_file_amount(1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(pension_file_amount(0.5), QStringLiteral("0.50"));
    EXPECT_EQ(pension_file_amount(-12), QStringLiteral("-12.00"));

    const struct {
        void (*change)(PensionFileEntries&);
        const char* message;
        const char* edit;
    } cases[] = {
        {[](PensionFileEntries& e) { e.employer_ico.clear(); }, "Nezadali jste IČO zaměstnavatele.", "Edit1"},
        {[](PensionFileEntries& e) { e.fund_number = QStringLiteral("50"); },
         "Číslo penzijního fondu musí být v intervalu 51 až 99.", "Edit4"},
        {[](PensionFileEntries& e) { e.fund_number = QStringLiteral("100"); },
         "Číslo penzijního fondu musí být v intervalu 51 až 99.", "Edit4"},
        {[](PensionFileEntries& e) { e.fund_number.clear(); e.employer_name.clear(); }, "Nezadali jste jméno zaměstnavatele.", "Edit3"},
        {[](PensionFileEntries& e) { e.specific_symbol = QStringLiteral("  "); }, "Nezadali jste specifický symbol.", "Edit9"},
        {[](PensionFileEntries& e) { e.path.clear(); },
         "Nezadali jste cestu a jméno,\nkam se má uložit vytvořený textový soubor.", "Edit10"},
    };
    EXPECT_FALSE(pension_file_fault(file_entries()));
    for (const auto& c : cases) {
        PensionFileEntries e = file_entries();
        c.change(e);
        const auto fault = pension_file_fault(e);
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->message, QString::fromUtf8(c.message));
        EXPECT_EQ(fault->edit, QLatin1String(c.edit));
    }
    PensionListEntries list{QStringLiteral("51"), QStringLiteral("Fond"), QStringLiteral("1"), QString()};
    EXPECT_EQ(pension_list_fault(list)->message, QStringLiteral("Nezadali jste variabilní symbol pro příspěvek organizace."));
    list.fund_number = QStringLiteral("99");
    list.employer_symbol = QStringLiteral("2");
    EXPECT_FALSE(pension_list_fault(list));
}

TEST(PensionFundOutputs, ListSumsEachEmployeeOnceWithTheEmployersMirror) {
    FundPayList f;
    const auto rows = pension_list_rows(f.rows(), f.settings, 51);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].surname, QStringLiteral("Černá"));  // Czech order: Č after C, before N
    EXPECT_EQ(rows[0].birth_number, QString());
    EXPECT_DOUBLE_EQ(rows[0].employee, 300.5);
    EXPECT_DOUBLE_EQ(rows[0].employer, 0);
    EXPECT_EQ(rows[1].surname, QStringLiteral("Novák"));
    EXPECT_EQ(rows[1].birth_number, QStringLiteral("8001010006"));
    EXPECT_DOUBLE_EQ(rows[1].employee, 300);
    EXPECT_DOUBLE_EQ(rows[1].employer, 500);
    EXPECT_EQ(pension_list_rows(f.rows(), f.settings, 52).size(), 1u);

    const report::DataSources sources =
        pension_list_sources(rows, {QStringLiteral("51"), QStringLiteral("Penzijní fond Morava"), QStringLiteral("11"),
                                    QStringLiteral("22")},
                             QStringLiteral("za měsíc  únor 2026"), ledger::FirmSetup{}, 2026);
    EXPECT_EQ(sources.variable(QStringLiteral("celkem_vse")).toString(), QStringLiteral("1 100,50"));
    EXPECT_EQ(sources.variable(QStringLiteral("vs_organizace")).toString(), QStringLiteral("var. symbol 22"));
}
