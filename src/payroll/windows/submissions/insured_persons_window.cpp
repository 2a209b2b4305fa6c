#include "payroll/windows/submissions/insured_persons_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/submissions/insured_persons_print.h"
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/task_windows.h"

#include <QDate>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// Enter and Space choose or leave out the current line, as a double click does.
class LineToggleKeys : public QObject {
public:
    LineToggleKeys(InsuredPersonsWindow* window, int list) : QObject(window), window_(window), list_(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
        window_->toggle(list_, window_->list(list_)->currentRow());
        return true;
    }

private:
    InsuredPersonsWindow* window_;
    int list_;
};

std::vector<InsuredPerson>& list_of(InsuredLists& lists, int number) {
    return number == 1 ? lists.paying : number == 2 ? lists.income_only : lists.without_income;
}

void open_insured_persons(MonthlyOutputsWindow& hub) {
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    if (!payroll.tableExists(pay_list_name(hub.month()))) {
        payroll_messages().inform(
            QStringLiteral("Nebyl nalezen soubor \"LISTIN%1.DB\".").arg(hub.month(), 2, 10, QLatin1Char('0')));
        hub.focusMonth();
        return;
    }
    QLineEdit* insurer = hub.edit(QStringLiteral("Edit61"));
    if (insurer->text().trimmed().isEmpty()) {
        payroll_messages().inform(QStringLiteral("Nezadali jste číslo zdravotní pojišťovny."));
        insurer->setFocus();
        return;
    }
    s.lookups.readInsurers(payroll);
    const int number = insurer->text().trimmed().toInt();
    InsuredChoice choice;
    choice.insurer = QString::number(number).rightJustified(2, QLatin1Char('0'));
    choice.month = hub.month();
    choice.year = s.year;
    choice.alphabetical = hub.filter().value_or(OutputFilter{}).alphabetical;
    choice.employee_rate = s.settings.employee_health_rate;
    choice.employer_rate = s.settings.employer_health_rate;
    const QString heading = QStringLiteral("Pojišťovna %1 - %2 - %3")
                                .arg(insurer->text().trimmed(), s.lookups.insurerName(number).trimmed(),
                                     month_name(choice.month, choice.year));
    hub.windows().get<InsuredPersonsWindow>().open(s, choice, heading);
    insurer->setFocus();
}

} // namespace

InsuredPersonsWindow::InsuredPersonsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm112"));
    setWindowTitle(window_caption(QStringLiteral("Seznam pojištěnců ZP")));
    set_help_topic(this, QStringLiteral("mz_seznam_pojistencu"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(heading);
    const QString titles[] = {QStringLiteral("Pracovníci, kteří byli v daném měsíci plátci zdravotního pojištění"),
                              QStringLiteral("Pracovníci, kteří měli v daném měsíci příjem a neplatili zdravotní pojištění"),
                              QStringLiteral("Pracovníci, kterým pracovní poměr trvá a nemají žádný příjem")};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        auto* title = new QLabel(titles[i], this);
        captions_[i] = new QLabel(this);
        captions_[i]->setObjectName(QStringLiteral("lbPocet%1").arg(i + 1));
        row->addWidget(title);
        row->addStretch();
        row->addWidget(captions_[i]);
        layout->addLayout(row);
        lists_[i] = new QListWidget(this);
        lists_[i]->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        lists_[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        lists_[i]->setAccessibleName(titles[i]);
        title->setBuddy(lists_[i]);
        layout->addWidget(lists_[i], i == 0 ? 3 : 2);
        if (i > 0) {
            lists_[i]->installEventFilter(new LineToggleKeys(this, i + 1));
            connect(lists_[i], &QListWidget::itemDoubleClicked, this,
                    [this, i](QListWidgetItem* item) { toggle(i + 1, lists_[i]->row(item)); });
        }
    }
    layout->addWidget(new QLabel(QStringLiteral("Dvojklik pro výběr pracovníků"), this));
    layout->addWidget(new QLabel(QStringLiteral("Všichni pracovníci ze seznamu budou na sestavě i ve výkaze."), this));

    auto* statement = new QGroupBox(QStringLiteral("Přehled pro zdravotní pojišťovnu"), this);
    auto* form = new QFormLayout(statement);
    form->addRow(QStringLiteral("Zkratka pojišťovny"), typed_edit(statement, QStringLiteral("Edit3"), EditType::etString, 30));
    form->addRow(QStringLiteral("Kód pojišťovny"), typed_edit(statement, QStringLiteral("Edit4"), EditType::etString, 3));
    form->addRow(QStringLiteral("Číslo plátce"), optional_integer_edit(statement, QStringLiteral("Edit5"), 11));
    form->addRow(QStringLiteral("Počet zaměstnanců"), optional_integer_edit(statement, QStringLiteral("Edit6"), 6));
    TkvEdit* bases = optional_integer_edit(statement, QStringLiteral("Edit7"), 9);
    TkvEdit* premium = optional_integer_edit(statement, QStringLiteral("Edit8"), 9);
    show_as_amount(bases, 0);
    show_as_amount(premium, 0);
    form->addRow(QStringLiteral("Úhrn vyměř. základů"), bases);
    form->addRow(QStringLiteral("Pojistné"), premium);
    TkvEdit* filled = typed_edit(statement, QStringLiteral("scVyplnenoDne"), EditType::etString, 10);
    filled->setText(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    form->addRow(QStringLiteral("Vyplněno dne"), filled);
    form->addRow(QStringLiteral("Telefon"), typed_edit(statement, QStringLiteral("scTelefon"), EditType::etString, 30));
    auto* kind = new QHBoxLayout;
    regular_ = new QRadioButton(QStringLiteral("řádný"), statement);
    regular_->setObjectName(QStringLiteral("scRadny"));
    regular_->setChecked(true);
    corrective_ = new QRadioButton(QStringLiteral("opravný"), statement);
    corrective_->setObjectName(QStringLiteral("scOpravny"));
    kind->addWidget(regular_);
    kind->addWidget(corrective_);
    kind->addStretch();
    form->addRow(QStringLiteral("Přehled"), kind);
    layout->addWidget(statement);

    auto* buttons = new QHBoxLayout;
    auto* list_print = push(this, "Button3", QStringLiteral("Tisk seznamu"));
    connect(list_print, &QPushButton::clicked, this, &InsuredPersonsWindow::printList);
    auto* statement_print = push(this, "Button4", QStringLiteral("Tisk Přehledu"));
    connect(statement_print, &QPushButton::clicked, this, &InsuredPersonsWindow::printStatement);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(list_print);
    buttons->addWidget(statement_print);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(1000, 900);
}

QString InsuredPersonsWindow::field(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name))->text(); }

