/*
 * Edits two lists of posting rules in one grid, with a panel of posting parameters beside it. The
 * member table_ says which list is on show, and the columns, the dialog's captions and the saving
 * and deleting of rules all follow it. Rules are saved one by one as their dialog is accepted,
 * whereas the parameters are checked and saved only in reject(), when the window is about to
 * close. Parameter boxes are addressed by index, so building, filling and reading them must keep
 * the same order.
 */
#include "payroll/windows/code_lists/posting_rules_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/posting/wage_batch.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace morvel::payroll {

PostingRuleDialog::PostingRuleDialog(QWidget* parent)
    : DetailDialog(QStringLiteral("TForm37"), QStringLiteral("Účetní předpis"), parent) {
    set_help_topic(this, QStringLiteral("mz_ucetni_predpis"));
    column_ = add_number_field(form(), this, QStringLiteral("edSloupec"), QStringLiteral("Sloupec"), 2, 0);
    // The eight values form two blocks of four rows below the column number. For example, i = 5
    // gives row 1 + 1 = 2 and grid column 2 * 1 = 2. The caption given here is only a placeholder,
    // since edit() sets the real one for the chosen table.
    for (int i = 0; i < 8; ++i) {
        values_[i] = add_number_field(form(), this, QStringLiteral("edU%1").arg(i + 1), QStringLiteral("MD SU"), 4,
                                      1 + i % 4, 2 * (i / 4));
        // The label is fetched back from the cell where add_number_field has just put it, so both
        // lines must compute the same row and column.
        labels_[i] = qobject_cast<QLabel*>(form()->itemAtPosition(1 + i % 4, 2 * (i / 4))->widget());
        // Captions change with the table, so a minimum width measured on a fixed text keeps the
        // boxes from shifting for captions up to that width.
        labels_[i]->setMinimumWidth(labels_[i]->fontMetrics().horizontalAdvance(QStringLiteral("DAL středisko")) + 8);
    }
}

// Relies on posting_rule_fields() returning at least eight entries, as fields[i] is read without a
// bounds check. The rule may hold fewer values: value(i) gives an empty string past the end, which
// is how a new rule opens with blank boxes. The rule is changed only after the dialog is accepted,
// and its id is left alone, so the caller saves under the id it passed in.
bool PostingRuleDialog::edit(PostingRuleTable table, PostingRule& rule) {
    const QList<PostingRuleField> fields = posting_rule_fields(table);
    column_->setText(rule.column);
    for (int i = 0; i < 8; ++i) {
        labels_[i]->setText(fields[i].caption);
        const QString value = rule.values.value(i);
        // A blank synthetic account stays blank. Without the isEmpty() test it would be converted
        // to the number 0 and formatted as an account.
        values_[i]->setText(fields[i].synthetic && !value.isEmpty() ? synthetic_account_text(value.toInt()) : value);
    }
    column_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    rule.column = column_->text();
    // The list is emptied first because the texts are appended; otherwise the old values would
    // stay in front and every new one would sit at the wrong index.
    rule.values.clear();
    for (QLineEdit* v : values_) rule.values << v->text();
    return true;
}

// Only the column number is put to the test; the value list handed over is empty, so the eight
// account boxes take no part in it.
bool PostingRuleDialog::confirm_save() {
    return !refuse_with(posting_rule_fault({0, column_->text(), {}}), column_);
}

PostingRulesWindow::PostingRulesWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm35"), QStringLiteral("Účetní předpisy a parametry pro zúčtování mezd"),
                        QStringLiteral("Uctuj_hr"), QStringLiteral("By_Tr1"), parent) {
    set_help_topic(this, QStringLiteral("mz_ucetni_predpis"));
    buildParameters();
    addPreviewAction();
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("cbPredpis"));
    choice_->addItems({QStringLiteral("hrubé mzdy a naturální mzda"), QStringLiteral("ostatní položky")});
    auto* label = new QLabel(QStringLiteral("Předpis"), this);
    label->setBuddy(choice_);
    // Positions 0 and 1 place the label and the choice ahead of whatever the button bar already
    // holds.
    button_bar()->insertWidget(0, label);
    button_bar()->insertWidget(1, choice_);
    // The activated signal is sent only when the user picks an item, so the setCurrentIndex() call
    // in showTable() does not call showTable() again.
    connect(choice_, &QComboBox::activated, this, [this](int i) {
        showTable(i == 0 ? PostingRuleTable::GrossWages : PostingRuleTable::OtherItems);
    });
    resize(1220, 600);  // the rule's columns whole beside the parameters
}

