#pragma once
#include "payroll/core/gross/blocked_values.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

namespace morvel {
class TkvEdit;
}

namespace morvel::payroll {

// TForm51 "Blokovaná hodnota": the employee number and the twelve values of one row.
class BlockedValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit BlockedValueDialog(QWidget* parent = nullptr);
    void show_values(const BlockedValues& values);
    BlockedValues values() const;
    // Saves only with an employee's number; the figures left empty are 0.
    void accept() override;

private:
    TkvEdit* employee_;
    std::array<TkvEdit*, 2 * blocked_figure_count> fields_{}; // absolute, difference per figure
    BlockedValues shown_;
};

// TForm50 "Blokované hodnoty": the month's overrides of the net pay computation per employee.
class BlockedValuesWindow : public QDialog {
    Q_OBJECT
public:
    explicit BlockedValuesWindow(QWidget* parent = nullptr);
    // Creates Blok<MM> when missing and shows the list modally.
    int open(const QString& payroll_folder, int month);

    void add();
    void edit();
    void remove();
    BlockedValueDialog& dialog() { return *dialog_; }
    QTableWidget* grid() const { return grid_; }

private:
    void reload(qint64 current);
    void showCurrent();
    qint64 currentId() const;

    QString folder_;
    int month_ = 1;
    QList<BlockedValues> rows_;
    QTableWidget* grid_;
    std::array<QLabel*, 2 * blocked_figure_count> shown_{};
    QPushButton *edit_, *remove_;
    BlockedValueDialog* dialog_;
};

} // namespace morvel::payroll
