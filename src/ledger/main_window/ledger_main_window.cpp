#include "ledger/main_window/ledger_main_window.h"

#include "ledger/main_window/ledger_help_topics.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_opening.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/main_window/menu_actions.h"
#include "ledger/main_window/menu_handlers.h"
#include "shared/widgets/window_titles.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/message_window.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const QString kNoFirmLabel = QStringLiteral("Vyber firmu --->");

struct BandPanel {
    MenuBand band;
    const char* name;
    const char* title;
};

constexpr BandPanel kBands[] = {
    {MenuBand::Left, "pnLevy", ""},
    {MenuBand::Middle, "pnStredni", ""},
    {MenuBand::Right, "pnPravy", ""},
    {MenuBand::Former, "pnPuvodni", "Původní"},
};

} // namespace

LedgerMainWindow::LedgerMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
    register_ledger_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("uc"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const MenuActionDef& def : ledger_menu_actions()) {
        auto* action = new QAction(def.caption, this);
        action->setObjectName(def.name);
        action->setToolTip(def.hint.isEmpty() ? def.caption : def.hint);
        if (def.name == QLatin1String("acKonec")) action->setShortcut(QKeySequence(Qt::Key_Escape));
        addAction(action);
        connect(action, &QAction::triggered, this, [this, name = def.name] { runAction(name); });
        actions_.insert(def.name, action);
    }
    buildTopBand();
    buildMenu();
    centre_on_first_show(this);

    configure_module(QStringLiteral("uc"), program_path);
    session_.firm = restore_current_firm(module_state());
    session_.year = 2000;
    if (session_.firm.isEmpty())
        showFirmState({});
    else
        openFirm();
    setFixedSize(sizeHint().expandedTo(QSize(900, 600)));
}

void LedgerMainWindow::buildTopBand() {
    header_ = new FirmHeader(QStringLiteral("Účetnictví"), this);
    QToolButton* edit = menu_action_button(header_, actions_.value(QStringLiteral("acUpravitFirmu")));
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    buttons_.insert(QStringLiteral("acUpravitFirmu"), edit);
    header_->addButton(edit);
    header_->onChange = [this] { changeFirm(); };
    header_->onListClosed = [this] { closeFirmList(); };
    header_->onChosen = [this](const QString& firm) { openChosenFirm(firm); };
    layout()->addWidget(header_);
}

void LedgerMainWindow::buildMenu() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    // The picture lies under the button panels and is stretched over the whole body.
    background_ = add_background_picture(body_, QStringLiteral("imPozadi"), [this] { return !session_.firm.isEmpty(); });
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> columns;
    for (const BandPanel& band : kBands) {
        auto* panel = new QGroupBox(QString::fromUtf8(band.title), body_);
        panel->setObjectName(QString::fromLatin1(band.name));
        columns.insert(int(band.band), new QVBoxLayout(panel));
        const bool former = band.band == MenuBand::Former;
        grid->addWidget(panel, former ? 1 : 0, former ? 0 : int(band.band), 1, former ? 2 : 1, Qt::AlignTop);
    }
    auto* bottom = new QHBoxLayout;
    for (const MenuActionDef& def : ledger_menu_actions()) {
        QVBoxLayout* column = columns.value(int(def.band));
        if (!column && def.band != MenuBand::Bottom) continue;
        QToolButton* button = menu_action_button(body_, actions_.value(def.name));
        if (column)
            column->addWidget(button);
        else
            bottom->addWidget(button);
        buttons_.insert(def.name, button);
    }
    grid->addLayout(bottom, 1, 2, Qt::AlignBottom | Qt::AlignRight);

    foreignPanel_ = new QWidget(body_);
    foreignPanel_->setObjectName(QStringLiteral("pnCiziMena"));
    auto* foreign = new QVBoxLayout(foreignPanel_);
    auto* title = new QLabel(QStringLiteral("JEN  CIZÍ  MĚNA"), foreignPanel_);
    title->setObjectName(QStringLiteral("lbCiziMena"));
    title->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 16pt;"));
    journalTime_ = new QLabel(foreignPanel_);
    journalTime_->setObjectName(QStringLiteral("lbCasDeniku"));
    foreign->addWidget(title);
    foreign->addWidget(journalTime_);
    foreignPanel_->hide();
    grid->addWidget(foreignPanel_, 2, 0, 1, 3);
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
}

