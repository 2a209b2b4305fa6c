#include "service/windows/tools/journal_windows.h"

#include "service/core/firm/service_session.h"
#include "service/core/journal/address_repair.h"
#include "service/core/journal/bulk_correction.h"
#include "service/core/journal/document_balance.h"
#include "service/core/journal/month_change.h"
#include "service/windows/tools/tool_kit.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

struct CorrectionRow {
    const char* label;
    const char* old_name;
    const char* new_name;
    int digits;
};

const CorrectionRow correction_rows[] = {
    {"Doklad", "Edit1", "Edit6", 8},        {"SU", "Edit2", "Edit7", 3},  {"AU", "Edit3", "Edit8", 3},
    {"Středisko", "Edit4", "Edit9", 2},     {"Výkon", "Edit5", "Edit10", 3}, {"Dod/Odb", "Edit12", "Edit13", 5},
};

QString text_of(const QDialog* d, const char* name) {
    return d->findChild<QLineEdit*>(QLatin1String(name))->text();
}

} // namespace

BulkCorrectionWindow::BulkCorrectionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Hromadná oprava účetních záznamů"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* month_label = new QLabel(QStringLiteral("Měsíc"), this);
    QLineEdit* month = number_field(this, QStringLiteral("Edit11"), 2);
    month_label->setBuddy(month);
    grid->addWidget(month_label, 0, 0);
    grid->addWidget(month, 0, 1);
    grid->addWidget(heading(QStringLiteral("Původní hodnoty"), this), 1, 1);
    grid->addWidget(heading(QStringLiteral("Nové hodnoty"), this), 1, 2);
    int row = 2;
    QList<QLineEdit*> olds, news;
    for (const CorrectionRow& r : correction_rows) {
        auto* label = new QLabel(QString::fromUtf8(r.label), this);
        olds << number_field(this, QLatin1String(r.old_name), r.digits);
        news << number_field(this, QLatin1String(r.new_name), r.digits);
        label->setBuddy(olds.last());
        grid->addWidget(label, row, 0);
        grid->addWidget(olds.last(), row, 1);
        grid->addWidget(news.last(), row, 2);
        ++row;
    }
    auto* date_label = new QLabel(QStringLiteral("Datum zúčtování"), this);
    QLineEdit* date = number_field(this, QStringLiteral("Edit14"), 8);
    date->setPlaceholderText(QStringLiteral("DDMMRRRR"));
    date->setToolTip(QStringLiteral("DDMMRRRR"));
    date_label->setBuddy(date);
    grid->addWidget(date_label, row, 0);
    grid->addWidget(date, row, 2);
    // Tab runs down the old values, then down the new ones.
    QWidget* previous = month;
    for (QLineEdit* e : olds) setTabOrder(previous, e), previous = e;
    for (QLineEdit* e : news) setTabOrder(previous, e), previous = e;
    setTabOrder(previous, date);

    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button2_ = new QPushButton(QStringLiteral("Spustit"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button2_);
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, [this] { Kontrola_zadani(); });
    connect(Button2_, &QPushButton::clicked, this, [this] { Proved_opravu(); });
    Kontrola_zadani();
}

QLineEdit* BulkCorrectionWindow::field(const QString& name) const { return findChild<QLineEdit*>(name); }

void BulkCorrectionWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    field(QStringLiteral("Edit11"))->setFocus();
}

static BulkCorrectionFields fields_of(const QDialog* d) {
    BulkCorrectionFields f;
    f.month = text_of(d, "Edit11");
    f.old_document = text_of(d, "Edit1");
    f.old_su = text_of(d, "Edit2");
    f.old_au = text_of(d, "Edit3");
    f.old_centre = text_of(d, "Edit4");
    f.old_output = text_of(d, "Edit5");
    f.old_partner = text_of(d, "Edit12");
    f.new_document = text_of(d, "Edit6");
    f.new_su = text_of(d, "Edit7");
    f.new_au = text_of(d, "Edit8");
    f.new_centre = text_of(d, "Edit9");
    f.new_output = text_of(d, "Edit10");
    f.new_partner = text_of(d, "Edit13");
    f.new_date = text_of(d, "Edit14");
    return f;
}

void BulkCorrectionWindow::Kontrola_zadani() {
    Button2_->setEnabled(bulk_correction_ready(fields_of(this), service_session().year()));
}

void BulkCorrectionWindow::Proved_opravu() {
    const int year = service_session().year();
    const BulkCorrection correction = bulk_correction_of(fields_of(this), year);
    Button2_->hide();
    BulkCorrectionCount count;
    const bool done = guarded([&] {
        store::Database db(service_session().ledger_folder());
        count = run_bulk_correction(db, correction, year, bar_progress(bar_));
    });
    bar_->hide();
    Button2_->show();
    if (done) tell(this, bulk_correction_message(count));
}

