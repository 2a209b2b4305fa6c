#include "livestock/windows/posting_rules_window.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/posting/posting_prints.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/windows/categories_window.h"
#include "livestock/windows/labelled_field.h"
#include "livestock/windows/row_colour_delegate.h"
#include "platform/store/record.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

const char* const side_labels[] = {"SU", "AU", "Stř.", "Výkon"};
const int side_lengths[] = {3, 3, 2, 3};

QString number_text(const QVariant& v) { return v.isNull() ? QStringLiteral("0") : QString::number(v.toInt()); }

} // namespace

PostingRuleDialog::PostingRuleDialog(LivestockSession& session, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm29"), QStringLiteral("Účetní předpis"), parent), session_(session) {
    set_help_topic(this, QStringLiteral("zv_ucetni_predpis"));
    category_ = labelled_field(form(), this, QStringLiteral("edKategorie"), QStringLiteral("Kategorie"), 0);
    attach_integer_filter(category_, minus_never, 3);
    categoryName_ = new QLabel(this);
    categoryName_->setObjectName(QStringLiteral("lbKategorie"));
    form()->addWidget(categoryName_, 0, 2, 1, 3);
    movement_ = labelled_field(form(), this, QStringLiteral("edPohyb"), QStringLiteral("Pohyb"), 1);
    attach_integer_filter(movement_, minus_first_only, 3);
    movementName_ = new QLabel(this);
    movementName_->setObjectName(QStringLiteral("lbPohyb"));
    form()->addWidget(movementName_, 1, 2, 1, 3);
    for (int side = 0; side < 2; ++side) {
        form()->addWidget(new QLabel(side == 0 ? QStringLiteral("MD") : QStringLiteral("DAL"), this), 2, 1 + 2 * side);
        for (int i = 0; i < 4; ++i) {
            const int n = 4 * side + i;
            accounts_[n] = labelled_field(form(), this, QStringLiteral("U%1").arg(n + 1),
                                          QString::fromUtf8(side_labels[i]), 3 + i, 2 * side);
            attach_integer_filter(accounts_[n], minus_first_only, side_lengths[i]);
        }
    }
    value_ = new QComboBox(this);
    value_->setObjectName(QStringLiteral("cbHodnota"));
    value_->addItems({QStringLiteral("Není určeno (nejde o DAZ)"), QStringLiteral("Pořizovací"), QStringLiteral("Zůstatkovou")});
    auto* value_label = new QLabel(QStringLiteral("Účtovat hodnotu"), this);
    value_label->setBuddy(value_);
    form()->addWidget(value_label, 7, 0);
    form()->addWidget(value_, 7, 1, 1, 3);
    units_ = new QCheckBox(QStringLiteral("Účtovat též naturální jednotky"), this);
    units_->setObjectName(QStringLiteral("cbNJ"));
    form()->addWidget(units_, 8, 0, 1, 4);
    auto* codes = new QPushButton(QStringLiteral("Povolené výkony a účty"), this);
    codes->setObjectName(QStringLiteral("btVykonyUcty"));
    form()->addWidget(codes, 9, 0, 1, 2);
    connect(codes, &QPushButton::clicked, this, [this] {
        LedgerCodesWindow(session_.ledgerFolder, this).exec();
        accounts_[0]->setFocus();
    });
    connect(category_, &QLineEdit::textChanged, this, &PostingRuleDialog::nameCodes);
    connect(movement_, &QLineEdit::textChanged, this, &PostingRuleDialog::nameCodes);
}

void PostingRuleDialog::nameCodes() {
    categoryName_->setText(session_.lists.category_name(category_->text().toInt()).trimmed());
    const int movement = movement_->text().toInt();
    movementName_->setText(movement == depreciation_rule_movement
                               ? QStringLiteral("odpis kategorie ") + category_->text()
                               : session_.lists.movement_name(movement).trimmed());
}

bool PostingRuleDialog::edit(LivestockPostingRule& rule) {
    const auto text = [](int n) { return QString::number(n); };
    category_->setText(rule.id ? text(rule.category) : QString());
    movement_->setText(rule.id ? text(rule.movement) : QString());
    for (int i = 0; i < 8; ++i)
        accounts_[i]->setText(!rule.id ? QString() : i % 4 == 0 ? synthetic_account_text(rule.accounts[i]) : text(rule.accounts[i]));
    value_->setCurrentIndex(std::clamp(rule.value_kind, 0, 2));
    units_->setChecked(rule.natural_units);
    nameCodes();
    set_messages({});
    category_->setFocus();
    category_->selectAll();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    rule.category = category_->text().toInt();
    rule.movement = movement_->text().toInt();
    for (int i = 0; i < 8; ++i) rule.accounts[i] = accounts_[i]->text().toInt();
    rule.value_kind = value_->currentIndex();
    rule.natural_units = units_->isChecked();
    return true;
}

