#include "payroll/windows/jmhz/edit_protocol.h"

#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/widgets/window_front.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QStringList>

namespace morvel::payroll {

bool confirm_leave_edited_record(QWidget* window, EditFlags& flags, const std::function<void()>& save) {
    if (!flags.changed) return true;
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("confirmLeaveEditedRecord"));
    if (flags.has_errors) {
        box.setWindowTitle(QStringLiteral("Chybné údaje"));
        box.setText(QStringLiteral("Máte rozpracovaný záznam s chybami. Pokračovat v editaci?"));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setProperty(yes_keeps_work_property, true);
        if (box.exec() == QMessageBox::Yes) return false;
        flags.changed = flags.adding = false;
        return true;
    }
    box.setWindowTitle(QStringLiteral("Údaje v pořádku"));
    box.setText(QStringLiteral("Záznam jste změnili. Chcete tyto změny uložit?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        save();
        return !flags.changed;
    case QMessageBox::No:
        flags.changed = flags.adding = false;
        return true;
    default:
        return false;
    }
}

void show_record_faults(QPlainTextEdit* memo, const QStringList& faults, EditFlags& flags) {
    memo->setPlainText(faults.join(QLatin1Char('\n')));
    memo->moveCursor(QTextCursor::Start);
    memo->setVisible(!faults.isEmpty());
    flags.has_errors = !faults.isEmpty();
}

QPlainTextEdit* fault_memo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setAccessibleName(QStringLiteral("Chyby záznamu"));
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #b00000; }"));
    memo->setMaximumHeight(70);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->hide();
    return memo;
}

QWidget* save_panel(QWidget* parent, QPlainTextEdit*& memo, const std::function<void()>& save,
                    const std::function<void()>& cancel) {
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    memo = fault_memo(panel, "mmChyby");
    row->addWidget(memo, 1);
    QPushButton* saveButton = push(panel, "acUlozit", QStringLiteral("Uložit"));
    QObject::connect(saveButton, &QPushButton::clicked, panel, save);
    QPushButton* cancelButton = push(panel, "acStorno", QStringLiteral("Storno"));
    QObject::connect(cancelButton, &QPushButton::clicked, panel, cancel);
    row->addWidget(saveButton, 0, Qt::AlignTop);
    row->addWidget(cancelButton, 0, Qt::AlignTop);
    return panel;
}

void fill_marked_cards(QTableWidget* grid, const QString& payroll_folder, const QStringList& columns) {
    store::Database payroll(payroll_folder);
    QSignalBlocker block(grid);
    const int keep = grid->currentRow();
    grid->setRowCount(0);
    store::Query q = payroll.query(QStringLiteral("SELECT pocitadlo, znacka, %1 FROM os_karty ORDER BY cislo").arg(columns.join(", ")));
    while (q.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        mark->setCheckState(q.value(1).toBool() ? Qt::Checked : Qt::Unchecked);
        mark->setData(Qt::UserRole, q.value(0));
        grid->setItem(row, 0, mark);
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = q.value(c + 2);
            const QString text = v.metaType().id() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("d.M.yyyy")) : v.toString();
            grid->setItem(row, c + 1, new QTableWidgetItem(text));
        }
    }
    if (grid->rowCount() > 0) grid->setCurrentCell(qBound(0, keep, grid->rowCount() - 1), 1);
}

namespace {

// Space ticks or unticks the current row's mark in whichever of its cells the cursor stands.
class MarkBySpace : public QObject {
public:
    explicit MarkBySpace(QTableWidget* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grid_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        QTableWidgetItem* mark = grid_->currentRow() < 0 ? nullptr : grid_->item(grid_->currentRow(), 0);
        if (!mark || !(mark->flags() & Qt::ItemIsUserCheckable)) return false;
        if (!key->isAutoRepeat())
            mark->setCheckState(mark->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }

private:
    QTableWidget* grid_;
};

} // namespace

void connect_marks_to_cards(QTableWidget* grid, const std::function<QString()>& payroll_folder) {
    new MarkBySpace(grid);
    QObject::connect(grid, &QTableWidget::itemChanged, grid, [grid, payroll_folder](QTableWidgetItem* item) {
        if (item->column() != 0 || grid->signalsBlocked()) return;
        store::Database payroll(payroll_folder());
        payroll.exec(QStringLiteral("UPDATE os_karty SET znacka = ? WHERE pocitadlo = ?"),
                     {item->checkState() == Qt::Checked, item->data(Qt::UserRole)});
    });
}

} // namespace morvel::payroll
