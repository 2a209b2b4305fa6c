/*
 * Shows submissions, the employees in the selected one and the values found for the selected
 * employee, as three grids that feed each other. Each grid mirrors a list in the same order
 * (shown_, members_, values_), and a row index is turned into a record through that list.
 * Reloading one level reloads the levels below it and ends in updateActions(), which sets the
 * buttons. The editing methods follow one pattern: check the selection and the accepted flag, do
 * the step inside run(), reload from the level that changed. open() has to succeed first, as it
 * creates the objects the reloads use.
 */
#include "payroll/windows/jmhz/registration_submissions_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/registration_dialogs.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/desktop_open.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kSubmissionsCaption = QStringLiteral("Podání Registrace zaměstnance");

QString date_text(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString(); }

} // namespace

RegistrationSubmissionsWindow::RegistrationSubmissionsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPodaniRegzec"));
    setWindowTitle(kSubmissionsCaption);
    set_help_topic(this, QStringLiteral("mz_jmhz_podani_registrace_zamestnance"));
    auto* layout = new QHBoxLayout(this);
    // Builds one captioned grid with its row of buttons. `grid` is a reference to the member
    // pointer, so the call itself sets submissionsGrid_, employeesGrid_ or valuesGrid_.
    const auto panel = [&](const QString& caption, QTableWidget*& grid, const char* name, const QStringList& headers,
                           std::initializer_list<std::tuple<const char*, QString, void (RegistrationSubmissionsWindow::*)()>> actions) {
        auto* box = new QGroupBox(caption, this);
        auto* boxLayout = new QVBoxLayout(box);
        grid = list_grid(box, name, headers);
        grid->setAccessibleName(caption);
        boxLayout->addWidget(grid, 1);
        auto* buttons = new QHBoxLayout;
        for (const auto& [object, text, slot] : actions) {
            QPushButton* b = push(box, object, text);
            connect(b, &QPushButton::clicked, this, slot);
            buttons->addWidget(b);
        }
        buttons->addStretch();
        boxLayout->addLayout(buttons);
        return box;
    };
    layout->addWidget(panel(QStringLiteral("Podání"), submissionsGrid_, "grPodani",
                            {QStringLiteral("Akce"), QStringLiteral("Platno ke dni"), QStringLiteral("Přijato")},
                            {{"acPodPridat", QStringLiteral("Přidat"), &RegistrationSubmissionsWindow::addSubmission},
                             {"acPodUpravit", QStringLiteral("Upravit"), &RegistrationSubmissionsWindow::editSubmission},
                             {"acPodSmazat", QStringLiteral("Smazat"), &RegistrationSubmissionsWindow::deleteSubmission}}),
                      2);
    layout->addWidget(panel(QStringLiteral("Zaměstnanci v podání"), employeesGrid_, "grZam",
                            {QStringLiteral("Narozen"), QStringLiteral("Číslo"), QStringLiteral("Příjmení"), QStringLiteral("Jméno")},
                            {{"acZamPridat", QStringLiteral("Přidat"), &RegistrationSubmissionsWindow::addEmployees},
                             {"acZamOdebrat", QStringLiteral("Odebrat"), &RegistrationSubmissionsWindow::removeEmployee},
                             {"acAtrPrepocitat", QStringLiteral("Přepočítat"), &RegistrationSubmissionsWindow::recalculate}}),
                      3);
    valuesPanel_ = panel(QStringLiteral("Zjištěné hodnoty"), valuesGrid_, "grAtr",
                         {QStringLiteral("Atribut"), QStringLiteral("Popis"), QStringLiteral("XML hodnota")},
                         {{"acUpravitAtr", QStringLiteral("Upravit"), &RegistrationSubmissionsWindow::editValue}});
    valuesPanel_->setObjectName(QStringLiteral("pnAtr"));
    // Also the amount by which toggleValuesPanel() widens and narrows the window.
    valuesPanel_->setMinimumWidth(460);
    layout->addWidget(valuesPanel_, 4);
    // Hidden at the start, which matches the ">>" the toggle button begins with.
    valuesPanel_->hide();

    auto* side = new QVBoxLayout;
    for (const auto& [object, text, slot] :
         std::initializer_list<std::tuple<const char*, QString, void (RegistrationSubmissionsWindow::*)()>>{
             {"acGenerovatXML", QStringLiteral("Generovat XML"), &RegistrationSubmissionsWindow::generate},
             {"acZnackaPrijeti", QStringLiteral("Značka přijetí"), &RegistrationSubmissionsWindow::toggleAccepted},
             {"acSlozka", QStringLiteral("Složka"), nullptr},
             {"acSchovej", QStringLiteral(">>"), &RegistrationSubmissionsWindow::toggleValuesPanel}}) {
        QPushButton* b = push(this, object, text);
        // The folder button has no slot in the table, because its action is a lambda; it is
        // connected just after the loop.
        if (slot) connect(b, &QPushButton::clicked, this, slot);
        side->addWidget(b);
    }
    connect(findChild<QPushButton*>(QStringLiteral("acSlozka")), &QPushButton::clicked, this,
            [] { open_folder(module_state().outputs_folder); });
    side->addStretch();
    QPushButton* back = push(this, "acZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(back);
    layout->addLayout(side);

    // The signal also comes when only the column changes. Comparing rows avoids reading the lower
    // grids again while the user moves along one row.
    connect(submissionsGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) reloadEmployees();
    });
    connect(employeesGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) reloadValues();
    });
    // Children of this window, so Qt deletes them with it; each one is reused for every call.
    detail_ = new SubmissionDetailDialog(this);
    picker_ = new EmployeePickerDialog(this);
    editor_ = new FoundValueDialog(this);
    validation_ = new ValidationDialog(this);
    resize(900, 600);
}

