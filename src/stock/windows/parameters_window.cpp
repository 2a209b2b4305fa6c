/*
 * Edits the stock module's control settings in one dialog. The constructor builds the controls,
 * load fills them from the session's control record by way of a form made of texts and flags, and
 * typed collects them back into the same kind of form. On saving, that form is checked and
 * converted into a new record, which replaces the one in the session and is then written out. The
 * numeric fields are looked up by object name, so the names must agree between the constructor,
 * load and typed.
 */
#include "stock/windows/parameters_window.h"

#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/firm/stock_firm_opening.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace morvel::stock {

// Creates the controls without values; load has to run before the dialog is shown. The number
// fields are registered by name through number(), while the other controls are kept in members.
ParametersWindow::ParametersWindow(StockSession& session, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm5"), QStringLiteral("Nastavení parametrů"), parent), session_(session) {
    set_help_topic(this, QStringLiteral("za_parametry"));
    auto* ranges = new QGroupBox(QStringLiteral("Rozsahy pohybů a skupin"), this);
    auto* g = new QGridLayout(ranges);
    g->addWidget(new QLabel(QStringLiteral("Výdej od pohybu"), ranges), 0, 0);
    number(g, QStringLiteral("edVydejOd"), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Od"), ranges), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Do"), ranges), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Do nevyfakturovaných dodávek zařadit druh pohybu"), ranges), 2, 0);
    number(g, QStringLiteral("edNevyfOd"), 2, 1);
    number(g, QStringLiteral("edNevyfDo"), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Výkony povinně zadávat u pohybů"), ranges), 3, 0);
    // The first range sits in columns 1 and 2 and its alternative, after the word for "or", in
    // columns 4 and 5; the material groups below use the same layout.
    number(g, QStringLiteral("edVykony1Od"), 3, 1);
    number(g, QStringLiteral("edVykony1Do"), 3, 2);
    g->addWidget(new QLabel(QStringLiteral("nebo"), ranges), 3, 3);
    number(g, QStringLiteral("edVykony2Od"), 3, 4);
    number(g, QStringLiteral("edVykony2Do"), 3, 5);
    g->addWidget(new QLabel(QStringLiteral("Do fakturace zařadit druhy pohybu"), ranges), 4, 0);
    number(g, QStringLiteral("edFakturaOd"), 4, 1);
    number(g, QStringLiteral("edFakturaDo"), 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Do fakturace zařadit mat. skupinu"), ranges), 5, 0);
    number(g, QStringLiteral("edSkupiny1Od"), 5, 1);
    number(g, QStringLiteral("edSkupiny1Do"), 5, 2);
    g->addWidget(new QLabel(QStringLiteral("nebo"), ranges), 5, 3);
    number(g, QStringLiteral("edSkupiny2Od"), 5, 4);
    number(g, QStringLiteral("edSkupiny2Do"), 5, 5);
    g->addWidget(new QLabel(QStringLiteral("plus"), ranges), 6, 1);
    g->addWidget(new QLabel(QStringLiteral("mínus"), ranges), 6, 2);
    g->addWidget(new QLabel(QStringLiteral("Druh pohybu pro převod"), ranges), 7, 0);
    number(g, QStringLiteral("edPrevodPlus"), 7, 1);
    number(g, QStringLiteral("edPrevodMinus"), 7, 2);
    assets_ = new QCheckBox(QStringLiteral("Sledování Majetkových účtů podle středisek"), ranges);
    assets_->setObjectName(QStringLiteral("cbMajetkove"));
    costs_ = new QCheckBox(QStringLiteral("Sledování Nákladových účtů podle středisek"), ranges);
    costs_->setObjectName(QStringLiteral("cbNakladove"));
    g->addWidget(assets_, 8, 0, 1, 6);
    g->addWidget(costs_, 9, 0, 1, 6);
    form()->addWidget(ranges, 0, 0, 1, 2);

    auto* texts = new QGroupBox(QStringLiteral("Text indikace"), this);
    auto* t = new QGridLayout(texts);
    for (int n = 0; n < 4; ++n) {
        t->addWidget(new QLabel(QStringLiteral("Indikace %1").arg(n + 1), texts), n, 0);
        labels_[n] = new QLineEdit(texts);
        labels_[n]->setObjectName(QStringLiteral("edIndikace%1").arg(n + 1));
        // The limit comes from the record itself, so a typed name cannot be longer than the room
        // the record gives it.
        labels_[n]->setMaxLength(StockControlRecord::label_room);
        t->addWidget(labels_[n], n, 1);
        required_[n] = new QCheckBox(QStringLiteral("povinný"), texts);
        required_[n]->setObjectName(QStringLiteral("cbPovinny%1").arg(n + 1));
        t->addWidget(required_[n], n, 2);
    }
    t->addWidget(new QLabel(QStringLiteral("Údaj Zadávat povinně pouze tam, kde je povinný výkon."), texts), 4, 0, 1, 3);
    t->addWidget(new QLabel(QStringLiteral("Do účetnictví se přenáší indikace číslo"), texts), 5, 0, 1, 2);
    indication_ = new QLineEdit(texts);
    indication_->setObjectName(QStringLiteral("seIndikace"));
    // One character is enough, as the indications are numbered 1 to 4.
    indication_->setMaxLength(1);
    t->addWidget(indication_, 5, 2);
    form()->addWidget(texts, 1, 0);

    auto* negative = new QGroupBox(QStringLiteral("Povolení záporných stavů"), this);
    auto* ng = new QGridLayout(negative);
    // The group makes the three options exclusive. Its ids start at 1, matching the numbers that
    // load and typed use for negativeStock.
    auto* options = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Individuálně")};
    for (int i = 0; i < 3; ++i) {
        negative_[i] = new QRadioButton(captions[i], negative);
        negative_[i]->setObjectName(QStringLiteral("rbZaporne%1").arg(i + 1));
        options->addButton(negative_[i], i + 1);
        ng->addWidget(negative_[i], i, 0);
    }
    ng->addWidget(new QLabel(QStringLiteral("Účetnictví na disku"), negative), 3, 0);
    drive_ = new QLineEdit(negative);
    drive_->setObjectName(QStringLiteral("edDisk"));
    drive_->setMaxLength(1);
    // The textEdited signal is sent for the user's typing and not for setText, so writing the
    // capital letter back does not call this handler again.
    connect(drive_, &QLineEdit::textEdited, drive_, [this](const QString& text) { drive_->setText(text.toUpper()); });
    ng->addWidget(drive_, 3, 1);
    form()->addWidget(negative, 1, 1);
}

// Adds an edit for a whole number of two digits and registers it under its name. The parent is
// taken from the grid, so the grid must already belong to its group box.
QLineEdit* ParametersWindow::number(QGridLayout* grid, const QString& name, int row, int column) {
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->setMaximumWidth(60);
    attach_integer_filter(edit, 2, 2);
    grid->addWidget(edit, row, column);
    fields_.insert(name, edit);
    return edit;
}

// Overwrites every control from the session's record, so values typed and then cancelled in an
// earlier use do not come back.
void ParametersWindow::load() {
    setWindowTitle(session_.caption(QStringLiteral("Nastavení parametrů")));
    const ParameterForm f = parameter_form(session_.control);
    // Ties each object name to its value in the form. In the four-part arrays, parts 0 and 1 are
    // the first range and parts 2 and 3 the second.
    const std::pair<const char*, QString> numbers[] = {
        {"edVydejOd", f.issueFrom},           {"edNevyfOd", f.undelivered[0]},      {"edNevyfDo", f.undelivered[1]},
        {"edVykony1Od", f.activityRequired[0]}, {"edVykony1Do", f.activityRequired[1]},
        {"edVykony2Od", f.activityRequired[2]}, {"edVykony2Do", f.activityRequired[3]},
        {"edFakturaOd", f.invoicedCodes[0]},  {"edFakturaDo", f.invoicedCodes[1]},
        {"edSkupiny1Od", f.invoicedGroups[0]}, {"edSkupiny1Do", f.invoicedGroups[1]},
        {"edSkupiny2Od", f.invoicedGroups[2]}, {"edSkupiny2Do", f.invoicedGroups[3]},
        {"edPrevodPlus", f.transfer[0]},      {"edPrevodMinus", f.transfer[1]}};
    // A name that the constructor did not register would give a null edit here, so a new entry
    // above needs its number() call too.
    for (const auto& [name, value] : numbers) field(QLatin1String(name))->setText(value);
    assets_->setChecked(f.assetsByCentre);
    costs_->setChecked(f.costsByCentre);
    for (int n = 0; n < 4; ++n) {
        labels_[n]->setText(f.labels[n]);
        required_[n]->setChecked(f.labelRequired[n]);
    }
    indication_->setText(f.postedIndication);
    // The value counts from 1: a 2 checks the middle option, Ne. Checking one button clears the
    // previous one, and Qt ignores an attempt to uncheck the button that is currently chosen.
    for (int i = 0; i < 3; ++i) negative_[i]->setChecked(f.negativeStock == i + 1);
    drive_->setText(f.drive);
    set_messages({});
    field(QStringLiteral("edVydejOd"))->setFocus();
}

// The reverse of load: gathers the controls without judging them. The texts stay as typed, and the
// checks and conversion follow in parameters_from_form.
ParameterForm ParametersWindow::typed() const {
    ParameterForm f;
    auto text = [this](const char* name) { return field(QLatin1String(name))->text(); };
    f.issueFrom = text("edVydejOd");
    f.undelivered = {text("edNevyfOd"), text("edNevyfDo")};
    // The order must mirror load, with From before To and the first range before the second, or
    // the limits would change places on the next save.
    f.activityRequired = {text("edVykony1Od"), text("edVykony1Do"), text("edVykony2Od"), text("edVykony2Do")};
    f.invoicedCodes = {text("edFakturaOd"), text("edFakturaDo")};
    f.invoicedGroups = {text("edSkupiny1Od"), text("edSkupiny1Do"), text("edSkupiny2Od"), text("edSkupiny2Do")};
    f.transfer = {text("edPrevodPlus"), text("edPrevodMinus")};
    f.assetsByCentre = assets_->isChecked();
    f.costsByCentre = costs_->isChecked();
    for (int n = 0; n < 4; ++n) {
        f.labels[n] = labels_[n]->text();
        f.labelRequired[n] = required_[n]->isChecked();
    }
    f.postedIndication = indication_->text();
    // If no option is checked, negativeStock keeps the initial value of the form.
    for (int i = 0; i < 3; ++i)
        if (negative_[i]->isChecked()) f.negativeStock = i + 1;
    f.drive = drive_->text();
    return f;
}

// The result only tells whether the dialog was accepted; the new settings themselves are found in
// the session's control record.
bool ParametersWindow::editParameters() {
    load();
    return exec() == QDialog::Accepted;
}

// Converts the typed form and stores the outcome. A refusal is shown and returns false before the
// session or the stored record has been touched.
bool ParametersWindow::confirm_save() {
    const ParameterSave save = parameters_from_form(typed(), session_.control);
    if (!save.refusal.isEmpty()) {
        inform_user(save.refusal);
        indication_->setFocus();
        return false;
    }
    // A copy is needed because the next line overwrites the record in the session. The new record
    // has to be in place before the save, since save_control_record is given the session and not
    // the record.
    const StockControlRecord previous = session_.control;
    session_.control = save.record;
    try {
        save_control_record(session_, module_state().install_root);
    } catch (...) {
        // Whatever the kind of exception, the session gets its former settings back, so the
        // program does not go on with values that failed to save. The exception is then passed on
        // to the caller.
        session_.control = previous;
        throw;
    }
    return true;
}

} // namespace morvel::stock
