#include "assets/windows/asset_prints_window.h"

#include "assets/core/asset_session.h"
#include "assets/core/prints/asset_tax_prints.h"
#include "assets/windows/asset_prints.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

enum class Keys { Digits, Decimal, Text, Capitals };

struct FieldKeys {
    Keys keys;
    int length;
    int decimals = 2;
    int minus = minus_never;
};

struct RangeRow {
    const char* label;
    const char* from;
    const char* to;
    FieldKeys fromKeys, toKeys;
};

// In the order of AssetRange.
const RangeRow range_rows[asset_range_count] = {
    {"2. SKP", "Edit4", "Edit5", {Keys::Text, 8}, {Keys::Text, 10}},
    {"3. Účetní skupina", "Edit6", "Edit7", {Keys::Digits, 2}, {Keys::Digits, 2}},
    {"4. Odpisová skupina", "Edit8", "Edit9", {Keys::Digits, 2}, {Keys::Digits, 2}},
    {"5. Středisko", "Edit10", "Edit11", {Keys::Digits, 2}, {Keys::Digits, 2}},
    {"6. Výkon", "Edit12", "Edit13", {Keys::Digits, 3}, {Keys::Digits, 3}},
    {"7. Místnost", "Edit14", "Edit15", {Keys::Digits, 6}, {Keys::Digits, 6}},
    {"8. Stroj", "Edit16", "Edit17", {Keys::Digits, 6}, {Keys::Digits, 6}},
    {"9. % účetních odpisů", "Edit18", "Edit19", {Keys::Decimal, 5, 1}, {Keys::Decimal, 5, 1}},
    {"10. Měsíční odpis", "Edit20", "Edit21", {Keys::Decimal, 10, 2, minus_first_only}, {Keys::Decimal, 10}},
    {"11. Vstupní cena účetní", "Edit22", "Edit23", {Keys::Decimal, 15}, {Keys::Decimal, 15}},
    {"12. Oprávky účetní", "Edit24", "Edit25", {Keys::Decimal, 15}, {Keys::Decimal, 15}},
    {"13. Zůstatková hodnota", "Edit26", "Edit27", {Keys::Decimal, 15}, {Keys::Decimal, 15}},
    {"14. Rok zařazení", "Edit28", "Edit29", {Keys::Digits, 4}, {Keys::Digits, 4}},
    {"Majetkový účet SU", "scMajUcetSUOd", "scMajUcetSUDo", {Keys::Digits, 3}, {Keys::Digits, 3}},
    {"Majetkový účet AU", "scMajUcetAUOd", "scMajUcetAUDo", {Keys::Digits, 3}, {Keys::Digits, 3}},
};

void apply_keys(QLineEdit* e, const FieldKeys& rule) {
    switch (rule.keys) {
    case Keys::Digits:
        attach_integer_filter(e, minus_never, rule.length);
        e->setAlignment(Qt::AlignRight);
        break;
    case Keys::Decimal:
        attach_decimal_filter(e, rule.minus, rule.length, rule.decimals);
        e->setAlignment(Qt::AlignRight);
        // Room for prices in millions as they show once left.
        if (rule.length >= 10)
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("9 999 999,99")) + 14);
        break;
    case Keys::Capitals:
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text) return;
            const int at = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(at);
        });
        e->setMaxLength(rule.length);
        break;
    case Keys::Text: e->setMaxLength(rule.length); break;
    }
}

QLabel* label_for(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

QLineEdit* AssetPrintsWindow::addEdit(QGridLayout* grid, const QString& name, int row, int column) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaximumWidth(150);
    grid->addWidget(e, row, column);
    edits_.insert(name, e);
    return e;
}

