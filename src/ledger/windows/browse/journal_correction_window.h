#pragma once
#include "ledger/core/browse/journal_correction.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

class JournalBrowseWindow;
struct LedgerSession;

// "Oprava položky" (TForm14): one posted journal row in editable fields, checked by the entry's
// rules on every change; "Uložit" writes the row in place, "Storno" leaves it as it was.
class JournalCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalCorrectionWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Shows the row modally; true when the correction was written.
    bool correct(qint64 rowId, const store::Record& row);
    CorrectionForm form() const;
    QListWidget* faultList() const { return faults_; }

private:
    void fill(const CorrectionForm& form);
    void recheck();
    void lookUpPartner();
    void clearPartner();
    void save();
    QLineEdit* edit(QWidget* parent, const char* name, int length, int decimals = -1);

    LedgerSession& session_;
    qint64 rowId_ = 0;
    int rowYear_ = 0;
    int storedSubject_ = 0, storedRegime_ = 0;
    bool filling_ = false;
    DateField *postingDate_, *issueDate_, *dueDate_;
    QLineEdit *document_, *month_, *su_, *au_, *centre_, *output_, *calcUnit_, *debit_, *credit_;
    QLineEdit* partner_;
    std::array<QLineEdit*, 4> address_{};
    QLineEdit *bank_, *dic_, *vatDocument_, *duzp_, *text_, *invoice_, *nj1_, *nj2_;
    DateField* receiptDate_;
    std::array<QLineEdit*, 3> vatCode_{}, vatTax_{}, vatBase_{};
    std::array<QLabel*, 3> rateLabels_{};
    QLabel *issueCaption_, *dueCaption_;
    QCheckBox *khRatio_, *kh44_;
    QComboBox *subject_, *regime_, *section_;
    QListWidget* faults_;
    QPushButton* saveButton_;
};

void open_journal_correction(JournalBrowseWindow& browse, LedgerSession& session);

} // namespace morvel::ledger
