#pragma once
#include "platform/report/data_sources.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The wage-sheet summary ("Sumář mzdových listů"): the tax and insurance lines of the wage sheet
// summed by month over employee-months of one kind of tax.
enum class SummaryTaxKind { Unidentified, Advance, Withholding };

// The month table's sums after `mesic`, in its order.
const QStringList& wage_sheet_summary_fields();
constexpr int summary_sums = 17;

struct SummaryMonth {
    int month = 0;
    std::array<qint64, summary_sums> sums{};
};

// The twelve months (a month without a pay list keeps its row of zeros) of one employee, or of
// every employee without one.
std::array<SummaryMonth, 12> wage_sheet_summary(store::Database& payroll, SummaryTaxKind kind,
                                                const std::optional<int>& employee);

struct SummaryEmployee {
    int number = 0;
    QString surname;
    QString first_name;
};

// "mz_sumar_mzdovych_listu": the month table as "frxDBDataset1" and the variables jmeno_pracovnika,
// cislo_pracovnika (one employee only), rok and typ_dane.
report::DataSources wage_sheet_summary_sources(const std::array<SummaryMonth, 12>& months, SummaryTaxKind kind,
                                               const std::optional<SummaryEmployee>& employee, int year);

} // namespace morvel::payroll