AssetPrintsWindow::AssetPrintsWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(session_.caption(QStringLiteral("Tiskové výstupy")));
    set_help_topic(this, QStringLiteral("ma_tisk"));
    auto* columns = new QHBoxLayout(this);

    // Left: the month and the restrictions.
    auto* left = new QGridLayout;
    columns->addLayout(left);
    int row = 0;
    QLineEdit* month = addEdit(left, QStringLiteral("Edit1"), row, 1);
    apply_keys(month, {Keys::Digits, 2});
    left->addWidget(label_for(this, QStringLiteral("Stav ke konci měsíce"), month), row++, 0);
    QLineEdit* number = addEdit(left, QStringLiteral("scfInvCislo"), row, 1);
    apply_keys(number, {Keys::Capitals, 20});
    left->addWidget(label_for(this, QStringLiteral("1. Inventární číslo"), number), row++, 0);
    left->addWidget(new QLabel(QStringLiteral("od"), this), row, 1);
    left->addWidget(new QLabel(QStringLiteral("do"), this), row++, 2);
    for (const RangeRow& r : range_rows) {
        QLineEdit* from = addEdit(left, QLatin1String(r.from), row, 1);
        apply_keys(from, r.fromKeys);
        QLineEdit* to = addEdit(left, QLatin1String(r.to), row, 2);
        apply_keys(to, r.toKeys);
        left->addWidget(label_for(this, QString::fromUtf8(r.label), from), row++, 0);
    }
    auto* written = new QGroupBox(QStringLiteral("Více karet - Jeden rok"), this);
    auto* writtenRows = new QVBoxLayout(written);
    const auto radio = [this](QLayout* into, const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        into->addWidget(r);
        return r;
    };
    both_ = radio(writtenRows, "RadioButton1", QStringLiteral("odepsané i neodepsané"));
    notWrittenOff_ = radio(writtenRows, "RadioButton2", QStringLiteral("jen neodepsané"));
    writtenOff_ = radio(writtenRows, "RadioButton3", QStringLiteral("jen odepsané"));
    both_->setChecked(true);
    left->addWidget(written, row++, 0, 1, 3);
    depreciated_ = new QComboBox(this);
    depreciated_->setObjectName(QStringLiteral("scOdpisy"));
    depreciated_->addItems({QStringLiteral("vše"), QStringLiteral("jen odpisované"), QStringLiteral("jen neodpisované")});
    left->addWidget(label_for(this, QStringLiteral("Filtr účetních odpisů v měsíci"), depreciated_), row, 0);
    left->addWidget(depreciated_, row++, 1, 1, 2);

    // Right: sort, subtotals, title and the prints.
    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* order = new QGridLayout;
    right->addLayout(order);
    order->addWidget(new QLabel(QStringLiteral("Kterým řádkem třídit?\n(od nejvyššího hlediska)"), this), 0, 0, 1, 3);
    order->addWidget(new QLabel(QStringLiteral("Po kterém řádku dělat součty?\n(od nejnižšího hlediska)"), this), 0, 3, 1, 3);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* sort = addEdit(order, QStringLiteral("Edit%1").arg(50 + i), 1, i);
        apply_keys(sort, {Keys::Digits, 2});
        sort->setAccessibleName(QStringLiteral("Třídit %1. řádkem").arg(i + 1));
        QLineEdit* sum = addEdit(order, QStringLiteral("Edit%1").arg(53 + i), 1, 3 + i);
        apply_keys(sum, {Keys::Digits, 2});
        sum->setAccessibleName(QStringLiteral("Součty %1. úrovně").arg(i + 1));
    }
    QLineEdit* title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("Edit30"));
    title->setMaxLength(100);
    edits_.insert(title->objectName(), title);
    right->addWidget(label_for(this, QStringLiteral("Nadpis sestavy (prázdné pro přednastavený nadpis)"), title));
    right->addWidget(title);
    const auto button = [this](QLayout* into, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        into->addWidget(b);
        allPrints_ << b;
        return b;
    };
    auto* lists = new QGridLayout;
    right->addLayout(lists);
    auto* listRow = new QHBoxLayout;
    QPushButton* wide = button(listRow, "Button2", QStringLiteral("Položková široká"));
    QPushButton* narrow = button(listRow, "Button6", QStringLiteral("Položková úzká"));
    QPushButton* summary = button(listRow, "Button3", QStringLiteral("Sumární"));
    QPushButton* cards = button(listRow, "BitBtn1", QStringLiteral("Tisk inventárních karet"));
    monthPrints_ = {wide, narrow, summary, cards};
    right->addLayout(listRow);

    taxPanel_ = new QGroupBox(QStringLiteral("Třídit"), this);
    taxPanel_->setObjectName(QStringLiteral("Panel4"));
    auto* taxRows = new QVBoxLayout(taxPanel_);
    byTaxGroup_ = radio(taxRows, "RadioButton4", QStringLiteral("daňovou skupinou"));
    byAccountingGroup_ = radio(taxRows, "RadioButton5", QStringLiteral("účetní skupinou"));
    byTaxGroup_->setChecked(true);
    taxRows->addWidget(new QLabel(QStringLiteral("Neplatí žádné omezení"), this));
    QPushButton* taxList = button(taxRows, "Button7", QStringLiteral("Tisk daňových soupisů"));
    auto* planPanel = new QGroupBox(QStringLiteral("Sumarizovat za skupinu"), this);
    auto* planRows = new QVBoxLayout(planPanel);
    planAccounting_ = radio(planRows, "RadioButton6", QStringLiteral("účetní"));
    planTax_ = radio(planRows, "RadioButton7", QStringLiteral("daňovou"));
    planDepreciation_ = radio(planRows, "RadioButton8", QStringLiteral("odpisovou"));
    planAccounting_->setChecked(true);
    planRows->addWidget(new QLabel(QStringLiteral("Neplatí žádné omezení"), this));
    QPushButton* plan = button(planRows, "Button8", QStringLiteral("Tisk odpisového plánu"));
    auto* panels = new QHBoxLayout;
    panels->addWidget(taxPanel_);
    panels->addWidget(planPanel);
    right->addLayout(panels);
    auto* templates = new QHBoxLayout;
    QPushButton* placed = button(templates, "Button9", QStringLiteral("Soupis zařazených"));
    QPushButton* disposed = button(templates, "Button10", QStringLiteral("Soupis vyřazených"));
    right->addLayout(templates);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->hide();
    right->addWidget(progress_);
    right->addStretch();
    auto* bar = new QHBoxLayout;
    QPushButton* clear = button(bar, "Button5", QStringLiteral("Zrušit omezení"));
    stop_ = new QPushButton(QStringLiteral("Přerušit"), this);
    stop_->setObjectName(QStringLiteral("Button4"));
    stop_->hide();
    bar->addWidget(stop_);
    bar->addStretch();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    bar->addWidget(back);
    right->addLayout(bar);

    connect(month, &QLineEdit::textChanged, this, &AssetPrintsWindow::monthChanged);
    connect(wide, &QPushButton::clicked, this, [this] { printList(AssetListKind::Wide); });
    connect(narrow, &QPushButton::clicked, this, [this] { printList(AssetListKind::Narrow); });
    connect(summary, &QPushButton::clicked, this, [this] { printList(AssetListKind::Summary); });
    connect(cards, &QPushButton::clicked, this, &AssetPrintsWindow::printCards);
    connect(taxList, &QPushButton::clicked, this, &AssetPrintsWindow::printTaxList);
    connect(plan, &QPushButton::clicked, this, &AssetPrintsWindow::printPlan);
    connect(placed, &QPushButton::clicked, this, [this] { printListing(true); });
    connect(disposed, &QPushButton::clicked, this, [this] { printListing(false); });
    connect(clear, &QPushButton::clicked, this, &AssetPrintsWindow::clearRestrictions);
    connect(stop_, &QPushButton::clicked, this, [this] { interrupted_ = true; });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
    clearRestrictions();
}

