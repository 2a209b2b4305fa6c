#include "payroll/windows/employee_choice_parts.h"

#include "payroll/windows/window_parts.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_edit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

QLineEdit* number_edit(QWidget* parent, const QString& name, int length) {
    QLineEdit* e = optional_integer_edit(parent, name, length);
    fit_edit_to_length(e);
    e->setFixedWidth(e->minimumWidth());
    return e;
}

void add_aspect_rows(QGridLayout* grid, int& row, QWidget* panel, std::array<QLabel*, 10>& names) {
    auto* aspects = new QLabel(QStringLiteral("Volitelná hlediska"), panel);
    QFont bold = aspects->font();
    bold.setBold(true);
    aspects->setFont(bold);
    grid->addWidget(aspects, row++, 0, 1, 3);
    for (int k = 0; k < 10; ++k, ++row) {
        auto* value = number_edit(panel, QStringLiteral("Edit%1").arg(11 + k), 6);
        auto* number = new QLabel(QString::number(k + 1), panel);
        number->setBuddy(value);
        grid->addWidget(number, row, 0, Qt::AlignRight);
        grid->addWidget(value, row, 1);
        names[size_t(k)] = new QLabel(panel);
        names[size_t(k)]->setObjectName(QStringLiteral("Label%1").arg(71 + k));
        grid->addWidget(names[size_t(k)], row, 2);
    }
}

QGroupBox* sort_choice(QWidget* panel, QRadioButton*& by_number, QRadioButton*& alphabetical) {
    auto* sort = new QGroupBox(QStringLiteral("Třídění"), panel);
    sort->setObjectName(QStringLiteral("GroupBox2"));
    auto* layout = new QVBoxLayout(sort);
    by_number = new QRadioButton(QStringLiteral("číslem  pracovníka"), sort);
    by_number->setObjectName(QStringLiteral("RadioButton1"));
    by_number->setChecked(true);
    alphabetical = new QRadioButton(QStringLiteral("abecedně"), sort);
    alphabetical->setObjectName(QStringLiteral("RadioButton2"));
    layout->addWidget(by_number);
    layout->addWidget(alphabetical);
    return sort;
}

void add_report_group(QTreeWidget* tree, const QString& text, const ReportEntry* entries, int count) {
    auto* top = new QTreeWidgetItem(tree, {text});
    top->setData(0, Qt::UserRole, 0);
    for (int i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem(top, {QString::fromUtf8(entries[i].text)});
        item->setData(0, Qt::UserRole, entries[i].page);
    }
}

QLabel* page_heading(QWidget* page, const QString& text) {
    auto* title = new QLabel(text, page);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    return title;
}

void add_report_pages(QStackedWidget* pages, int last, std::initializer_list<ReportGroup> groups, const QString& none) {
    for (int n = 0; n <= last; ++n) {
        auto* p = new QWidget(pages);
        p->setObjectName(QStringLiteral("TabSheet%1").arg(n));
        auto* l = new QVBoxLayout(p);
        QString heading = none;
        for (const ReportGroup& g : groups)
            for (int i = 0; i < g.count; ++i)
                if (g.entries[i].page == n) heading = QString::fromUtf8(g.entries[i].text);
        l->addWidget(page_heading(p, heading));
        pages->addWidget(p);
    }
}

QPushButton* add_page_button(QWidget* page, const char* name, const QString& caption) {
    auto* b = push(page, name, caption);
    auto* row = new QHBoxLayout;
    row->addWidget(b);
    row->addStretch();
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    return b;
}

} // namespace morvel::payroll
