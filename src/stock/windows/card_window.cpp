#include "stock/windows/card_window.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/movements/entry_form.h"
#include "stock/core/valuation/moving_average.h"
#include "stock/windows/recalculation_keys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace morvel::stock {

namespace {

// Object names of the level fields: percentage, mark-up, net, VAT, gross for A, B and C.
constexpr const char* kLevelFields[3][5] = {{"DBEdit9", "DBEdit10", "DBEdit11", "DBEdit13", "DBEdit14"},
                                            {"DBEdit15", "DBEdit16", "DBEdit17", "DBEdit18", "DBEdit19"},
                                            {"DBEdit20", "DBEdit21", "DBEdit22", "DBEdit23", "DBEdit24"}};

QString decimal_text(double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); }
QString money_text(double x) { return fixed_decimal_text(x, 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
double number_of(const QLineEdit* e) { return typed_number(e->text()).value_or(0); }
bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

} // namespace

CardWindow::CardWindow(StockSession& session, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm7"), QStringLiteral("Ceníková položka"), parent), session_(session) {
    set_help_topic(this, QStringLiteral("za_mesicni_pohyby"));
    buildFields();
}

QLineEdit* CardWindow::addField(const QString& name, const QString& label, int row, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (!label.isEmpty()) form()->addWidget(new QLabel(label, this), row, column);
    form()->addWidget(edit, row, column + 1);
    return edit;
}

void CardWindow::buildFields() {
    QLineEdit* store = addField(QStringLiteral("DBEdit1"), QStringLiteral("Číslo skladu"), 0, 0);
    attach_integer_filter(store, 2, 3);
    QLineEdit* group = addField(QStringLiteral("DBEdit2"), QStringLiteral("Materiálová skupina"), 1, 0);
    attach_integer_filter(group, 2, 2);
    groupName_ = new QLabel(this);
    groupName_->setObjectName(QStringLiteral("Label12"));
    groupName_->setMinimumWidth(200);
    form()->addWidget(groupName_, 1, 2, 1, 2);
    addField(QStringLiteral("DBEdit8"), QStringLiteral("Nomenklatura"), 2, 0)->setMaxLength(15);
    addField(QStringLiteral("DBEdit3"), QStringLiteral("Název"), 3, 0)->setMaxLength(30);
    QLineEdit* unit = addField(QStringLiteral("DBEdit4"), QStringLiteral("Měrná jednotka"), 4, 0);
    unit->setMaxLength(8);
    auto* pickUnit = new QToolButton(this);
    pickUnit->setObjectName(QStringLiteral("SpeedButton1"));
    pickUnit->setText(QStringLiteral("..."));
    form()->addWidget(pickUnit, 4, 2);
    connect(pickUnit, &QToolButton::clicked, this,
            [this, unit] { unit->setText(pick_code(QStringLiteral("mnozstevni_jednotky"), unit->text())); });
    QLineEdit* quantity = addField(QStringLiteral("DBEdit5"), QStringLiteral("Množství"), 5, 0);
    attach_decimal_filter(quantity, 1, 15, 3);
    QLineEdit* price = addField(QStringLiteral("DBEdit6"), QStringLiteral("Skladová cena"), 6, 0);
    attach_decimal_filter(price, 2, 15, 2);
    QLineEdit* value = addField(QStringLiteral("DBEdit7"), QStringLiteral("Celkem"), 7, 0);
    attach_decimal_filter(value, 1, 15, 2);
    zeroPrice_ = new QCheckBox(QStringLiteral("povoluje se nulová cena"), this);
    zeroPrice_->setObjectName(QStringLiteral("CheckBox1"));
    form()->addWidget(zeroPrice_, 6, 2, 1, 2);

    auto* panel = new QGroupBox(QStringLiteral("Kalkulace jednotkové prodejní ceny"), this);
    auto* grid = new QGridLayout(panel);
    auto* vat = new QLineEdit(panel);
    vat->setObjectName(QStringLiteral("DBEdit12"));
    attach_decimal_filter(vat, 2, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("procento DPH:"), panel), 0, 0);
    grid->addWidget(vat, 0, 1);
    const QString rowCaptions[5] = {QStringLiteral("sklad.přirážka %:"), QStringLiteral("sklad.přirážka Kč:"),
                                    QStringLiteral("prodejní cena bez DPH:"), QStringLiteral("DPH v Kč:"),
                                    QStringLiteral("prodejní cena včetně DPH:")};
    for (int l = 0; l < 3; ++l) grid->addWidget(new QLabel(QString(QChar('A' + l)), panel), 1, l + 1, Qt::AlignCenter);
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(rowCaptions[r], panel), r + 2, 0);
        for (int l = 0; l < 3; ++l) {
            auto* edit = new QLineEdit(panel);
            edit->setObjectName(QLatin1String(kLevelFields[l][r]));
            if (r == 0) attach_decimal_filter(edit, 2, 6, 1);
            if (r == 1) attach_decimal_filter(edit, 1, 15, 2);
            if (r == 2 || r == 4) attach_decimal_filter(edit, 2, 15, 2);
            if (r == 3) edit->setReadOnly(true);
            levels_[l][r] = edit;
            grid->addWidget(edit, r + 2, l + 1);
        }
    }
    auto* reset = new QPushButton(QStringLiteral("Vynulovat"), panel);
    reset->setObjectName(QStringLiteral("BitBtn3"));
    reset->setAutoDefault(false);
    grid->addWidget(reset, 7, 3);
    form()->addWidget(panel, 8, 0, 1, 4);
    connect(reset, &QPushButton::clicked, this, [this] { clearPrices(); });

    connect(group, &QLineEdit::textChanged, this, [this] { showGroupName(); });
    connect(group, &QLineEdit::editingFinished, this, [this] { takeGroupDefaults(); });
    connect(quantity, &QLineEdit::textEdited, this, [this] { recalculateValue(); });
    watch_recalculation(price, [this] {
        recalculateValue();
        recalculateStockPrice();
    });
    watch_recalculation(vat, [this] { recalculateVatRate(); });
    const Price kinds[5] = {Price::Percent, Price::Markup, Price::Net, Price::Vat, Price::Gross};
    for (int l = 0; l < 3; ++l)
        for (int r : {0, 1, 2, 4}) watch_recalculation(levels_[l][r], [this, l, r, kinds] { recalculateLevel(l, kinds[r]); });
    for (int l = 0; l < 3; ++l)
        connect(levels_[l][0], &QLineEdit::textChanged, this, [this] { lockPercentLevels(); });
}

