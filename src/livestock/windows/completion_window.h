#pragma once
#include "livestock/core/livestock_session.h"
#include "platform/store/record.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

// TForm71: the four register data of one animal.
class AnimalCompletionDialog : public QDialog {
    Q_OBJECT
public:
    explicit AnimalCompletionDialog(QWidget* parent = nullptr);
    // Shows the animal's values; true when the user saved.
    bool edit(const store::Record& row, const QString& caption);
    QString breed() const;
    QString fatherRegister() const;
    DateValue entryDate() const;
    DateValue birthDate() const;

private:
    void save();
    QLabel* number_;
    QLineEdit *breed_, *father_;
    DateField *entry_, *birth_;
};

// TForm70 "Ruční doplnění hodnot položkových pohybů": every animal of the item records, those
// still lacking a register datum marked red, completed one by one.
class CompletionWindow : public QDialog {
    Q_OBJECT
public:
    CompletionWindow(LivestockSession& session, QWidget* parent = nullptr);
    int openWindow();
    QTableWidget* grid() const { return grid_; }
    AnimalCompletionDialog* dialog();
    void completeCurrent();

private:
    void fill_grid();
    void fill_row(int r);

    LivestockSession& session_;
    QList<store::Record> rows_;
    QTableWidget* grid_;
    AnimalCompletionDialog* dialog_ = nullptr;
};

} // namespace morvel::livestock
