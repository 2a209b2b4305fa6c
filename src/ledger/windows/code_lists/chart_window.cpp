#include "ledger/windows/code_lists/chart_window.h"

#include "ledger/windows/code_lists/centre_fields.h"
#include "ledger/core/ledger_session.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/program_frame.h"
#include "shared/core/text_format.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const char* const characters[3] = {"AKT", "PAS", "ZUS"};

QList<DetailField> account_fields() {
    QList<DetailField> fields{
        digits_field(QStringLiteral("scSu"), QStringLiteral("SU"), QString(), 3, 3, 0, 0),
        digits_field(QStringLiteral("scAu"), QStringLiteral("AU"), QString(), 3, 3, 0, 2),
        text_field(QStringLiteral("scNazev"), QStringLiteral("Název"), QString(), 40, 1)};
    return fields + centre_detail_fields(QStringLiteral("Účet se povoluje pro střediska"),
                                         QStringLiteral("nebo v intervalu"), 2);
}

QList<store::TableModel::Column> chart_columns() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QList<store::TableModel::Column> columns{{QStringLiteral("Su"), QStringLiteral("SU"), {}, right},
                                             {QStringLiteral("Au"), QStringLiteral("AU"), {}, right},
                                             {QStringLiteral("Nazev"), QStringLiteral("Název")},
                                             {QStringLiteral("Aktivni"), QStringLiteral("AKT/PAS")},
                                             {QStringLiteral("Priznani"), QStringLiteral("Přiznání")}};
    return columns + allowed_centre_columns(QStringLiteral("Stod"), QStringLiteral("Stdo"), true);
}

} // namespace

void AccountDetail::start_new(const QVariantHash&) {
    AccountEntry fresh;
    fresh.su = fresh.au = QStringLiteral("0");
    start(true, fresh);
}

AccountDetail::AccountDetail(store::Database& db, QWidget* parent)
    : FieldDetailDialog(QStringLiteral("TForm157"), QStringLiteral("Účet účtového rozvrhu"), account_fields(),
                        parent),
      db_(db) {
    tax_return_ = new QCheckBox(QStringLiteral("Do daňového přiznání"), this);
    tax_return_->setObjectName(QStringLiteral("cbPriznani"));
    form()->addWidget(tax_return_, 4, 0, 1, 6);
    auto* group = new QGroupBox(QStringLiteral("Charakter účtu"), this);
    group->setObjectName(QStringLiteral("rgCharakter"));
    auto* box = new QVBoxLayout(group);
    const char* labels[3] = {"vždy aktivní", "vždy pasivní", "podle zůstatku"};
    for (int i = 0; i < 3; ++i) {
        characters_[i] = new QRadioButton(QString::fromUtf8(labels[i]), group);
        characters_[i]->setObjectName(QStringLiteral("rb") + QLatin1String(characters[i]));
        box->addWidget(characters_[i]);
    }
    form()->addWidget(group, 5, 0, 1, 10);
    for (const char* name : {"scSu", "scAu", "scNazev"})
        connect(field(QLatin1String(name)), &QLineEdit::textChanged, this,
                &AccountDetail::check_account_entry);
}

void AccountDetail::start(bool adding, const AccountEntry& entry) {
    novy_ = adding;
    set_text(QStringLiteral("scSu"), entry.su);
    set_text(QStringLiteral("scAu"), entry.au);
    set_text(QStringLiteral("scNazev"), entry.name);
    for (int i = 0; i < centre_slots; ++i)
        set_text(QStringLiteral("scSt%1").arg(i + 1), entry.centres[i]);
    set_text(QStringLiteral("scStOd"), entry.from);
    set_text(QStringLiteral("scStDo"), entry.to);
    tax_return_->setChecked(entry.taxReturn);
    for (int i = 0; i < 3; ++i)
        if (entry.character == QLatin1String(characters[i])) characters_[i]->setChecked(true);
    if (adding) characters_[0]->setChecked(true);
    // Taken as on show, so that a check run before showing already knows them.
    puv_su_ = str_to_int_or_minus1(entry.su.trimmed());
    puv_au_ = str_to_int_or_minus1(entry.au.trimmed());
    check_account_entry();
}

AccountEntry AccountDetail::entry() const {
    AccountEntry e;
    e.su = text(QStringLiteral("scSu"));
    e.au = text(QStringLiteral("scAu"));
    e.name = text(QStringLiteral("scNazev"));
    for (int i = 0; i < centre_slots; ++i)
        e.centres[i] = text(QStringLiteral("scSt%1").arg(i + 1));
    e.from = text(QStringLiteral("scStOd"));
    e.to = text(QStringLiteral("scStDo"));
    e.taxReturn = tax_return_->isChecked();
    for (int i = 0; i < 3; ++i)
        if (characters_[i]->isChecked()) e.character = QLatin1String(characters[i]);
    return e;
}

