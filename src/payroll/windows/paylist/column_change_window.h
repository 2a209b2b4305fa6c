#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

struct PayrollSession;

// TForm5: adds a column to a module of the pay list ("Přidat sloupec") or takes one out
// ("Smazat sloupec"); every table that names columns is renumbered. One change per opening.
class ColumnChangeWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Remove };
    explicit ColumnChangeWindow(QWidget* parent = nullptr);

    // Shows the window modally; the session's settings take the change when it lands.
    void open(Mode mode, PayrollSession& session, int module = 0, int column = 0);
    // "Uložit": the change of the window's mode with the typed module and column.
    void save();

    QLineEdit* moduleField() const { return module_; }
    QLineEdit* columnField() const { return column_; }
    QListWidget* messageList() const { return messages_; }
    QLabel* resultLine() const { return result_; }
    QPushButton* saveButton() const { return save_; }

private:
    void showResult(bool done);

    Mode mode_ = Mode::Add;
    PayrollSession* session_ = nullptr;
    QLabel* intent_;
    QLineEdit *module_, *column_;
    QListWidget* messages_;
    QLabel* result_;
    QPushButton *save_, *cancel_;
};

} // namespace morvel::payroll