MonthChangeWindow::MonthChangeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm53"));
    setWindowTitle(QStringLiteral("Změnit měsíc zúčtování"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new TableGrid(QStringLiteral("DBGrid1"), this);
    layout->addWidget(grid_, 1);
    auto* fields = new QHBoxLayout;
    const auto add = [&](const QString& label, QLineEdit* edit) {
        auto* l = new QLabel(label, this);
        l->setBuddy(edit);
        fields->addWidget(l);
        fields->addWidget(edit);
    };
    Edit3_ = number_field(this, QStringLiteral("Edit3"), 2);
    Edit1_ = number_field(this, QStringLiteral("Edit1"), 6);
    Edit2_ = number_field(this, QStringLiteral("Edit2"), 6);
    add(QStringLiteral("Měsíc změnit na"), Edit3_);
    add(QStringLiteral("u záznamů od bloku"), Edit1_);
    add(QStringLiteral("po blok"), Edit2_);
    fields->addStretch();
    layout->addLayout(fields);
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button3_ = new QPushButton(QStringLiteral("Start"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    Button2_ = new QPushButton(QStringLiteral("Přerušit"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    Button2_->hide();
    buttons->addWidget(Button3_);
    buttons->addWidget(Button2_);
    buttons->addStretch();
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    for (QLineEdit* e : {Edit1_, Edit2_, Edit3_}) connect(e, &QLineEdit::textChanged, this, [this] { testuj_zadani(); });
    connect(Button3_, &QPushButton::clicked, this, [this] { start(); });
    connect(Button2_, &QPushButton::clicked, this, [this] { interrupted_ = true; });
    testuj_zadani();
    resize(1100, 640);
}

void MonthChangeWindow::showEvent(QShowEvent* event) {
    style_form(this);
    guarded([&] {
        grid_->open(service_session().ledger_folder(), QStringLiteral("Uctovano"),
                    journal_grid_columns(QStringLiteral("poř.č.")));
    });
    QDialog::showEvent(event);
    grid_->setFocus();
}

void MonthChangeWindow::testuj_zadani() {
    Button3_->setEnabled(month_change_ready(month_change_of(Edit3_->text(), Edit1_->text(), Edit2_->text())));
}

void MonthChangeWindow::start() {
    const MonthChange change = month_change_of(Edit3_->text(), Edit1_->text(), Edit2_->text());
    QStringList broken;
    if (!guarded([&] {
            store::Database db(service_session().ledger_folder());
            broken = documents_split_by_month_change(db, change.lower, change.upper, change.month);
        }))
        return;
    if (!broken.isEmpty() && !ask(broken_documents_question(broken))) return;
    interrupted_ = false;
    Button3_->setEnabled(false);
    Button2_->show();
    MonthChangeResult result;
    const ledger::RunProgress moved = bar_progress(bar_);
    const bool done = guarded([&] {
        store::Database db(service_session().ledger_folder());
        result = run_month_change(db, change, service_session().year(),
                                  [&](qint64 d, qint64 t) { return moved(d, t) && !interrupted_; });
    });
    bar_->hide();
    Button2_->hide();
    testuj_zadani();
    if (!done || result.interrupted) return;
    if (result.refused) {
        tell(this, upper_bound_too_high_message());
        return;
    }
    grid_->reload();
    grid_->goToCounter(change.lower);
    tell(this, month_change_message(result.changed));
    grid_->setFocus();
}

AddressRepairWindow::AddressRepairWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm12"));
    setWindowTitle(QStringLiteral("Oprava adres saldokonta"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Dodavatel/Odběratel"), this);
    Edit1_ = number_field(this, QStringLiteral("Edit1"), 5);
    label->setBuddy(Edit1_);
    row->addWidget(label);
    row->addWidget(Edit1_);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Nezadáte-li číslo, opraví se adresy všech dodavatelů a odběratelů."), this));
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button3_ = new QPushButton(QStringLiteral("Start"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(Button3_);
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    connect(Button3_, &QPushButton::clicked, this, [this] { start(); });
}

void AddressRepairWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    Edit1_->setFocus();
}

void AddressRepairWindow::start() {
    Button3_->setEnabled(false);
    std::optional<int> partner;
    if (!Edit1_->text().trimmed().isEmpty()) partner = Edit1_->text().toInt();
    int count = 0;
    const bool done = guarded([&] {
        store::Database db(service_session().ledger_folder());
        count = repair_journal_addresses(db, partner, bar_progress(bar_));
    });
    bar_->hide();
    Button3_->setEnabled(true);
    if (!done) return;
    tell(this, address_repair_message(count));
    accept();
}

} // namespace morvel::service
