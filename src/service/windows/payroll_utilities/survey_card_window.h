#pragma once
#include "service/core/payroll_utilities/payroll_card_list.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace morvel {
class TkvComboBox;
class TkvEdit;
}

namespace morvel::service {

// TForm58 "Doplnění osobní karty": the salary-survey values of the employee cards, viewed and,
// after "Upravit", edited and saved into the selected card.
class SurveyCardWindow : public QDialog {
    Q_OBJECT
public:
    explicit SurveyCardWindow(QWidget* parent = nullptr);

    // The cards of the payroll folder, all, by number.
    void open(const QString& payroll_folder);
    QTableWidget* grid() const { return DBGrid1_; }
    bool editing() const { return editing_; }
    // Esc in edit mode asks before the typed values are dropped.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void list(qint64 keep_id);
    void show_values();
    void set_editing(bool on);
    void save();
    qint64 current_id() const;

    QString folder_;
    QList<PayrollCardRow> cards_;
    bool editing_ = false;
    QTableWidget* DBGrid1_;
    TkvEdit* scFiltr_;
    TkvComboBox* scTridit_;
    QScrollArea* panel_;
    QList<TkvEdit*> values_;  // Edit11 .. Edit21
    QList<TkvEdit*> items_;   // the sc edits in the order of isp_text_item_codes()
    QPushButton* btUpravit_;
    QPushButton* btUlozit_;
    QPushButton* btStorno_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::service
