/*
 * Four modal dialogs behind the registration submissions window: the header of a submission, the
 * choice of employees, the edit of one value and the view of a validation protocol. Each is built
 * once and can be run repeatedly, so its entry method first loads fresh content, then calls exec()
 * and turns the outcome into a return value where there is one. The header dialog writes through
 * the RegistrationSubmissions it is given, and the picker changes the marks on the cards; the
 * other two leave storing to the caller. Several widgets have no member pointer and are found by
 * object name.
 */
#include "payroll/windows/jmhz/registration_dialogs.h"

#include "payroll/core/jmhz/registration_submissions.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/edit_protocol.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/payroll_helpers.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

SubmissionDetailDialog::SubmissionDetailDialog(QWidget* parent) : QDialog(parent) {
    // "edAkce", "btAkce" and "acUlozit" are looked up with findChild() in execute(), check() and
    // save(), and the result is used without a null test. A renamed widget has to be renamed there
    // too.
    setObjectName(QStringLiteral("TPodaniRegzecDetail"));
    setWindowTitle(QStringLiteral("Detail podání Registrace zaměstnance"));
    set_help_topic(this, QStringLiteral("mz_jmhz_podani_registrace_zamestnance"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* actionRow = new QHBoxLayout;
    auto* action = new QLineEdit(this);
    action->setObjectName(QStringLiteral("edAkce"));
    action->setAccessibleName(QStringLiteral("Akce"));
    action->setReadOnly(true);
    // check() uses memo_ and the save button, which are created further down. Setting a text in
    // the constructor before they exist would run check() too early.
    connect(action, &QLineEdit::textChanged, this, &SubmissionDetailDialog::check);
    QPushButton* pick = push(this, "btAkce", QStringLiteral("..."));
    pick->setAccessibleName(QStringLiteral("Akce - výběr"));
    connect(pick, &QPushButton::clicked, this, [this, action] {
        try {
            // The field is read-only, so its text comes only from this list or from execute(). A
            // different code raises textChanged and with it a new check().
            action->setText(pick_code(QStringLiteral("mz_akce_regzec"), action->text()));
        } catch (const std::exception& error) {
            payroll_messages().error(QString::fromUtf8(error.what()));
        }
    });
    actionRow->addWidget(action, 1);
    actionRow->addWidget(pick);
    form->addRow(QStringLiteral("Akce"), actionRow);
    date_ = new DateField(this);
    date_->setObjectName(QStringLiteral("dtPlatno"));
    date_->setAccessibleName(QStringLiteral("Platno ke dni"));
    connect(date_, &QLineEdit::textChanged, this, &SubmissionDetailDialog::check);
    form->addRow(QStringLiteral("Platno ke dni"), date_);
    layout->addLayout(form);
    memo_ = fault_memo(this, "mmChyby");
    layout->addWidget(memo_);
    auto* buttons = new QHBoxLayout;
    QPushButton* saveButton = push(this, "acUlozit", QStringLiteral("Uložit"));
    connect(saveButton, &QPushButton::clicked, this, &SubmissionDetailDialog::save);
    QPushButton* cancel = push(this, "acStorno", QStringLiteral("Storno"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(460, 220);
}

// Keeps a plain pointer to the caller's submissions, which must outlive the call. In emAdd the
// passed number is a placeholder that save() replaces: called with -1, it returns 7 if the new
// submission got number 7. In emEdit the same number comes back after saving.
int SubmissionDetailDialog::execute(RegistrationSubmissions& submissions, Mode mode, int number) {
    setWindowTitle(window_caption(QStringLiteral("Detail podání Registrace zaměstnance")));
    submissions_ = &submissions;
    mode_ = mode;
    number_ = number;
    auto* action = findChild<QLineEdit*>(QStringLiteral("edAkce"));
    if (mode == emEdit) {
        const RegistrationSubmission s = submissions.submission(number);
        // Number 0 stands for a submission that was not found, so nothing is copied from it.
        if (s.number) {
            action->setText(QString::number(s.action));
            date_->setDate(DateValue::fromDate(s.valid_from));
        }
    } else {
        action->clear();
        date_->setDate(DateValue::today());
    }
    // Needed besides the textChanged connections: setting a text equal to the one left from the
    // previous run raises no signal, and the faults would not be evaluated again.
    check();
    findChild<QPushButton*>(QStringLiteral("btAkce"))->setFocus();
    return exec() == QDialog::Accepted ? number_ : -1;
}

// The single place where faults are worked out. It fills the memo, shows it only when there is a
// fault and enables saving only when there is none; save() then takes the memo's visibility as the
// verdict.
void SubmissionDetailDialog::check() {
    // "5.3.2024" parses to 5 March, while "31.2.2024" or an empty field gives an invalid date,
    // which goes to the header check as it is.
    const QDate date = QDate::fromString(date_->text().trimmed(), QStringLiteral("d.M.yyyy"));
    const QStringList faults = check_submission_header(findChild<QLineEdit*>(QStringLiteral("edAkce"))->text(), date);
    memo_->setPlainText(faults.join(QLatin1Char('\n')));
    memo_->moveCursor(QTextCursor::Start);
    memo_->setVisible(!faults.isEmpty());
    findChild<QPushButton*>(QStringLiteral("acUlozit"))->setEnabled(faults.isEmpty());
}

// Public, so it can be called without the button; the test of the memo and the pointer repeats
// what the disabled button would prevent.
void SubmissionDetailDialog::save() {
    if (memo_->isVisible() || !submissions_) return;
    const QString action = findChild<QLineEdit*>(QStringLiteral("edAkce"))->text();
    const QDate date = QDate::fromString(date_->text().trimmed(), QStringLiteral("d.M.yyyy"));
    try {
        if (mode_ == emAdd)
            number_ = submissions_->add_submission(action, date, QDate::currentDate());
        else
            submissions_->edit_submission(number_, action, date, QDate::currentDate());
    } catch (const std::exception& error) {
        // Returning before accept() keeps the dialog open with the entered values, so the user can
        // correct them and try again.
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

EmployeePickerDialog::EmployeePickerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVyberZamestnancu"));
    setWindowTitle(QStringLiteral("Výběr zaměstnanců"));
    set_help_topic(this, QStringLiteral("mz_jmhz_podani_registrace_zamestnance"));
    auto* layout = new QVBoxLayout(this);
    list_ = list_grid(this, "grZamestnanci", {QStringLiteral("Značka"), QStringLiteral("Narozen"), QStringLiteral("Číslo"),
                                              QStringLiteral("Příjmení"), QStringLiteral("Jméno")});
    list_->setAccessibleName(QStringLiteral("Zaměstnanci"));
    // Asked for at the time of use, since pick() sets the folder long after construction.
    connect_marks_to_cards(list_, [this] { return payroll_folder_; });
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* all = push(this, "btVse", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, [this] { setAll(true); });
    QPushButton* none = push(this, "btNic", QStringLiteral("Nic"));
    connect(none, &QPushButton::clicked, this, [this] { setAll(false); });
    QPushButton* add = push(this, "btPridat", QStringLiteral("<--- Přidat označené"));
    // The button only closes the dialog as accepted; pick() collects the marked rows afterwards.
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {all, none, add}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(640, 560);
}

// With the mark in column 0, `cislo` is the third column, index 2. pick() reads the number from
// there, so the order of fields here and the index there must change together.
void EmployeePickerDialog::reload() {
    fill_marked_cards(list_, payroll_folder_, {QStringLiteral("narozen"), QStringLiteral("cislo"), QStringLiteral("prijmeni"),
                                               QStringLiteral("jmeno")});
}

void EmployeePickerDialog::setAll(bool mark) {
    store::Database payroll(payroll_folder_);
    set_all_marks(payroll, mark);
    reload();
}

// Starts with no marks by clearing them in the cards, which also drops marks set in another window
// that uses the same column. Cancelling and accepting with nothing marked both return an empty
// list. An error while the marks are cleared is not caught here but goes to the caller, which is
// why the submissions window calls this inside run().
QList<int> EmployeePickerDialog::pick(const QString& payroll_folder) {
    setWindowTitle(window_caption(QStringLiteral("Výběr zaměstnanců")));
    // Must come before setAll(), which opens the database in this folder and fills the grid.
    payroll_folder_ = payroll_folder;
    setAll(false);
    if (list_->rowCount() > 0) list_->setCurrentCell(0, 0);
    list_->setFocus();
    if (exec() != QDialog::Accepted) return {};
    QList<int> numbers;
    // Reads the boxes on screen: with rows 12 (marked), 15 and 20 (marked) the result is 12, 20.
    for (int r = 0; r < list_->rowCount(); ++r)
        if (list_->item(r, 0)->checkState() == Qt::Checked) numbers << list_->item(r, 2)->text().toInt();
    return numbers;
}

FoundValueDialog::FoundValueDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRegzecAtribut"));
    setWindowTitle(QStringLiteral("REGZEC atribut"));
    set_help_topic(this, QStringLiteral("mz_jmhz_podani_registrace_zamestnance"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* value = new QLineEdit(this);
    value->setObjectName(QStringLiteral("edHodnota"));
    value->setAccessibleName(QStringLiteral("Hodnota"));
    // Holds for typing and for setText() alike: a value of 230 characters would appear cut to its
    // first 200.
    value->setMaxLength(200);
    form->addRow(QStringLiteral("Hodnota"), value);
    layout->addLayout(form);
    layout->addLayout(save_cancel(this));
    resize(520, 120);
}

// `value` is both input and output. It is overwritten only on acceptance, so after false the
// caller still has the original; an empty text is accepted as a value.
bool FoundValueDialog::edit(QString& value) {
    setWindowTitle(window_caption(QStringLiteral("REGZEC atribut")));
    auto* edit = findChild<QLineEdit*>(QStringLiteral("edHodnota"));
    edit->setText(value);
    edit->setFocus();
    // With the whole text selected, typing replaces the old value at once.
    edit->selectAll();
    if (exec() != QDialog::Accepted) return false;
    value = edit->text();
    return true;
}

ValidationDialog::ValidationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TValidaceXml"));
    setWindowTitle(QStringLiteral("Validace souborů XML"));
    set_help_topic(this, QStringLiteral("mz_jmhz_podani_registrace_zamestnance"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcStranky"));
    protocol_ = new QPlainTextEdit(pages_);
    protocol_->setObjectName(QStringLiteral("mmProtokol"));
    protocol_->setAccessibleName(QStringLiteral("Chybový protokol"));
    protocol_->setReadOnly(true);
    content_ = new QPlainTextEdit(pages_);
    content_->setObjectName(QStringLiteral("mmObsah"));
    content_->setAccessibleName(QStringLiteral("Obsah souboru"));
    content_->setReadOnly(true);
    // Keeps each line of the file on one line of the view, however long it is.
    content_->setLineWrapMode(QPlainTextEdit::NoWrap);
    pages_->addTab(protocol_, QStringLiteral("  Chybový protokol  "));
    pages_->addTab(content_, QStringLiteral("  Obsah  "));
    layout->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* glossary = push(this, "btSlovnik", QStringLiteral("Slovník"));
    connect(glossary, &QPushButton::clicked, this, [] {
        try {
            // The chosen code is dropped: the list is opened only for looking things up.
            pick_code(QStringLiteral("mz_xml_slovnik"), QString());
        } catch (const std::exception& error) {
            payroll_messages().error(QString::fromUtf8(error.what()));
        }
    });
    QPushButton* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(glossary);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(900, 640);
}

// The dialog is reused, so the texts, both cursors and the open tab are reset. Index 0 is the
// protocol, added first in the constructor; the file's content is one tab away.
void ValidationDialog::show_protocol(const QString& protocol, const QString& content) {
    setWindowTitle(window_caption(QStringLiteral("Validace souborů XML")));
    protocol_->setPlainText(protocol);
    content_->setPlainText(content);
    protocol_->moveCursor(QTextCursor::Start);
    content_->moveCursor(QTextCursor::Start);
    pages_->setCurrentIndex(0);
    exec();
}

} // namespace morvel::payroll
