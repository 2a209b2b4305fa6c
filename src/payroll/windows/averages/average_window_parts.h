#pragma once
#include "payroll/core/outputs/output_filter.h"

#include <QGroupBox>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

struct PayrollSettingsRecord;

// "Filtr pracovníků": the employee range, the ten optional aspects under their names, "nic" to
// clear them and the list of employees.
class EmployeeFilterPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit EmployeeFilterPanel(QWidget* parent = nullptr);
    void showAspectNames(const PayrollSettingsRecord& settings);
    void clear();
    // The typed filter; a field that holds no whole number is named in a message and focused.
    std::optional<OutputFilter> filter(bool alphabetical);
    QLineEdit* from() const { return from_; }
    std::function<void()> openPicker;

private:
    QLineEdit *from_, *to_;
    std::array<QLineEdit*, 10> aspects_{};
    std::array<QLabel*, 10> aspectNames_{};
};

// A list of pay-list columns, each line "01: 03-<name>  ANO" or " ne"; Enter or a double click
// switches the mark of a line, "vše" and "nic" mark all or none, the count follows.
class ColumnMarkList : public QWidget {
    Q_OBJECT
public:
    // `count_caption` precedes the number of marked lines ("Sloupců hrubé: ").
    ColumnMarkList(const QString& name, const QString& count_caption, QWidget* parent = nullptr);
    // Lines of (prefix, column, name); every line marked or none.
    struct Line {
        QString prefix;  // "01: " or empty
        int column = 0;
        QString name;
    };
    void setLines(const QList<Line>& lines, bool marked);
    void markAll(bool marked);
    int markedCount() const;
    // The positions (from 1) of the marked lines: the columns they stand for.
    QList<int> markedPositions() const;
    QListWidget* list() const { return list_; }

private:
    void toggle(int row);
    void recount();
    QListWidget* list_;
    QLabel* count_;
    QString countCaption_;
    QList<bool> marks_;
};

// The column's number, "-" and its name padded or cut to 20 characters.
QString column_line_text(const ColumnMarkList::Line& line);

} // namespace morvel::payroll