QLineEdit* CardWindow::field(const QString& name) const { return findChild<QLineEdit*>(name); }

void CardWindow::showCard(const StockCard& c) {
    field(QStringLiteral("DBEdit1"))->setText(QString::number(c.store));
    field(QStringLiteral("DBEdit2"))->setText(QString::number(c.group));
    field(QStringLiteral("DBEdit8"))->setText(c.nomenclature);
    field(QStringLiteral("DBEdit3"))->setText(c.name);
    field(QStringLiteral("DBEdit4"))->setText(c.unit);
    field(QStringLiteral("DBEdit5"))->setText(decimal_text(c.quantity));
    field(QStringLiteral("DBEdit6"))->setText(money_text(c.stockPrice));
    field(QStringLiteral("DBEdit7"))->setText(money_text(c.value));
    field(QStringLiteral("DBEdit12"))->setText(decimal_text(c.vatPercent));
    for (int l = 0; l < 3; ++l) showLevel(l, c.levels[l]);
    showGroupName();
    lockPercentLevels();
}

void CardWindow::showLevel(int l, const PriceLevel& p) {
    // A level without a percentage has a fixed price: its percentage stays blank, so its prices open.
    levels_[l][0]->setText(std::abs(p.markupPercent) <= 0.001 ? QString() : decimal_text(p.markupPercent));
    levels_[l][1]->setText(money_text(p.markup));
    levels_[l][2]->setText(money_text(p.priceNet));
    levels_[l][3]->setText(money_text(p.vat));
    levels_[l][4]->setText(money_text(p.priceGross));
}

StockCard CardWindow::typedCard() const {
    StockCard c = card_;
    c.store = str_to_int_or_zero(field(QStringLiteral("DBEdit1"))->text());
    c.group = str_to_int_or_zero(field(QStringLiteral("DBEdit2"))->text());
    c.nomenclature = field(QStringLiteral("DBEdit8"))->text();
    c.name = field(QStringLiteral("DBEdit3"))->text();
    c.unit = field(QStringLiteral("DBEdit4"))->text();
    c.quantity = number_of(field(QStringLiteral("DBEdit5")));
    c.stockPrice = number_of(field(QStringLiteral("DBEdit6")));
    c.value = number_of(field(QStringLiteral("DBEdit7")));
    c.vatPercent = number_of(field(QStringLiteral("DBEdit12")));
    for (int l = 0; l < 3; ++l)
        c.levels[l] = {number_of(levels_[l][0]), number_of(levels_[l][1]), number_of(levels_[l][2]),
                       number_of(levels_[l][3]), number_of(levels_[l][4])};
    return c;
}

void CardWindow::recalculateLevel(int l, Price typed) {
    const double stock = number_of(field(QStringLiteral("DBEdit6")));
    const double rate = number_of(field(QStringLiteral("DBEdit12")));
    PriceLevel p;
    switch (typed) {
    case Price::Percent:
        p = level_from_percent(number_of(levels_[l][0]), stock, rate);
        break;
    case Price::Markup:
        p = level_from_markup(number_of(levels_[l][1]), stock, rate);
        break;
    case Price::Net:
        p = level_from_net(number_of(levels_[l][2]), stock, rate);
        break;
    case Price::Gross:
        p = level_from_gross(number_of(levels_[l][4]), stock, rate);
        break;
    case Price::Vat:
        return;
    }
    const QString percent = levels_[l][0]->text();
    showLevel(l, p);
    if (typed != Price::Percent) levels_[l][0]->setText(percent);
}