void AssetPrintsWindow::clearRestrictions() {
    for (auto it = edits_.begin(); it != edits_.end(); ++it) {
        const QString& name = it.key();
        const bool kept = name == QLatin1String("Edit1") || (name.startsWith(QLatin1String("Edit5")) && name.size() == 6);
        if (!kept) it.value()->clear();
    }
}

void AssetPrintsWindow::prepare() {
    edits_.value(QStringLiteral("Edit1"))->setText(QStringLiteral("12"));
    taxPanel_->setVisible(session_.control.taxValues);
    edits_.value(QStringLiteral("Edit1"))->setFocus();
    edits_.value(QStringLiteral("Edit1"))->selectAll();
}

void AssetPrintsWindow::openWindow() {
    prepare();
    exec();
}

void AssetPrintsWindow::monthChanged() {
    bool ok = false;
    const int month = edits_.value(QStringLiteral("Edit1"))->text().trimmed().toInt(&ok);
    for (QPushButton* b : monthPrints_) b->setEnabled(ok && month >= 1 && month <= 12);
}

std::optional<AssetPrintFilter> AssetPrintsWindow::filter() {
    AssetPrintFilter f;
    f.month = edits_.value(QStringLiteral("Edit1"))->text().trimmed().toInt();
    f.number = edits_.value(QStringLiteral("scfInvCislo"))->text();
    for (int i = 0; i < asset_range_count; ++i) {
        f.ranges[size_t(i)].from = edits_.value(QLatin1String(range_rows[i].from))->text();
        f.ranges[size_t(i)].to = edits_.value(QLatin1String(range_rows[i].to))->text();
    }
    f.writtenOff = notWrittenOff_->isChecked() ? WrittenOff::NotWrittenOff
                   : writtenOff_->isChecked()  ? WrittenOff::WrittenOff
                                               : WrittenOff::Both;
    f.depreciated = DepreciatedInYear(depreciated_->currentIndex());
    for (int i = 0; i < 3; ++i) {
        f.sortBy[size_t(i)] = edits_.value(QStringLiteral("Edit%1").arg(50 + i))->text();
        f.sumBy[size_t(i)] = edits_.value(QStringLiteral("Edit%1").arg(53 + i))->text();
    }
    f.title = edits_.value(QStringLiteral("Edit30"))->text();
    const QString repeated = repeated_asset_sort_field(f);
    if (!repeated.isEmpty()) {
        inform_user(repeated);
        return std::nullopt;
    }
    return f;
}

