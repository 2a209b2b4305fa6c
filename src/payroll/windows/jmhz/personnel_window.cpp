#include "payroll/windows/jmhz/personnel_window.h"

#include "payroll/core/queries/employee_queries.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/code_lists.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
const QString kPersonnelCaption = QStringLiteral("Personalistika");
}

PersonnelWindow::PersonnelWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPersonalistika"));
    setWindowTitle(kPersonnelCaption);
    set_help_topic(this, QStringLiteral("mz_jmhz_personalistika"));
    auto* layout = new QVBoxLayout(this);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcStranky"));
    QFormLayout* forms[3];
    const QString titles[] = {QStringLiteral("  Základní údaje  "), QStringLiteral("  Specifické údaje  "),
                              QStringLiteral("  Cizinec  ")};
    for (int p = 0; p < 3; ++p) {
        auto* page = new QWidget(pages_);
        forms[p] = new QFormLayout(page);
        pages_->addTab(page, titles[p]);
    }
    for (const PersonnelField& f : personnel_fields()) {
        QWidget* page = pages_->widget(f.page);
        QWidget* control = nullptr;
        switch (f.kind) {
        case PersonnelField::Check: {
            auto* box = new QCheckBox(f.label, page);
            connect(box, &QCheckBox::toggled, this, &PersonnelWindow::check);
            control = box;
            forms[f.page]->addRow(QString(), box);
            break;
        }
        case PersonnelField::Date: {
            auto* date = new DateField(page);
            date->setEmptyAllowed(true);
            connect(date, &QLineEdit::textChanged, this, &PersonnelWindow::check);
            control = date;
            break;
        }
        case PersonnelField::CodeList:
        case PersonnelField::ReadOnly: {
            auto* edit = new QLineEdit(page);
            edit->setReadOnly(true);
            connect(edit, &QLineEdit::textChanged, this, &PersonnelWindow::check);
            control = edit;
            break;
        }
        default: {
            // Every attribute may be left empty: the record is saved without it.
            TkvEdit* edit = f.kind == PersonnelField::Text ? typed_edit(page, f.control, EditType::etString, f.length)
                                                           : optional_integer_edit(page, f.control, f.length);
            connect(edit, &QLineEdit::textChanged, this, &PersonnelWindow::check);
            control = edit;
        }
        }
        control->setObjectName(f.control);
        control->setAccessibleName(f.label);
        if (f.control == QLatin1String("sc527"))
            control->setToolTip(QStringLiteral("Místo výkonu práce uvedené v pracovní smlouvě zaměstnance"));
        if (f.kind == PersonnelField::Check) continue;
        if (f.kind != PersonnelField::CodeList) {
            forms[f.page]->addRow(f.control == QLatin1String("sc527") ? QStringLiteral("Smlouva - Místo výkonu") : f.label, control);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(control, 1);
        QPushButton* picker = push(page, "", QStringLiteral("..."));
        picker->setObjectName(QStringLiteral("bt") + f.control);
        picker->setAccessibleName(f.label + QStringLiteral(" - výběr"));
        connect(picker, &QPushButton::clicked, this, [this, f] { pick(f); });
        row->addWidget(picker);
        forms[f.page]->addRow(f.label, row);
    }
    layout->addWidget(pages_);

    savePanel_ = save_panel(this, memo_, [this] { save(); }, [this] { cancel(); });
    layout->addWidget(savePanel_);

    list_ = list_grid(this, "grPracovnici", {QStringLiteral("Narozen"), QStringLiteral("Číslo"), QStringLiteral("Příjmení"),
                                             QStringLiteral("Jméno"), QString()});
    list_->setAccessibleName(QStringLiteral("Pracovníci"));
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (flags_.loading || row == listRow_) return;
        if (!confirm_leave_edited_record(this, flags_, [this] { save(); })) {
            QSignalBlocker block(list_);
            list_->setCurrentCell(previous, 0);
            return;
        }
        listRow_ = row;
        loadEmployee();
    });
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* column = push(this, "acCisVolitelnySloupec", QStringLiteral("Sloupec"));
    connect(column, &QPushButton::clicked, this, &PersonnelWindow::chooseColumn);
    QPushButton* refresh = push(this, "acObnovit", QStringLiteral("Obnovit"));
    connect(refresh, &QPushButton::clicked, this, [this] { reload(employee_); });
    QPushButton* filter = push(this, "acFiltrovat", QStringLiteral("Filtrovat"));
    connect(filter, &QPushButton::clicked, this, [this] { reload(employee_); });
    QPushButton* all = push(this, "acVse", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, [this] { reload(employee_); });
    QPushButton* backButton = push(this, "acZpet", QStringLiteral("Zpět"));
    connect(backButton, &QPushButton::clicked, this, &PersonnelWindow::back);
    buttons->addWidget(column);
    buttons->addWidget(refresh);
    buttons->addWidget(filter);
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(backButton);
    layout->addLayout(buttons);
    resize(960, 760);
}

