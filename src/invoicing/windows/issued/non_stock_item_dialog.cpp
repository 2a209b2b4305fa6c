#include "invoicing/windows/issued/non_stock_item_dialog.h"

#include "invoicing/windows/issued/issued_invoice_widgets.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

const char* const number_labels[] = {"Množství", "Cena bez DPH (Kč)", "Celkem bez DPH (Kč)", "Sleva (% nebo Kč)",
                                     "Sazba DPH (%)"};

} // namespace

NonStockItemDialog::NonStockItemDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm160"));
    setWindowTitle(window_caption(QStringLiteral("Neskladová položka")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    text_ = named_edit(this, QStringLiteral("edText"), 50);
    unit_ = named_edit(this, QStringLiteral("edMJ"), 5);
    form->addRow(QStringLiteral("Text"), text_);
    form->addRow(QStringLiteral("MJ"), unit_);
    for (int i = 0; i < 5; ++i) {
        numbers_[i] = named_edit(this, QStringLiteral("edCislo%1").arg(i + 1), 15);
        form->addRow(QString::fromUtf8(number_labels[i]), numbers_[i]);
    }
    layout->addLayout(form);
    fault_ = new QLabel(this);
    fault_->setObjectName(QStringLiteral("lbChyba"));
    fault_->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(fault_);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    save->setShortcut(QKeySequence(Qt::Key_F2));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QPushButton* b : {save, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &NonStockItemDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<NonStockItem> NonStockItemDialog::run(const NonStockItem& item) {
    text_->setText(item.text);
    unit_->setText(item.unit);
    const double values[] = {item.quantity, item.price, item.total, item.discount, item.vatRate};
    for (int i = 0; i < 5; ++i) numbers_[i]->setText(item.id == 0 ? QStringLiteral("0") : format_number_auto(values[i]));
    fault_->clear();
    text_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return result_;
}

void NonStockItemDialog::save() {
    NonStockItem item;
    item.text = text_->text();
    item.unit = unit_->text();
    double* targets[] = {&item.quantity, &item.price, &item.total, &item.discount, &item.vatRate};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> value = read_item_number(numbers_[i]->text());
        if (!value) {
            fault_->setText(QStringLiteral("\"%1\" není číslo.").arg(numbers_[i]->text()));
            numbers_[i]->setFocus();
            return;
        }
        *targets[i] = *value;
    }
    result_ = item;
    accept();
}

} // namespace morvel::invoicing
