/*
 * Explains the one-off change to the holiday fields on the employee cards, starts it on request
 * and shows its progress in a label. open() copies the folders and the year from the session and
 * runs the dialog modally; run() works on those copies, so it needs open() first. The work runs on
 * the window's own thread, and running_ together with the disabled buttons keeps the dialog open
 * until it ends.
 */
#include "payroll/windows/employees/holiday_recomputation_window.h"

#include "payroll/core/employees/holiday_recomputation.h"
#include "payroll/core/payroll_session.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

HolidayRecomputationWindow::HolidayRecomputationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm191"));
    setWindowTitle(window_caption(QStringLiteral("Jednorázový přepočet dovolené")));
    set_help_topic(this, QStringLiteral("mz_prepocet_dovolene"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Přepočet upraví tři pole na kartě pracovníka takto:\n\n"
                       "1. Nevyčerpáno dní loni = Nárok dní z minulého roku - čerpání dní v minulém roce. (starý způsob)\n\n"
                       "2. Nevyčerpáno hodin loni = Nárok z minulého roku + nárok z předminulého roku - čerpání v minulém roce.\n\n"
                       "3. Nárok hodin letos = Nárok loni (prosté přenesení) - viz dále.\n\n"
                       "Přepočítání stavu nároku na dovolenou podle počtu týdnů dovolené nastavených v parametrech mezd\n"
                       "provedete na kartě pracovníka malým tlačítkem Přepočet vedle pole nároku na letošní dovolenou."),
        this);
    text->setObjectName(QStringLiteral("lbVysvetleni"));
    layout->addWidget(text);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("lbPrubeh"));
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    start_ = new QPushButton(QStringLiteral("Spustit"), this);
    start_->setObjectName(QStringLiteral("btSpustit"));
    start_->setDefault(true);
    back_ = new QPushButton(QStringLiteral("Zpět"), this);
    back_->setObjectName(QStringLiteral("btZpet"));
    back_->setAutoDefault(false);
    buttons->addWidget(start_);
    buttons->addWidget(back_);
    layout->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, &HolidayRecomputationWindow::run);
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the buttons and the progress text back to their starting state, because a successful run()
// leaves both buttons disabled and the last text showing. Returns QDialog::Accepted after a
// completed run and QDialog::Rejected when the user leaves.
int HolidayRecomputationWindow::open(const PayrollSession& session) {
    payrollFolder_ = session.payroll_folder;
    previousFolder_ = session.previous_year_payroll_folder;
    year_ = session.year;
    progress_->clear();
    start_->setEnabled(true);
    back_->setEnabled(true);
    start_->setFocus();
    return exec();
}

// Qt brings Esc and the title bar's close button here too, not just the Zpět button, so this one
// test covers them all.
void HolidayRecomputationWindow::reject() {
    if (!running_) QDialog::reject();
}

void HolidayRecomputationWindow::run() {
    start_->setEnabled(false);
    back_->setEnabled(false);
    running_ = true;
    try {
        recompute_holiday_entitlement(payrollFolder_, previousFolder_, year_, [this](const QString& text) {
            progress_->setText(text);
            // Lets the label repaint while the recomputation holds the thread. It also delivers
            // waiting clicks and keys in the middle of the run, which is why the buttons are
            // disabled and running_ is set before the work starts.
            QApplication::processEvents();
        });
    } catch (const std::exception& error) {
        running_ = false;
        // An ActionError brings its own message text; other exceptions offer only what(), which is
        // read as UTF-8.
        const auto* action = dynamic_cast<const ActionError*>(&error);
        inform_user(action ? action->message() : QString::fromUtf8(error.what()));
        progress_->clear();
        start_->setEnabled(true);
        back_->setEnabled(true);
        return;
    }
    running_ = false;
    accept();
}

} // namespace morvel::payroll
