#include "payroll/windows/gross/blocked_values_window.h"

#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const char* const figure_groups[3] = {"Sociální pojištění", "Zdravotní pojištění", "Daň z příjmu"};
const char* const figure_names[blocked_figure_count] = {"Základ",   "Pojistné",     "Základ",
                                                        "Pojistné", "Dílčí základ", "Sražená daň"};

// The 3 × 2 × 2 layout of the twelve values: a heading per group, a row per figure, the
// absolute value and the difference side by side; `cell` makes the widget of one value.
void lay_out_values(QGridLayout* grid, QWidget* parent, const std::function<QWidget*(int index)>& cell) {
    grid->addWidget(new QLabel(QStringLiteral("Absolutně"), parent), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rozdíl"), parent), 0, 2);
    int row = 1;
    for (int g = 0; g < 3; ++g) {
        auto* heading =
            new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(figure_groups[g])), parent);
        grid->addWidget(heading, row++, 0, 1, 3);
        for (int f = 2 * g; f < 2 * g + 2; ++f, ++row) {
            const QString name = QString::fromUtf8(figure_names[f]);
            grid->addWidget(new QLabel(name, parent), row, 0);
            // Named for a message about it: its group, its figure and its column.
            const QString named = QStringLiteral("%1, %2, ").arg(QString::fromUtf8(figure_groups[g]), name.toLower());
            QWidget* absolute = cell(2 * f);
            QWidget* difference = cell(2 * f + 1);
            absolute->setAccessibleName(named + QStringLiteral("absolutně"));
            difference->setAccessibleName(named + QStringLiteral("rozdíl"));
            grid->addWidget(absolute, row, 1);
            grid->addWidget(difference, row, 2);
        }
    }
}

int field_value(const TkvEdit* e) {
    return e->text().trimmed().toInt();
}

} // namespace

BlockedValueDialog::BlockedValueDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm51"));
    setWindowTitle(window_caption(QStringLiteral("Blokovaná hodnota")));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Číslo  pracovníka"), this);
    employee_ = optional_integer_edit(this, QStringLiteral("edCisloPracovnika"), 6);
    label->setBuddy(employee_);
    top->addWidget(label);
    top->addWidget(employee_);
    top->addStretch();
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    lay_out_values(grid, this, [this](int i) {
        fields_[i] =
            typed_edit(this, QStringLiteral("edHodnota%1").arg(i + 1), EditType::etInteger, 6, i % 2 == 1);
        show_as_amount(fields_[i], 0);
        return fields_[i];
    });
    layout->addLayout(grid);
    layout->addLayout(save_cancel(this));
}

void BlockedValueDialog::show_values(const BlockedValues& values) {
    shown_ = values;
    employee_->setText(values.employee == 0 ? QString() : QString::number(values.employee));
    for (int f = 0; f < blocked_figure_count; ++f) {
        fields_[2 * f]->setText(QString::number(values.pairs[f].absolute));
        fields_[2 * f + 1]->setText(QString::number(values.pairs[f].difference));
    }
    employee_->setFocus();
}

BlockedValues BlockedValueDialog::values() const {
    BlockedValues v = shown_;
    v.employee = field_value(employee_);
    for (int f = 0; f < blocked_figure_count; ++f)
        v.pairs[f] = BlockedPair{field_value(fields_[2 * f]), field_value(fields_[2 * f + 1])};
    return v;
}

void BlockedValueDialog::accept() {
    if (field_value(employee_) <= 0) {
        inform_user(QStringLiteral("Nezadali jste číslo pracovníka."));
        employee_->setFocus();
        return;
    }
    QDialog::accept();
}