void InsuredPersonsWindow::open(const PayrollSession& session, const InsuredChoice& choice, const QString& heading) {
    payroll_folder_ = session.payroll_folder;
    ledger_folder_ = session.ledger_folder;
    choice_ = choice;
    heading_ = heading;
    setWindowTitle(window_caption(QStringLiteral("Seznam pojištěnců ZP"), session.firm_label));
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(heading);
    fill();
    lists_[0]->setFocus();
    exec();
}

void InsuredPersonsWindow::fill() {
    findChild<QPushButton*>(QStringLiteral("Button3"))->setEnabled(false);
    for (QListWidget* l : lists_) l->clear();
    try {
        store::Database payroll(payroll_folder_);
        insured_ = insured_persons(payroll, choice_);
    } catch (const std::exception& e) {
        insured_ = {};
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    for (const QString& error : insured_.errors) payroll_messages().inform(error);
    for (int n = 1; n <= 3; ++n)
        for (const InsuredPerson& p : list_of(insured_, n)) lists_[n - 1]->addItem(p.line(n));
    for (QListWidget* l : lists_) l->setCurrentRow(0);
    findChild<QLineEdit*>(QStringLiteral("Edit7"))->setText(QString::number(insured_.base_total()));
    findChild<QLineEdit*>(QStringLiteral("Edit8"))->setText(QString::number(insured_.premium_total()));
    showCounts();
    findChild<QPushButton*>(QStringLiteral("Button3"))->setEnabled(true);
}

void InsuredPersonsWindow::showCounts() {
    captions_[0]->setText(QStringLiteral("Zobrazeno %1").arg(insured_.paying.size()));
    for (int n = 2; n <= 3; ++n) {
        const auto& people = list_of(insured_, n);
        const auto chosen = std::count_if(people.begin(), people.end(), [](const InsuredPerson& p) { return p.chosen; });
        captions_[n - 1]->setText(QStringLiteral("Vybráno %1 z %2").arg(chosen).arg(people.size()));
    }
    findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QString::number(insured_.employee_count()));
}

void InsuredPersonsWindow::toggle(int list, int row) {
    auto& people = list_of(insured_, list);
    if (list < 2 || row < 0 || row >= int(people.size())) return;
    people[row].chosen = !people[row].chosen;
    lists_[list - 1]->item(row)->setText(people[row].line(list));
    showCounts();
}

void InsuredPersonsWindow::printList() {
    auto* button = findChild<QPushButton*>(QStringLiteral("Button3"));
    button->setEnabled(false);
    try {
        store::Database ledger(ledger_folder_);
        show_report_print(this, insured_list_report(),
                          insured_list_sources(insured_, heading_, choice_.alphabetical, choice_.year,
                                               ledger::read_firm_setup(ledger)),
                          QStringLiteral("TForm113"));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    button->setEnabled(true);
}

void InsuredPersonsWindow::printStatement() {
    InsurerStatement s{field("Edit3"), field("Edit4"), field("Edit5"), field("Edit6"), field("Edit7"),
                       field("Edit8"), field("scVyplnenoDne"), field("scTelefon"), corrective_->isChecked()};
    const bool printed = run_statement_step(this, [&] {
        check_insurer_statement(s);
        store::Database ledger(ledger_folder_);
        show_template_print(this, QStringLiteral("mz_zdrpojzam.fr3"),
                            insurer_statement_sources(s, choice_.month, choice_.year, ledger::read_firm_setup(ledger)),
                            QStringLiteral("TForm112"), [&s](report::Report& r) { show_insurer_objects(r, s.code); });
    });
    if (printed) findChild<QLineEdit*>(QStringLiteral("Edit3"))->setFocus();
}

void register_insured_persons() { register_hub_output(QStringLiteral("Button23"), open_insured_persons); }

} // namespace morvel::payroll