void AccountDetail::check_account_entry() {
    set_messages(ledger::check_account_entry(db_, entry(), novy_, puv_su_, puv_au_));
}

void AccountDetail::showEvent(QShowEvent* event) {
    FieldDetailDialog::showEvent(event);
    check_account_entry();
}

ChartWindow::ChartWindow(LedgerSession& session, QWidget* parent)
    : LedgerListWindow(QStringLiteral("TForm156"), QStringLiteral("Účtový rozvrh"), session,
                       QStringLiteral("Osnova"), QString(), chart_columns(), parent) {
    add_action(QStringLiteral("acVybrat"), QStringLiteral("Vybrat"), [this] { accept(); });
    add_action(
        QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); },
        QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); });
    add_action(QStringLiteral("acNahled"), QStringLiteral("Náhled"), [this] { print(); });
    set_picking(false);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnFiltr"));
    auto* layout = new QFormLayout(panel);
    const auto spin = [panel](const QString& name, int value) {
        auto* s = new QSpinBox(panel);
        s->setObjectName(name);
        s->setRange(0, 999);
        s->setSingleStep(100);
        s->setValue(value);
        return s;
    };
    from_ = spin(QStringLiteral("seOd"), 0);
    to_ = spin(QStringLiteral("seDo"), 999);
    name_ = new QLineEdit(panel);
    name_->setObjectName(QStringLiteral("scNazevFiltr"));
    name_->setMaxLength(40);
    order_ = new QComboBox(panel);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems({QStringLiteral("SU, AU"), QStringLiteral("Název"), QStringLiteral("Aktivní/Pasivní")});
    layout->addRow(new QLabel(QStringLiteral("SU"), panel));
    layout->addRow(QStringLiteral("Od"), from_);
    layout->addRow(QStringLiteral("Do"), to_);
    layout->addRow(QStringLiteral("Název"), name_);
    layout->addRow(QStringLiteral("Třídění"), order_);
    const auto panel_button = [&](const QString& name, const QString& text, const std::function<void()>& run,
                                  const QKeySequence& key) {
        auto* act = new QAction(text, this);
        act->setObjectName(name);
        act->setShortcut(key);
        addAction(act);
        connect(act, &QAction::triggered, this, run);
        auto* button = new QPushButton(text, panel);
        button->setObjectName(QStringLiteral("bt") + name.mid(2));
        connect(button, &QPushButton::clicked, act, &QAction::trigger);
        layout->addRow(button);
    };
    panel_button(
        QStringLiteral("acFiltrovat"), QStringLiteral("Filtrovat"), [this] { build_chart_query(); },
        QKeySequence(Qt::Key_F3));
    panel_button(QStringLiteral("acVse"), QStringLiteral("Vše"), [this] { show_all(); }, {});
    body()->addWidget(panel);
    build_chart_query();
}

void ChartWindow::set_picking(bool picking) {
    action(QStringLiteral("acVybrat"))->setEnabled(picking);
}

void ChartWindow::build_chart_query() {
    ChartFilter filter;
    filter.from = from_->value();
    filter.to = to_->value();
    filter.name = name_->text().trimmed();
    filter.order = static_cast<ChartOrder>(order_->currentIndex());
    apply_chart_filter(cursor(), filter);
    reload_and_locate(*model(), grid(), 0);
}

void ChartWindow::clear_chart_filter() {
    from_->setValue(0);
    to_->setValue(999);
    name_->clear();
}

void ChartWindow::show_all() {
    clear_chart_filter();
    build_chart_query();
    grid()->setFocus();
}

void ChartWindow::showEvent(QShowEvent* event) {
    LedgerListWindow::showEvent(event);
    build_chart_query();
}

FieldDetailDialog* ChartWindow::make_detail() {
    return new AccountDetail(session().database(), this);
}

void ChartWindow::activate_row() {
    QAction* edit_action = action(QStringLiteral("acUpravit"));
    (edit_action->isEnabled() ? edit_action : action(QStringLiteral("acPridat")))->trigger();
}

void ChartWindow::add() {
    const qint64 key = add_row();
    if (key != 0 && current_row_key() != key) {
        show_all();
        reload_and_locate(*model(), grid(), key);
    }
}

void ChartWindow::remove() {
    delete_after_question(QStringLiteral("Smazat záznam?"), program_title(), true);
}

void ChartWindow::print() {
    print_list(QStringLiteral("uc_uctovy_osnova.fr3"), QStringLiteral("UctovaOsnova"));
}

} // namespace morvel::ledger
