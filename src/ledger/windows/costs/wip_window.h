#pragma once
#include "ledger/core/control/wip_settings.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

struct LedgerSession;

// TForm56 "Zúčtování nedokončené výroby": the settings of Rid_NV.idx, the run that posts the
// month's work in progress, its protocol and the state list.
class WipWindow : public QDialog {
    Q_OBJECT

public:
    WipWindow(LedgerSession& session, QWidget* parent);

    void load();  // Rid_NV.idx, made with its defaults when missing
    WipSettings settings() const;
    void process();  // "Zpracovat údaje"
    void printProtocol();

    QStringList protocol() const { return protocol_; }

private:
    void refreshProcess();

    LedgerSession& session_;
    QLineEdit* month_;
    QLineEdit* document_;
    std::array<QLineEdit*, 12> edits_{};
    QRadioButton* byCentre_;
    QRadioButton* noCentre_;
    QTableWidget* ranges_;
    QTableWidget* harvest_;
    QListWidget* posted_;
    QListWidget* state_;
    QLabel* postedLabel_;
    QLabel* stateLabel_;
    QPushButton* process_;
    QPushButton* harvestAll_;
    QPushButton* harvestNone_;
    QPushButton* print_;
    StoppableProgress* progress_;
    QStringList protocol_;
    int printedMonth_ = 0, printedDocument_ = 0;
};

void open_work_in_progress(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
