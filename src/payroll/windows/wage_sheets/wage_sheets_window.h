#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "payroll/core/wage_sheets/name_lists.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace morvel::payroll {

struct PayrollSession;

// "Mzdové listy" (TForm79): the wage sheets' two pages and the four name lists of the year, over one
// choice of employees (number range, optional aspects, order) that all of them share.
class WageSheetsWindow : public QDialog {
    Q_OBJECT
public:
    explicit WageSheetsWindow(QWidget* parent = nullptr);

    // Reads the session afresh (firm caption, aspect names); the edits keep their texts.
    void open(const PayrollSession& session);

    std::function<void()> openPicker;  // the employee overview of the main window

    // The buttons' work, as their clicks do.
    void printFirstPage();
    void printSecondPage();
    void printNameList(NameList list);

    // The choice as typed now; a field that is no whole number is refused with its message and the
    // focus goes there.
    std::optional<OutputFilter> filter();
    QLineEdit* edit(const QString& name) const;

private:
    void buildTree();
    void buildFilter(QWidget* panel);
    void buildPages();
    QWidget* page(int index) const;
    QPushButton* printButton(int page, const char* name);
    void choosePage(int index);
    void clearFilter();
    void showStage(const QString& label);
    bool anyPayList();

    const PayrollSession* session_ = nullptr;
    QTreeWidget* tree_;
    QStackedWidget* pages_;
    QWidget* parameters_;
    std::array<QLabel*, 10> aspectNames_{};
    QRadioButton* byNumber_;
    QRadioButton* alphabetical_;
    QCheckBox* showNumber_;
    QCheckBox* showEndMonth_;
    QLabel* stage_;
    QPushButton* stop_;
    bool stopAsked_ = false;
};

} // namespace morvel::payroll