void PersonnelWindow::open(const PayrollSession& session) {
    session_ = session;
    setWindowTitle(window_caption(kPersonnelCaption, session.firm_label));
    flags_ = {};
    reload(0);
    list_->setFocus();
    exec();
}

void PersonnelWindow::reload(int keep_employee) {
    store::Database payroll(session_.payroll_folder);
    QList<QStringList> rows;
    int keep_row = 0;
    store::Query q = payroll.query(QStringLiteral("SELECT narozen, Cislo, Prijmeni, Jmeno FROM os_karty ORDER BY cislo"));
    while (q.next()) {
        const int number = q.value(1).toInt();
        if (number == keep_employee) keep_row = rows.size();
        const QDate born = q.value(0).toDate();
        rows << QStringList{born.isValid() ? born.toString(QStringLiteral("d.M.yyyy")) : QString(), QString::number(number),
                            q.value(2).toString(), q.value(3).toString(),
                            optionalId_.isEmpty() ? QString() : employee_attribute(payroll, number, optionalId_)};
    }
    flags_.loading = true;
    list_->setHorizontalHeaderItem(4, new QTableWidgetItem(optionalTitle_));
    set_grid_rows(list_, rows, {1});
    listRow_ = rows.isEmpty() ? -1 : keep_row;
    if (!rows.isEmpty()) list_->setCurrentCell(keep_row, 0);
    flags_.loading = false;
    loadEmployee();
}

void PersonnelWindow::loadEmployee() {
    const QTableWidgetItem* item = listRow_ >= 0 ? list_->item(listRow_, 1) : nullptr;
    employee_ = item ? item->text().toInt() : 0;
    store::Database payroll(session_.payroll_folder);
    const PersonnelValues v = employee_ ? read_personnel_values(payroll, employee_) : PersonnelValues();
    flags_.loading = true;
    for (const PersonnelField& f : personnel_fields()) {
        if (auto* box = findChild<QCheckBox*>(f.control))
            box->setChecked(v.value(f.id) == QLatin1String("A"));
        else if (auto* edit = findChild<QLineEdit*>(f.control))
            edit->setText(v.value(f.id));
    }
    flags_.loading = false;
    flags_.changed = flags_.adding = false;
    check();
    flags_.changed = false;
    updateActions();
}

PersonnelValues PersonnelWindow::values() const {
    PersonnelValues v;
    for (const PersonnelField& f : personnel_fields()) {
        if (auto* box = findChild<QCheckBox*>(f.control))
            v.insert(f.id, box->isChecked() ? QStringLiteral("A") : QString());
        else if (auto* edit = findChild<QLineEdit*>(f.control))
            v.insert(f.id, edit->text());
    }
    return v;
}

void PersonnelWindow::check() {
    if (flags_.loading) return;
    flags_.changed = true;
    show_record_faults(memo_, check_personnel_record(values()), flags_);
    updateActions();
}

void PersonnelWindow::updateActions() {
    savePanel_->setVisible(flags_.changed);
    findChild<QPushButton*>(QStringLiteral("acUlozit"))->setEnabled(flags_.changed && !flags_.has_errors);
    findChild<QPushButton*>(QStringLiteral("acStorno"))->setEnabled(flags_.changed);
    findChild<QPushButton*>(QStringLiteral("acCisVolitelnySloupec"))->setEnabled(!flags_.changed);
}

void PersonnelWindow::pick(const PersonnelField& field) {
    auto* edit = findChild<QLineEdit*>(field.control);
    try {
        const QString key = pick_code(field.code_list, edit->text());
        if (key == edit->text()) return;
        edit->setText(key);
        if (field.control == QLatin1String("sc529"))
            findChild<QLineEdit*>(QStringLiteral("sc528"))->setText(code_description(field.code_list, key));
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
}

void PersonnelWindow::save() {
    if (!flags_.changed || flags_.has_errors || employee_ == 0) return;
    try {
        store::Database payroll(session_.payroll_folder);
        save_personnel_values(payroll, employee_, values());
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    flags_.changed = flags_.adding = false;
    reload(employee_);
}

void PersonnelWindow::cancel() {
    flags_.changed = flags_.adding = false;
    loadEmployee();
}

void PersonnelWindow::back() {
    if (!flags_.changed) {
        QDialog::reject();
        return;
    }
    confirm_leave_edited_record(this, flags_, [this] { save(); });
    if (!flags_.changed) loadEmployee();
}

void PersonnelWindow::reject() {
    if (confirm_leave_edited_record(this, flags_, [this] { save(); })) QDialog::reject();
}

void PersonnelWindow::chooseColumn() {
    try {
        QString description = optionalTitle_;
        const QString key = pick_code_with_description(QStringLiteral("personalistika_volitelne_sloupce"), optionalId_, description);
        optionalId_ = key;
        optionalTitle_ = key.isEmpty() ? QString() : description;
        reload(employee_);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
}

} // namespace morvel::payroll