void PostingRuleDialog::reject() {
    if (guard_.may_close()) DetailDialog::reject();
}

RuleCompletenessWindow::RuleCompletenessWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm41"));
    set_help_topic(this, QStringLiteral("zv_ucetni_predpis"));
    auto* grid = new QGridLayout(this);
    const auto side = [&](const QString& name, const QString& title, const QString& hint, int column) {
        auto* label = new QLabel(title, this);
        label->setAlignment(Qt::AlignCenter);
        auto* list = new QListWidget(this);
        list->setObjectName(name);
        list->setFont(QFont(QStringLiteral("Monospace")));
        label->setBuddy(list);
        auto* note = new QLabel(hint, this);
        note->setWordWrap(true);
        grid->addWidget(label, 0, column);
        grid->addWidget(list, 1, column);
        grid->addWidget(note, 2, column);
        return list;
    };
    missing_ = side(QStringLiteral("ListBox1"), QStringLiteral("Jsou v parametrech\nnejsou v účetním předpisu"),
                    QStringLiteral("Účetní předpis doplňte o výše uvedené kombinace."), 0);
    needless_ = side(QStringLiteral("ListBox2"), QStringLiteral("Nejsou v parametrech\njsou v účetním předpisu"),
                     QStringLiteral("Kombinace je v účetním předpisu zbytečná. Sice ničemu nevadí, ale lepší bude ji "
                                    "vypustit."),
                     1);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(back, 3, 1, Qt::AlignRight);
    resize(720, 520);
}

void RuleCompletenessWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Kontrola úplnosti účetního předpisu")));
    missing_->clear();
    needless_->clear();
    const RuleCompleteness check = check_rule_completeness(
        read_categories(session_.database()), read_livestock_posting_rules(session_.database(), RuleOrder::ByCategory));
    missing_->addItems(completeness_list_lines(check.missing));
    needless_->addItems(completeness_list_lines(check.needless));
    missing_->setFocus();
    exec();
}

PostingRulesWindow::PostingRulesWindow(LivestockSession& session, QWidget* parent)
    : LivestockListWindow(QStringLiteral("TForm28"), QStringLiteral("Účetní předpis"), posting_rules_table,
                          QStringLiteral("By_kategorie"), session, parent) {
    set_help_topic(this, QStringLiteral("zv_ucetni_predpis"));
    if (auto* print = findChild<QPushButton*>(QStringLiteral("btTisk"))) print->setText(QStringLiteral("Náhled"));
    add_action(QStringLiteral("acTest"), QStringLiteral("Test"), [this] {
        auto* check = findChild<RuleCompletenessWindow*>();
        (check ? check : new RuleCompletenessWindow(session_, this))->openWindow();
        grid()->setFocus();
    });
    auto* top = new QHBoxLayout;
    auto* sort_label = new QLabel(QStringLiteral("Třídění"), this);
    sort_ = new QComboBox(this);
    sort_->setObjectName(QStringLiteral("cbTrideni"));
    sort_->addItems({QStringLiteral("Kategorie - Pohyb"), QStringLiteral("Pohyb - Kategorie")});
    sort_label->setBuddy(sort_);
    top->addWidget(sort_label);
    top->addWidget(sort_);
    top->addStretch();
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, top);
    connect(sort_, &QComboBox::currentIndexChanged, this, [this] {
        set_index(order() == RuleOrder::ByMovement ? QStringLiteral("By_pohyb") : QStringLiteral("By_kategorie"));
    });

    auto* copyBox = new QGroupBox(QStringLiteral("Hromadně přidej"), this);
    auto* copyGrid = new QGridLayout(copyBox);
    copyTarget_ = labelled_field(copyGrid, copyBox, QStringLiteral("edCil"), QStringLiteral("Přidej předpis pro kategorii"), 0);
    copySource_ = labelled_field(copyGrid, copyBox, QStringLiteral("edZdroj"),
                                 QStringLiteral("a zkopíruj tam předpis z kategorie"), 1);
    copyMovement_ = labelled_field(copyGrid, copyBox, QStringLiteral("edPohyb"), QStringLiteral("- pohyb"), 2);
    attach_integer_filter(copyTarget_, minus_never, 3);
    attach_integer_filter(copySource_, minus_never, 3);
    attach_integer_filter(copyMovement_, minus_never, 2);
    for (QLineEdit* e : {copyTarget_, copySource_, copyMovement_}) e->setMaximumWidth(80);
    copyGrid->setColumnStretch(2, 1);
    copy_ = new QPushButton(QStringLiteral("Hromadně přidej"), copyBox);
    copy_->setObjectName(QStringLiteral("btHromadne"));
    copyGrid->addWidget(copy_, 3, 1);
    connect(copy_, &QPushButton::clicked, this, &PostingRulesWindow::copyRules);
    static_cast<QVBoxLayout*>(layout())->addWidget(copyBox);
    resize(1000, 640);
}

