#include "livestock/windows/herd_depreciation_windows.h"

#include "livestock/core/livestock_session.h"
#include "livestock/core/prints/herd_depreciation_prints.h"
#include "livestock/windows/labelled_field.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

QHBoxLayout* preview_and_back(QDialog* window, QPushButton*& preview) {
    auto* bar = new QHBoxLayout;
    preview = new QPushButton(QStringLiteral("Náhled"), window);
    preview->setObjectName(QStringLiteral("Button3"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), window);
    back->setObjectName(QStringLiteral("btZpet"));
    QObject::connect(back, &QPushButton::clicked, window, &QDialog::reject);
    bar->addStretch();
    bar->addWidget(preview);
    bar->addWidget(back);
    return bar;
}

} // namespace

DepreciationPlanWindow::DepreciationPlanWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm55"));
    set_help_topic(this, QStringLiteral("zv_odpisy"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Sestavu sumarizovat"), this);
    auto* column = new QVBoxLayout(box);
    byAccounting_ = new QRadioButton(QStringLiteral("podle účetních skupin"), box);
    byAccounting_->setObjectName(QStringLiteral("RadioButton1"));
    byTax_ = new QRadioButton(QStringLiteral("podle daňových skupin"), box);
    byTax_->setObjectName(QStringLiteral("RadioButton2"));
    byAccounting_->setChecked(true);
    column->addWidget(byAccounting_);
    column->addWidget(byTax_);
    layout->addWidget(box);
    layout->addLayout(preview_and_back(this, preview_));
    connect(preview_, &QPushButton::clicked, this, [this] { preview(); });
    style_form(this);
}

void DepreciationPlanWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Plán odpisů")));
    byAccounting_->setFocus();
    exec();
}

void DepreciationPlanWindow::preview() {
    preview_->setEnabled(false);
    const bool by_tax = byTax_->isChecked();
    const std::vector<HerdAnimal> animals = read_herd_animals(session_.database(), session_.lists);
    show_report_print(this, herd_depreciation_plan_report(livestock_print_head(session_), by_tax),
                      herd_depreciation_plan_sources(animals, by_tax), objectName());
    preview_->setEnabled(true);
}

HerdTaxListWindow::HerdTaxListWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm51"));
    set_help_topic(this, QStringLiteral("zv_odpisy"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* const rows[] = {"Číslo kategorie", "Číslo pohybu vyřazení", "Měsíc vyřazení"};
    const int lengths[] = {3, 2, 2};
    grid->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 3);
    for (int r = 0; r < 3; ++r) {
        for (int side = 0; side < 2; ++side) {
            const int n = 2 * r + side;
            QLineEdit* edit = labelled_field(grid, this, QStringLiteral("Edit%1").arg(n + 1),
                                             side == 0 ? QString::fromUtf8(rows[r]) : QStringLiteral("až"), r + 1, 2 * side);
            edit->setMaximumWidth(70);
            attach_integer_filter(edit, minus_never, lengths[r]);
            edits_[n] = edit;
        }
    }
    layout->addLayout(grid);
    auto* orderRow = new QHBoxLayout;
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("scTrideni"));
    order_->addItems({QStringLiteral("Daňovou skupinou"), QStringLiteral("Účetní skupinou")});
    auto* orderLabel = new QLabel(QStringLiteral("Třídění"), this);
    orderLabel->setBuddy(order_);
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(order_, 1);
    layout->addLayout(orderRow);
    layout->addLayout(preview_and_back(this, preview_));
    connect(preview_, &QPushButton::clicked, this, [this] { preview(); });
    style_form(this);
}

void HerdTaxListWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Roční daňové odpisy")));
    order_->setCurrentIndex(0);
    edits_[0]->setFocus();
    exec();
}

void HerdTaxListWindow::preview() {
    TaxListLimits limits;
    int* const values[] = {&limits.category_from, &limits.category_to, &limits.movement_from,
                           &limits.movement_to,   &limits.month_from,  &limits.month_to};
    for (int i = 0; i < 6; ++i)
        if (!edits_[i]->text().trimmed().isEmpty()) *values[i] = edits_[i]->text().toInt();
    const LimitsFault fault = tax_list_limits_fault(limits);
    if (!fault.message.isEmpty()) {
        inform_user(fault.message);
        edits_[fault.edit - 1]->setFocus();
        edits_[fault.edit - 1]->selectAll();
        return;
    }
    preview_->setEnabled(false);
    const bool by_tax = order_->currentIndex() == 0;
    const std::vector<HerdAnimal> animals = read_herd_animals(session_.database(), session_.lists, limits);
    show_report_print(this, herd_tax_list_report(livestock_print_head(session_), by_tax, tax_list_limits_text(limits)),
                      herd_tax_list_sources(session_.database(), animals, session_.lists, by_tax), objectName());
    preview_->setEnabled(true);
}

} // namespace morvel::livestock