void PostingRulesWindow::buildParameters() {
    auto* panel = new QGroupBox(QStringLiteral("Parametry zúčtování"), this);
    panel->setObjectName(QStringLiteral("gbParametry"));
    auto* column = new QVBoxLayout(panel);
    auto* grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("MD SU"), QStringLiteral("MD AU"), QStringLiteral("DAL SU"), QStringLiteral("DAL AU")};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(headings[c], panel), 0, 1 + c);
    const QString rows[] = {QStringLiteral("Soc. pojištění pracovník"), QStringLiteral("Soc. pojištění podnik"),
                            QStringLiteral("Zdr. pojištění pracovník"), QStringLiteral("Zdr. pojištění podnik"),
                            QStringLiteral("Důch. spoření II. pilíř")};
    // Makes one account box of at most three characters, places it in the grid and returns it, so
    // that the loop below can store the pointer.
    const auto account_field = [&](const QString& name, int row, int col) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->setMaxLength(3);
        attach_integer_filter(edit, 0, 3);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
        grid->addWidget(edit, row, col);
        return edit;
    };
    // The first four rows fill accounts_ row by row and the fifth fills pillar_. For example, r =
    // 2 and c = 1 give index 9, the object name "Edit10" and the grid cell in row 3, column 2; row
    // 0 and column 0 are taken by the headings and row labels.
    for (int r = 0; r < 5; ++r) {
        auto* label = new QLabel(rows[r], panel);
        grid->addWidget(label, 1 + r, 0);
        for (int c = 0; c < 4; ++c) {
            QLineEdit* edit = r < 4 ? accounts_[4 * r + c] = account_field(QStringLiteral("Edit%1").arg(4 * r + c + 1), 1 + r, 1 + c)
                                    : pillar_[c] = account_field(QStringLiteral("scSocPilir%1").arg(c + 1), 1 + r, 1 + c);
            if (c == 0) label->setBuddy(edit);
        }
    }
    column->addLayout(grid);
    // The order matters: showParameters() and typedParameters() reach these switches by index, so
    // a switch moved here must be moved in both of them.
    const std::pair<const char*, const char*> switches[] = {
        {"scNakladoveUcty", "Nákladové účty sledovat podle středisek"},
        {"scRozvahoveUcty", "Rozvahové účty sledovat podle středisek"},
        {"scAuModifikovat", "U zdr. poj. AU modifikovat o poř. číslo zdr. pojišťovny"},
        {"scSrazkovouOddelene", "Srážkovou daň účtovat odděleně od daně zálohové"}};
    for (int i = 0; i < 4; ++i) {
        switches_[i] = new QCheckBox(QString::fromUtf8(switches[i].second), panel);
        switches_[i]->setObjectName(QString::fromLatin1(switches[i].first));
        column->addWidget(switches_[i]);
    }
    auto* driveRow = new QHBoxLayout;
    drive_ = new QLineEdit(panel);
    drive_->setObjectName(QStringLiteral("scSachta"));
    drive_->setMaxLength(1);
    drive_->setFixedWidth(drive_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 14);
    auto* driveLabel = new QLabel(QStringLiteral("Kde je účetnictví"), panel);
    driveLabel->setBuddy(drive_);
    driveRow->addWidget(driveLabel);
    driveRow->addWidget(drive_);
    driveRow->addStretch(1);
    column->addLayout(driveRow);
    column->addWidget(new QLabel(QStringLiteral("Sloupce:"), panel));
    // The labels start empty; showParameters() gives them their texts.
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("lbSloupce%1").arg(i + 1));
        columnLabels_ << label;
        column->addWidget(label);
    }
    column->addStretch(1);
    body()->addWidget(panel);
}

// Overwrites every parameter box, so values typed but not yet saved are lost when this is called.
// In accounts_ the even indexes hold synthetic accounts, which are formatted, and the odd ones
// hold analytic accounts, which are shown as stored: index 6 is the DAL SU of the second row,
// index 7 its DAL AU.
void PostingRulesWindow::showParameters() {
    const PayrollSession& s = session();
    const PostingParameters p = posting_parameters_of(s.settings, read_pension_pillar_texts(resolve_path(s.payroll_folder)));
    // Each row is MD SU, MD AU, DAL SU, DAL AU.
    for (int i = 0; i < 16; ++i) accounts_[i]->setText(i % 2 == 0 ? synthetic_account_text(p.accounts[i].toInt()) : p.accounts[i]);
    for (int i = 0; i < 4; ++i) pillar_[i]->setText(p.pillar[i]);
    switches_[0]->setChecked(p.cost_accounts_by_centre);
    switches_[1]->setChecked(p.balance_accounts_by_centre);
    switches_[2]->setChecked(p.health_account_by_insurer);
    switches_[3]->setChecked(p.withholding_tax_separately);
    drive_->setText(p.drive);
    const QStringList labels = posting_module_labels(s.settings);
    // value(i) gives an empty string when there are fewer texts than labels, so surplus labels are
    // blanked.
    for (int i = 0; i < columnLabels_.size(); ++i) columnLabels_[i]->setText(labels.value(i));
    setWindowTitle(window_caption(QStringLiteral("Účetní předpisy a parametry pro zúčtování mezd"), s.firm_label));
}

