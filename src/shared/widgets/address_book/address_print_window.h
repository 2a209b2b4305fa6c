#pragma once
#include "shared/widgets/address_book/address_prints.h"

#include <QWidget>

class QCheckBox;

namespace morvel {

class AddressBookWindow;

// One address print (TForm139, TForm179, TFSest001-003), shown inside the print-output group
// window: "Tisk" previews its template over the address list, the envelopes either every
// listed partner ("Všechny záznamy") or the current one.
class AddressPrintWindow : public QWidget {
    Q_OBJECT
public:
    AddressPrintWindow(const AddressPrintForm& form, AddressBookWindow& book, QWidget* parent = nullptr);
    const AddressPrintForm& form() const { return form_; }
    // The data "Tisk" prints.
    report::DataSources sources() const;
    void print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AddressPrintForm form_;
    AddressBookWindow& book_;
    QCheckBox* all_rows_ = nullptr;
};

} // namespace morvel
