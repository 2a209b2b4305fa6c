#pragma once
#include "payroll/core/queries/bank_details.h"

#include <QGroupBox>

#include <functional>

class QListWidget;
class QPushButton;

namespace morvel::payroll {

// A temporary archive of bank connections, kept while its window lives, to copy a connection
// from one item to the next: "store" appends the typed connection as a line, "take" puts the
// chosen line back into the edits, "clear" empties the archive.
class BankArchiveBox : public QGroupBox {
    Q_OBJECT
public:
    struct Texts {
        QString title, list_caption;
        QString store_name, store_text, take_name, take_text, clear_name, clear_text;
        bool clearing_disables_take = false;
    };
    BankArchiveBox(const Texts& texts, std::function<BankDetails()> typed,
                   std::function<void(const BankDetails&)> put, QWidget* parent);

    QListWidget* list() const { return list_; }
    QPushButton* takeButton() const { return take_; }

private:
    void take();
    std::function<BankDetails()> typed_;
    std::function<void(const BankDetails&)> put_;
    QListWidget* list_;
    QPushButton* take_;
};

} // namespace morvel::payroll
