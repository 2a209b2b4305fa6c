#pragma once
#include "service/core/employment_documents/employment_document_data.h"
#include "service/core/payroll_utilities/payroll_card_list.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <array>

class QTabWidget;
class QTableWidget;

namespace morvel {
class TkvComboBox;
class TkvEdit;
}

namespace morvel::service {

// TForm62 "Tisk základních dokumentů": an employee picked from the cards, the texts of the
// document completed and the document previewed; nothing is stored.
class EmploymentDocumentsWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmploymentDocumentsWindow(QWidget* parent = nullptr);

    // The cards of the payroll folder and the names of its personal supplements.
    void open(const QString& payroll_folder);
    QTableWidget* grid() const { return DBGrid1_; }
    QTabWidget* pages() const { return pages_; }
    DocumentTexts texts() const;
    // The salary components of the selected card.
    QList<SalaryComponent> components() const;
    // "Náhled": the document of the active page.
    void preview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void list(qint64 keep_id);
    void show_card();
    qint64 current_id() const;

    QString folder_;
    std::array<QString, 5> supplements_;
    QList<PayrollCardRow> cards_;
    QTableWidget* DBGrid1_;
    TkvEdit* scFiltr_;
    TkvComboBox* scTrideni_;
    QTabWidget* pages_;
    QHash<QString, TkvEdit*> edits_;
};

} // namespace morvel::service
