#include "service/windows/tools/ledger_file_windows.h"

#include "platform/drive_map.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "service/core/firm/service_session.h"
#include "service/core/ledger_files/departmental_statement.h"
#include "service/core/ledger_files/journal_rows_file.h"
#include "service/core/ledger_files/turnover_file.h"
#include "service/windows/tools/tool_kit.h"
#include "service/windows/dialog_kit.h"
#include "platform/code_page.h"
#include "shared/core/module_state.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace morvel::service {

TurnoverFileWindow::TurnoverFileWindow(QWidget* parent) : QDialog(parent) {
    Button3_ = lay_out_single_run(this, QStringLiteral("TForm14"), QStringLiteral("Vytvoření textového souboru se zůstatky účtu"),
                                  QStringLiteral("Soubor OBRATYrr.TXT s měsíčními obraty Má dáti a Dal všech účtů\n"
                                                 "se vytvoří ve složce účetnictví firmy."),
                                  QStringLiteral("Button3"), QStringLiteral("Vytvořit"), &bar_);
    connect(Button3_, &QPushButton::clicked, this, [this] { zpracuj_data(); });
}

void TurnoverFileWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    Button3_->setFocus();
}

void TurnoverFileWindow::zpracuj_data() {
    Button3_->setEnabled(false);
    QString message;
    const bool done = guarded([&] {
        const QString folder = service_session().ledger_folder();
        store::Database db(folder);
        message = write_turnover_file(db, folder, service_session().year(), bar_progress(bar_));
    });
    bar_->hide();
    Button3_->setEnabled(true);
    if (!done) return;
    tell(this, message);
    accept();
}

namespace {

struct LimitRow {
    const char* label;
    int from, to;
    int digits;    // whole number fields
    int decimals;  // decimal fields (digits 0)
};

const LimitRow limit_rows[] = {
    {"Měsíc zúčtování", 1, 2, 2, 0},   {"Účetní doklad", 3, 4, 8, 0}, {"Datum zúčtování", 5, 6, 8, 0},
    {"Účtovaná částka", 7, 8, 0, 2},   {"SU", 9, 10, 3, 0},           {"AU", 11, 12, 3, 0},
    {"Středisko", 13, 14, 2, 0},       {"Výkon", 15, 16, 3, 0},       {"Kalkulační jednotka", 29, 30, 6, 0},
    {"NJ1", 17, 18, 0, 3},             {"NJ2", 19, 20, 0, 3},         {"Číslo faktury", 27, 28, 12, 0},
};

} // namespace