RuleOrder PostingRulesWindow::order() const {
    return sort_->currentIndex() == 1 ? RuleOrder::ByMovement : RuleOrder::ByCategory;
}

void PostingRulesWindow::before_open() {
    if (!qobject_cast<RowColourDelegate*>(grid()->itemDelegate()))
        grid()->setItemDelegate(new RowColourDelegate(grid(), rule_row_colour, 1));
    sort_->setCurrentIndex(0);
    grid()->setFocus();
}

QList<store::TableModel::Column> PostingRulesWindow::columns() const {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QList<store::TableModel::Column> columns{{QStringLiteral("Kategorie"), QStringLiteral("kategorie"), number_text, right},
                                             {QStringLiteral("Pohyb"), QStringLiteral("pohyb"), number_text, right}};
    const char* const names[] = {"MD-SU", "MD-AU", "MD-Stř.", "MD-Výkon", "DAL-SU", "DAL-AU", "DAL-Stř.", "DAL-Výkon"};
    const auto su_text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("0") : synthetic_account_text(v.toInt()); };
    for (int i = 0; i < 8; ++i)
        columns.append({QStringLiteral("U%1").arg(i + 1), QString::fromUtf8(names[i]), i % 4 == 0 ? su_text : number_text, right});
    columns.append({QStringLiteral("NJ"), QStringLiteral("NJ"), [](const QVariant& v) { return rule_units_text(v.toBool()); }});
    columns.append({QStringLiteral("Jaka_hodnota"), QStringLiteral("hodnota"),
                    [](const QVariant& v) { return rule_value_text(v.toInt()); }});
    return columns;
}

PostingRuleDialog* PostingRulesWindow::dialog() {
    auto* d = findChild<PostingRuleDialog*>();
    return d ? d : new PostingRuleDialog(session_, this);
}

void PostingRulesWindow::add() {
    LivestockPostingRule rule;
    if (dialog()->edit(rule)) {
        save_livestock_posting_rule(session_.database(), rule);
        show_changed(rule.id);
    } else {
        grid()->setFocus();
    }
}

void PostingRulesWindow::edit() {
    const qint64 id = current_key(*model(), grid());
    for (LivestockPostingRule rule : read_livestock_posting_rules(session_.database(), RuleOrder::TableOrder)) {
        if (rule.id != id) continue;
        if (dialog()->edit(rule)) save_livestock_posting_rule(session_.database(), rule);
        break;
    }
    show_changed(id);
}

void PostingRulesWindow::remove() { delete_current(QStringLiteral("Opravdu chcete smazat vybraný účetní předpis?")); }

void PostingRulesWindow::print() {
    const RuleOrder by = order();
    show_report_print(this, rules_print_report(livestock_print_head(session_), by),
                      rules_print_sources(read_livestock_posting_rules(session_.database(), by), session_.lists, by),
                      objectName());
    grid()->setFocus();
}

void PostingRulesWindow::copyRules() {
    copy_->setEnabled(false);
    const RuleCopyOutcome out =
        copy_category_rules(session_.database(), copyTarget_->text(), copySource_->text(), copyMovement_->text());
    copy_->setEnabled(true);
    if (!out.refusal.isEmpty()) {
        inform_user(out.refusal);
        (out.focus_source ? copySource_ : copyTarget_)->setFocus();
        return;
    }
    for (QLineEdit* e : {copyTarget_, copySource_, copyMovement_}) e->clear();
    inform_user(rule_copy_done_text(out.added));
    reload();
    grid()->selectRow(0);
    update_actions();
    grid()->setFocus();
}

} // namespace morvel::livestock
