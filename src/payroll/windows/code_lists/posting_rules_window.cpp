#include "payroll/windows/code_lists/posting_rules_window.h"

#include "payroll/windows/code_lists/dialog_fields.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvel::payroll {

PostingRuleDialog::PostingRuleDialog(QWidget* parent)
    : DetailDialog(QStringLiteral("TForm37"), QStringLiteral("Účetní předpis"), parent) {
    set_help_topic(this, QStringLiteral("mz_ucetni_predpis"));
    column_ = add_number_field(form(), this, QStringLiteral("edSloupec"), QStringLiteral("Sloupec"), 2, 0);
    for (int i = 0; i < 8; ++i) {
        values_[i] = add_number_field(form(), this, QStringLiteral("edU%1").arg(i + 1), QStringLiteral("MD SU"), 4,
                                      1 + i % 4, 2 * (i / 4));
        labels_[i] = qobject_cast<QLabel*>(form()->itemAtPosition(1 + i % 4, 2 * (i / 4))->widget());
        labels_[i]->setMinimumWidth(labels_[i]->fontMetrics().horizontalAdvance(QStringLiteral("DAL středisko")) + 8);
    }
}

bool PostingRuleDialog::edit(PostingRuleTable table, PostingRule& rule) {
    const QList<PostingRuleField> fields = posting_rule_fields(table);
    column_->setText(rule.column);
    for (int i = 0; i < 8; ++i) {
        labels_[i]->setText(fields[i].caption);
        values_[i]->setText(rule.values.value(i));
    }
    column_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    rule.column = column_->text();
    rule.values.clear();
    for (QLineEdit* v : values_) rule.values << v->text();
    return true;
}

bool PostingRuleDialog::confirm_save() {
    return !refuse_with(posting_rule_fault({0, column_->text(), {}}), column_);
}

PostingRulesWindow::PostingRulesWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm35"), QStringLiteral("Účetní předpisy"), QStringLiteral("Uctuj_hr"),
                        QStringLiteral("By_Tr1"), parent) {
    set_help_topic(this, QStringLiteral("mz_ucetni_predpis"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("cbPredpis"));
    choice_->addItems({QStringLiteral("hrubé mzdy a naturální mzda"), QStringLiteral("ostatní položky")});
    auto* label = new QLabel(QStringLiteral("Předpis"), this);
    label->setBuddy(choice_);
    button_bar()->insertWidget(0, label);
    button_bar()->insertWidget(1, choice_);
    connect(choice_, &QComboBox::activated, this, [this](int i) {
        showTable(i == 0 ? PostingRuleTable::GrossWages : PostingRuleTable::OtherItems);
    });
}

void PostingRulesWindow::showTable(PostingRuleTable table) {
    table_ = table;
    choice_->setCurrentIndex(table == PostingRuleTable::GrossWages ? 0 : 1);
    setTable(posting_rule_table_name(table), QStringLiteral("By_Tr1"));
    load(session());
}

QList<store::TableModel::Column> PostingRulesWindow::columns() const {
    QList<store::TableModel::Column> list{number_column(QStringLiteral("Sloupec"), QStringLiteral("Sloupec"))};
    for (const PostingRuleField& f : posting_rule_fields(table_)) list << number_column(f.name, f.caption);
    return list;
}

PostingRuleDialog& PostingRulesWindow::dialog() {
    auto* d = findChild<PostingRuleDialog*>();
    return d ? *d : *new PostingRuleDialog(this);
}

void PostingRulesWindow::editRule(PostingRule rule) {
    if (!dialog().edit(table_, rule)) return;
    changeAndLocate([&] {
        save_posting_rule(database(), table_, rule);
        return rule.id;
    });
}

void PostingRulesWindow::add() { editRule({}); }

void PostingRulesWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    PostingRule rule{r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.text(QStringLiteral("Sloupec")), {}};
    for (const PostingRuleField& f : posting_rule_fields(table_)) rule.values << r.text(f.name);
    editRule(rule);
}

void PostingRulesWindow::remove() {
    removeAsked(QStringLiteral("Smazat záznam?"), [this](qint64 id) { delete_posting_rule(database(), table_, id); });
}

} // namespace morvel::payroll