JournalRowsFileWindow::JournalRowsFileWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(QStringLiteral("Export účetních případů"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(heading(QStringLiteral("Od"), this), 0, 1);
    grid->addWidget(heading(QStringLiteral("Do"), this), 0, 2);
    int row = 1;
    for (const LimitRow& r : limit_rows) {
        auto* label = new QLabel(QString::fromUtf8(r.label), this);
        grid->addWidget(label, row, 0);
        for (int side = 0; side < 2; ++side) {
            const QString name = QStringLiteral("Edit%1").arg(side ? r.to : r.from);
            QLineEdit* e;
            if (r.digits) {
                e = number_field(this, name, r.digits);
            } else {
                e = text_field(this, name);
                attach_decimal_filter(e, minus_first_only, 15, r.decimals);
            }
            if (r.from == 5) e->setPlaceholderText(QStringLiteral("DDMMRRRR"));
            if (!side) label->setBuddy(e);
            grid->addWidget(e, row, 1 + side);
        }
        ++row;
    }
    auto* side_label = new QLabel(QStringLiteral("Zahrnout"), this);
    scZahrnout_ = new QComboBox(this);
    scZahrnout_->setObjectName(QStringLiteral("scZahrnout"));
    scZahrnout_->addItems({QStringLiteral("Vše"), QStringLiteral("MD"), QStringLiteral("DAL")});
    side_label->setBuddy(scZahrnout_);
    grid->addWidget(side_label, row, 0);
    grid->addWidget(scZahrnout_, row, 1);
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button2_ = new QPushButton(QStringLiteral("Vytvořit"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    Button5_ = new QPushButton(QStringLiteral("Vše"), this);
    Button5_->setObjectName(QStringLiteral("Button5"));
    buttons->addWidget(Button2_);
    buttons->addWidget(Button5_);
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    connect(Button2_, &QPushButton::clicked, this, [this] { zpracuj_data(); });
    connect(Button5_, &QPushButton::clicked, this, [this] { clear_limits(); });
}

QLineEdit* JournalRowsFileWindow::edit(int number) const {
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

void JournalRowsFileWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    edit(1)->setFocus();
}

void JournalRowsFileWindow::clear_limits() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    edit(1)->setFocus();
}

void JournalRowsFileWindow::zpracuj_data() {
    JournalRowLimitFields f;
    const auto pair = [this](QString (&target)[2], int from, int to) {
        target[0] = edit(from)->text();
        target[1] = edit(to)->text();
    };
    pair(f.month, 1, 2);
    pair(f.document, 3, 4);
    pair(f.date, 5, 6);
    pair(f.amount, 7, 8);
    pair(f.su, 9, 10);
    pair(f.au, 11, 12);
    pair(f.centre, 13, 14);
    pair(f.output, 15, 16);
    pair(f.unit, 29, 30);
    pair(f.nj1, 17, 18);
    pair(f.nj2, 19, 20);
    pair(f.invoice, 27, 28);
    f.side = scZahrnout_->currentText();
    Button2_->setEnabled(false);
    Button5_->setEnabled(false);
    QString message;
    const bool done = guarded([&] {
        const QString folder = service_session().ledger_folder();
        store::Database db(folder);
        message = write_journal_rows_file(db, folder, service_session().year(), journal_row_limits(f), bar_progress(bar_));
    });
    bar_->hide();
    Button2_->setEnabled(true);
    Button5_->setEnabled(true);
    if (done) tell(this, message);
}

DepartmentalStatementWindow::DepartmentalStatementWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm54"));
    setWindowTitle(QStringLiteral("Rezortní výkaz nákladů a výnosů"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    Edit1_ = number_field(this, QStringLiteral("Edit1"), 2);
    Edit2_ = number_field(this, QStringLiteral("Edit2"), 2);
    Edit3_ = number_field(this, QStringLiteral("Edit3"), 2);
    Edit4_ = number_field(this, QStringLiteral("Edit4"), 2);
    auto* month_label = new QLabel(QStringLiteral("Sestavit ke konci účetního období"), this);
    month_label->setBuddy(Edit1_);
    grid->addWidget(month_label, 0, 0);
    grid->addWidget(Edit1_, 0, 1);
    auto* centres_label = new QLabel(QStringLiteral("Hlavní činnost na střediscích"), this);
    centres_label->setBuddy(Edit2_);
    grid->addWidget(centres_label, 1, 0);
    auto* centres = new QHBoxLayout;
    for (QLineEdit* e : {Edit2_, Edit3_, Edit4_}) centres->addWidget(e);
    centres->addStretch();
    grid->addLayout(centres, 1, 1);
    auto* rounding_label = new QLabel(QStringLiteral("Zaokrouhlování"), this);
    scZaokrouhlovani_ = new QComboBox(this);
    scZaokrouhlovani_->setObjectName(QStringLiteral("scZaokrouhlovani"));
    scZaokrouhlovani_->addItems({QStringLiteral("Nezaokrouhlovat"), QStringLiteral("Na celé koruny"),
                                 QStringLiteral("Na tisíce"), QStringLiteral("Na tisíce - 1 des. místo"),
                                 QStringLiteral("Na tisíce - 2 des. místa")});
    rounding_label->setBuddy(scZaokrouhlovani_);
    grid->addWidget(rounding_label, 2, 0);
    grid->addWidget(scZaokrouhlovani_, 2, 1);
    auto* list_label = new QLabel(QStringLiteral("Chybné záznamy v souboru MUZO.txt"), this);
    ListBox1_ = new QListWidget(this);
    ListBox1_->setObjectName(QStringLiteral("ListBox1"));
    list_label->setBuddy(ListBox1_);
    layout->addWidget(list_label);
    layout->addWidget(ListBox1_, 1);
    auto* buttons = new QHBoxLayout;
    Button2_ = new QPushButton(QStringLiteral("Vytvoř"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button2_);
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    const auto month_ok = [this] {
        const int m = Edit1_->text().toInt();
        Button2_->setEnabled(m >= 1 && m <= 12);
    };
    connect(Edit1_, &QLineEdit::textChanged, this, month_ok);
    connect(Button2_, &QPushButton::clicked, this, [this] { vytvor(); });
    month_ok();
    resize(620, 480);
}

void DepartmentalStatementWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    Edit1_->setFocus();
}

void DepartmentalStatementWindow::vytvor() {
    const ServiceSession& s = service_session();
    const QString rules_path = resolve_path(QDir(s.ledger_folder()).filePath(QStringLiteral("MUZO.TXT")));
    QFile rules_file(rules_path);
    if (!rules_file.exists() || !rules_file.open(QIODevice::ReadOnly)) {
        tell(this, QStringLiteral("Nebyl nalezen soubor \"MUZO.TXT\" - nelze pokračovat."));
        return;
    }
    QList<int> centres;
    for (QLineEdit* e : {Edit2_, Edit3_, Edit4_})
        if (!e->text().trimmed().isEmpty()) centres << e->text().toInt();
    if (centres.isEmpty()) {
        tell(this, QStringLiteral("Nezadali jste středisko, kde je provozována hlavní činnost."));
        Edit2_->setFocus();
        return;
    }
    QStringList lines = from_code_page(rules_file.readAll(), CodePage::Windows1250).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    ListBox1_->clear();
    QStringList faults;
    const QList<DepartmentalRule> rules = departmental_rules(lines, &faults);
    if (!faults.isEmpty()) {
        ListBox1_->addItems(faults);
        tell(this, QStringLiteral("Textový soubor má chybnou strukturu - nelze pokračovat."));
        return;
    }
    Button2_->setEnabled(false);
    const auto enable = qScopeGuard([this] { Button2_->setEnabled(true); });
    DepartmentalRequest request;
    request.year = s.year();
    request.month = Edit1_->text().toInt();
    request.centres = centres;
    request.rounding = DepartmentalRounding(scZaokrouhlovani_->currentIndex());
    DepartmentalRecords records;
    if (!guarded([&] {
            store::Database db(s.ledger_folder());
            request.ico = db.scalar(QStringLiteral("SELECT ICO FROM Setup")).toString();
            records = departmental_records(db, rules, request);
        }))
        return;
    if (!records.missing.isEmpty()) {
        ListBox1_->addItems(records.missing);
        tell(this, QStringLiteral("Soubor nelze nahrát - doplňte chybějící kódy."));
        return;
    }
    tell(this, QStringLiteral("Založte disketu do šachty."));
    const QString diskette = DriveMap::load(module_state().morvel_ini_path()).folder(u'A');
    if (diskette.isEmpty() || !QFileInfo(diskette).isDir()) {
        tell(this, QStringLiteral("V šachtě není disketa - soubor nelze nahrát."));
        return;
    }
    bool appended = false;
    QString message;
    if (!guarded([&] { message = append_departmental_records(diskette, request.ico, records.records, &appended); }))
        return;
    tell(this, message);
    if (appended) accept();
}

} // namespace morvel::service
