#pragma once
#include <QString>

#include <array>
#include <initializer_list>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace morvel::payroll {

// The parts of the employee choice that the yearly report windows share.

// A digits-only edit as wide as its longest number: a choice of a report (a bound, an aspect, a
// month), left empty without a word and checked when the report runs.
QLineEdit* number_edit(QWidget* parent, const QString& name, int length);
// From `row` of `grid` on: "Volitelná hlediska", then a row per aspect with its number, its edit
// (Edit11 .. Edit20) and the label of its name (Label71 .. Label80, filled by the window).
void add_aspect_rows(QGridLayout* grid, int& row, QWidget* panel, std::array<QLabel*, 10>& names);
// "Třídění": "číslem  pracovníka" (RadioButton1, chosen) or "abecedně" (RadioButton2).
QGroupBox* sort_choice(QWidget* panel, QRadioButton*& by_number, QRadioButton*& alphabetical);
// An entry of a report tree and the page it shows; a group shows page 0.
struct ReportEntry {
    const char* text;
    int page;
};
void add_report_group(QTreeWidget* tree, const QString& text, const ReportEntry* entries, int count);
// The bold heading of a page of reports.
QLabel* page_heading(QWidget* page, const QString& text);
// A report table of a window's tree.
struct ReportGroup {
    const ReportEntry* entries;
    int count;
};
// Pages 0..last of `pages`, each headed by the text of the entry that shows it, `none` where no
// entry does.
void add_report_pages(QStackedWidget* pages, int last, std::initializer_list<ReportGroup> groups, const QString& none);
// A button on a row of its own at the foot of a report page.
QPushButton* add_page_button(QWidget* page, const char* name, const QString& caption);

} // namespace morvel::payroll
