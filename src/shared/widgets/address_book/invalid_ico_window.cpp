#include "shared/widgets/address_book/invalid_ico_window.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/address_book/address_book_window.h"
#include "shared/widgets/address_book/address_prints.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace morvel {

InvalidIcoWindow::InvalidIcoWindow(AddressBookWindow& book, QWidget* parent)
    : QWidget(parent, Qt::Window), book_(book) {
    setObjectName(QStringLiteral("TFNeplatnaIco"));
    setWindowTitle(window_caption(QStringLiteral("Neplatná IČO")));
    auto* layout = new QVBoxLayout(this);
    auto* button = new QPushButton(QStringLiteral("Náhled"), this);
    button->setObjectName(QStringLiteral("btNahled"));
    connect(button, &QPushButton::clicked, this, &InvalidIcoWindow::preview);
    layout->addWidget(button);
    layout->addStretch();
}

report::DataSources InvalidIcoWindow::sources() const {
    return invalid_ico_sources(*book_.cursor());
}

void InvalidIcoWindow::preview() {
    if (book_.cursor())
        show_template_print(this, QStringLiteral("adresy_neplatna_ico.fr3"), sources(), objectName());
}

void InvalidIcoWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QWidget::showEvent(event);
}

} // namespace morvel
