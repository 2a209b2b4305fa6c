#include "shared/widgets/address_book/address_print_window.h"

#include "platform/store/table_cursor.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/address_book/address_book_window.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel {

AddressPrintWindow::AddressPrintWindow(const AddressPrintForm& form, AddressBookWindow& book, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), book_(book) {
    setObjectName(form.form_name);
    setWindowTitle(window_caption(form.caption));
    auto* layout = new QVBoxLayout(this);
    if (!form.note.isEmpty()) {
        auto* note = new QLabel(form.note, this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    if (form.all_or_current) {
        all_rows_ = new QCheckBox(QStringLiteral("Všechny záznamy"), this);
        all_rows_->setObjectName(QStringLiteral("cbVsechnyZaznamy"));
        layout->addWidget(all_rows_);
    }
    auto* print_button = new QPushButton(QStringLiteral("Tisk"), this);
    print_button->setObjectName(QStringLiteral("btTisk"));
    connect(print_button, &QPushButton::clicked, this, &AddressPrintWindow::print);
    layout->addWidget(print_button);
    layout->addStretch();
}

report::DataSources AddressPrintWindow::sources() const {
    std::optional<qint64> only;
    if (all_rows_ && !all_rows_->isChecked()) only = book_.chosen_number().value_or(0);
    return address_print_sources(*book_.cursor(), only);
}

void AddressPrintWindow::print() {
    if (book_.cursor()) show_template_print(this, form_.report_name, sources(), objectName());
}

void AddressPrintWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QWidget::showEvent(event);
}

} // namespace morvel
