#pragma once
#include <QDialog>
#include <array>

class QLineEdit;

namespace morvel::stock {

// TForm165 "Oprava adresy dokladu": the four address lines of a stock document.
class DocumentAddressDialog : public QDialog {
    Q_OBJECT
public:
    explicit DocumentAddressDialog(QWidget* parent = nullptr);
    // Shows the address; the edited one when "Uložit" closed the dialog, nothing otherwise.
    bool edit(std::array<QString, 4>& address, const QString& caption);
    QLineEdit* line(int i) const { return lines_[i]; }

    // "Storno" and Esc ask before typed changes are dropped.
    void reject() override;

private:
    QLineEdit* lines_[4] = {};
    std::array<QString, 4> shown_;
};

} // namespace morvel::stock
