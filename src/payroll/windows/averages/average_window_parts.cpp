#include "payroll/windows/averages/average_window_parts.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/unnamed_caption.h"
#include "shared/widgets/kv_edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

EmployeeFilterPanel::EmployeeFilterPanel(QWidget* parent) : QGroupBox(QStringLiteral("Filtr pracovníků"), parent) {
    setObjectName(QStringLiteral("gbFiltr"));
    auto* form = new QFormLayout(this);
    auto* range = new QHBoxLayout;
    from_ = optional_integer_edit(this, QStringLiteral("edCisloOd"), 7);
    to_ = optional_integer_edit(this, QStringLiteral("edCisloDo"), 7);
    range->addWidget(from_);
    range->addWidget(new QLabel(QStringLiteral("do"), this));
    range->addWidget(to_);
    auto* list = push(this, "btSeznam", QStringLiteral("Seznam..."));
    connect(list, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
        from_->setFocus();
    });
    range->addWidget(list);
    auto* none = push(this, "btNic", QStringLiteral("nic"));
    connect(none, &QPushButton::clicked, this, [this] {
        clear();
        from_->setFocus();
    });
    range->addWidget(none);
    form->addRow(QStringLiteral("Číslo od"), range);
    for (int k = 0; k < 10; ++k) {
        aspectNames_[k] = new QLabel(QStringLiteral("Volitelné hledisko %1").arg(k + 1), this);
        aspects_[k] = optional_integer_edit(this, QStringLiteral("edVolit%1").arg(k + 1), 7);
        form->addRow(aspectNames_[k], aspects_[k]);
    }
}

void EmployeeFilterPanel::showAspectNames(const PayrollSettingsRecord& settings) {
    for (int k = 0; k < 10; ++k)
        aspectNames_[k]->setText(shown_caption(settings.optional_aspect_names[k], QStringLiteral("Volitelné hledisko %1").arg(k + 1)));
}

void EmployeeFilterPanel::clear() {
    from_->clear();
    to_->clear();
    for (QLineEdit* e : aspects_) e->clear();
}

std::optional<OutputFilter> EmployeeFilterPanel::filter(bool alphabetical) {
    OutputFilterTexts texts{from_->text(), to_->text(), {}};
    for (int k = 0; k < 10; ++k) texts.aspects[k] = aspects_[k]->text();
    try {
        return OutputFilter::parse(texts, alphabetical);
    } catch (const OutputFilterError& e) {
        payroll_messages().inform(e.text);
        (e.field == 0 ? from_ : e.field == 1 ? to_ : aspects_[e.field - 2])->setFocus();
        return std::nullopt;
    }
}

ColumnMarkList::ColumnMarkList(const QString& name, const QString& count_caption, QWidget* parent)
    : QWidget(parent), countCaption_(count_caption) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName(name);
    list_->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    count_ = new QLabel(this);
    count_->setObjectName(name + QStringLiteral("Pocet"));
    row->addWidget(count_, 1);
    auto* all = push(this, qPrintable(name + QStringLiteral("Vse")), QStringLiteral("vše"));
    auto* none = push(this, qPrintable(name + QStringLiteral("Nic")), QStringLiteral("nic"));
    row->addWidget(all);
    row->addWidget(none);
    layout->addLayout(row);
    connect(all, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { toggle(list_->row(item)); });
    recount();
}

QString column_line_text(const ColumnMarkList::Line& line) {
    return line.prefix + QStringLiteral("%1-").arg(line.column, 2, 10, QLatin1Char('0')) + line.name.left(20).leftJustified(20);
}

void ColumnMarkList::setLines(const QList<Line>& lines, bool marked) {
    list_->clear();
    marks_.clear();
    for (const Line& line : lines) {
        list_->addItem(column_line_text(line) + QStringLiteral("  ne"));
        marks_ << false;
        if (marked) toggle(list_->count() - 1);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    recount();
}

void ColumnMarkList::markAll(bool marked) {
    for (int row = 0; row < marks_.size(); ++row)
        if (marks_[row] != marked) toggle(row);
}

void ColumnMarkList::toggle(int row) {
    if (row < 0 || row >= marks_.size()) return;
    marks_[row] = !marks_[row];
    QListWidgetItem* item = list_->item(row);
    QString text = item->text();
    text.chop(3);
    item->setText(text + (marks_[row] ? QStringLiteral("ANO") : QStringLiteral(" ne")));
    recount();
}

void ColumnMarkList::recount() { count_->setText(countCaption_ + QString::number(markedCount())); }

int ColumnMarkList::markedCount() const { return static_cast<int>(marks_.count(true)); }

QList<int> ColumnMarkList::markedPositions() const {
    QList<int> positions;
    for (int row = 0; row < marks_.size(); ++row)
        if (marks_[row]) positions << row + 1;
    return positions;
}

} // namespace morvel::payroll
