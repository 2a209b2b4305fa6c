#include "payroll/windows/paylist/pay_list_structure_window.h"

#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "shared/core/payroll_helpers.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QLineEdit* column_edit(QWidget* parent, int position) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edSloupec%1").arg(position + 1));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(2);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    attach_integer_filter(edit, minus_never, 2);
    return edit;
}

} // namespace

PayListStructureWindow::PayListStructureWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(window_caption(QStringLiteral("Struktura výplatní listiny")));
    set_help_topic(this, QStringLiteral("mz_struktura_vyplatni_listiny"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Prvotní rozsah sloupců ve výplatní listině"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("modul"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("rozsah sloupců"), group), 0, 2, 1, 3);
    int position = 0;
    for (int module = 1; module <= pay_list_module_count; ++module) {
        grid->addWidget(new QLabel(QString::number(module), group), module, 0, Qt::AlignRight);
        auto* name = new QLabel(wage_item_name(module), group);
        grid->addWidget(name, module, 1);
        edits_[position] = column_edit(group, position);
        name->setBuddy(edits_[position]);
        grid->addWidget(edits_[position++], module, 2);
        if (is_range_module(module)) {
            grid->addWidget(new QLabel(QStringLiteral("až"), group), module, 3);
            edits_[position] = column_edit(group, position);
            grid->addWidget(edits_[position++], module, 4);
        }
    }
    for (QLineEdit* edit : edits_) connect(edit, &QLineEdit::editingFinished, this, [this] { check(); });
    layout->addWidget(group);
    faultsGroup_ = new QGroupBox(QStringLiteral("Chyby"), this);
    faultsGroup_->setObjectName(QStringLiteral("gbChyby"));
    auto* faultsLayout = new QVBoxLayout(faultsGroup_);
    faultList_ = new QListWidget(faultsGroup_);
    faultList_->setObjectName(QStringLiteral("lbChyby"));
    faultList_->setMinimumWidth(faultList_->fontMetrics().horizontalAdvance(QStringLiteral("Modul 14 musí být zadaný povinně.")) + 40);
    faultsLayout->addWidget(faultList_);
    auto* row = new QHBoxLayout;
    row->addWidget(faultsGroup_, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    save_ = new QPushButton(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("btUlozit"));
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

bool PayListStructureWindow::setUp(const QString& payroll_folder, PayrollSettingsRecord& record) {
    folder_ = payroll_folder;
    record_ = record;
    apply_proposed_layout(record_);
    for (int i = 0; i < PayrollSettingsRecord::module_column_count; ++i)
        edits_[i]->setText(QString::number(record_.module_columns[i]));
    if (exec() != QDialog::Accepted) return false;
    record = record_;
    return true;
}

void PayListStructureWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    check();
    edits_[1]->setFocus();
}

QStringList PayListStructureWindow::faults() const {
    QStringList lines;
    for (int i = 0; i < faultList_->count(); ++i) lines << faultList_->item(i)->text();
    return lines;
}

void PayListStructureWindow::takeEdits() {
    for (int i = 0; i < PayrollSettingsRecord::module_column_count; ++i)
        record_.module_columns[i] = static_cast<std::int8_t>(edits_[i]->text().trimmed().toInt());
}

void PayListStructureWindow::check() {
    takeEdits();
    const QStringList faults = pay_list_layout_faults(record_);
    faultList_->clear();
    faultList_->addItems(faults);
    faultsGroup_->setVisible(!faults.isEmpty());
    save_->setEnabled(faults.isEmpty());
}

void PayListStructureWindow::save() {
    check();
    if (!faults().isEmpty()) {
        edits_[1]->setFocus();
        return;
    }
    set_up_pay_list(folder_, record_);
    inform_user(QStringLiteral("Parametry pro projekt mezd podle Vašich požadavků byly založeny."));
    accept();
}

} // namespace morvel::payroll
