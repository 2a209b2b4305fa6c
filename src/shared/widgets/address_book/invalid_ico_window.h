#pragma once
#include "platform/report/data_sources.h"

#include <QWidget>

namespace morvel {

class AddressBookWindow;

// "Neplatná IČO" (TFNeplatnaIco): "Náhled" previews the listed partners whose IČO fails the
// check-digit test.
class InvalidIcoWindow : public QWidget {
    Q_OBJECT
public:
    explicit InvalidIcoWindow(AddressBookWindow& book, QWidget* parent = nullptr);
    report::DataSources sources() const;
    void preview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AddressBookWindow& book_;
};

} // namespace morvel
