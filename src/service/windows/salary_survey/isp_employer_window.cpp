/*
 * Collects the employer's figures for the survey, runs the processing and opens the results.
 * open() takes over the folder, year and sources, which run() and results() rely on, and fills the
 * form. employer() and show_employer() move the texts between the edits and an IspEmployer by
 * position. run() builds its input from the members and the edits, shows progress while
 * run_isp_survey() works, then opens the results and closes this window. done() writes the
 * employer record, so it is stored when the dialog is closed, with or without a run.
 */
#include "service/windows/salary_survey/isp_employer_window.h"

#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "platform/file_error.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_run.h"
#include "service/core/salary_survey/isp_table.h"
#include "service/windows/dialog_kit.h"
#include "service/windows/salary_survey/isp_results_window.h"
#include "shared/core/action_error.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

// One row of the form. A row has the integer filter, the decimal filter or neither, and crowns
// additionally has the number displayed as an amount.
struct EmployerEdit {
    const char* label;
    int length;      // 0: no limit
    int digits;      // integer filter's limit; 0 none
    bool decimal;    // decimal filter with 4 decimals
    bool crowns = false;
};

// Fourteen rows in the same order as the pointers in employer_texts(). The two are matched by
// index alone, so a row added or moved here needs the same change there.
const EmployerEdit employer_edits[] = {
    {"Kód zařízení bez vlastního IČ (10):", 10, 0, false},
    {"Právní forma ekonomického subjektu (3):", 3, 4, false},
    {"Kód NUTS okresu (6):", 6, 0, false},
    {"Datum sběru dat (RRRRMMDD):", 8, 9, false},
    {"Počet zaměstnanců rozpočtovaný (6):", 6, 7, false},
    {"Objem prostředků na platy zaměstnanců (12):", 12, 13, false, true},
    {"Průměrný evidenční počet  zaměstnanců přepočtený (4 des.m.):", 12, 0, true},
    {"Evidenční počet zaměstnanců  fyzických osob (6):", 6, 7, false},
    {"Platy zaměstnanců včetně  mimorozpočtových zdrojů (12):", 12, 13, false, true},
    {"Mimorozpočtové zdroje  na platy celkem (12):", 12, 13, false, true},
    {"Předkladatel:", 0, 0, false},
    {"Autor:", 0, 0, false},
    {"Telefon:", 9, 10, false},
    {"Mail:", 0, 0, false},
};

// The texts of Edit1 .. Edit14 in the order of the employer's items.
std::array<QString*, 14> employer_texts(IspEmployer& e) {
    // The pointers lead into e itself: they are valid only while that object lives, and writing
    // through them changes it. Index 3 is the collection date, matching edits_[3].
    return {&e.unit_code, &e.legal_form, &e.nuts, &e.collection_date, &e.budgeted, &e.salary_funds,
            &e.average_count, &e.registered_count, &e.salaries, &e.extra_budget, &e.submitter, &e.author,
            &e.phone, &e.mail};
}

// A zero length or digits leaves that limit off, so a row with 0, 0 and false accepts free text.
TkvEdit* make_edit(int number, int length, int digits, bool decimal) {
    auto* edit = new TkvEdit;
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    if (length > 0) edit->setMaxLength(length);
    if (digits > 0) attach_integer_filter(edit, minus_never, digits);
    if (decimal) attach_decimal_filter(edit, minus_never, 13, 4);
    return edit;
}

} // namespace

