#include "invoicing/windows/stock_billing/delivery_points_window.h"

#include "invoicing/core/invoicing_session.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

enum PointColumn { PointCustomer, PointNumber, PointName };

class DeliveryPointDelegate : public StripedRowDelegate {
public:
    using StripedRowDelegate::StripedRowDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        switch (index.column()) {
        case PointCustomer: attach_integer_filter(editor, minus_never, 5); break;
        case PointNumber: attach_integer_filter(editor, minus_never, 3); break;
        default: attach_length_filter(editor, 30); break;
        }
        return editor;
    }
};

QString cell_of(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

DeliveryPointsWindow::DeliveryPointsWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(window_caption(QStringLiteral("Odběrná místa")));
    set_help_topic(this, QStringLiteral("fa_skladova_fakturace"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Odběratel"), QStringLiteral("Odběrní místo"), QStringLiteral("Odběrní místo slovy")});
    grid_->verticalHeader()->hide();
    grid_->setItemDelegate(new DeliveryPointDelegate(grid_));
    grid_->horizontalHeader()->setSectionResizeMode(PointName, QHeaderView::Stretch);
    grid_->setColumnWidth(PointNumber, 120);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    button("btPridat", QStringLiteral("Přidat"));
    button("btSmazat", QStringLiteral("Smazat"));
    buttons->addStretch();
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int) {
        if (!loading_) storeRow(row);
    });
    resize(620, 420);
}

void DeliveryPointsWindow::load() {
    loading_ = true;
    points_ = read_delivery_points(*session_.db);
    grid_->setRowCount(int(points_.size()));
    for (int row = 0; row < points_.size(); ++row) {
        const DeliveryPoint& p = points_[row];
        grid_->setItem(row, PointCustomer, new QTableWidgetItem(QString::number(p.customer)));
        grid_->setItem(row, PointNumber, new QTableWidgetItem(QString::number(p.point)));
        grid_->setItem(row, PointName, new QTableWidgetItem(p.name));
    }
    loading_ = false;
}

void DeliveryPointsWindow::storeRow(int row) {
    if (row < 0 || row >= points_.size()) return;
    // A new row waits until its customer is typed.
    const QString customer = cell_of(grid_, row, PointCustomer);
    if (customer.isEmpty() && points_[row].id == 0) return;
    DeliveryPoint p = points_[row];
    p.customer = customer.toInt();
    p.point = cell_of(grid_, row, PointNumber).toInt();
    p.name = cell_of(grid_, row, PointName);
    if (const QString fault = delivery_point_fault(p); !fault.isEmpty()) {
        warn_user(fault);
        loading_ = true;
        grid_->setItem(row, PointCustomer,
                       new QTableWidgetItem(points_[row].id ? QString::number(points_[row].customer) : QString()));
        loading_ = false;
        return;
    }
    try {
        save_delivery_point(*session_.db, p);
        points_[row] = p;
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
        load();
    }
}

void DeliveryPointsWindow::on_btPridat_clicked() {
    const int row = grid_->rowCount();
    points_.append(DeliveryPoint{});
    loading_ = true;
    grid_->setRowCount(row + 1);
    for (int c = PointCustomer; c <= PointName; ++c) grid_->setItem(row, c, new QTableWidgetItem());
    loading_ = false;
    grid_->setCurrentCell(row, PointCustomer);
    grid_->setFocus();
}

void DeliveryPointsWindow::on_btSmazat_clicked() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= points_.size()) return;
    const DeliveryPoint& p = points_[row];
    if (p.id != 0) {
        if (!ask_yes_no(QStringLiteral("Smazat odběrní místo %1 odběratele %2?").arg(p.point).arg(p.customer),
                        program_title()))
            return;
        remove_delivery_point(*session_.db, p.id);
    }
    load();
}

void DeliveryPointsWindow::run() {
    load();
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, PointCustomer);
    grid_->setFocus();
    exec();
}

} // namespace morvel::invoicing
