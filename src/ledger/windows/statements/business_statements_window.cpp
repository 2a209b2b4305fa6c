#include "ledger/windows/statements/business_statements_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/statements/business_statement_report.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/statement_check.h"
#include "ledger/core/statements/statement_model_load.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/statements/statement_definition_window.h"
#include "platform/date_value.h"
#include "shared/core/accounting_values.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

namespace morvel::ledger {

namespace {

const char* const statement_settings[3][2] = {{"fir_telefon_ucetni", "scTelefon"},
                                              {"fir_pravni_forma", "scPravniForma"},
                                              {"fir_predmet_podnikani", "scPredmetPodnikani"}};

QPushButton* statement_button(QWidget* owner, const char* name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

QCheckBox* statement_check(QWidget* owner, const char* name, const QString& text, bool checked) {
    auto* c = new QCheckBox(text, owner);
    c->setObjectName(QLatin1String(name));
    c->setChecked(checked);
    return c;
}

QLineEdit* statement_edit(QWidget* owner, const char* name, int length) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    return e;
}

} // namespace

BusinessStatementsWindow::BusinessStatementsWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm152"));
    setWindowTitle(window_caption(QStringLiteral("Rozvaha a Výkaz zisků a ztrát (podnikový)")));
    scKMesici_ = new QComboBox(this);
    scKMesici_->setObjectName(QStringLiteral("scKMesici"));
    scKMesici_->addItems({QStringLiteral("Leden"), QStringLiteral("Únor"), QStringLiteral("Březen"),
                          QStringLiteral("Duben"), QStringLiteral("Květen"), QStringLiteral("Červen"),
                          QStringLiteral("Červenec"), QStringLiteral("Srpen"), QStringLiteral("Září"),
                          QStringLiteral("Říjen"), QStringLiteral("Listopad"), QStringLiteral("Prosinec")});
    scKMesici_->setCurrentIndex(11);
    scZaokrouhlit_ = statement_check(this, "scZaokrouhlit", QStringLiteral("Zaokrouhlit na tisíce"), true);
    scTiskniKontrolniUcty_ =
        statement_check(this, "scTiskniKontrolniUcty", QStringLiteral("Tiskni pomocné definice účtů"), false);
    scNuly_ = statement_check(this, "scNuly", QStringLiteral("Zobrazit nuly"), false);
    scZkraceny_ = statement_check(this, "scZkraceny", QStringLiteral("Zkrácený rozsah pro malé organizace"), false);
    scPravniForma_ = statement_edit(this, "scPravniForma", 60);
    scPredmetPodnikani_ = statement_edit(this, "scPredmetPodnikani", 100);
    scTelefon_ = statement_edit(this, "scTelefon", 30);
    scOdeslanoDne_ = new DateField(this);
    scOdeslanoDne_->setObjectName(QStringLiteral("scOdeslanoDne"));
    scOdeslanoDne_->setEmptyAllowed(true);
    scOdeslanoDne_->setDate(DateValue::fromDate(QDate::currentDate()));

    lbNesouhlasi_ = new QLabel(this);
    lbNesouhlasi_->setObjectName(QStringLiteral("lbNesouhlasi"));
    lbNesouhlasi_->setStyleSheet(QStringLiteral("color: red;"));
    lbNesouhlasi_->setWordWrap(true);
    lbNesouhlasi_->hide();
    btMatematickaUprava_ = statement_button(this, "btMatematickaUprava", QStringLiteral("&Matematicky upravit"));
    btMatematickaUprava_->setToolTip(QStringLiteral("Zaokrouhlí každou položku na tisíce zvlášť a rozdíly součtů "
                                                    "přenese do největší položky součtu; korekce Kor/Kor_min zůstanou. Výkazy, "
                                                    "které nesouhlasí už v Kč, neupraví."));
    btMatematickaUprava_->hide();
    connect(btMatematickaUprava_, &QPushButton::clicked, this, [this] { print(last_balance_sheet_, true); });
    lsUprava_ = new QListWidget(this);
    lsUprava_->setObjectName(QStringLiteral("lsUprava"));
    lsUprava_->setFocusPolicy(Qt::NoFocus);
    lsUprava_->setMaximumHeight(110);
    lsUprava_->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("K měsíci"), scKMesici_);
    for (QCheckBox* c : {scZaokrouhlit_, scTiskniKontrolniUcty_, scNuly_, scZkraceny_}) form->addRow(c);
    auto* more = new QGroupBox(QStringLiteral("Doplňující údaje"), this);
    auto* moreForm = new QFormLayout(more);
    moreForm->addRow(QStringLiteral("Právní forma"), scPravniForma_);
    moreForm->addRow(QStringLiteral("Předmět podnikání"), scPredmetPodnikani_);
    moreForm->addRow(QStringLiteral("Telefon"), scTelefon_);
    moreForm->addRow(QStringLiteral("Odesláno dne"), scOdeslanoDne_);

    auto* rozvaha = statement_button(this, "btRozvaha", QStringLiteral("Rozvaha"));
    auto* vykaz = statement_button(this, "btVykaz", QStringLiteral("Výkaz zisku a ztrát"));
    auto* structure = statement_button(this, "btStruktura", QStringLiteral("Nastavení a korekce"));
    auto* back = statement_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(rozvaha, &QPushButton::clicked, this, [this] { print(true); });
    connect(vykaz, &QPushButton::clicked, this, [this] { print(false); });
    connect(structure, &QPushButton::clicked, this, [this] {
        if (!definitions_) definitions_ = new StatementDefinitionWindow(session_, this);
        definitions_->exec();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rozvaha);
    buttons->addWidget(vykaz);
    buttons->addWidget(structure);
    buttons->addStretch();
    buttons->addWidget(back);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(more);
    auto* difference = new QHBoxLayout;
    difference->addWidget(lbNesouhlasi_, 1);
    difference->addWidget(btMatematickaUprava_, 0, Qt::AlignTop);
    layout->addLayout(difference);
    layout->addWidget(lsUprava_);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(560, 380);
}

void BusinessStatementsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Rozvaha a Výkaz zisků a ztrát (podnikový)"), session_.firmLabel));
    for (const auto& [name, edit] : statement_settings)
        findChild<QLineEdit*>(QLatin1String(edit))
            ->setText(read_accounting_value(QLatin1String(name), QString(), session_.ledgerFolder));
    // A table left without account rows cannot give a figure: the model takes its place.
    const StatementModelLoad repaired = ensure_statement_structure(session_.ledgerFolder, module_state().templates_folder);
    if (repaired.loaded)
        inform_user(QStringLiteral("Struktura výkazů neobsahovala žádný řádek s účty; byla nahrazena vzorovou."));
    scKMesici_->setFocus();
}

void BusinessStatementsWindow::done(int result) {
    QList<std::pair<QString, QString>> values;
    for (const auto& [name, edit] : statement_settings)
        values.append({QLatin1String(name), findChild<QLineEdit*>(QLatin1String(edit))->text()});
    try {
        write_changed_accounting_values(values, QString(), session_.ledgerFolder);
    } catch (const std::exception& e) {
        inform_user(QString::fromUtf8(e.what()));
    }
    QDialog::done(result);
}

StatementPrint BusinessStatementsWindow::printOptions(bool balance_sheet) const {
    StatementPrint p;
    p.balance_sheet = balance_sheet;
    p.year = session_.year;
    p.month = scKMesici_->currentIndex() + 1;
    p.in_thousands = scZaokrouhlit_->isChecked();
    p.zeros = scNuly_->isChecked();
    p.shortened = scZkraceny_->isChecked();
    p.account_lists = scTiskniKontrolniUcty_->isChecked();
    p.legal_form = scPravniForma_->text();
    p.business = scPredmetPodnikani_->text();
    p.phone = scTelefon_->text();
    p.sent = scOdeslanoDne_->date().date();
    return p;
}

void BusinessStatementsWindow::print(bool balance_sheet, bool adjusted) {
    const StatementPrint p = printOptions(balance_sheet);
    const bool adjust = adjusted && p.in_thousands;  // only rounded values are adjusted
    last_balance_sheet_ = balance_sheet;
    const StatementRequest request{p.year, p.month, p.in_thousands,
                                   previous_ledger_folder(module_state().data_root, session_.firm)};
    QList<StatementFigure> figures;
    QStringList changes, differences;
    bool refused = false;
    show_splash(QStringLiteral("Načítám zůstatky účtů..."));
    try {
        if (adjust) {
            // What already differs in crowns is no rounding: it is shown, nothing is adjusted.
            StatementAdjustment adjustment = adjust_business_statements(session_.database(), request);
            refused = adjustment.refused();
            figures = std::move(adjustment.figures);
            changes = std::move(adjustment.changes);
            differences = std::move(adjustment.refusal);
        } else {
            // Rounding each item to thousands leaves differences the rows' corrections or the
            // mathematical adjustment take up; in crowns every difference is a fault.
            figures = compute_business_statements(session_.database(), request);
            differences = statement_check_texts(session_.database(), request, figures);
        }
    } catch (const std::exception& e) {
        hide_splash();
        inform_user(QString::fromUtf8(e.what()));
        return;
    }
    hide_splash();
    lbNesouhlasi_->setText(differences.join(QLatin1Char('\n')));
    lbNesouhlasi_->setVisible(!differences.isEmpty());
    btMatematickaUprava_->setVisible(p.in_thousands && !differences.isEmpty() && !refused);
    lsUprava_->clear();
    if (refused)
        lsUprava_->addItem(QStringLiteral("Matematická úprava nebyla provedena: výkazy nesouhlasí už v Kč."));
    else
        lsUprava_->addItem(changes.isEmpty() ? QStringLiteral("Matematická úprava nic nezměnila.")
                                             : QStringLiteral("Matematická úprava změnila:"));
    lsUprava_->addItems(changes);
    lsUprava_->setVisible(adjust);
    if (refused) return;
    show_report_print(this, business_statement_report(balance_sheet),
                      business_statement_sources(figures, p, read_firm_setup(session_.database())), objectName());
}

void open_business_statements(QWidget* owner, LedgerSession& session) {
    kept_window<BusinessStatementsWindow>(owner, session).exec();
}

} // namespace morvel::ledger