void CardWindow::recalculateStockPrice() {
    const double stock = number_of(field(QStringLiteral("DBEdit6")));
    const double rate = number_of(field(QStringLiteral("DBEdit12")));
    const StockCard typed = typedCard();
    for (int l = 0; l < 3; ++l) {
        const PriceLevel& level = typed.levels[l];
        if (newCard_ ? level.markupPercent == 0 : !level.inUse()) continue;
        const QString percent = levels_[l][0]->text();
        if (!blank(levels_[l][0]))
            showLevel(l, level_from_percent(level.markupPercent, stock, rate));
        else
            showLevel(l, level_from_net(level.priceNet, stock, rate));
        levels_[l][0]->setText(percent);
    }
}

void CardWindow::recalculateVatRate() {
    const double rate = number_of(field(QStringLiteral("DBEdit12")));
    for (int l = 0; l < 3; ++l) {
        if (blank(levels_[l][2])) continue;
        const PriceLevel p = level_with_vat_rate(typedCard().levels[l], rate);
        levels_[l][3]->setText(money_text(p.vat));
        levels_[l][4]->setText(money_text(p.priceGross));
    }
}

void CardWindow::recalculateValue() {
    if (field(QStringLiteral("DBEdit5"))->text() == QLatin1String("-")) return;
    const double value =
        to_cents(number_of(field(QStringLiteral("DBEdit5"))) * number_of(field(QStringLiteral("DBEdit6"))));
    field(QStringLiteral("DBEdit7"))->setText(money_text(value));
}

void CardWindow::takeGroupDefaults() {
    const int number = str_to_int_or_zero(field(QStringLiteral("DBEdit2"))->text());
    if (!newCard_ || number == 0) return;
    const std::optional<MaterialGroup> group = find_group(session_.database(), number);
    if (!group) return;
    auto take = [](QLineEdit* edit, double value) {
        if (std::abs(value) > 0.001) edit->setText(decimal_text(value));
    };
    take(field(QStringLiteral("DBEdit12")), group->vatPercent);
    take(levels_[0][0], group->markupA);
    take(levels_[1][0], group->markupB);
    take(levels_[2][0], group->markupC);
}

void CardWindow::showGroupName() {
    const QString text = field(QStringLiteral("DBEdit2"))->text().trimmed();
    const std::optional<MaterialGroup> group =
        text.isEmpty() ? std::nullopt : find_group(session_.database(), str_to_int_or_zero(text));
    groupName_->setText(group ? group->name : QString());
}

void CardWindow::lockPercentLevels() {
    for (int l = 0; l < 3; ++l) {
        const bool locked = !blank(levels_[l][0]);
        for (int r : {1, 2, 4}) levels_[l][r]->setEnabled(!locked);
    }
}

void CardWindow::clearPrices() {
    field(QStringLiteral("DBEdit12"))->clear();
    for (auto& level : levels_)
        for (QLineEdit* edit : level) edit->clear();
}

qint64 CardWindow::addCard() {
    newCard_ = true;
    card_ = StockCard{};
    shownIdentity_ = {};
    showCard(card_);
    for (const char* name : {"DBEdit1", "DBEdit2", "DBEdit5", "DBEdit6", "DBEdit7"}) field(QLatin1String(name))->clear();
    zeroPrice_->setChecked(false);
    set_messages({});
    field(QStringLiteral("DBEdit1"))->setFocus();
    return exec() == QDialog::Accepted ? card_.id : 0;
}

bool CardWindow::editCard(qint64 id) {
    const std::optional<StockCard> card = read_card(session_.database(), id);
    if (!card) return false;
    newCard_ = false;
    card_ = *card;
    shownIdentity_ = identity_of(card_);
    showCard(card_);
    zeroPrice_->setChecked(false);
    set_messages({});
    field(QStringLiteral("DBEdit1"))->setFocus();
    return exec() == QDialog::Accepted;
}

bool CardWindow::confirm_save() {
    StockCard card = typedCard();
    CardCheck check{groupName_->text(), shownIdentity_, newCard_, zeroPrice_->isChecked(), session_.vat};
    if (const std::optional<CardFault> fault = card_fault(session_.database(), card, check)) {
        inform_user(fault->message);
        if (QLineEdit* at = field(fault->field)) at->setFocus();
        return false;
    }
    session_.database().transaction(
        [&] {
            if (newCard_)
                insert_card(session_.database(), card);
            else
                update_card(session_.database(), card);
        },
        {QStringLiteral("cenik")});
    card_ = card;
    return true;
}

} // namespace morvel::stock
