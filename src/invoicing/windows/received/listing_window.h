#pragma once
#include "invoicing/core/received/book_listing.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;

namespace morvel {
class StoppableProgress;
}

namespace morvel::invoicing {

struct InvoicingSession;

// "Kniha došlých faktur" (TForm27): the listing of one book or all, full or short, restricted by
// fourteen numbered criteria and the payments, sorted by up to three criteria's numbers.
class ListingWindow : public QDialog {
    Q_OBJECT
public:
    ListingWindow(InvoicingSession& session, QWidget* parent = nullptr);

    void prepare();  // "Všechny faktury", focus on the first field
    ListingCriteria criteria() const;
    QLineEdit* field(const QString& key) const { return fields_.value(key); }
    // Checks the inputs and previews the listing; false when an input was refused or it was stopped.
    bool run(ListingLayout layout);

protected:
    void reject() override;

private:
    QLineEdit* add_field(const QString& key, QLineEdit* edit);

    InvoicingSession& session_;
    QHash<QString, QLineEdit*> fields_;
    QComboBox* cbKtere_;
    StoppableProgress* progress_;
};

} // namespace morvel::invoicing
