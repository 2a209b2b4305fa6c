#include "shared/widgets/address_book/address_picker_window.h"

#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/address_book/address_query.h"
#include "shared/core/address_book/address_table.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_changes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel {

AddressPickerWindow::AddressPickerWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm138"));
    setWindowTitle(window_caption(QStringLiteral("výběr adresy")));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("hledej"), this));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("edHledej"));
    top->addWidget(search_, 1);
    auto* clear = new QPushButton(QStringLiteral("X"), this);
    clear->setObjectName(QStringLiteral("btX"));
    top->addWidget(clear);
    layout->addLayout(top);
    grid_ = new QTableView(this);
    setup_list_grid(grid_);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* choose = new QPushButton(QStringLiteral("vyber"), this);
    choose->setObjectName(QStringLiteral("btVyber"));
    auto* back = new QPushButton(QStringLiteral("zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(choose);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(search_, &QLineEdit::textChanged, this, &AddressPickerWindow::find_addresses);
    connect(clear, &QPushButton::clicked, this, [this] {
        search_->clear();
        search_->setFocus();
    });
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    search_->installEventFilter(this);
    grid_->installEventFilter(this);
    resize(640, 480);
}

AddressPickerWindow::~AddressPickerWindow() = default;

void AddressPickerWindow::open_on(store::Database& db) {
    // Made anew each time: the firm's connection may have been replaced since.
    ensure_address_table(db);
    db_ = &db;
    grid_->setModel(nullptr);
    model_.reset();
    cursor_ = std::make_unique<store::TableCursor>(db, address_table);
    model_ = std::make_unique<store::TableModel>(*cursor_);
    model_->setColumns({{QStringLiteral("Cislo"), QStringLiteral("číslo"), {}},
                        {QStringLiteral("Radek1"), QStringLiteral("název"), {}},
                        {QStringLiteral("Radek4"), QStringLiteral("obec"), {}},
                        {QStringLiteral("Ico"), QStringLiteral("ič"), {}}});
    grid_->setModel(model_.get());
    fit_columns_to_fields(grid_);
}

void AddressPickerWindow::find_addresses() {
    if (!cursor_) return;
    apply_address_search(*cursor_, search_->text());
    reload_and_locate(*model_, grid_, 0);
    // Back to the search while typing: the caret stays behind the text typed so far.
    if (!search_->hasFocus()) {
        search_->setFocus();
        search_->deselect();
        search_->end(false);
    }
}

store::Record AddressPickerWindow::picked() const {
    return model_ ? current_record(*model_, grid_) : store::Record();
}

void AddressPickerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    search_->setFocus();
    if (search_->text().isEmpty())
        find_addresses();
    else
        search_->clear();
}

bool AddressPickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        // Arrow keys in the search field move through the list.
        if (watched == search_ && (key == Qt::Key_Down || key == Qt::Key_Up) && model_ &&
            model_->rowCount() > 0) {
            const int row = std::clamp(grid_->currentIndex().row() + (key == Qt::Key_Down ? 1 : -1), 0,
                                       model_->rowCount() - 1);
            grid_->setCurrentIndex(model_->index(row, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel
