#include "payroll/windows/window_parts.h"

#include "shared/widgets/kv_edit.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/striped_rows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace morvel::payroll {

QTableWidget* list_grid(QWidget* parent, const char* name, const QStringList& headers) {
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setItemDelegate(new StripedRowDelegate(grid));
    grid->installEventFilter(parent);
    return grid;
}

void set_grid_rows(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& right) {
    const QSignalBlocker quiet(grid);
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            if (right.contains(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    grid->resizeColumnsToContents();
}

TkvEdit* typed_edit(QWidget* parent, const QString& name, EditType type, int length, bool negative) {
    auto* e = new TkvEdit(parent);
    e->setObjectName(name);
    e->setEditType(type);
    e->setNegative(negative);
    e->setMaxLength(length);
    return e;
}

TkvEdit* optional_integer_edit(QWidget* parent, const QString& name, int length, bool negative) {
    TkvEdit* e = typed_edit(parent, name, EditType::etInteger, length, negative);
    e->setMayStayEmpty(true);
    // Ten digits and more are a payer's number, a symbol or a statement's crowns, read as text.
    e->setKeptAsDigits(length > 9);
    return e;
}

QPushButton* push(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void focus_first_control(QWidget* page, QWidget* window) {
    for (QWidget* w : page->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)) {
            w->setFocus();
            return;
        }
}

void show_report_preview(QWidget* owner, const report::Report& report, const report::DataSources& sources,
                         const QString& form) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->wheel_paging = true;
    preview->preview(report, sources, form);
}

QHBoxLayout* save_cancel(QDialog* dialog) {
    auto* bar = new QHBoxLayout;
    auto* save = push(dialog, "btUlozit", QStringLiteral("Uložit"));
    auto* cancel = push(dialog, "btStorno", QStringLiteral("Storno"));
    bar->addStretch();
    bar->addWidget(save);
    bar->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    return bar;
}

} // namespace morvel::payroll
