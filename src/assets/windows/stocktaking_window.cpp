#include "assets/windows/stocktaking_window.h"

#include "assets/windows/asset_form_fields.h"
#include "assets/windows/asset_prints.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

int typed_or(const QLineEdit* edit, int empty) { return typed_whole(edit).value_or(empty); }

} // namespace

StocktakingWindow::StocktakingWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(session_.caption(QStringLiteral("Inventurní soupis a místní seznam")));
    set_help_topic(this, QStringLiteral("ma_inventura"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    int row = 0;
    month_ = add_form_field(form, this, QStringLiteral("edMesic"), QStringLiteral("Podle stavu ke konci účetního období"), row++,
                            FieldInput::Digits, 2);
    roomFrom_ = add_form_field(form, this, QStringLiteral("edMistnostOd"), QStringLiteral("Místnost číslo od-do"), row,
                               FieldInput::Digits, 6);
    roomTo_ = add_form_field(form, this, QStringLiteral("edMistnostDo"), QStringLiteral("do"), row++, FieldInput::Digits, 6, 2);
    centre_ = add_form_field(form, this, QStringLiteral("edStredisko"), QStringLiteral("Středisko"), row++, FieldInput::Digits, 2);
    suFrom_ = add_form_field(form, this, QStringLiteral("edSuOd"), QStringLiteral("Majetkový účet SU od-do"), row,
                             FieldInput::Digits, 3);
    suTo_ = add_form_field(form, this, QStringLiteral("edSuDo"), QStringLiteral("do"), row++, FieldInput::Digits, 3, 2);
    auFrom_ = add_form_field(form, this, QStringLiteral("edAuOd"), QStringLiteral("Majetkový účet AU od do"), row,
                             FieldInput::Digits, 3);
    auTo_ = add_form_field(form, this, QStringLiteral("edAuDo"), QStringLiteral("do"), row++, FieldInput::Digits, 3, 2);
    form->addWidget(new QLabel(QStringLiteral("Zahrnout majetek"), this), row, 0);
    register_ = new QCheckBox(QStringLiteral("dlouhodobý"), this);
    register_->setObjectName(QStringLiteral("cbDlouhodoby"));
    small_ = new QCheckBox(QStringLiteral("drobný dlouhodobý"), this);
    small_->setObjectName(QStringLiteral("cbDrobny"));
    form->addWidget(register_, row, 1);
    form->addWidget(small_, row++, 2, 1, 2);
    priceFrom_ = add_form_field(form, this, QStringLiteral("edCenaOd"), QStringLiteral("Cena od-do"), row, FieldInput::Decimal, 11);
    priceTo_ = add_form_field(form, this, QStringLiteral("edCenaDo"), QStringLiteral("do"), row++, FieldInput::Decimal, 11, 2);
    priceLabel_ = qobject_cast<QLabel*>(form->itemAtPosition(row - 1, 0)->widget());
    stocktaking_ = new QRadioButton(QStringLiteral("inventurní soupis"), this);
    stocktaking_->setObjectName(QStringLiteral("rbSoupis"));
    roomList_ = new QRadioButton(QStringLiteral("místní seznam"), this);
    roomList_->setObjectName(QStringLiteral("rbMistniSeznam"));
    form->addWidget(stocktaking_, row, 1);
    form->addWidget(roomList_, row++, 2, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Seskupit a třídit podle"), this), row, 0);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems(stocktaking_order_captions());
    form->addWidget(order_, row++, 1, 1, 3);
    place_ = add_form_field(form, this, QStringLiteral("edKdeKdy"), QStringLiteral("Kde a kdy (např. V Kostelci dne 31.12.2026)"),
                            row++, FieldInput::Text, 60);
    newPage_ = new QCheckBox(QStringLiteral("Každou místnost nebo skupinu na nový list"), this);
    newPage_->setObjectName(QStringLiteral("cbNovyList"));
    form->addWidget(newPage_, row++, 0, 1, 4);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    print_ = new QPushButton(QStringLiteral("Tisk"), this);
    print_->setObjectName(QStringLiteral("btTisk"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    bar->addWidget(print_);
    bar->addWidget(back);
    layout->addLayout(bar);

    month_->setText(QString::number(QDate::currentDate().month()));
    register_->setChecked(true);
    small_->setChecked(true);
    stocktaking_->setChecked(true);
    priceFrom_->setText(QStringLiteral("0,00"));
    priceTo_->setText(QStringLiteral("99999999,99"));
    place_->setText(QStringLiteral("dne ") + QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    connect(month_, &QLineEdit::textChanged, this, &StocktakingWindow::follow);
    connect(register_, &QCheckBox::toggled, this, &StocktakingWindow::follow);
    connect(small_, &QCheckBox::toggled, this, &StocktakingWindow::follow);
    connect(print_, &QPushButton::clicked, this, &StocktakingWindow::print);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    follow();
}

void StocktakingWindow::follow() {
    const int month = typed_or(month_, 0);
    print_->setEnabled(month >= 1 && month <= 12);
    const bool by_price = small_->isChecked() && !register_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{priceFrom_, priceTo_, priceLabel_}) w->setVisible(by_price);
}

void StocktakingWindow::openWindow() {
    month_->setFocus();
    exec();
}

std::optional<StocktakingLimits> StocktakingWindow::limits() {
    if (!register_->isChecked() && !small_->isChecked()) {
        inform_user(QStringLiteral("Musíte zvolit zahrnutí majetku."));
        return std::nullopt;
    }
    if (place_->text().trimmed().isEmpty()) {
        inform_user(QStringLiteral("Zadejte údaj kde a kdy"));
        place_->setFocus();
        return std::nullopt;
    }
    StocktakingLimits l;
    l.month = typed_or(month_, 12);
    l.registerAssets = register_->isChecked();
    l.smallAssets = small_->isChecked();
    l.roomFrom = typed_or(roomFrom_, 0);
    l.roomTo = typed_or(roomTo_, 999999);
    l.centre = typed_whole(centre_);
    l.suFrom = typed_or(suFrom_, -1);
    l.suTo = typed_or(suTo_, 999);
    l.auFrom = typed_or(auFrom_, -1);
    l.auTo = typed_or(auTo_, 999);
    l.priceFrom = typed_amount(priceFrom_);
    l.priceTo = priceTo_->text().trimmed().isEmpty() ? 99999999.99 : typed_amount(priceTo_);
    return l;
}

StocktakingPrint StocktakingWindow::printChoice() const {
    StocktakingPrint p;
    p.kind = stocktaking_->isChecked() ? StocktakingKind::Stocktaking : StocktakingKind::RoomList;
    p.order = StocktakingOrder(qMax(0, order_->currentIndex()));
    p.newPagePerGroup = newPage_->isChecked();
    p.placeAndDate = place_->text();
    return p;
}

void StocktakingWindow::print() {
    const std::optional<StocktakingLimits> l = limits();
    if (!l) return;
    const StocktakingPrint choice = printChoice();
    const QList<StocktakingLine> lines = stocktaking_lines(session_.database(), session_.year, *l, choice.order);
    show_report_print(this, stocktaking_report(choice),
                      stocktaking_sources(session_.database(), lines, choice, *l, asset_firm_setup(session_), session_.year),
                      objectName());
}

} // namespace morvel::assets