void AssetPrintsWindow::busy(bool on) {
    for (QPushButton* b : allPrints_) b->setEnabled(!on);
    stop_->setVisible(on);
    progress_->setVisible(on);
    if (!on) monthChanged();
}

std::optional<QList<AssetAtMonth>> AssetPrintsWindow::selected(const AssetPrintFilter& f) {
    interrupted_ = false;
    busy(true);
    AssetSelection selection;
    try {
        selection = select_assets(session_.database(), f, session_.year, [this](int read, int total) {
            progress_->setMaximum(std::max(total, 1));
            progress_->setValue(read);
            QApplication::processEvents();
            return !interrupted_;
        });
    } catch (const ActionError& e) {
        busy(false);
        inform_user(e.message());
        return std::nullopt;
    } catch (...) {
        busy(false);
        throw;
    }
    busy(false);
    if (selection.interrupted) return std::nullopt;
    return selection.assets;
}

void AssetPrintsWindow::printList(AssetListKind kind) {
    const std::optional<AssetPrintFilter> f = filter();
    if (!f) return;
    const std::optional<QList<AssetAtMonth>> assets = selected(*f);
    if (!assets) return;
    show_report_print(this, asset_list_report(kind, *f),
                      asset_list_sources(*assets, kind, *f, asset_firm_setup(session_), session_.year), objectName());
}

void AssetPrintsWindow::printCards() {
    const std::optional<AssetPrintFilter> f = filter();
    if (!f) return;
    const std::optional<QList<AssetAtMonth>> assets = selected(*f);
    if (!assets) return;
    show_report_print(this, inventory_cards_report(), inventory_cards_sources(*assets, asset_firm_setup(session_), session_.year),
                      objectName());
}

void AssetPrintsWindow::printTaxList() {
    const TaxListOrder order = byAccountingGroup_->isChecked() ? TaxListOrder::AccountingGroup : TaxListOrder::TaxGroup;
    show_report_print(this, tax_list_report(),
                      tax_list_sources(session_.database(), order, asset_firm_setup(session_), session_.year), objectName());
}

void AssetPrintsWindow::printPlan() {
    const PlanGroup group = planTax_->isChecked()            ? PlanGroup::Tax
                            : planDepreciation_->isChecked() ? PlanGroup::Depreciation
                                                             : PlanGroup::Accounting;
    show_report_print(this, depreciation_plan_report(),
                      depreciation_plan_sources(session_.database(), group, asset_firm_setup(session_), session_.year),
                      objectName());
}

void AssetPrintsWindow::printListing(bool placed) {
    const AssetListing listing = placed ? AssetListing::Placed : AssetListing::Disposed;
    show_template_print(this, asset_listing_template(listing),
                        asset_listing_sources(session_.database(), listing, asset_firm_setup(session_), session_.year),
                        objectName());
}

} // namespace morvel::assets
