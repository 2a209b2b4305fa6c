#include "stock/main_window/stock_main_window.h"

#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_background.h"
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

void fill(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QToolButton* action_button(QWidget* parent, QAction* action) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("bt") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(30);
    return button;
}

} // namespace

StockMainWindow::StockMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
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
    QMetaObject::connectSlotsByName(this);

    configure_module(QStringLiteral("za"), program_path);
    session_.firm = ledger::restore_current_firm(module_state());
    // The name becomes a path: only a firm folder's name (ending in the year) is taken.
    if (!is_firm_folder_name(session_.firm)) session_.firm.clear();
    if (session_.firm.isEmpty())
        firmLabel_->setText(kNoFirmLabel);
    else
        openFirm();
    setFixedSize(QSize(800, 541 + 60));
}

void StockMainWindow::buildTopBar() {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnHlava"));
    top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fill(top, Qt::white);
    auto* row = new QHBoxLayout(top);
    auto* module = new QLabel(QStringLiteral("Zásoby"), top);
    module->setObjectName(QStringLiteral("lbModul"));
    QFont big = module->font();
    big.setPointSize(26);
    module->setFont(big);
    module->setStyleSheet(QStringLiteral("color: #4FA3E0;"));
    row->addWidget(module);
    row->addStretch();
    firmLabel_ = new QLabel(top);
    firmLabel_->setObjectName(QStringLiteral("lbFirma"));
    row->addWidget(firmLabel_);
    firmList_ = new QComboBox(top);
    firmList_->setObjectName(QStringLiteral("cbFirmy"));
    firmList_->setMaxVisibleItems(30);
    firmList_->setMinimumWidth(260);
    firmList_->hide();
    firmList_->view()->window()->installEventFilter(this);
    row->addWidget(firmList_);
    changeButton_ = new QPushButton(QStringLiteral("Změnit"), top);
    changeButton_->setObjectName(QStringLiteral("btZmenit"));
    row->addWidget(changeButton_);
    layout()->addWidget(top);
}

void StockMainWindow::buildMenu() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    body_->installEventFilter(this);
    background_ = new QLabel(body_);
    background_->setObjectName(QStringLiteral("Image1"));
    background_->setScaledContents(true);
    background_->setToolTip(QStringLiteral("Poklepáním si změníš obrázek pozadí"));
    background_->installEventFilter(this);
    fill(background_, QColor(0xD5, 0xE3, 0xFD));
    background_->lower();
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
        QToolButton* button = action_button(body_, actions_.value(def.name));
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

QString StockMainWindow::firmLabelText() const { return firmLabel_->text(); }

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
    firmLabel_->setText(session_.firm.isEmpty() ? kNoFirmLabel : session_.firmLabel);
}

void StockMainWindow::on_btZmenit_clicked() {
    firmList_->clear();
    changeButton_->hide();
    const QString previous = session_.firm;
    const QStringList firms =
        ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    for (const QString& firm : firms) firmList_->addItem(ledger::firm_display_name(firm), firm);
    firmList_->setCurrentIndex(firmList_->findData(previous, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    session_.firm.clear();
    session_.db.reset();
    firmLabel_->hide();
    firmList_->show();
    firmList_->showPopup();
}

void StockMainWindow::closeFirmList() {
    firmList_->hide();
    firmLabel_->show();
    changeButton_->show();
    if (session_.firm.isEmpty()) firmLabel_->setText(kNoFirmLabel);
}

void StockMainWindow::on_cbFirmy_activated(int index) {
    firmList_->hidePopup();
    closeFirmList();
    const QString firm = firmList_->itemData(index).toString();
    if (firm.isEmpty()) return;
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
    if (!centred_ && screen()) {
        move(screen()->availableGeometry().center() - rect().center());
        centred_ = true;
    }
}

bool StockMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == firmList_->view()->window() && event->type() == QEvent::Hide) {
        QTimer::singleShot(0, this, [this] {
            if (firmList_->isVisible()) closeFirmList();
        });
    }
    if (watched == body_ && event->type() == QEvent::Resize) background_->setGeometry(body_->rect());
    if (watched == background_ && event->type() == QEvent::MouseButtonDblClick && !session_.firm.isEmpty()) {
        choose_firm_background(background_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvel::stock
