#pragma once
#include "ledger/core/parameter_statements/parameter_table.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

class StatementResultWindow;
struct LedgerSession;

// The compilation of the older statements (TForm60): the month at whose end they are made, the
// cost centres of a contributory organisation's main activity and the rounding.
class StatementRunWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatementRunWindow(LedgerSession& session, QWidget* parent = nullptr);

    // The rows and lines of the table the parameter window holds open.
    void setParameters(StatementLayout layout, const QList<ParameterRow>& rows, const std::vector<ParameterLine>& lines);
    void run();  // "Zpracovat výkazy"
    StatementResultWindow* resultWindow() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    LedgerSession& session_;
    StatementLayout layout_ = StatementLayout::Full;
    QList<ParameterRow> rows_;
    std::vector<ParameterLine> lines_;
    QListWidget *listBox1_, *listBox2_;
    QLineEdit *edit1_, *edit2_, *edit3_, *edit4_;
    QComboBox* scZaokrouhlit_;
    QLabel *label11_, *label6_;
    StoppableProgress* progress_;
    QPushButton *button3_, *button1_;
    StatementResultWindow* result_ = nullptr;
};

} // namespace morvel::ledger