// Reads the boxes as they stand, without any check. reject() tests the result before saving, while
// print() uses it directly, so a print shows parameters that are not saved yet.
PostingParameters PostingRulesWindow::typedParameters() const {
    PostingParameters p;
    for (int i = 0; i < 16; ++i) p.accounts[i] = accounts_[i]->text();
    for (int i = 0; i < 4; ++i) p.pillar[i] = pillar_[i]->text();
    p.cost_accounts_by_centre = switches_[0]->isChecked();
    p.balance_accounts_by_centre = switches_[1]->isChecked();
    p.health_account_by_insurer = switches_[2]->isChecked();
    p.withholding_tax_separately = switches_[3]->isChecked();
    p.drive = drive_->text();
    return p;
}

// The base reject() is reached only after the parameters have passed the check and been saved.
// Both early returns skip it, which keeps the window open with the typed values in place.
void PostingRulesWindow::reject() {
    const PostingParameters typed = typedParameters();
    // A fault's field below 16 is an index into accounts_, so 9 puts the focus on the box named
    // "Edit10"; any higher number leads to the drive box.
    if (const auto fault = posting_parameters_fault(typed)) {
        inform_user(fault->message);
        (fault->field < 16 ? static_cast<QWidget*>(accounts_[fault->field]) : drive_)->setFocus();
        return;
    }
    // A failed save is reported and the user stays in the window, able to try again.
    try {
        save_posting_parameters(resolve_path(session().payroll_folder), typed, changeable_session().settings);
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
        return;
    }
    PayrollListWindow::reject();
}

void PostingRulesWindow::print() {
    printKeepingRow([this] {
        const PayrollSession& s = session();
        store::Database ledger(s.ledger_folder);
        const PayrollLookups& names = s.lookups;
        auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
        // Each print creates a new preview. It is deleted when closed; otherwise it would live on
        // as a child of this window until the window itself goes.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowFlag(Qt::Window, true);
        preview->show_report(posting_rules_print_report(ledger::read_firm_setup(ledger), s.year, QDateTime::currentDateTime()),
                             posting_rules_print_sources(database(), typedParameters(),
                                                         [&names](int column) { return names.columnName(column); }),
                             objectName());
    });
}

void PostingRulesWindow::showTable(PostingRuleTable table) {
    // table_ has to change before the table is set and loaded, because columns() builds its list
    // from it.
    table_ = table;
    choice_->setCurrentIndex(table == PostingRuleTable::GrossWages ? 0 : 1);
    setTable(posting_rule_table_name(table), QStringLiteral("By_Tr1"));
    load(session());
}

// The first column is common to both lists; the rest come from the fields of the current table.
// Synthetic accounts get a formatter, so the grid shows them in the same form as the dialog.
QList<store::TableModel::Column> PostingRulesWindow::columns() const {
    QList<store::TableModel::Column> list{number_column(QStringLiteral("Sloupec"), QStringLiteral("Sloupec"))};
    const auto su_text = [](const QVariant& v) { return synthetic_account_text(v.toInt()); };
    for (const PostingRuleField& f : posting_rule_fields(table_)) {
        list << number_column(f.name, f.caption);
        if (f.synthetic) list.last().format = su_text;
    }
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

// An empty rule has no values, which the dialog shows as blank boxes.
void PostingRulesWindow::add() { editRule({}); }

void PostingRulesWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    // Unlike a list that turns to adding here, nothing happens when there is no current row.
    if (r.isEmpty()) return;
    PostingRule rule{r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.text(QStringLiteral("Sloupec")), {}};
    // The values are gathered in the order of posting_rule_fields(), the same order in which the
    // dialog fills its boxes, so value i belongs to box i.
    for (const PostingRuleField& f : posting_rule_fields(table_)) rule.values << r.text(f.name);
    editRule(rule);
}

void PostingRulesWindow::remove() {
    removeAsked(QStringLiteral("Smazat záznam?"), [this](qint64 id) { delete_posting_rule(database(), table_, id); });
}

} // namespace morvel::payroll
