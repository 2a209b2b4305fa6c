#include "livestock/main_window/livestock_main_window.h"

#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/main_window/livestock_help_topics.h"
#include "livestock/main_window/livestock_menu.h"
#include "livestock/main_window/livestock_menu_handlers.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/signed_in_user.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

const QString kNoFirmLabel = QStringLiteral("Vyber firmu --->");

} // namespace

LivestockMainWindow::LivestockMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
    register_livestock_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("zv"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const LivestockMenuAction& def : livestock_menu_actions()) {
        auto* action = new QAction(def.caption, this);
        action->setObjectName(def.name);
        if (def.name == QLatin1String("acKonec")) action->setShortcut(QKeySequence(Qt::Key_Escape));
        addAction(action);
        connect(action, &QAction::triggered, this, [this, name = def.name] { runAction(name); });
        actions_.insert(def.name, action);
    }
    buildTopBar();
    buildMenu();
    centre_on_first_show(this);

    configure_module(QStringLiteral("zv"), program_path);
    applyRestriction();
    session_.firm = ledger::restore_current_firm(module_state());
    // The name becomes a path: only a firm folder's name (ending in the year) is taken.
    if (!is_single_firm_folder_name(session_.firm)) session_.firm.clear();
    if (session_.firm.isEmpty())
        header_->setFirmText(kNoFirmLabel);
    else
        openFirm();
    setFixedSize(QSize(900, 640));
}

void LivestockMainWindow::buildTopBar() {
    header_ = new FirmHeader(QStringLiteral("Zvířata"), this);
    header_->onChange = [this] { changeFirm(); };
    header_->onListClosed = [this] {
        if (session_.firm.isEmpty()) header_->setFirmText(kNoFirmLabel);
    };
    header_->onChosen = [this](const QString& firm) { openChosenFirm(firm); };
    layout()->addWidget(header_);
}

void LivestockMainWindow::buildMenu() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    background_ = add_background_picture(body_, QStringLiteral("Image1"), [this] { return !session_.firm.isEmpty(); });
    background_->setToolTip(QStringLiteral("Poklepáním si změníš obrázek pozadí"));
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> columns;
    for (int c = 1; c <= 3; ++c) {
        auto* panel = new QGroupBox(body_);
        panel->setObjectName(QStringLiteral("gbSloupec%1").arg(c));
        columns.insert(c, new QVBoxLayout(panel));
        grid->addWidget(panel, 0, c - 1, Qt::AlignTop);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (const LivestockMenuAction& def : livestock_menu_actions()) {
        QToolButton* button = menu_action_button(body_, actions_.value(def.name));
        if (QVBoxLayout* column = columns.value(def.column)) {
            column->addWidget(button);
        } else {
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            button->setMinimumWidth(140);
            bottom->addWidget(button);
        }
    }
    grid->addLayout(bottom, 1, 0, 1, 3, Qt::AlignBottom);
    grid->setRowStretch(1, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
}

void LivestockMainWindow::applyRestriction() {
    // Only the user the launcher handed over counts; "Konec" always stays.
    const ModuleRestriction restriction =
        ModuleRestriction::read(module_state().morvel_ini_path(), QStringLiteral("Zodoziv"), handed_over_user());
    for (const LivestockMenuAction& def : livestock_menu_actions())
        if (def.name != QLatin1String("acKonec")) actions_.value(def.name)->setEnabled(!restriction.disabled(def.name));
}

QString LivestockMainWindow::firmLabelText() const { return header_->firmText(); }

void LivestockMainWindow::runAction(const QString& name) {
    const LivestockMenuAction* def = find_livestock_action(name);
    QAction* action = actions_.value(name);
    if (!def || !action || !action->isEnabled()) return;
    if (def->needsFirm && session_.firm.isEmpty()) {
        inform_user(QStringLiteral("Nejdříve vyberte firmu."));
        return;
    }
    try {
        run_livestock_handler(name, *this);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
}

void LivestockMainWindow::openFirm() {
    setEnabled(false);
    show_splash(QStringLiteral("Otevírám firmu %1...").arg(session_.firm));
    try {
        const ModuleState& state = module_state();
        const LivestockOpening opening = open_livestock_firm(session_, state.data_root, state.install_root,
                                                             [](const QString& status) {
                                                                 if (!status.isEmpty()) show_splash(status);
                                                             });
        if (!opening.refusal.isEmpty()) {
            hide_splash();
            inform_user(opening.refusal);
            endRequested_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
        const QPixmap picture(opening.backgroundPicture);
        if (!picture.isNull()) background_->setPixmap(picture);
    } catch (const std::exception& error) {
        hide_splash();
        show_error_window(QString::fromUtf8(error.what()));
    }
    if (!session_.isOpen() && !endRequested_) {
        // A firm that could not be opened leaves no firm to work on.
        session_.firm.clear();
        ledger::choose_current_firm(module_state(), QString());
    }
    if (isVisible()) hide_splash();
    setEnabled(true);
    header_->setFirmText(session_.firm.isEmpty() ? kNoFirmLabel : session_.firmLabel);
}

void LivestockMainWindow::changeFirm() {
    const QString previous = session_.firm;
    const QStringList firms =
        ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    session_.firm.clear();
    session_.db.reset();
    header_->openFirmList(firms, previous);
}

void LivestockMainWindow::openChosenFirm(const QString& firm) {
    try {
        ledger::choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
    session_.firm = firm;
    openFirm();
}

void LivestockMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
}

} // namespace morvel::livestock
