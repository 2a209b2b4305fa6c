#include "stock/main_window/stock_main_window.h"

#include "stock/main_window/stock_help_topics.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/program_frame.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/main_window/stock_menu.h"
#include "stock/main_window/stock_menu_handlers.h"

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

namespace morvel::stock {

namespace {

const QString kNoFirmLabel = QStringLiteral("Vyber firmu --->");

} // namespace

StockMainWindow::StockMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
    register_stock_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("za"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const StockMenuAction& def : stock_menu_actions()) {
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

    configure_module(QStringLiteral("za"), program_path);
    session_.firm = ledger::restore_current_firm(module_state());
    // The name becomes a path: only a firm folder's name (ending in the year) is taken.
    if (!is_firm_folder_name(session_.firm)) session_.firm.clear();
    if (session_.firm.isEmpty())
        header_->setFirmText(kNoFirmLabel);
    else
        openFirm();
    setFixedSize(QSize(800, 541 + 60));
}

void StockMainWindow::buildTopBar() {
    header_ = new FirmHeader(QStringLiteral("Zásoby"), this);
    header_->onChange = [this] { changeFirm(); };
    header_->onListClosed = [this] {
        if (session_.firm.isEmpty()) header_->setFirmText(kNoFirmLabel);
    };
    header_->onChosen = [this](const QString& firm) { openChosenFirm(firm); };
    layout()->addWidget(header_);
}

void StockMainWindow::buildMenu() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    background_ = add_background_picture(body_, QStringLiteral("Image1"), [this] { return !session_.firm.isEmpty(); });
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    QHash<int, QVBoxLayout*> groups;
    const QPoint places[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int g = 1; g <= 4; ++g) {
        auto* panel = new QGroupBox(body_);
        panel->setObjectName(QStringLiteral("gbSkupina%1").arg(g));
        groups.insert(g, new QVBoxLayout(panel));
        grid->addWidget(panel, places[g - 1].y(), places[g - 1].x(), g == 3 ? 2 : 1, 1, Qt::AlignTop);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (const StockMenuAction& def : stock_menu_actions()) {
        QToolButton* button = menu_action_button(body_, actions_.value(def.name));
        if (QVBoxLayout* column = groups.value(def.group)) {
            column->addWidget(button);
        } else {
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            button->setMinimumWidth(140);
            bottom->addWidget(button);
        }
    }
    grid->addLayout(bottom, 2, 0, 1, 2, Qt::AlignBottom);
    grid->setRowStretch(2, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
}

QString StockMainWindow::firmLabelText() const { return header_->firmText(); }

void StockMainWindow::runAction(const QString& name) {
    const StockMenuAction* def = find_stock_action(name);
    if (!def) return;
    if (def->needsFirm && session_.firm.isEmpty()) {
        inform_user(QStringLiteral("Nejdříve vyberte firmu."));
        return;
    }
    try {
        run_stock_handler(name, *this);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
}

void StockMainWindow::openFirm() {
    setEnabled(false);
    show_splash(QStringLiteral("Otevírám firmu %1...").arg(session_.firm));
    try {
        session_.year = ledger::accounting_year(session_.firm);
        const ModuleState& state = module_state();
        const StockOpening opening = open_stock_firm(session_, state.data_root, state.install_root,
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
        // A firm that could not be opened leaves no firm to work on.
        session_.firm.clear();
        ledger::choose_current_firm(module_state(), QString());
    }
    if (isVisible()) hide_splash();
    setEnabled(true);
    header_->setFirmText(session_.firm.isEmpty() ? kNoFirmLabel : session_.firmLabel);
}

void StockMainWindow::changeFirm() {
    const QString previous = session_.firm;
    const QStringList firms =
        ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    session_.firm.clear();
    session_.db.reset();
    header_->openFirmList(firms, previous);
}

void StockMainWindow::openChosenFirm(const QString& firm) {
    try {
        ledger::choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        show_error_window(QString::fromUtf8(error.what()));
    }
    session_.firm = firm;
    openFirm();
}

void StockMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
}

} // namespace morvel::stock
