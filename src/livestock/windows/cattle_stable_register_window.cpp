/*
 * Lets the user choose one stable and a few filters and prints that stable's cattle register
 * through a report template. openWindow loads the remembered presets, fills the controls and the
 * stable list from the session, runs the dialog modally and stores the field values again once it
 * closes. While it is open, preview checks the template and the category range kept in the
 * session's control record, then packs the controls into a request for the template print.
 */
#include "livestock/windows/cattle_stable_register_window.h"

#include "livestock/core/posting/posting_prints.h"
#include "livestock/core/registers/cattle_stable_register.h"
#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

// Each button's id is its position in choices, which lets the caller turn checkedId() straight
// into an enum value. The buttons are named after the group, for example RadioGroup1_0 for the
// first one. The list must not be empty, because button 0 is dereferenced.
QButtonGroup* radio_group(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& title,
                          const QStringList& choices) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto* r = new QRadioButton(choices[i], box);
        r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(r, i);
        l->addWidget(r);
    }
    // With one button checked from the start, the exclusive group has a valid checkedId() even if
    // the user never touches it; otherwise it would be -1.
    group->button(0)->setChecked(true);
    layout->addWidget(box);
    return group;
}

} // namespace

CattleStableRegisterWindow::CattleStableRegisterWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm61"));
    set_help_topic(this, QStringLiteral("zv_stajovy_registr"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Adds one captioned edit per call, so the order of the calls is the order of the rows on the
    // form.
    const auto line = [&](const char* name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, e);
        return e;
    };
    stables_ = new QComboBox(this);
    stables_->setObjectName(QStringLiteral("scStaje"));
    form->addRow(QStringLiteral("Tisknout pro stáj"), stables_);
    heifers_ = line("scPohlaviJalovice", QStringLiteral("Kodex jalovic"));
    bulls_ = line("scPohlaviByk", QStringLiteral("Kodex býků"));
    births_ = line("scPrichovky", QStringLiteral("Pohyby narození - příchovky"));
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Kodexy a pohyby oddělujte čárkou"), this));
    auto* choices = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    records_ = radio_group(this, left, "RadioGroup1", QStringLiteral("Výběr záznamů"),
                           {QStringLiteral("Všechny záznamy"), QStringLiteral("Jen ve stavu"), QStringLiteral("Jen vyřazené")});
    order_ = radio_group(this, right, "RadioGroup2", QStringLiteral("Třídit podle"),
                         {QStringLiteral("Datumu zařazení"), QStringLiteral("Inventárního čísla")});
    right->addStretch();
    choices->addLayout(left);
    choices->addLayout(right);
    layout->addLayout(choices);
    auto* buttons = new QHBoxLayout;
    preview_ = new QPushButton(QStringLiteral("Náhled"), this);
    preview_->setObjectName(QStringLiteral("BitBtn1"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(preview_, &QPushButton::clicked, this, &CattleStableRegisterWindow::preview);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 380);
}

QString CattleStableRegisterWindow::programFolder() const {
    return QDir(module_state().install_root).filePath(QStringLiteral("Zodoziv"));
}

void CattleStableRegisterWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Stájový registr skotu")));
    const CattleStablePresets presets = CattleStablePresets::load(programFolder());
    heifers_->setText(presets.heifer_codes);
    bulls_->setText(presets.bull_codes);
    births_->setText(presets.birth_movements);
    // The same window can be opened again, so the old entries go first; otherwise the stables
    // would be listed twice.
    stables_->clear();
    // The number is padded to two characters for display, so stable 7 appears as " 7" and lines up
    // with 12. The bare number is stored as item data, and the lookups use that instead of the
    // text.
    for (const Stable& s : session_.lists.stables())
        stables_->addItem(QString::number(s.number).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(' ') + s.name, s.number);
    // Without a stable there is nothing to print, so the preview button is disabled; it is enabled
    // again on a later opening once a stable exists.
    if (stables_->count() == 0) {
        inform_user(QStringLiteral("Není založena žádná stáj"));
        preview_->setEnabled(false);
    } else {
        preview_->setEnabled(true);
        // findData gives -1 when the remembered stable is no longer in the list; the first stable
        // is then selected.
        const int kept = stables_->findData(presets.stable);
        stables_->setCurrentIndex(kept >= 0 ? kept : 0);
    }
    stables_->setFocus();
    exec();
    // The result of exec() is not looked at, so leaving with the back button keeps the edited
    // fields too. With an empty list there is no current data, and the loaded stable number is
    // written back instead of 0.
    CattleStablePresets out{heifers_->text(), bulls_->text(), births_->text(),
                            stables_->count() ? stables_->currentData().toInt() : presets.stable};
    // A standard exception from saving ends here without a message, so the window closes in the
    // usual way.
    try {
        out.save(programFolder());
    } catch (const std::exception&) {
    }
}

void CattleStableRegisterWindow::preview() {
    try {
        // The result is dropped: the call serves as a test that the template can be found, and the
        // ReportError is turned into a message before any data is collected.
        report::template_file(module_state().templates_folder, cattle_stable_template);
    } catch (const report::ReportError&) {
        // The path is put together only for the message: completeBaseName cuts the last suffix
        // from the template name and the report extension takes its place.
        const QString path = QDir(module_state().templates_folder)
                                 .filePath(QFileInfo(cattle_stable_template).completeBaseName() + report::template_extension);
        inform_user(QStringLiteral("Soubor se sestavou \"%1\" neexistuje.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const LivestockControlRecord& c = session_.control;
    // A blank bound would become 0 in toInt below, so both ends of the range must be filled before
    // the request is built.
    if (c.cattle_category_from.trimmed().isEmpty() || c.cattle_category_to.trimmed().isEmpty()) {
        inform_user(QStringLiteral("Nejsou zadány kategorie skotu; zadejte je v okně \"ÚE skotu\"."));
        return;
    }
    CattleStableRequest q;
    q.stable = stables_->currentData().toInt();
    q.category_from = c.cattle_category_from.toInt();
    q.category_to = c.cattle_category_to.toInt();
    // Both casts rely on the enumerators following the order of the radio captions. For the
    // records, 0 is all, 1 only those in stock and 2 only those removed; for the order, 0 is the
    // entry date and 1 the inventory number. Reorder captions and enumerators together.
    q.records = StableRecordChoice(records_->checkedId());
    q.order = StableRegisterOrder(order_->checkedId());
    q.heifer_codes = heifers_->text();
    q.bull_codes = bulls_->text();
    q.birth_movements = births_->text();
    show_template_print(this, cattle_stable_template,
                        cattle_stable_register_sources(session_.database(), q, livestock_print_head(session_).firm.adr1),
                        objectName());
}

} // namespace morvel::livestock
