#pragma once
#include "invoicing/core/payments/bulk_marking.h"

#include <QDialog>

class QLineEdit;

namespace morvel::invoicing {

// "Hromadné označení" (TForm29): limits of the items to pay at once. Its entries keep their
// texts between uses; the window is accepted only with limits that can be used.
class BulkMarkingDialog : public QDialog {
    Q_OBJECT
public:
    explicit BulkMarkingDialog(QWidget* parent = nullptr);

    MarkingLimits limits() const;
    void mark();   // "Označit položky"
    void clear();  // "Vše"

private:
    std::array<QLineEdit*, 9> entries_{};
};

} // namespace morvel::invoicing
