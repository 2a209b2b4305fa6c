/*
 * Builds and serves the block of employer fields from one table, so that layout, loading and
 * reading back cannot drift apart. The constructor makes an edit for each table entry and files it
 * under its key, and load and settings then walk the same table to copy text in and out. load
 * comes before settings, because the settings handed back start from the copy that load kept. A
 * helper wraps the panel into a tab page together with the period field.
 */
#include "payroll/windows/submissions/statement_settings_panel.h"

#include "payroll/windows/window_parts.h"
#include "shared/widgets/kv_edit.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

struct PanelField {
    const char* key;  // the edit is "sc" and the key, but for the house number's "scCP"
    // A pointer to member lets load and settings reach the same setting through one table entry,
    // so a new field needs only a new entry here.
    QString StatementSettings::*value;
    // Serves twice: as the length given to typed_edit and as the stretch of the edit within its
    // row.
    int length;
    const char* label;  // the row's label, or the accessible name of a field beside the first
};

// Fields of one row stand side by side under the first one's label, as on the paper statement.
const std::vector<std::vector<PanelField>>& panel_rows() {
    using S = StatementSettings;
    static const std::vector<std::vector<PanelField>> rows{
        {{"OsszKod", &S::district_code, 10, "Kód, OSSZ"}, {"OsszNazev", &S::district_name, 50, "Název OSSZ"}},
        {{"Nazev", &S::name, 100, "Název"}},
        {{"Ic", &S::company_id, 12, "IČ"}},
        {{"VS", &S::variable_symbol, 12, "Variabilní symbol"}},
        {{"Ulice", &S::street, 50, "Ulice, Číslo domu"}, {"Cp", &S::house_number, 10, "Číslo domu"}},
        {{"Obec", &S::town, 50, "Obec, PSČ, Stát"}, {"Psc", &S::postcode, 6, "PSČ"}, {"Stat", &S::country, 6, "Stát"}},
        {{"BankovniSpojeni", &S::bank_account, 50, "Bankovní spojení"}},
        {{"Prijmeni", &S::surname, 50, "Příjmení, Jméno"}, {"Jmeno", &S::first_name, 50, "Jméno"}},
        {{"Telefon", &S::phone, 50, "Telefon, e-mail"}},
        {{"Email", &S::email, 50, "E-mail"}},
    };
    return rows;
}

} // namespace

StatementSettingsPanel::StatementSettingsPanel(QWidget* parent, bool with_email) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    for (const auto& row : panel_rows()) {
        // Drops the whole row by its first key, so the e-mail must stay first in a row of its own.
        if (!with_email && QLatin1String(row.front().key) == QLatin1String("Email")) continue;
        auto* line = new QHBoxLayout;
        for (const PanelField& f : row) {
            // Only the widget name differs for the house number; edits_ still holds it under "Cp".
            const QString name = QLatin1String(f.key) == QLatin1String("Cp") ? QStringLiteral("scCP")
                                                                             : QStringLiteral("sc%1").arg(QLatin1String(f.key));
            TkvEdit* e = typed_edit(this, name, EditType::etString, f.length);
            e->setAccessibleName(QString::fromUtf8(f.label));
            edits_.insert(QLatin1String(f.key), e);
            // Widths are shared in proportion to the lengths: town, postcode and country get 50 :
            // 6 : 6 of the spare room.
            line->addWidget(e, f.length);
        }
        form->addRow(QString::fromUtf8(row.front().label), line);
    }
    filled_ = typed_edit(this, QStringLiteral("scDatumVyplneni"), EditType::etDate, 10);
    filled_->setAccessibleName(QStringLiteral("Datum vyplnění"));
    form->addRow(QStringLiteral("Datum vyplnění"), filled_);
}

// Keeps the whole settings as well as showing them, so that settings can return values that have
// no edit here. An edit the constructor left out is skipped.
void StatementSettingsPanel::load(const StatementSettings& settings, const QDate& today) {
    loaded_ = settings;
    for (const auto& row : panel_rows())
        for (const PanelField& f : row)
            if (TkvEdit* e = edits_.value(QLatin1String(f.key))) e->setText(settings.*(f.value));
    // Day and month carry no leading zero, as in 5.3.2009.
    filled_->setText(today.toString(QStringLiteral("d.M.yyyy")));
}

StatementSettings StatementSettingsPanel::settings() const {
    // Starting from the loaded copy keeps the e-mail of a panel built without that field;
    // otherwise it would come back empty. The filling date is not part of the result.
    StatementSettings s = loaded_;
    for (const auto& row : panel_rows())
        for (const PanelField& f : row)
            if (TkvEdit* e = edits_.value(QLatin1String(f.key))) s.*(f.value) = e->text();
    return s;
}

TkvEdit* StatementSettingsPanel::edit(const QString& key) const { return edits_.value(key); }

void StatementSettingsPanel::focusFirst() { edits_.value(QStringLiteral("OsszKod"))->setFocus(); }

// Sets the caller's panel pointer and returns the form below the panel, so rows the caller adds
// follow the period. The widgets belong to the page, and the page to the tab widget.
QFormLayout* add_employer_page(QTabWidget* pages, StatementSettingsPanel*& panel, bool with_email) {
    auto* employer = new QWidget(pages);
    auto* layout = new QVBoxLayout(employer);
    panel = new StatementSettingsPanel(employer, with_email);
    layout->addWidget(panel);
    auto* more = new QFormLayout;
    auto* period = typed_edit(employer, QStringLiteral("scObdobi"), EditType::etString, 7);
    period->setReadOnly(true);
    more->addRow(QStringLiteral("Za období"), period);
    layout->addLayout(more);
    pages->addTab(employer, QStringLiteral("Zaměstnavatel"));
    return more;
}

} // namespace morvel::payroll
