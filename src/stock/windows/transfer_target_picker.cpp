#include "stock/windows/transfer_target_picker.h"

#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "stock/core/cards/shown_numbers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::stock {

TransferTargetPicker::TransferTargetPicker(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm35"));
    set_help_topic(this, QStringLiteral("za_presun"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumnCount(7);
    grid_->setHorizontalHeaderLabels({QStringLiteral("sklad"), QStringLiteral("mat.sk"), QStringLiteral("nomenklatura"),
                                      QStringLiteral("název"), QStringLiteral("množství"),
                                      QStringLiteral("cena skladová"), QStringLiteral("Kč celkem")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    choose_ = new QPushButton(QStringLiteral("Vybrat"), this);
    choose_->setObjectName(QStringLiteral("btVybrat"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(choose_);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(choose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (choose_->isEnabled()) accept();
    });
    resize(900, 520);
}

std::optional<StockCard> TransferTargetPicker::pick(const QList<StockCard>& cards) {
    setWindowTitle(session_.caption(QStringLiteral("Ceník")));
    cards_ = cards;
    grid_->setRowCount(int(cards.size()));
    for (int r = 0; r < cards.size(); ++r) {
        const StockCard& c = cards[r];
        const QString cells[7] = {QString::number(c.store), QString::number(c.group), c.nomenclature, c.name,
                                  shown_quantity(c.quantity), shown_amount(c.stockPrice), shown_amount(c.value)};
        for (int col = 0; col < 7; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            if (col != 2 && col != 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, col, item);
        }
    }
    choose_->setEnabled(!cards.isEmpty());
    if (!cards.isEmpty()) grid_->setCurrentCell(0, 2);
    style_form(this);
    grid_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    const int chosen = grid_->currentRow();
    return chosen >= 0 && chosen < cards_.size() ? std::optional(cards_[chosen]) : std::nullopt;
}

bool TransferTargetPicker::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list takes the card it stands on.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && choose_->isEnabled()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::stock