QString LedgerMainWindow::firmLabelText() const {
    return header_->firmText();
}

void LedgerMainWindow::runAction(const QString& name) {
    const MenuActionDef* def = find_menu_action(name);
    if (!def || !pass_menu_guards(*def, session_.firm)) return;
    try {
        run_menu_handler(name, *this);
    } catch (const std::exception& error) {
        report_error(QString::fromUtf8(error.what()));
    }
}

void LedgerMainWindow::openFirm() {
    setEnabled(false);
    session_.db.reset(); // a failure before the new connection must not leave the old firm's open
    show_splash(QStringLiteral("Otevírám firmu %1...").arg(session_.firm));
    const OpeningDialogue dialogue{
        [](const QString& text) { inform(text); },
        [](const QString& question) { return ledger_messages().ask(question); },
        [](const QString& status) {
            if (!status.isEmpty()) show_splash(status);
        },
    };
    QString journal_line;
    try {
        session_.year = firm_year(session_.firm);
        const FirmOpening opening = zaloz_soubory(session_, dialogue);
        journal_line = opening.journalTimeLine;
        const QPixmap picture(opening.backgroundPicture);
        if (!picture.isNull()) background_->setPixmap(picture);
        if (opening.endProgram) {
            endRequested_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    } catch (const std::exception& error) {
        report_error(QString::fromUtf8(error.what()));
    }
    if (!session_.isOpen()) {
        // A firm whose folders or Setup.db could not be opened leaves no firm to work on.
        session_.firm.clear();
        choose_current_firm(module_state(), QString());
    }
    if (isVisible()) hide_splash();
    setEnabled(true);
    showFirmState(journal_line);
}

void LedgerMainWindow::showFirmState(const QString& journal_time_line) {
    const bool open = !session_.firm.isEmpty();
    header_->setFirmText(open ? session_.firmLabel : kNoFirmLabel);
    foreignPanel_->setVisible(open && session_.foreignCurrency);
    journalTime_->setText(journal_time_line);
    if (open) applyOrganisationType();
}

void LedgerMainWindow::refreshFirmLabel() {
    showFirmState(cti_konfiguracni_soubor(session_, module_state().data_root));
}

void LedgerMainWindow::applyOrganisationType() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const bool visible = visible_for_organisation_type(it.key(), session_.control.organisation_type);
        it.value()->setVisible(visible);
        if (QToolButton* button = buttons_.value(it.key())) button->setVisible(visible);
    }
}

void LedgerMainWindow::changeFirm() {
    actions_.value(QStringLiteral("acUpravitFirmu"))->setEnabled(false);
    const QString previous = session_.firm;
    if (!session_.firmLabel.isEmpty()) labelBeforeChange_ = session_.firmLabel;
    const QStringList firms = list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    session_.firm.clear();
    choose_current_firm(module_state(), QString());
    header_->openFirmList(firms, previous);
}

void LedgerMainWindow::closeFirmList() {
    actions_.value(QStringLiteral("acUpravitFirmu"))->setEnabled(true);
    if (session_.firm.isEmpty()) showFirmState({});
}

bool LedgerMainWindow::leaveFirmList() { return header_->leaveFirmList(); }

void LedgerMainWindow::openChosenFirm(const QString& firm) {
    try {
        choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        report_error(QString::fromUtf8(error.what()));
    }
    session_.firm = firm;
    openFirm();
    if (session_.isOpen()) retitle_windows(labelBeforeChange_, session_.firmLabel);
}

void LedgerMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
}

} // namespace morvel::ledger