IspEmployerWindow::IspEmployerWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm59"));
    setWindowTitle(QStringLiteral("Podklady pro zadání datových údajů za zaměstnavatele"));
    auto* title = new QLabel(QStringLiteral("Podklady pro zadání datových údajů za zaměstnavatele"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* form = new QGridLayout;
    int row = 0;
    for (const EmployerEdit& e : employer_edits) {
        // Rows count from 0 and object names from 1, so edits_[0] is Edit1 and edits_[13] is
        // Edit14.
        TkvEdit* edit = make_edit(row + 1, e.length, e.digits, e.decimal);
        if (e.crowns) show_as_amount(edit, 0);
        auto* label = new QLabel(QString::fromUtf8(e.label));
        label->setBuddy(edit);
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1);
        edits_ << edit;
        ++row;
    }
    edits_[3]->setText(isp_collection_date(QDate::currentDate()));  // once per program run
    scKolektivniSmlouva_ = new TkvComboBox;
    scKolektivniSmlouva_->setObjectName(QStringLiteral("scKolektivniSmlouva"));
    scKolektivniSmlouva_->addItems(isp_agreement_kinds());
    auto* agreement = new QLabel(QStringLiteral("Kolektivní smlouva"));
    agreement->setBuddy(scKolektivniSmlouva_);
    form->addWidget(agreement, row, 0);
    form->addWidget(scKolektivniSmlouva_, row, 1);

    auto* range = new QHBoxLayout;
    auto* range_label = new QLabel(QStringLiteral("Do zpracování zařadit pracovníky číslo od-do"));
    range->addWidget(range_label);
    // These two edits land at edits_[14] and edits_[15], behind the fourteen employer texts.
    // employer() and show_employer() stop before them, so the range is not part of the employer
    // record.
    for (int number : {15, 16}) {
        TkvEdit* edit = make_edit(number, 6, 7, false);
        edit->setMaximumWidth(90);
        range->addWidget(edit);
        edits_ << edit;
    }
    range_label->setBuddy(edits_[14]);
    // Typing a from number makes the range that one employee until a to number is typed.
    connect(edits_[14], &QLineEdit::textChanged, this, [this](const QString& text) { edits_[15]->setText(text); });
    range->addStretch();

    lbPostup_ = new QLabel;
    lbPostup_->setObjectName(QStringLiteral("lbPostup"));
    ProgressBar1_ = new QProgressBar;
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->hide();
    lbBylVytvoren_ = new QLabel;
    lbBylVytvoren_->setObjectName(QStringLiteral("lbBylVytvoren"));
    lbBylVytvoren_->setStyleSheet(QStringLiteral("color: red;"));

    Button2_ = new QPushButton(QStringLiteral("Zpracuj data"));
    Button2_->setObjectName(QStringLiteral("Button2"));
    Button3_ = new QPushButton(QStringLiteral("Vstoupit do souboru"));
    Button3_->setObjectName(QStringLiteral("Button3"));
    connect(Button2_, &QPushButton::clicked, this, &IspEmployerWindow::run);
    connect(Button3_, &QPushButton::clicked, this, &IspEmployerWindow::open_results);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbBylVytvoren_, 1);
    buttons->addWidget(Button2_);
    buttons->addWidget(Button3_);
    buttons->addWidget(add_back_button(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(range);
    layout->addWidget(lbPostup_);
    layout->addWidget(ProgressBar1_);
    layout->addLayout(buttons);
}

void IspEmployerWindow::open(const QString& payroll_folder, int year, const QString& caption,
                             const QStringList& sources) {
    folder_ = payroll_folder;
    year_ = year;
    sources_ = sources;
    setWindowTitle(caption);
    // Looks for the table in folder_, which is why the members are set first.
    show_table_state();
    // The second argument carries what the edits hold now, the collection date from the
    // constructor included. show_employer() then overwrites all fourteen texts and the agreement
    // with the result.
    show_employer(read_isp_employer(folder_, employer()));
}

void IspEmployerWindow::showEvent(QShowEvent* event) {
    style_form(this);
    lbPostup_->clear();
    edits_.first()->setFocus();
    QDialog::showEvent(event);
}

// The table's file is the only sign of an earlier run: the label and the results button follow its
// existence, and the time shown is its last modification. Nothing is remembered in a member, so
// this has to be called again whenever the file may have changed.
void IspEmployerWindow::show_table_state() {
    const QString table = store::Database(folder_).tableFile(isp_table_name);
    const QFileInfo file(table);
    const bool exists = file.isFile();
    lbBylVytvoren_->setVisible(exists);
    Button3_->setEnabled(exists);
    if (!exists) return;
    const QDateTime at = file.lastModified();
    // Only the minutes are padded to two digits, so 8:05 reads 8.05 and not 8.5.
    lbBylVytvoren_->setText(QStringLiteral("Soubor ISP byl již vytvořen %1.%2.%3 v %4.%5 hod.")
                                .arg(at.date().day())
                                .arg(at.date().month())
                                .arg(at.date().year())
                                .arg(at.time().hour())
                                .arg(at.time().minute(), 2, 10, QLatin1Char('0')));
}

// Builds a new record from the form on each call, so callers get what is typed now and not what
// was last written to the file.
IspEmployer IspEmployerWindow::employer() const {
    IspEmployer e;
    const auto texts = employer_texts(e);
    for (size_t i = 0; i < texts.size(); ++i) *texts[i] = edits_[static_cast<qsizetype>(i)]->text();
    e.agreement = scKolektivniSmlouva_->currentIndex();
    return e;
}

// employer_texts() needs a record it may modify, hence the copy; here the pointers are only read.
void IspEmployerWindow::show_employer(const IspEmployer& employer) {
    IspEmployer copy = employer;
    const auto texts = employer_texts(copy);
    for (size_t i = 0; i < texts.size(); ++i) edits_[static_cast<qsizetype>(i)]->setText(*texts[i]);
    scKolektivniSmlouva_->setCurrentIndex(employer.agreement);
}

// accept(), reject() and the close event of a visible dialog all end up here, which makes it the
// one place for storing the record. With no folder set there is nowhere to write. A failed write
// is reported and the window still closes.
void IspEmployerWindow::done(int result) {
    if (!folder_.isEmpty()) {
        try {
            write_isp_employer(folder_, employer());
        } catch (const FileError& e) {
            show_error_window(e.message());
        }
    }
    QDialog::done(result);
}

// Creates the window on first use, with this dialog as its owning Qt parent, and opens it again
// with the current data on each call. The record is taken from the edits because the file is
// written only in done().
IspResultsWindow& IspEmployerWindow::results() {
    if (!results_) results_ = new IspResultsWindow(this);
    results_->setWindowTitle(windowTitle());
    results_->open(folder_, year_, sources_, employer());
    return *results_;
}

void IspEmployerWindow::open_results() {
    IspResultsWindow& window = results();
    window.sort_by_name(false);
    window.exec();
}

void IspEmployerWindow::run() {
    lbPostup_->clear();
    IspRunInput input;
    input.payroll_folder = folder_;
    input.year = year_;
    input.sources = sources_;
    input.unit_code = edits_[0]->text();
    set_isp_range(input, edits_[14]->text(), edits_[15]->text());
    const QString missing = missing_isp_month_tables(folder_, isp_last_month(sources_));
    // Asked before the buttons and the progress bar are touched, so a refusal can simply return.
    // With no missing tables there is no question.
    if (!missing.isEmpty() && !ask(missing + QStringLiteral("\r\nPokračovat?\r\n"))) return;
    lbBylVytvoren_->hide();
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    Button2_->setEnabled(false);
    Button3_->setEnabled(false);
    // The controls come back however the run ends: a stopped run must not leave the window dead.
    const auto restore = [this] {
        ProgressBar1_->hide();
        Button2_->setEnabled(true);
        // Looks at the file again, so the results button is enabled according to what exists now,
        // whether the run succeeded or failed.
        show_table_state();
        lbPostup_->clear();
    };
    IspRunCalls calls;
    calls.progress = [this](int done, int total) {
        // The maximum is set first because QProgressBar ignores a value outside its range: with
        // the default maximum of 100, a value of 150 would have no effect.
        ProgressBar1_->setMaximum(total);
        ProgressBar1_->setValue(done);
        // Lets the window repaint during the run. Mouse and key input is held back, so that it
        // cannot start another action in the middle.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Setting the text only schedules a repaint; the event processing in the progress call gets it
    // onto the screen.
    calls.column_shown = [this](int column) { lbPostup_->setText(QStringLiteral("Sloupec %1").arg(column)); };
    try {
        run_isp_survey(input, calls);
    } catch (const ActionError& e) {
        restore();
        show_error_window(e.message());
        return;
    } catch (const store::StoreError& e) {
        restore();
        show_error_window(e.message());
        return;
    }
    // Done before exec(), which does not return until the results window is closed.
    restore();
    IspResultsWindow& window = results();
    window.sort_by_name(false);
    window.exec();
    // Reached once the results are closed. Closing passes through done(), which stores the
    // employer record.
    close();
}

} // namespace morvel::service
