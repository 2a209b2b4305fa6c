#include "assets/main_window/asset_main_window.h"

#include "assets/core/firm/asset_firm_opening.h"
#include "assets/main_window/asset_help_topics.h"
#include "assets/main_window/asset_menu.h"
#include "assets/main_window/asset_menu_handlers.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

const QString kChooseFirmLabel = QStringLiteral("Vyber firmu --->");

} // namespace

AssetMainWindow::AssetMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
    register_asset_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("ma"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const AssetMenuAction& def : asset_menu_actions()) {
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

    configure_module(QStringLiteral("ma"), program_path);
    session_.firm = ledger::restore_current_firm(module_state());
    // The name becomes a path: only a firm folder's name (ending in the year) is taken.
    if (!is_firm_folder_name(session_.firm)) session_.firm.clear();
    if (session_.firm.isEmpty())
        header_->setFirmText(kChooseFirmLabel);
    else
        openFirm();
    setFixedSize(QSize(800, 541 + 60));
}

void AssetMainWindow::buildTopBar() {
    header_ = new FirmHeader(QStringLiteral("Majetek"), this);
    header_->onChange = [this] { changeFirm(); };
    header_->onListClosed = [this] {
        if (session_.firm.isEmpty()) header_->setFirmText(kChooseFirmLabel);
    };
    header_->onChosen = [this](const QString& firm) { openChosenFirm(firm); };
    layout()->addWidget(header_);
}

void AssetMainWindow::buildMenu() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    background_ = add_background_picture(body_, QStringLiteral("Image1"), [this] { return !session_.firm.isEmpty(); });
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> groups;
    for (int g = 1; g <= 3; ++g) {
        auto* panel = new QGroupBox(asset_group_caption(g), body_);
        panel->setObjectName(QStringLiteral("gbSkupina%1").arg(g));
        groups.insert(g, new QVBoxLayout(panel));
        grid->addWidget(panel, 0, g - 1, Qt::AlignTop);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (const AssetMenuAction& def : asset_menu_actions()) {
        QToolButton* button = menu_action_button(body_, actions_.value(def.name));
        if (QVBoxLayout* column = groups.value(def.group)) {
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

QString AssetMainWindow::firmLabelText() const { return header_->firmText(); }

void AssetMainWindow::runAction(const QString& name) {
    const AssetMenuAction* def = find_asset_action(name);
    if (!def) return;
    if (def->needsFirm && session_.firm.isEmpty()) {
        inform_user(QStringLiteral("Nejdříve vyberte firmu."));
        return;
    }
    try {
        run_asset_handler(name, *this);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
}

void AssetMainWindow::openFirm() {
    setEnabled(false);
    show_splash(QStringLiteral("Otevírám firmu %1...").arg(session_.firm));
    try {
        session_.year = ledger::accounting_year(session_.firm);
        const ModuleState& state = module_state();
        const AssetOpening opening = open_asset_firm(session_, state.data_root, state.install_root,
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
    if (!session_.isOpen()) {
        // A firm that could not be opened leaves no firm to work on, and no control record to write.
        session_.firm.clear();
        ledger::choose_current_firm(module_state(), QString());
    }
    if (isVisible()) hide_splash();
    setEnabled(true);
    header_->setFirmText(session_.firm.isEmpty() ? kChooseFirmLabel : session_.firmLabel);
}

void AssetMainWindow::changeFirm() {
    const QString previous = session_.firm;
    const QStringList firms =
        ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    // The record of the firm open until now is not written: only the one open at the end is.
    session_.firm.clear();
    session_.db.reset();
    header_->openFirmList(firms, previous);
}

void AssetMainWindow::openChosenFirm(const QString& firm) {
    try {
        ledger::choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
    session_.firm = firm;
    openFirm();
}

void AssetMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
}

void AssetMainWindow::closeEvent(QCloseEvent* event) {
    try {
        if (session_.isOpen()) save_asset_control_record(session_);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
    QWidget::closeEvent(event);
}

} // namespace morvel::assets