RegistrationSubmissionsWindow::~RegistrationSubmissionsWindow() = default;

// Prepares everything for the session and only then shows the window; if any step throws, the
// message is all the user sees.
void RegistrationSubmissionsWindow::open(const PayrollSession& session) {
    session_ = session;
    setWindowTitle(window_caption(kSubmissionsCaption, session.firm_label));
    const QString templates = module_state().templates_folder;
    try {
        obligations_ = AttributeObligations::load(templates + QStringLiteral("/mz_jmhz_povinnosti_atributu.csv"));
        context_.employer = read_employer_registration(module_state().data_ini_path);
        context_.firm_name = session.firm_name;
        payroll_ = std::make_unique<store::Database>(session.payroll_folder);
        evaluator_ = std::make_unique<AttributeEvaluator>(session.payroll_folder);
        // Needed only while the attributes are read: the object is gone at the end of the block,
        // whereas payroll_ stays for the life of the window or until the next open().
        store::Database shared(templates);
        // Comes last because it is given the database and the evaluator by reference, so both must
        // exist already and must outlive its use.
        submissions_ = std::make_unique<RegistrationSubmissions>(*payroll_, *evaluator_, read_attributes(shared));
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    // On a repeated open the grid and shown_ still hold the previous content, so the same number
    // is looked for again. The first time this is 0 and the first row gets selected.
    const int current = currentSubmission();
    reloadSubmissions(current);
    submissionsGrid_->setFocus();
    exec();
}

// 0 means no submission. The bounds test covers currentRow() being -1 as well as a list shorter
// than the grid.
int RegistrationSubmissionsWindow::currentSubmission() const {
    const int row = submissionsGrid_->currentRow();
    return row >= 0 && row < shown_.size() ? shown_[row].number : 0;
}

// Returns the `row` of the employee's entry in the submission, not the employee number, which is
// in `number`. Removing and recalculating work with this value.
int RegistrationSubmissionsWindow::currentEmployeeRow() const {
    const int row = employeesGrid_->currentRow();
    return row >= 0 && row < members_.size() ? members_[row].row : 0;
}

int RegistrationSubmissionsWindow::currentValueRow() const {
    const int row = valuesGrid_->currentRow();
    return row >= 0 && row < values_.size() ? values_[row].row : 0;
}

// Selects keep_number if it is still in the list, otherwise the first row, or the last one with
// last_when_gone. With submissions 4, 7, 9, asking for 7 gives row 1; asking for 0 gives row 0, or
// row 2 with the flag.
void RegistrationSubmissionsWindow::reloadSubmissions(int keep_number, bool last_when_gone) {
    shown_ = submissions_->submissions();
    QList<QStringList> rows;
    int keep = last_when_gone ? int(shown_.size()) - 1 : 0;
    for (const RegistrationSubmission& s : shown_) {
        // Taken before the row is appended, so the current size is this submission's index.
        if (s.number == keep_number) keep = rows.size();
        rows << QStringList{QString::number(s.action), date_text(s.valid_from), s.accepted ? QStringLiteral("Úspěšně") : QStringLiteral("ne")};
    }
    {
        // Without the blocker, filling the grid and setting the cell would start reloadEmployees()
        // halfway through. It is called once after this block instead, even if the row index stays
        // the same.
        QSignalBlocker block(submissionsGrid_);
        set_grid_rows(submissionsGrid_, rows, {0});
        if (!rows.isEmpty()) submissionsGrid_->setCurrentCell(qMax(0, keep), 0);
    }
    reloadEmployees();
}

// Refreshes accepted_ from shown_ before anything else, because the button rules at the end of the
// chain depend on it. With no submission selected the grid is emptied and accepted_ is false.
void RegistrationSubmissionsWindow::reloadEmployees() {
    const int number = currentSubmission();
    accepted_ = false;
    for (const RegistrationSubmission& s : shown_)
        if (s.number == number) accepted_ = s.accepted;
    const int keep = employeesGrid_->currentRow();
    members_ = number ? submissions_->employees(number) : QList<RegistrationMember>();
    QList<QStringList> rows;
    for (const RegistrationMember& m : members_) {
        store::Query q = payroll_->query(QStringLiteral("SELECT narozen, prijmeni, jmeno FROM os_karty WHERE cislo = ?"), {m.number});
        // An employee whose card is not found still gets a row, with the number and empty cells,
        // so the rows stay aligned with members_.
        const bool found = q.next();
        rows << QStringList{found ? date_text(q.value(0).toDate()) : QString(), QString::number(m.number),
                            found ? q.value(1).toString() : QString(), found ? q.value(2).toString() : QString()};
    }
    {
        QSignalBlocker block(employeesGrid_);
        set_grid_rows(employeesGrid_, rows, {1});
        // Keeps the position, not the person. After the last of three rows is removed, 2 is
        // limited to 1; with no earlier selection, -1 becomes 0.
        if (!rows.isEmpty()) employeesGrid_->setCurrentCell(qBound(0, keep, int(rows.size()) - 1), 0);
    }
    reloadValues();
}

// Needs no signal blocker, as the constructor connects nothing to this grid's selection. The row
// position is kept here too, so another employee opens at the same place in the list.
void RegistrationSubmissionsWindow::reloadValues() {
    const int member = currentEmployeeRow();
    const int keep = valuesGrid_->currentRow();
    values_ = member ? submissions_->found_values(member) : QList<FoundValue>();
    QList<QStringList> rows;
    for (const FoundValue& v : values_) rows << QStringList{v.id, v.description, v.value};
    set_grid_rows(valuesGrid_, rows);
    if (!rows.isEmpty()) valuesGrid_->setCurrentCell(qBound(0, keep, int(rows.size()) - 1), 0);
    updateActions();
}

// Relies on members_ and accepted_ being current, so it runs at the end of the reload chain. For
// an accepted submission with employees, only the acceptance mark stays enabled among the buttons
// handled here. For an open one without employees, editing, deleting and adding employees are on
// and the rest are off.
void RegistrationSubmissionsWindow::updateActions() {
    const bool has = currentSubmission() != 0;
    const bool employees = has && !members_.isEmpty();
    const auto enable = [this](const char* name, bool on) { findChild<QPushButton*>(QLatin1String(name))->setEnabled(on); };
    enable("acPodUpravit", has && !accepted_);
    enable("acPodSmazat", has && !accepted_);
    enable("acZamPridat", has && !accepted_);
    for (const char* name : {"acZamOdebrat", "acAtrPrepocitat", "acUpravitAtr", "acGenerovatXML"}) enable(name, employees && !accepted_);
    enable("acZnackaPrijeti", employees);
}

namespace {

// Added below each protocol in generate(), because correcting the card alone leaves the values
// stored in the submission as they were.
const QString stale_values_note =
    QStringLiteral("Podání obsahuje hodnoty pracovníků z jejich posledního přepočtu. Údaje opravené na kartě "
                   "pracovníka do něj převezme až „Přepočítat“ u daného pracovníka; pak znovu „Generovat XML“.");

} // namespace

bool RegistrationSubmissionsWindow::ask(const QString& question) { return ask_yes_no(question, windowTitle()); }

// Turns an exception into a message and returns normally. The caller is not told of the failure
// and goes on, usually to a reload that shows what is really stored.
void RegistrationSubmissionsWindow::run(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
}

void RegistrationSubmissionsWindow::addSubmission() {
    const int number = detail_->execute(*submissions_, SubmissionDetailDialog::emAdd, -1);
    // A cancelled dialog returns -1; otherwise the new submission becomes the selected one.
    if (number > 0) reloadSubmissions(number);
}

void RegistrationSubmissionsWindow::editSubmission() {
    const int current = currentSubmission();
    if (!current || accepted_) return;
    // The result is not needed: after saving or cancelling alike, the list is read again and the
    // same submission selected.
    detail_->execute(*submissions_, SubmissionDetailDialog::emEdit, current);
    reloadSubmissions(current);
}

void RegistrationSubmissionsWindow::deleteSubmission() {
    const int current = currentSubmission();
    if (!current || accepted_ || !ask(QStringLiteral("Nevratně smazat podání REGZEC?"))) return;
    const int row = submissionsGrid_->currentRow();
    // Has to be found before the deletion, while shown_ still contains the row. With 4, 7, 9,
    // deleting 7 moves to 9; deleting 9 leaves 0 here, which makes the reload choose the last row,
    // 7.
    const int following = row + 1 < shown_.size() ? shown_[row + 1].number : 0;
    run([&] { submissions_->delete_submission(current); });
    reloadSubmissions(following, following == 0);
}

void RegistrationSubmissionsWindow::addEmployees() {
    const int current = currentSubmission();
    if (!current || accepted_) return;
    QList<int> numbers;
    // If the picker throws or is cancelled, `numbers` stays empty and the method ends without
    // touching the submission.
    run([&] { numbers = picker_->pick(session_.payroll_folder); });
    if (numbers.isEmpty()) return;
    employeesGrid_->setUpdatesEnabled(false);
    run([&] { submissions_->add_employees(current, numbers); });
    // Reached after a failed step too, since run() catches the exception; otherwise the grid would
    // stay frozen.
    employeesGrid_->setUpdatesEnabled(true);
    reloadEmployees();
}

void RegistrationSubmissionsWindow::removeEmployee() {
    const int member = currentEmployeeRow();
    if (!member || accepted_ || !ask(QStringLiteral("Odebrat pracovníka z podání?"))) return;
    run([&] { submissions_->remove_employee(member); });
    reloadEmployees();
}

void RegistrationSubmissionsWindow::recalculate() {
    const int member = currentEmployeeRow();
    // Asks first, because values edited by hand are lost in the process.
    if (!member || accepted_ || !ask(QStringLiteral("Přepočítání vymaže případné uživatelské úpravy. Pokračovat?"))) return;
    run([&] { submissions_->recalculate(member); });
    // The members are unchanged, so only the lowest grid is read again.
    reloadValues();
}

void RegistrationSubmissionsWindow::editValue() {
    const int value_row = currentValueRow();
    if (!value_row || accepted_) return;
    // The index is within range here: a nonzero value_row means currentValueRow() has just checked
    // the same row.
    QString value = values_[valuesGrid_->currentRow()].value;
    if (!editor_->edit(value)) return;
    run([&] { submissions_->set_found_value(value_row, value); });
    reloadValues();
}

// Builds the XML for the current submission and then either reports success or opens the protocol.
// It works from the stored values and does not recalculate them.
void RegistrationSubmissionsWindow::generate() {
    const int current = currentSubmission();
    if (!current || accepted_ || members_.isEmpty()) return;
    run([&] {
        const RegistrationSubmission s = submissions_->submission(current);
        // Set on each run rather than in open(), so a window left open overnight does not use
        // yesterday's date.
        context_.today = QDate::currentDate();
        const QString path = regzec_file_name(module_state().outputs_folder, s.action, s.valid_from);
        const RegzecOutcome outcome = build_regzec_document(path, *submissions_, current, obligations_, context_,
                                                            module_state().templates_folder + QStringLiteral("/regzec.xsd"));
        // An empty protocol is the sign of a valid document. Only then is the path remembered in
        // lastFile_; the `return` leaves just the lambda.
        if (outcome.protocol.isEmpty()) {
            lastFile_ = path;
            payroll_messages().inform(QStringLiteral("XML byl úspěšně vygenerován a je validní."));
            return;
        }
        // Nothing invalid is left in the outputs: the protocol shows what to correct, and where
        // a correction on the card takes effect.
        validation_->show_protocol(outcome.protocol + QStringLiteral("\n\n") + stale_values_note,
                                   QString::fromUtf8(outcome.bytes));
    });
}

// Works on accepted submissions as well, since removing the mark is what opens them for editing
// again. Only the removal asks for confirmation. The reload passes the new state to accepted_ and
// the buttons.
void RegistrationSubmissionsWindow::toggleAccepted() {
    const int current = currentSubmission();
    if (!current || members_.isEmpty()) return;
    if (accepted_ && !ask(QStringLiteral("Podání jste již označil jako Úspěšně podané. Chcete označení zrušit?"))) return;
    run([&] { submissions_->set_accepted(current, !accepted_); });
    reloadSubmissions(current, true);
}

// Changes the window's width together with the panel, so the other two grids keep their space: 900
// grows to 1360 with the panel's 460 and returns to 900 on the next call.
void RegistrationSubmissionsWindow::toggleValuesPanel() {
    auto* button = findChild<QPushButton*>(QStringLiteral("acSchovej"));
    const int width = valuesPanel_->minimumWidth();
    if (valuesPanel_->isVisible()) {
        valuesPanel_->hide();
        resize(this->width() - width, height());
        button->setText(QStringLiteral(">>"));
    } else {
        resize(this->width() + width, height());
        valuesPanel_->show();
        button->setText(QStringLiteral("<<"));
    }
    // Centres the window horizontally at its new width and leaves its height on the screen alone.
    // On an available area from 0 to 1919 the centre is 959, so a width of 1360 starts at 279.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center().x() - this->width() / 2, y());
}

} // namespace morvel::payroll