BlockedValuesWindow::BlockedValuesWindow(QWidget* parent)
    : QDialog(parent), dialog_(new BlockedValueDialog(this)) {
    setObjectName(QStringLiteral("TForm50"));
    setWindowTitle(window_caption(QStringLiteral("Blokované hodnoty")));
    set_help_topic(this, QStringLiteral("mz_blokovani_cistych_mezd"));
    auto* layout = new QVBoxLayout(this);
    auto* actions = new QHBoxLayout;
    remove_ = push(this, "btSmazat", QStringLiteral("Smazat"));
    edit_ = push(this, "btUpravit", QStringLiteral("Upravit"));
    auto* add = push(this, "btPridat", QStringLiteral("Přidat"));
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    for (QPushButton* b : {remove_, edit_, add})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(back);
    layout->addLayout(actions);
    auto* body = new QHBoxLayout;
    grid_ = list_grid(this, "DBGrid1", {QStringLiteral("Číslo pracovníka")});
    body->addWidget(grid_);
    auto* values = new QGridLayout;
    lay_out_values(values, this, [this](int i) {
        shown_[i] = new QLabel(this);
        shown_[i]->setObjectName(QStringLiteral("lbHodnota%1").arg(i + 1));
        shown_[i]->setMinimumWidth(70);
        shown_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return shown_[i];
    });
    body->addLayout(values);
    layout->addLayout(body);
    connect(add, &QPushButton::clicked, this, &BlockedValuesWindow::add);
    connect(edit_, &QPushButton::clicked, this, &BlockedValuesWindow::edit);
    connect(remove_, &QPushButton::clicked, this, &BlockedValuesWindow::remove);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    resize(640, 420);
}

int BlockedValuesWindow::open(const QString& payroll_folder, int month) {
    folder_ = payroll_folder;
    month_ = month;
    store::Database payroll(resolve_path(folder_));
    ensure_blocked_table(payroll, month);
    reload(0);
    grid_->setFocus();
    return exec();
}

void BlockedValuesWindow::reload(qint64 current) {
    store::Database payroll(resolve_path(folder_));
    rows_ = read_blocked_rows(payroll, month_);
    QList<QStringList> cells;
    int at = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        cells << QStringList{QString::number(rows_[i].employee)};
        if (rows_[i].id == current) at = i;
    }
    set_grid_rows(grid_, cells, {0});
    if (!rows_.isEmpty()) grid_->setCurrentCell(at, 0);
    showCurrent();
    grid_->setFocus();
}

qint64 BlockedValuesWindow::currentId() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < rows_.size() ? rows_[row].id : 0;
}

void BlockedValuesWindow::showCurrent() {
    const int row = grid_->currentRow();
    const bool any = row >= 0 && row < rows_.size();
    edit_->setEnabled(!rows_.isEmpty());
    remove_->setEnabled(!rows_.isEmpty());
    for (int f = 0; f < blocked_figure_count; ++f) {
        const BlockedPair p = any ? rows_[row].pairs[f] : BlockedPair{};
        shown_[2 * f]->setText(blocked_value_text(p.absolute));
        shown_[2 * f + 1]->setText(blocked_value_text(p.difference));
    }
}

void BlockedValuesWindow::add() {
    const qint64 before = currentId();
    dialog_->show_values(BlockedValues{});
    if (dialog_->exec() != QDialog::Accepted) {
        reload(before);
        return;
    }
    BlockedValues v = dialog_->values();
    store::Database payroll(resolve_path(folder_));
    save_blocked_values(payroll, month_, v);
    reload(v.id);
}

void BlockedValuesWindow::edit() {
    const int row = grid_->currentRow() < 0 ? 0 : grid_->currentRow();
    if (row >= rows_.size()) return;
    dialog_->show_values(rows_[row]);
    if (dialog_->exec() == QDialog::Accepted) {
        BlockedValues v = dialog_->values();
        store::Database payroll(resolve_path(folder_));
        save_blocked_values(payroll, month_, v);
    }
    reload(rows_[row].id);
}

void BlockedValuesWindow::remove() {
    const qint64 id = currentId();
    if (id == 0 || !ask_yes_no(QStringLiteral("Opravdu chcete vypustit označenou větu?"), windowTitle()))
        return;
    store::Database payroll(resolve_path(folder_));
    delete_blocked_values(payroll, month_, id);
    reload(0);
}

} // namespace morvel::payroll
