#pragma once
#include <QDate>
#include <array>
#include <QString>
#include <QStringList>

namespace morvel::ledger {

// The period of a control statement or an EC sales list: one of twelve months or four quarters.
struct FilingPeriod {
    int from_month = 1;
    int to_month = 1;
    QString month;    // "1"-"12" for a month, empty for a quarter
    QString quarter;  // "1"-"4" for a quarter, empty for a month
    QString caption;  // "Leden", "1. čtvrtletí": the list item, also part of the file name
};

// "Leden" ... "Prosinec", "1. čtvrtletí" ... "4. čtvrtletí".
const QStringList& filing_period_captions();
FilingPeriod filing_period(int item);
// The previous month; January in January and February.
int default_filing_period(const QDate& today);

// The period a filing window opens on: the one after the last file of the year with the prefix
// ("KH" control statements, "SH" EC sales lists) in the outputs folder (the next quarter after a
// quarter, December stays December); without one the firm's first month not closed.
int opening_filing_period(const QString& prefix, const QString& outputs_folder, int year,
                          const std::array<bool, 13>& closed_months);
// What to ask before a quarterly filing the law gives a month: a legal person files the control
// statement for each calendar month (§ 101e(1) of the VAT act), and an EC sales list may be
// quarterly only when it holds services alone (§ 102(2)). Empty when nothing is to be asked.
QString control_statement_quarter_question(const FilingPeriod& period, bool legal_person);
QString ec_sales_list_quarter_question(const FilingPeriod& period, bool holds_goods);

// "KH_Leden_2026.xml", "SH_1. čtvrtletí_2026.xml".
QString filing_file_name(const QString& prefix, const FilingPeriod& period, int year);

} // namespace morvel::ledger
