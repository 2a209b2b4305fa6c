#include "stock/windows/stocktaking_window.h"

#include "stock/core/firm/stock_firm_opening.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/windows/plain_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::stock {

StocktakingWindow::StocktakingWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm28"));
    set_help_topic(this, QStringLiteral("za_inventurni_soupis"));
    auto* layout = new QVBoxLayout(this);
    auto* storeRow = new QHBoxLayout;
    store_ = new QLineEdit(this);
    store_->setObjectName(QStringLiteral("Edit1"));
    attach_integer_filter(store_, minus_never, 2);
    auto* storeLabel = new QLabel(QStringLiteral("Sklad"), this);
    storeLabel->setBuddy(store_);
    storeRow->addWidget(storeLabel);
    storeRow->addWidget(store_);
    storeRow->addStretch();
    layout->addLayout(storeRow);

    auto* groups = new QGroupBox(QStringLiteral("Materiálové skupiny"), this);
    auto* groupGrid = new QGridLayout(groups);
    for (int i = 0; i < 10; ++i) {
        groups_[i] = new QLineEdit(groups);
        groups_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        groups_[i]->setAccessibleName(QStringLiteral("Materiálová skupina %1").arg(i + 1));
        attach_integer_filter(groups_[i], minus_never, 3);
        groupGrid->addWidget(groups_[i], i / 5, i % 5);
    }
    layout->addWidget(groups);

    auto* order = new QGroupBox(QStringLiteral("Třídit"), this);
    auto* orderRow = new QHBoxLayout(order);
    byNumber_ = new QRadioButton(QStringLiteral("nomenklaturou"), order);
    byNumber_->setObjectName(QStringLiteral("RadioButton1"));
    byNumber_->setChecked(true);
    byName_ = new QRadioButton(QStringLiteral("názvem"), order);
    byName_->setObjectName(QStringLiteral("RadioButton2"));
    orderRow->addWidget(byNumber_);
    orderRow->addWidget(byName_);
    layout->addWidget(order);

    auto* more = new QGroupBox(QStringLiteral("Doplňující údaje"), this);
    auto* moreLayout = new QVBoxLayout(more);
    place_ = new QLineEdit(more);
    place_->setObjectName(QStringLiteral("Edit12"));
    auto* placeLabel = new QLabel(QStringLiteral("Místo a den (např.: V Praze dne...)"), more);
    placeLabel->setBuddy(place_);
    moreLayout->addWidget(placeLabel);
    moreLayout->addWidget(place_);
    layout->addWidget(more);

    auto* buttons = new QHBoxLayout;
    preview_ = plain_button(this, QStringLiteral("Button2"), QStringLiteral("Náhled"));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(preview_, &QPushButton::clicked, this, [this] { preview(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void StocktakingWindow::open_list() {
    setWindowTitle(session_.caption(QStringLiteral("Inventurní soupis")));
    style_form(this);
    store_->setFocus();
    exec();
}

StocktakingRequest StocktakingWindow::request() const {
    StocktakingRequest r;
    r.store = store_->text();
    for (int i = 0; i < 10; ++i) r.groups[size_t(i)] = groups_[i]->text();
    r.byName = byName_->isChecked();
    r.placeAndDay = place_->text();
    return r;
}

bool StocktakingWindow::preview() {
    const StocktakingRequest r = request();
    if (const QString refusal = stocktaking_refusal(r); !refusal.isEmpty()) {
        inform_user(refusal);
        place_->setFocus();
        return false;
    }
    preview_->setEnabled(false);
    try {
        const PrintLines lines = stocktaking_lines(session_.database(), r);
        show_report_print(this, stocktaking_report(),
                          stock_print_sources(lines, session_firm_setup(session_), session_.year, stocktaking_texts(r)),
                          objectName());
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
    preview_->setEnabled(true);
    return true;
}

} // namespace morvel::stock
