/*
 * Two dialogs that change the depreciation data of animals by their year of entry: one makes tax
 * depreciation follow the accounting figures, the other recomputes accounting depreciation from a
 * new percentage. In both, openWindow sets the caption and runs the dialog modally, and the run
 * button leads to change(). That asks for confirmation, locks the window, calls the calculation on
 * the session's database, and unlocks the window before reporting success. The dialog stays open
 * afterwards, so another year can be processed.
 */
#include "livestock/windows/depreciation_change_windows.h"

#include "livestock/core/livestock_session.h"
#include "livestock/core/values/depreciation_changes.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

const QString irreversible = QStringLiteral("Některá data budou nevratně změněna. Pokračovat?");
const QString change_caption = QStringLiteral("Změna datových souborů");

// The spin box limits typed and assigned values alike: setValue(1950) would leave 1965.
QSpinBox* year_box(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("scRok"));
    box->setRange(1965, 2100);
    return box;
}

// Only the back button is connected here. The run button is returned unconnected, because each
// window binds it to its own change().
QPushButton* buttons(QDialog* window, QVBoxLayout* layout, const char* run_name) {
    auto* bar = new QHBoxLayout;
    auto* run = new QPushButton(QStringLiteral("Proveď"), window);
    run->setObjectName(QLatin1String(run_name));
    auto* back = new QPushButton(QStringLiteral("Zpět"), window);
    back->setObjectName(QStringLiteral("btZpet"));
    QObject::connect(back, &QPushButton::clicked, window, &QDialog::reject);
    bar->addStretch();
    bar->addWidget(run);
    bar->addWidget(back);
    layout->addLayout(bar);
    return run;
}

} // namespace

TaxDepreciationChangeWindow::TaxDepreciationChangeWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm74"));
    set_help_topic(this, QStringLiteral("zv_zmena_odpisu"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("U zvířat zařazených do stáda ve zvoleném roce program:\n"
                                           "- dosadí do ročního daňového odpisu součet měsíčních účetních odpisů,\n"
                                           "- dosadí do daňových oprávek účetní oprávky k 1. lednu,\n"
                                           "- vynuluje daňovou skupinu,\n"
                                           "- vynuluje daňové procento,\n"
                                           "- vynuluje rok zrychleného odpisu."),
                            this);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    year_ = year_box(this);
    form->addRow(QStringLiteral("Rok původního zařazení"), year_);
    layout->addLayout(form);
    run_ = buttons(this, layout, "btProved");
    connect(run_, &QPushButton::clicked, this, [this] { change(); });
    style_form(this);
}

void TaxDepreciationChangeWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Změna daňových odpisů")));
    // The year goes back to the session's year on every opening, so a year picked last time is not
    // reused by accident.
    year_->setValue(session_.year);
    year_->setFocus();
    exec();
}

void TaxDepreciationChangeWindow::change() {
    // Anything but a yes leaves before the database is touched.
    if (!ask_yes_no(irreversible, change_caption)) return;
    // While disabled, the window takes no clicks or keys, so a second run cannot be started from
    // it during the first.
    setEnabled(false);
    try {
        make_tax_depreciation_follow_accounting(session_.database(), year_->value());
    } catch (...) {
        // Without this a failed calculation would leave the window locked. The exception is passed
        // on to the caller, and the success message is skipped.
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    inform_user(QStringLiteral("Změna daňových odpisů byla ÚSPĚŠNĚ provedena."));
}

AccountingDepreciationChangeWindow::AccountingDepreciationChangeWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm75"));
    set_help_topic(this, QStringLiteral("zv_zmena_odpisu"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    year_ = year_box(this);
    // Set once at construction, unlike in the tax window: if this window is opened again, it still
    // shows the year chosen last.
    year_->setValue(session_.year);
    form->addRow(QStringLiteral("Pro který rok zařazení"), year_);
    // The decimal comma matters, as change() parses the text by Czech rules.
    percent_ = new QLineEdit(QStringLiteral("33,3"), this);
    percent_->setObjectName(QStringLiteral("scProcento"));
    percent_->setMaxLength(8);
    form->addRow(QStringLiteral("Nové % účetního odpisu"), percent_);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Program provede následující změny:\n\n"
                                                "- dosadí zadané procento do účetního procenta\n"
                                                "- spočítá měsíční odpisy stejně jako u ročních převodů\n"
                                                "- pokud je vyřazeno, tak vynuluje odpisy od měsíce vyřazení"),
                                 this));
    run_ = buttons(this, layout, "BitBtn1");
    connect(run_, &QPushButton::clicked, this, [this] { change(); });
    style_form(this);
}

void AccountingDepreciationChangeWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Změna účetních odpisů")));
    year_->setFocus();
    exec();
}

// The question comes first and the percentage is checked after it, so a wrong entry is reported
// only once the user has agreed; still, nothing is written until both have passed.
void AccountingDepreciationChangeWindow::change() {
    if (!ask_yes_no(irreversible, change_caption)) return;
    bool ok = false;
    // The fixed Czech locale reads "33,3" as 33.3 whatever the system's regional settings are. An
    // empty field fails the conversion and clears ok.
    const double percent = QLocale(QLocale::Czech).toDouble(percent_->text().trimmed(), &ok);
    // Both limits are allowed: 0 and 100 pass, while -1 and 100,5 are refused.
    if (!ok || percent < 0 || percent > 100) {
        inform_user(QStringLiteral("Zadejte procento účetního odpisu od 0 do 100."));
        percent_->setFocus();
        // Selecting the text lets the next keystroke replace the refused entry.
        percent_->selectAll();
        return;
    }
    setEnabled(false);
    try {
        recompute_accounting_depreciation(session_.database(), year_->value(), percent);
    } catch (...) {
        // Same unlocking as in the tax window: the dialog must be usable again before the
        // exception leaves.
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    inform_user(QStringLiteral("Hotovo."));
}

} // namespace morvel::livestock
